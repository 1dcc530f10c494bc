#include "simulation/HeightField.h"

#include <algorithm>
#include <cmath>

HeightField::HeightField(const Stock& stock, double cell)
    : m_stock(stock), m_cell(cell),
      m_columns(std::max(1, int(std::ceil((stock.max.x - stock.min.x) / cell - 1e-9)))),
      m_rows(std::max(1, int(std::ceil((stock.max.y - stock.min.y) / cell - 1e-9)))),
      m_heights(size_t(m_columns) * m_rows, static_cast<float>(stock.max.z)) {}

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
