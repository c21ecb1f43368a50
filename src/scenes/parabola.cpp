// The parabola scene (drawn by its own change; empty until then).
#include "scenes.h"

void drawParabolaScene()
{
}
