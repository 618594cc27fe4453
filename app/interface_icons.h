#pragma once
// The interface's own icons, drawn at any size so they stay sharp: the
// program's icon (a photograph with a round stamp on it) and a caution sign
// for desktops whose theme has none.
#include <QImage>

namespace app {

// A square picture of size × size pixels with a transparent background.
QImage programIcon(int size);
// A yellow warning triangle with an exclamation mark, on a transparent background.
QImage cautionSign(int size);

} // namespace app
