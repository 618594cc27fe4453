/*
 * Expands each module's field table into one assignment per row, so a field added to a table is
 * reset without a change here; the application object then resets itself.
 */
#include "settings/model.h"

#include "settings/app_core.h"

#include <utility>

namespace settings {

void resetModel()
{
// The typed local lets an initial of {} work, as for Matte_color, which becomes black (0); the
// braces let the name fresh repeat.
#define STAMPWELL_RESET_FIELD(module, type, name, initial) \
    {                                                      \
        type fresh = initial;                              \
        module::name = std::move(fresh);                   \
    }
#define STAMPWELL_RESET_WATERVARS(type, name, initial) STAMPWELL_RESET_FIELD(WaterVars, type, name, initial)
#define STAMPWELL_RESET_FRAMEVARS(type, name, initial) STAMPWELL_RESET_FIELD(FrameVars, type, name, initial)
#define STAMPWELL_RESET_PREFS(type, name, initial) STAMPWELL_RESET_FIELD(Prefs, type, name, initial)
    STAMPWELL_WATERVARS_FIELDS(STAMPWELL_RESET_WATERVARS)
    STAMPWELL_FRAMEVARS_FIELDS(STAMPWELL_RESET_FRAMEVARS)
    STAMPWELL_PREFS_FIELDS(STAMPWELL_RESET_PREFS)
#undef STAMPWELL_RESET_PREFS
#undef STAMPWELL_RESET_FRAMEVARS
#undef STAMPWELL_RESET_WATERVARS
#undef STAMPWELL_RESET_FIELD
    appCore().reset();
}

} // namespace settings
