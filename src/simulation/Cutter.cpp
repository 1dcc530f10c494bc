#include "simulation/Cutter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double Cutter::heightAt(double r) const {
    const double R = radius();
    r = std::clamp(r, 0.0, R);
    switch (shape) {
    case Shape::FlatEnd:
        return 0;
    case Shape::BallEnd:
        return R - std::sqrt(std::max(0.0, R * R - r * r));
    case Shape::BullNose: {
        const double flat = R - cornerRadius;
        if (r <= flat)
            return 0;
        const double out = r - flat;
        return cornerRadius - std::sqrt(std::max(0.0, cornerRadius * cornerRadius - out * out));
    }
    case Shape::Drill:
        return r * pointSlope();
    }
    return 0;
}

double Cutter::pointSlope() const {
    return 1 / std::tan(pointAngle / 2 * std::numbers::pi / 180);
}

Cutter Cutter::sane() const {
    Cutter c = *this;
    if (!(c.diameter > 0) || !std::isfinite(c.diameter))
        c.diameter = Cutter{}.diameter;
    c.cornerRadius =
        std::clamp(std::isfinite(c.cornerRadius) ? c.cornerRadius : 0.0, 0.0, c.radius());
    if (!(c.pointAngle > 1 && c.pointAngle < 179))
        c.pointAngle = Cutter{}.pointAngle;
    return c;
}
