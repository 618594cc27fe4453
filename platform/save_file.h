#pragma once
// Finishing a QSaveFile safely.
class QSaveFile;

namespace platform {

// Renames the finished file over its target; cancels instead, leaving the
// target as it was, when writing failed or the final flush fails (Qt 6.4's
// commit ignores an error of that flush and would rename a cut-short file).
bool commitSaveFile(QSaveFile& file, bool written);

} // namespace platform
