/*
 * Holds the program's one hook table, built on first use.
 */
#include "app/service_hooks.h"

namespace app {

ServiceHooks& serviceHooks()
{
    static ServiceHooks hooks;
    return hooks;
}

} // namespace app
