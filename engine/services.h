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
    // A job (one photo or a folder) began (true) or ended (false).
    std::function<void(bool running)> jobRunning;
};

Services& services();

// While one lives, the windows know a job runs: they hold back what would
// start another job or change the setup. A wait inside the job (exiftool,
// the batch's photos) turns the event loop, and a drop delivered then must
// not start a second job inside the first. Only the outermost one tells.
class JobRunning {
public:
    JobRunning();
    ~JobRunning();
    JobRunning(const JobRunning&) = delete;
    JobRunning& operator=(const JobRunning&) = delete;
};

} // namespace engine
