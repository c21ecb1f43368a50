// The rays of the figure: the chosen incident and reflected ray with their
// arrowheads (solid and in long dashes, so that a grey print tells them
// apart), the hyperbola's extension back to F₂, the fan's other rays, pale,
// and the law of reflection at the point: the dotted normal, an arc from
// it to each ray with a tick mark across it, as geometry books mark equal
// angles, and α beside each arc. All of it is the key's: the blank copy
// keeps only their places, and the fan's points of reflection as marks.
// Reads the scene's rays, virtual ray, fan, law and point of reflection.
#ifndef CONICS_FIGURE_SVG_RAYS_H
#define CONICS_FIGURE_SVG_RAYS_H

#include <string>
#include <vector>

#include "figure/scene_model.h"
#include "figure/svg_page.h"

// How a ray is drawn.
struct RayStyle {
    const char *colour;
    const char *arrow;  // marker id, or none
    std::string dashes; // empty: solid
    double width;
    double arrowAt;     // of the visible length, from its start
};

// The chosen rays and the extension, drawn and in the legend, each with
// its arrowhead half-way.
RayStyle incidentStyle(const PrintStyle &style);
RayStyle reflectedStyle(const PrintStyle &style);
RayStyle extensionStyle(const PrintStyle &style);

// The rays' arrowheads, for the defs (the fan's too when there is one).
void writeRayMarkers(Page &page, bool fan);

void writeFan(Page &page, const FigureScene &scene);
void writeExtension(Page &page, const Ray &ray);
// The normal and the arcs, when the law is shown; `normal` is the normal
// as drawn, to be named.
bool writeNormal(Page &page, const FigureScene &scene, ShownLine &normal);
// The chosen rays, each added to `rays` as drawn, to be named.
void writeChosenRays(Page &page, const FigureScene &scene,
                     std::vector<ShownLine> &rays);
// α at each of the two arcs; the arcs must be drawn first.
void labelAngles(Page &page, const FigureScene &scene);

#endif
