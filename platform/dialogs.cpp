/*
 * Sends each request that waits on the user to a function in one shared set of runners. The free
 * functions look the set up on each call, so a swap takes effect at once. ScopedDialogs saves the
 * set, installs another and puts the saved one back when it is destroyed.
 */
#include "platform/dialogs.h"

namespace platform {

namespace {
DialogRunners defaults()
{
    DialogRunners r;
    r.ask = [](const Question&) { return Answer::Cancel; };
    r.runModal = [](std::function<void()> show) {
        if (show)
            show();
    };
    r.openFile = [](const OpenFileRequest&) { return QString(); };
    r.saveFile = [](const SaveFileRequest&) { return QString(); };
    r.selectFolder = [](const FolderRequest&) { return QString(); };
    r.selectColor = [](const ColorRequest& request) { return ColorChoice{request.start, false}; };
    return r;
}
} // namespace

DialogRunners& dialogs()
{
    static DialogRunners runners = defaults();
    return runners;
}

// Gaps are filled from defaults(), not from the set in force before: a scope that sets only ask
// gets file dialogs that answer as cancelled.
ScopedDialogs::ScopedDialogs(DialogRunners runners)
    : previous_(dialogs())
{
    // Unset entries keep the safe defaults.
    DialogRunners d = defaults();
    if (runners.ask) d.ask = std::move(runners.ask);
    if (runners.runModal) d.runModal = std::move(runners.runModal);
    if (runners.openFile) d.openFile = std::move(runners.openFile);
    if (runners.saveFile) d.saveFile = std::move(runners.saveFile);
    if (runners.selectFolder) d.selectFolder = std::move(runners.selectFolder);
    if (runners.selectColor) d.selectColor = std::move(runners.selectColor);
    dialogs() = std::move(d);
}

// Nested scopes have to end in reverse order of creation, or an older set replaces a newer one.
ScopedDialogs::~ScopedDialogs()
{
    dialogs() = std::move(previous_);
}

Answer ask(const Question& question) { return dialogs().ask(question); }
QString openFileDialog(const OpenFileRequest& request) { return dialogs().openFile(request); }
QString saveFileDialog(const SaveFileRequest& request) { return dialogs().saveFile(request); }
QString selectFolderDialog(const FolderRequest& request) { return dialogs().selectFolder(request); }
void runModal(std::function<void()> show) { dialogs().runModal(std::move(show)); }
ColorChoice selectColorDialog(const ColorRequest& request) { return dialogs().selectColor(request); }

} // namespace platform
