#pragma once

#include "program/ToolPath.h"

// The two axes of a plane and its normal, ordered so that counter-clockwise
// seen from the positive end of the normal turns from u towards v.
struct PlaneAxes {
    double Point3::*u;
    double Point3::*v;
    double Point3::*n;
};

PlaneAxes axesOf(Plane plane);

// How far an arc's end may lie off the circle through its start, in mm, for
// the length units the arc was written in.
struct ArcTolerance {
    double absolute; // beyond it the end is always off the circle
    double small;    // beyond it and beyond 0.1 % of the radius too

    static ArcTolerance forUnits(bool inches);
};

// The centre of an arc given by its radius (negative: the longer arc), at
// the height of the start. False when no circle of that radius joins start
// and end: they coincide, or the radius is shorter than half the chord by
// more than the tolerance (a little shorter makes a half circle).
bool centreFromRadius(const Point3& start, const Point3& end, Plane plane, bool counterClockwise,
                      double radius, double tolerance, Point3& centre);

// True when the end lies off the circle of the start by more than the
// tolerance: the arc is then a spiral of changing radius.
bool endsOffCircle(const Point3& start, const Point3& end, const Point3& centre, Plane plane,
                   const ArcTolerance& tolerance);

// The angle of the start about the centre and the signed sweep of an arc move
// (radians, counter-clockwise positive, extra turns included). An end at its
// start in the plane makes a full turn.
struct ArcSweep {
    double startAngle = 0;
    double sweep = 0;
};
ArcSweep sweepOf(const PathMove& arc);
