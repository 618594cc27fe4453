#pragma once
// Whether a file claims to be a picture, by its first bytes alone.
#include <QString>

namespace kit {

// A JPEG, PNG or TIFF by its first bytes, whatever its name says and however
// damaged the rest is.
bool StartsAsPicture(const QString& path);

} // namespace kit
