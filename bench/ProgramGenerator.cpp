#include "ProgramGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace {

class Generator {
public:
    explicit Generator(uint32_t seed) : m_random(seed) {}

    std::string run(size_t lines) {
        std::string out;
        out.reserve(lines * 26);
        for (size_t i = 0; i < lines; ++i)
            appendBlock(out, i);
        return out;
    }

private:
    double uniform(double low, double high) {
        return low + (high - low) * (m_random() / 4294967296.0);
    }

    void appendBlock(std::string& out, size_t index) {
        char number[8];
        std::snprintf(number, sizeof number, "N%04u", unsigned(index % 10000));
        out += number;
        const double kind = uniform(0, 100);
        if (kind < 5)
            appendOther(out);
        else if (kind < 15)
            appendRapid(out);
        else if (kind < 67)
            appendLinear(out);
        else
            appendArc(out);
        out += "\r\n";
    }

    void appendOther(std::string& out) {
        static const char* const kOther[] = {"M08", "(FINISH PASS)", "S3000M03", "F250", "G90G54"};
        out += kOther[m_random() % 5];
    }

    // Linear and rapid moves keep the tool inside the work area X 0..300, Y -200..0.
    void pickTarget(double& x, double& y) {
        x = std::clamp(m_dX + uniform(-20, 20), 0.0, 300.0);
        y = std::clamp(m_dY + uniform(-20, 20), -200.0, 0.0);
    }

    void appendRapid(std::string& out) {
        double x, y;
        pickTarget(x, y);
        const double z = uniform(0, 10);
        appendWords(out, "G0", x, y, &z, nullptr);
    }

    void appendLinear(std::string& out) {
        double x, y;
        pickTarget(x, y);
        if (uniform(0, 10) < 1) {
            const double z = uniform(-20, 0);
            appendWords(out, "G1", x, y, &z, nullptr);
        } else {
            appendWords(out, "G1", x, y, nullptr, nullptr);
        }
    }

    void appendArc(std::string& out) {
        const double pi = std::numbers::pi;
        const double r = std::round(uniform(1, 50) * 1000) / 1000;
        const double sweep = uniform(1, 179) * pi / 180;
        const bool clockwise = m_random() & 1;
        // The centre lies roughly toward the middle of the work area, so arcs
        // do not wander off; the end point is the sweep further round.
        const double inward = std::atan2(-100 - m_dY, 150 - m_dX);
        const double toCentre = inward + uniform(-pi / 2, pi / 2);
        const double cx = m_dX + r * std::cos(toCentre);
        const double cy = m_dY + r * std::sin(toCentre);
        const double end = toCentre + pi + (clockwise ? -sweep : sweep);
        appendWords(out, clockwise ? "G2" : "G3", cx + r * std::cos(end), cy + r * std::sin(end),
                    nullptr, &r);
    }

    void appendWords(std::string& out, const char* motion, double x, double y, const double* z,
                     const double* r) {
        // The modal position is what the block writes, rounded as written.
        m_dX = std::round(x * 1000) / 1000;
        m_dY = std::round(y * 1000) / 1000;
        char buffer[96];
        int n = std::snprintf(buffer, sizeof buffer, "%sX%.3fY%.3f", motion, m_dX, m_dY);
        if (z)
            n += std::snprintf(buffer + n, sizeof buffer - n, "Z%.3f", *z);
        if (r)
            n += std::snprintf(buffer + n, sizeof buffer - n, "R%.3f", *r);
        out.append(buffer, n);
    }

    std::mt19937 m_random;
    double m_dX = 0;
    double m_dY = 0;
};

} // namespace

std::string generateProgram(size_t lines, uint32_t seed) {
    return Generator(seed).run(lines);
}
