#pragma once
// Pixel memory for pictures.
#include <QImage>

namespace platform {

// An uninitialised 32-bit image, or a null image when the size is over the
// pixel limit or memory runs out (checked before allocating). Large ones come
// from recycled huge-page buffers.
QImage allocatePixels(int width, int height, QImage::Format format = QImage::Format_RGB32);

} // namespace platform
