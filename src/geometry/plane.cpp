// Clipping and the camera matrices, in double throughout.
#include "geometry/plane.h"

#include <cmath>

namespace {

// Cuts a parametric line to a box and builds camera matrices, working only on arguments and
// locals. clipToBox sends the same from and to through clipSide once per side, so each call
// narrows what the earlier ones left. lookAtRotation derives three perpendicular unit axes with
// normalise and cross.
constexpr double PI = 3.14159265358979323846;

// One side of the box: keeps the part of [from, to] where p * t <= q.
bool clipSide(double p, double q, double &from, double &to)
{
    if (p == 0.0)
        return q >= 0.0;
    const double t = q / p;
    // A negative p means the line enters across this side, a positive one that it leaves. For x
    // from 0 to 10, start -5 and direction 2, the left side raises from to 2.5 and the right
    // lowers to to 7.5.
    if (p < 0.0) {
        if (t > from)
            from = t;
    } else if (t < to) {
        to = t;
    }
    return from <= to;
}

void normalise(double v[3])
{
    // A zero vector would turn into NaNs, so eye and center must differ and up must not be
    // parallel to the view.
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; ++i)
        v[i] /= length;
}

void cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

} // namespace

bool clipToBox(const Box &box, Point2d start, Point2d direction,
               double &from, double &to)
{
    return clipSide(-direction.x, start.x - box.x0, from, to) &&
           clipSide(direction.x, box.x1 - start.x, from, to) &&
           clipSide(-direction.y, start.y - box.y0, from, to) &&
           clipSide(direction.y, box.y1 - start.y, from, to);
}

Matrix4 perspectiveMatrix(double fovy, double aspect, double zNear,
                          double zFar)
{
    // Dividing by 360 halves the angle as well as converting it: 90 degrees gives f = 1.
    const double f = 1.0 / std::tan(fovy * PI / 360.0);
    const double depth = zNear - zFar;
    Matrix4 m{};
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (zFar + zNear) / depth;
    m[11] = -1.0;
    m[14] = 2.0 * zFar * zNear / depth;
    return m;
}

Matrix4 lookAtRotation(double eyeX, double eyeY, double eyeZ,
                       double centerX, double centerY, double centerZ,
                       double upX, double upY, double upZ)
{
    double forward[3] = {centerX - eyeX, centerY - eyeY, centerZ - eyeZ};
    const double up[3] = {upX, upY, upZ};
    normalise(forward);
    double side[3], upward[3];
    cross(forward, up, side);
    normalise(side);
    // Already of unit length, since side and forward are perpendicular unit vectors.
    cross(side, forward, upward);
    Matrix4 m{};
    for (int i = 0; i < 3; ++i) {
        m[i * 4 + 0] = side[i];
        m[i * 4 + 1] = upward[i];
        m[i * 4 + 2] = -forward[i];
    }
    m[15] = 1.0;
    return m;
}
