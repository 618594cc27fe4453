#pragma once
// The main window opens the selection sheet and the options dialog through
// its service hooks; start-up installs them here.
#include <QWidget>

namespace app {

// Sets serviceHooks().showSelectionSheet and showOptionsDialog. Each shows
// its window modally over the active window and returns when it has closed.
void installSheetAndOptions();

// The same, over the given window (none: modal to the whole application).
// A failure while the window is built passes to the caller.
void showSelectionSheet(QWidget* parent);
void showOptionsDialog(QWidget* parent);

} // namespace app
