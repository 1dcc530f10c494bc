#pragma once

#include <cstdint>

// The cutting end of a tool turning about an axis along Z, as its profile:
// how far above the tool's tip its surface lies at a distance from the axis.
struct Cutter {
    enum class Shape : uint8_t { FlatEnd, BallEnd, BullNose, Drill };
    Shape shape = Shape::FlatEnd;
    double diameter = 10;    // mm
    double cornerRadius = 0; // mm, bull nose only
    double pointAngle = 118; // degrees, drill only

    double radius() const { return diameter / 2; }
    // The height of the tool's lowest surface above its tip at r mm from the
    // axis (0 <= r <= radius()).
    double heightAt(double r) const;
    // The slope of a drill's point: the height gained per mm from the axis.
    double pointSlope() const;
    // A cutter as given, its corner radius and point angle kept in range
    // (a corner no larger than the radius, a point angle of 1 to 179 degrees).
    Cutter sane() const;

    friend bool operator==(const Cutter&, const Cutter&) = default;
};
