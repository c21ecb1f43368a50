// The web layer's display lists (see display_list.h).
#include "display_list.h"

#include <limits>

void DisplayList::clear()
{
    commands.clear();
    // The blocks stay allocated, so the next recording overwrites them from block 0.
    vertices = 0;
}

void DisplayList::add(const ListCommand &command)
{
    commands.push_back(command);
}

void DisplayList::addVertex(float x, float y, float z)
{
    constexpr GLenum MOST_IN_A_RUN = std::numeric_limits<GLenum>::max();
    // A full run starts another: one more increment would wrap its count to 0.
    if (commands.empty() || commands.back().kind != ListCommand::VERTICES ||
        commands.back().mode == MOST_IN_A_RUN)
        commands.push_back({ListCommand::VERTICES, 0, {}});
    ++commands.back().mode;
    const std::size_t block = vertices / BLOCK_VERTICES;
    // Vertex 1048576 falls in block 1, slot 0; a block left from before a clear is reused.
    if (block == blocks.size())
        blocks.emplace_back(new float[BLOCK_FLOATS]);
    float *v = &blocks[block][3 * (vertices % BLOCK_VERTICES)];
    v[0] = x;
    v[1] = y;
    v[2] = z;
    ++vertices;
}
