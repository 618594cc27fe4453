#pragma once
// What the system says about writing into a folder: its own reason for an
// error number, and a try of the room a file would take there.
#include <QString>

namespace platform {

// The system's words for an error number ("No space left on device").
QString systemReason(int error);

// A full disk or a used-up quota.
bool isDiskFull(int error);

// The error the system gives for a file of the given size in folder now, 0
// when it would fit: a hidden file is made there, given that room and removed.
int writeError(const QString& folder, qint64 bytes);

} // namespace platform
