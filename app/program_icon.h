#pragma once
// The program's own icon: a photograph with a round stamp on it, drawn at
// any size so it stays sharp from 16 to 512 pixels.
#include <QImage>

namespace app {

// A square picture of size × size pixels with a transparent background.
QImage programIcon(int size);

} // namespace app
