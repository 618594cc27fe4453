#pragma once
// The whole settings model: WaterVars, FrameVars, Prefs.
#include "settings/frame_vars.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"

namespace settings {

// Puts every property of the three modules and the application object's
// settings fields back to their program-start values (tests use it to start
// from a fresh model).
void resetModel();

} // namespace settings
