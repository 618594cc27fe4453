#pragma once
// What the engine asks of windows that live above the core. The program
// installs the real calls at start-up; until then they do nothing, and tests
// install recorders.
#include <functional>

namespace engine {

struct Services {
    // Shows the setup editor window without waiting for it.
    std::function<void()> showSetupEditor;
};

Services& services();

} // namespace engine
