#include "engine/services.h"

namespace engine {

Services& services()
{
    static Services s{[] {}, {}, {}};
    return s;
}

} // namespace engine
