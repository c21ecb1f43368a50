// The plane the scenes lie in and the few things done with it: the point
// type, a box, cutting a line at a box, and the camera matrices of GLU's
// gluPerspective and gluLookAt. Pure computations, no GL.
#ifndef CONICS_GEOMETRY_PLANE_H
#define CONICS_GEOMETRY_PLANE_H

#include <array>

// A point of the plane. The scenes keep its coordinates as floats, as the
// program keeps every number it stores; the figure and the web layer
// compute with them in double, in model units or in pixels.
template <class Number>
struct PlanePoint {
    Number x, y;
};
using Point2 = PlanePoint<float>;   // model units, plane z = 0
using Point2d = PlanePoint<double>; // model units or pixels

// An upright box, x0 <= x1 and y0 <= y1, in the units of its points.
struct Box {
    double x0, y0, x1, y1;
};

// Liang-Barsky: narrows [from, to] to the part of the line
// start + t * direction that lies in the box, edges included. False as
// soon as no part does (from and to are then of no use). A line parallel
// to a side has none if it runs outside that side, or if its distance
// from the side is not a number.
bool clipToBox(const Box &box, Point2d start, Point2d direction,
               double &from, double &to);

// A 4 x 4 matrix, column-major as GL keeps it.
using Matrix4 = std::array<double, 16>;

// gluPerspective's matrix: vertical field of view in degrees, width over
// height, and the distances of the near and far planes.
Matrix4 perspectiveMatrix(double fovy, double aspect, double zNear,
                          double zFar);

// gluLookAt's rotation: its rows are the side, the up and the backward
// direction of an eye at `eye` looking at `center`. gluLookAt is this
// rotation followed by a translation by -eye, which each caller applies
// the way its own matrix stack does.
Matrix4 lookAtRotation(double eyeX, double eyeY, double eyeZ,
                       double centerX, double centerY, double centerZ,
                       double upX, double upY, double upZ);

#endif
