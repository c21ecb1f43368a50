// The hyperbola scene (drawn by its own change; empty until then).
#include "scenes.h"

void drawHyperbolaScene()
{
}
