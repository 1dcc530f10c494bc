#include "simulation/HeightField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Cells along a side: as many as cover it, at least one.
double cellsAlong(double length, double cell) {
    return std::max(1.0, std::ceil(length / cell - 1e-9));
}

} // namespace

HeightField::HeightField(const Stock& stock, double cell)
    : m_stock(stock), m_cell(cell), m_columns(int(cellsAlong(stock.max.x - stock.min.x, cell))),
      m_rows(int(cellsAlong(stock.max.y - stock.min.y, cell))),
      m_heights(size_t(m_columns) * m_rows, static_cast<float>(stock.max.z)) {}

double HeightField::cellCount(const Stock& stock, double cell) {
    const double columns = cellsAlong(stock.max.x - stock.min.x, cell);
    const double rows = cellsAlong(stock.max.y - stock.min.y, cell);
    const double count = columns * rows;
    const bool finite = std::isfinite(stock.min.x) && std::isfinite(stock.min.y) &&
                        std::isfinite(stock.min.z) && std::isfinite(stock.max.x) &&
                        std::isfinite(stock.max.y) && std::isfinite(stock.max.z) &&
                        std::isfinite(cell) && std::isfinite(count);
    return finite ? count : std::numeric_limits<double>::infinity();
}

double HeightField::cellSizeFor(const Stock& stock) {
    const double longer = std::max(stock.max.x - stock.min.x, stock.max.y - stock.min.y);
    return std::max(0.01, longer / 1000);
}

CellRange HeightField::cellsWithin(double minX, double minY, double maxX, double maxY) const {
    // Centre of column i: min + (i + 0.5) cell.
    const auto first = [this](double v, double origin, int count) {
        return int(std::clamp(std::ceil((v - origin) / m_cell - 0.5), 0.0, double(count)));
    };
    const auto past = [this](double v, double origin, int count) {
        return int(std::clamp(std::floor((v - origin) / m_cell - 0.5) + 1, 0.0, double(count)));
    };
    if (!(minX <= maxX && minY <= maxY))
        return {};
    return {first(minX, m_stock.min.x, m_columns), first(minY, m_stock.min.y, m_rows),
            past(maxX, m_stock.min.x, m_columns), past(maxY, m_stock.min.y, m_rows)};
}

double HeightField::removedVolume() const {
    double depth = 0;
    for (const float h : m_heights)
        depth += m_stock.max.z - h;
    return depth * m_cell * m_cell;
}
