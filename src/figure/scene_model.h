// The figure's model: the answers of one dialogue, and the plain
// description of the figure they give (what to draw, in model units, with
// no knowledge of the geometry code that produced it). buildFigureScene is
// the one place where the figure program calls the scene geometry; the SVG
// writer reads only the FigureScene it fills in.
#ifndef CONICS_FIGURE_SCENE_MODEL_H
#define CONICS_FIGURE_SCENE_MODEL_H

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/curve.h"
#include "geometry/plane.h"
#include "geometry/ray_lines.h"

// The answers of one dialogue, after the dialogue's own treatment: the
// angle normalised to whole degrees 0..359, the fraction made positive.
struct FigureAnswers {
    Curve kind = Curve::Ellipse;
    float a = 0;            // ellipse or hyperbola semi-axis along x
    float b = 0;            // ellipse or hyperbola semi-axis along y
    float p = 0;            // parabola parameter P
    float angle = 0;        // ellipse, whole degrees 0..359
    float fraction = 0;     // hyperbola and parabola, >= 0
    std::int32_t side = 1;  // hyperbola, -1 below the axis, else above
};

struct SceneParameters;

// The answers a stored record holds for its curve (the record as the
// dialogue left it: its angle and fraction already treated so).
FigureAnswers figureAnswersOf(Curve curve, const SceneParameters &record);

// The fan: this many rays from the focus, spread evenly over the points of
// reflection, the chosen one among them (0: the chosen ray alone).
constexpr int FAN_FEWEST = 2;
constexpr int FAN_MOST = 24;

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
    std::string label; // the name drawn beside it, or empty
    ModelPoint a, b;   // two points of the line
};
struct ConstructionPolygon {
    std::string id;
    std::vector<ModelPoint> corners;
};

// The law of reflection at the point of reflection: the normal there and
// the angles it makes with the two rays, worked out from the drawn points.
struct ReflectionLaw {
    bool shown = false;    // false: normal and angles left out, see `why`
    ModelPoint normal;     // unit, towards the side the rays are on
    double incidence = 0;  // degrees between the normal and the incident ray
    double reflection = 0; // degrees between the normal and the reflected one
    std::string why;       // when not shown: the reason
};

// One ray of the fan, and its reflection.
struct FanRay {
    Ray incident, reflected;
};

// The numbers of the title and subtitle, as the dialogue stores them.
struct CurveNumbers {
    Curve kind;
    float a, b, c;  // ellipse, hyperbola: semi-axes and focal distance
    float p, h;     // parabola: parameter and focus abscissa
    float angle;    // ellipse: degrees
    float fraction; // hyperbola, parabola
    int side;       // hyperbola
};

// A ray's line in exact arithmetic (double precision, the exact degree),
// through two of its points: what the caption prints, free of the float
// noise of the drawn values.
struct ExactLine {
    ModelPoint a, b;
};

// A value an axis names, and the focus at it, if any (its dot's id).
struct AxisValue {
    double value;
    std::string focus;
};

struct FigureScene {
    CurveNumbers numbers;
    double size = 1; // the largest coordinate the view keeps: the scene's scale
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
    RayLine incidentLine{}, reflectedLine{}; // the values behind them
    ModelPoint exactPoint;                   // the point of reflection
    ExactLine incidentExact, reflectedExact;
    // The values the axes name, most wanted first: the foci and the
    // vertices (the parabola's focus and directrix) on x, the semi-axis b
    // on y.
    std::vector<AxisValue> keyX, keyY;
    ReflectionLaw law;
    bool circle = false;        // an ellipse with A = B: the rays coincide
    std::vector<FanRay> fan;    // the other rays of the fan, if asked for
};

// False, with a one-line message, when the numbers are so large
// that the scene's own values (the foci, the point of reflection) are no
// longer finite.
// `fanRays` is 0 for the chosen ray alone, else FAN_FEWEST..FAN_MOST.
bool buildFigureScene(const FigureAnswers &answers, int fanRays,
                      FigureScene &scene, std::string &message);

#endif
