#pragma once
// A text made into one file name, the way the Mac showed "/" in names.
#include <QString>
#include <optional>

namespace platform {

// The text as one file name: "/" becomes ":". Nothing when the text holds a
// NUL character, which no file name can hold.
std::optional<QString> oneFileName(const QString& text);

} // namespace platform
