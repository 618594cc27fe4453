#pragma once
// The caution before an output replaces the original: the same file from the
// selection sheet, the same folder chosen for a folder batch.
#include <QString>

namespace engine {

// Asks "You have selected to save the same <what> as the original" with a
// "Save" button. Cancel shows "User canceled"; the answer is true for Save.
bool confirmReplacingOriginal(const QString& what);

} // namespace engine
