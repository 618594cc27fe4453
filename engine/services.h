#pragma once
// What the engine asks of windows that live above the core. The program
// installs the real calls at start-up; until then they do nothing, and tests
// install recorders.
#include <functional>

namespace engine {

class BatchProgress;

struct Services {
    // Shows the setup editor window without waiting for it.
    std::function<void()> showSetupEditor;
    // The folder batch's progress display, made on first use; nothing shown
    // while it is empty or answers null.
    std::function<BatchProgress*()> batchProgress;
    // A folder batch began (true) or ended (false).
    std::function<void(bool running)> batchRunning;
};

Services& services();

} // namespace engine
