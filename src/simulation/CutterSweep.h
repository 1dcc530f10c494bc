#pragma once

#include "program/ToolPath.h"
#include "simulation/Cutter.h"

#include <vector>

// The space a cutter sweeps along one move, as the lowest point its surface
// reaches over each point of the XY plane, solved for the tool's profile
// along lines and circular arcs and helices in the XY plane: in closed form
// (lines with flat, ball and drill ends; every arc at one height; helices
// with a flat end), otherwise by a golden-section search of each pass by the
// point down to 1e-10 mm along a line or 1e-10 radian about an arc. Arcs in
// the other planes and spirals are followed along chords within 0.001 mm of
// the curve.
class CutterSweep {
public:
    CutterSweep(const PathMove& move, const Cutter& cutter);

    // The XY box the tool's footprint stays within.
    double minX() const { return m_minX; }
    double minY() const { return m_minY; }
    double maxX() const { return m_maxX; }
    double maxY() const { return m_maxY; }

    // The X range the footprint covers along the line at y; false where it
    // does not reach that line.
    bool reachAlongRow(double y, double& minX, double& maxX) const;

    // The lowest Z the tool's surface reaches over (x, y) along the move;
    // infinity where the tool never passes over it.
    double lowestAt(double x, double y) const;

private:
    // A straight piece from start to end.
    struct Segment {
        Point3 start;
        double ux = 0, uy = 0; // XY direction (zero for a move along Z alone)
        double length = 0;     // XY length
        double slope = 0;      // Z per mm along XY
        double dz = 0;         // Z travel
        // How far ahead of a point along the move a ball end mill reaches
        // lowest over it, per mm of the half chord of its reach there.
        double ballLead = 0;
    };
    // A circle or helix about (cx, cy) in the XY plane.
    struct Circle {
        double cx = 0, cy = 0, radius = 0;
        double startAngle = 0;
        double turn = 0;  // |sweep|, radians
        double sense = 1; // +1 counter-clockwise, -1 clockwise
        double startZ = 0;
        double rise = 0; // Z per radian
    };

    static Segment segmentOf(const Point3& start, const Point3& end);
    double lowestOnSegment(const Segment& s, double x, double y) const;
    double lowestOnCircle(double x, double y) const;
    void followChords(const PathMove& move);

    Cutter m_cutter;
    double m_radius = 0;
    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    bool m_onCircle = false;
    Circle m_circle;
    std::vector<Segment> m_segments;
};
