#pragma once
// The watermark setup as a value: a copy of WaterVars and FrameVars that a
// render reads instead of the shared model, so a preview or a file of a
// batch can draw its own setup while the windows keep theirs.
#include "settings/frame_vars.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"

namespace settings {

#define STAMPWELL_VALUE_MEMBER(type, name, initial) type name = initial;

struct WaterSetup {
    STAMPWELL_WATERVARS_FIELDS(STAMPWELL_VALUE_MEMBER)
    bool operator==(const WaterSetup&) const = default;
};

struct FrameSetup {
    STAMPWELL_FRAMEVARS_FIELDS(STAMPWELL_VALUE_MEMBER)
    bool operator==(const FrameSetup&) const = default;
};

struct PrefsValues {
    STAMPWELL_PREFS_FIELDS(STAMPWELL_VALUE_MEMBER)
    bool operator==(const PrefsValues&) const = default;
};

#undef STAMPWELL_VALUE_MEMBER

struct Setup {
    WaterSetup water;
    FrameSetup frame;
    bool operator==(const Setup&) const = default;
};

// Copies of the model as it is now.
WaterSetup currentWaterSetup();
FrameSetup currentFrameSetup();
PrefsValues currentPrefs();
inline Setup currentSetup() { return {currentWaterSetup(), currentFrameSetup()}; }

// The model takes every field of the value: a save or a load changes it in
// one step.
void storeInModel(const WaterSetup& water);
void storeInModel(const FrameSetup& frame);
inline void storeInModel(const Setup& setup)
{
    storeInModel(setup.water);
    storeInModel(setup.frame);
}

// True when the setup would do nothing: no text with a character other than
// blanks (the factory second text is one blank), no picture mark it could
// read, no edge band or frame of any thickness, and not the road that only
// sets file facts.
bool setupIsEmpty(const Setup& setup);

} // namespace settings
