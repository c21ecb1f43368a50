// The display lists the web layer records and replays (WebGL has none):
// the commands in order, with each run of vertices kept apart as bare
// x, y, z floats in fixed-size blocks. A vertex costs 12 bytes, and a list
// that grows is never copied, so the worst ellipse frame's 45.9 million
// tangent points (docs/performance.md) take 550 MB.
#ifndef CONICS_WEB_DISPLAY_LIST_H
#define CONICS_WEB_DISPLAY_LIST_H

#include <GL/gl.h>

#include <cstddef>
#include <memory>
#include <vector>

// One recorded command; a run of vertices is one VERTICES command.
struct ListCommand {
    enum Kind { COLOR, BEGIN, VERTICES, END, LINE_WIDTH, ENABLE, DISABLE,
                STIPPLE } kind;
    GLenum mode;     // BEGIN, ENABLE, DISABLE; VERTICES: how many vertices
    float value[3];  // COLOR; LINE_WIDTH and STIPPLE use value[0..1]
};

class DisplayList {
public:
    // Empties the list; its blocks are kept for the next recording.
    void clear();
    void add(const ListCommand &command);
    void addVertex(float x, float y, float z);

    // Calls command(c) for each command but vertices, and vertex(x, y, z)
    // for each vertex, in the order they were recorded.
    template <class Command, class Vertex>
    void forEach(Command command, Vertex vertex) const;

private:
    static constexpr std::size_t BLOCK_VERTICES = std::size_t(1) << 20;
    static constexpr std::size_t BLOCK_FLOATS = 3 * BLOCK_VERTICES; // 12 MB

    std::vector<ListCommand> commands;
    std::vector<std::unique_ptr<float[]>> blocks;
    std::size_t vertices = 0; // recorded since the last clear
};

template <class Command, class Vertex>
void DisplayList::forEach(Command command, Vertex vertex) const
{
    std::size_t next = 0;
    for (const ListCommand &c : commands) {
        if (c.kind != ListCommand::VERTICES) {
            command(c);
            continue;
        }
        for (GLenum i = 0; i < c.mode; ++i, ++next) {
            const float *v =
                &blocks[next / BLOCK_VERTICES][3 * (next % BLOCK_VERTICES)];
            vertex(v[0], v[1], v[2]);
        }
    }
}

#endif
