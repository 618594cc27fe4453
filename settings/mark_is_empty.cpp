#include "settings/water_vars.h"

namespace WaterVars {

bool MarkIsEmpty()
{
    return W1Text.trimmed().isEmpty() && W2Text.trimmed().isEmpty() && WiPath.trimmed().isEmpty();
}

} // namespace WaterVars
