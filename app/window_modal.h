#pragma once
// Mac sheets become window-modal dialogs over the window they belong to: the
// sheet blocks that window only, sits centred just below its title bar and
// leaves other windows (the setup editor it may open) usable. Without a
// parent the dialog blocks the whole application.
#include <QWidget>

namespace platform::ui {
class Window;
}

namespace app {

// Called from a window's constructor, before it is built.
void attachAsSheet(QWidget* window, QWidget* parent);
// Called when the window is first shown: centred on the parent's top edge,
// kept on the parent's screen.
void placeOverParent(QWidget* window);
// Waits through the modal runner until the window closes (it is already shown
// by its build when its set says Visible).
void showModalSheet(platform::ui::Window* window);

} // namespace app
