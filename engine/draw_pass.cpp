#include "engine/draw_pass.h"

namespace engine {

// Not drawn yet: a render returns the upright working picture unmarked.
void drawPass(RenderContext&)
{
}

} // namespace engine
