/*
 * Copies settings between the shared model and plain values. The field lists that declare the
 * value structs are expanded here into one assignment per field, so a field added to a list is
 * copied too. Preferences are copied out but have no store here.
 */
#include "settings/setup_value.h"

namespace settings {

// MODULE is replaced where a field list is expanded, so each function must define it before its
// list.
#define STAMPWELL_COPY_FIELD(type, name, initial) value.name = MODULE::name;

WaterSetup currentWaterSetup()
{
    WaterSetup value;
#define MODULE WaterVars
    STAMPWELL_WATERVARS_FIELDS(STAMPWELL_COPY_FIELD)
#undef MODULE
    return value;
}

FrameSetup currentFrameSetup()
{
    FrameSetup value;
#define MODULE FrameVars
    STAMPWELL_FRAMEVARS_FIELDS(STAMPWELL_COPY_FIELD)
#undef MODULE
    return value;
}

PrefsValues currentPrefs()
{
    PrefsValues value;
#define MODULE Prefs
    STAMPWELL_PREFS_FIELDS(STAMPWELL_COPY_FIELD)
#undef MODULE
    return value;
}

#undef STAMPWELL_COPY_FIELD

#define STAMPWELL_STORE_FIELD(type, name, initial) MODULE::name = value.name;

void storeInModel(const WaterSetup& value)
{
#define MODULE WaterVars
    STAMPWELL_WATERVARS_FIELDS(STAMPWELL_STORE_FIELD)
#undef MODULE
}

void storeInModel(const FrameSetup& value)
{
#define MODULE FrameVars
    STAMPWELL_FRAMEVARS_FIELDS(STAMPWELL_STORE_FIELD)
#undef MODULE
}

#undef STAMPWELL_STORE_FIELD

} // namespace settings
