#pragma once

#include "program/ToolPath.h"

#include <cstdint>
#include <vector>

// A rational B-spline with a clamped uniform knot vector: it starts at its
// first control point and ends at its last. Its order is its degree + 1; a
// Bezier curve is one of as many control points as its order.
class NurbsCurve {
public:
    // Needs at least order points, order 2 or more, weights above 0.
    NurbsCurve(std::vector<Point3> points, std::vector<double> weights, int32_t order);

    Point3 at(double t) const; // t from 0 to 1

    // The points a chain of chords runs through from the curve's start (not
    // included) to its end: no chord turns more than maxTurn radians or
    // strays more than tolerance from the curve.
    std::vector<Point3> chords(double tolerance, double maxTurn) const;

private:
    struct Limits {
        double tolerance;
        double maxTurn;
    };
    void divide(double a, const Point3& pa, double b, const Point3& pb, const Limits& limits,
                int depth, std::vector<Point3>& out) const;

    std::vector<Point3> m_points;
    std::vector<double> m_weights;
    std::vector<double> m_knots;
    int32_t m_order;
};
