#pragma once

#include <cmath>

// A point or direction in machine space, mm.
struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend double dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    friend Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    friend double length(Vector3 a) { return std::sqrt(dot(a, a)); }
};

// An axis-aligned box in machine space; empty until a point is included.
struct Box3 {
    Vector3 min{1, 1, 1};
    Vector3 max{-1, -1, -1};

    bool empty() const { return min.x > max.x; }
    void include(Vector3 p) {
        if (empty()) {
            min = max = p;
            return;
        }
        min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z)};
        max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z)};
    }
    Vector3 centre() const { return (min + max) * 0.5; }
};

// A half-line from origin along direction (unit length).
struct Ray {
    Vector3 origin;
    Vector3 direction;
};
