// The three conic scenes. Each draws in the plane z = 0 with the colour,
// line width and pan the frame set, leaves the matrix stack as it found it
// and writes its two ray equations to standard output.
#ifndef CONICS_SCENES_H
#define CONICS_SCENES_H

#include <cstddef>

void drawEllipseScene();
void drawHyperbolaScene();
void drawParabolaScene();

// The most vertices one frame can emit, whatever the answers: 45 860 934,
// the worst ellipse frame, axes included. The hyperbola emits at most 8016
// (two branch points on each of 4000 rows, 16 for foci and lines), the
// parabola 8007 (two curve points on each of 4000 columns, 7 more), and
// the frame's axes 4. The ellipse emits 3600 outline points, 4 ray
// vertices and two tangent runs. A run steps its float by 0.01 from P
// towards +-100 and also ends where a step leaves the float unchanged.
// Near 2^18 = 262144 a step rounds to one ulp: 1/64 below 2^18, 1/128
// below 2^17, then 3/256, 5/512, ..., about 0.01 from 2048 in. The longest
// run starts at |v| = 2^18 and crosses to the far bound: 22 928 663
// points. Beyond 2^18 half an ulp (1/64) exceeds 0.01, the step changes
// nothing and the run ends after its first point. Both runs are that long
// only where each walks back across the square from about 262144 out: 91
// to 179 degrees with positive semi-axes (x up from X0 < 0, y down from
// Y0 > 0), 1 to 89 degrees with negative ones (x and y up). At 135
// degrees, semi-axes 370728.406 and 370726.812 put P at (-262144, 262144):
// 3600 + 4 + 2 * 22 928 663 + 4.
constexpr std::size_t MOST_VERTICES_PER_FRAME = 45860934;

#endif
