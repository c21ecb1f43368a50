// The plain description of one figure: what to draw, in model units, with
// no knowledge of the geometry code that produced it. scene_model.cpp
// fills it; the SVG writer reads it.
#ifndef CONICS_FIGURE_FIGURE_SCENE_H
#define CONICS_FIGURE_FIGURE_SCENE_H

#include <string>
#include <vector>

#include "geometry/plane.h"
#include "geometry/curve_kind.h"

using ModelPoint = Point2d; // model units

// A labelled dot: a focus or the point of reflection.
struct MarkedPoint {
    std::string id;    // SVG id of the dot, e.g. "focus-1"
    std::string label; // e.g. "F₁"
    ModelPoint at;
};

// A ray from `from` through `to`. If `toFrame` is set it runs on past
// `to` to the frame's edge; otherwise it ends at `to`.
struct Ray {
    ModelPoint from, to;
    bool toFrame = false;
};

// A construction element: a whole line through two points (the frame cuts
// it), or a closed polygon.
struct ConstructionLine {
    std::string id;    // SVG id, e.g. "tangent"
    std::string label; // Serbian name drawn beside it, or empty
    ModelPoint a, b;   // two points of the line
};
struct ConstructionPolygon {
    std::string id;
    std::vector<ModelPoint> corners;
};

// The numbers of the title and subtitle, as the dialogue stores them.
struct CurveNumbers {
    std::int32_t kind; // CURVE_ELLIPSE, _HYPERBOLA, _PARABOLA
    float a, b, c;  // ellipse, hyperbola: semi-axes and focal distance
    float p, h;     // parabola: parameter and focus abscissa
    float angle;    // ellipse: degrees
    float fraction; // hyperbola, parabola
    int side;       // hyperbola
};

struct FigureScene {
    CurveNumbers numbers;
    std::vector<std::vector<ModelPoint>> curvePieces; // smooth open pieces
    bool curveClosed = false;                         // the ellipse
    std::vector<MarkedPoint> foci;
    MarkedPoint reflection;
    Ray incident, reflected;
    bool hasVirtual = false; // the hyperbola's dashed line back to a focus
    Ray virtualRay;
    std::vector<ConstructionLine> lines;
    std::vector<ConstructionPolygon> polygons;
    std::vector<ModelPoint> mustShow; // the view keeps these inside
    std::string incidentEquation;     // console text after the prefix
    std::string reflectedEquation;
};

#endif
