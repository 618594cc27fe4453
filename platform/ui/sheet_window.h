#pragma once
// Mac sheets become window-modal dialogs over the window they belong to: the
// sheet blocks that window only, sits centred just below its title bar and
// leaves other windows (the setup editor it may open) usable. Without a
// parent the dialog blocks the whole application.
#include "platform/ui/window.h"

namespace platform::ui {

class SheetWindow : public Window {
protected:
    explicit SheetWindow(QWidget* parent);
};

// Waits through the modal runner until the window closes (it is already shown
// by its build when its set says Visible).
void showModalSheet(Window* window);

} // namespace platform::ui
