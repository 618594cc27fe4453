#include "settings/water_vars.h"

namespace WaterVars {

bool MarkIsEmpty()
{
    // A picture mark whose file could not be read draws nothing either.
    return W1Text.trimmed().isEmpty() && W2Text.trimmed().isEmpty() && (WiPath.trimmed().isEmpty() || !WIpicture);
}

} // namespace WaterVars
