#pragma once
// What the system says about writing into a folder: its own reason for an
// error number, a try of the room a file would take there, and the writes
// that answer with the system's error (0 when done).
#include <QString>

namespace platform {

// The system's words for an error number ("No space left on device").
QString systemReason(int error);

// A full disk or a used-up quota.
bool isDiskFull(int error);

// The error the system gives for a file of the given size in folder now, 0
// when it would fit: a hidden file is made there, given that room and removed.
int writeError(const QString& folder, qint64 bytes);

// Copies a file to a new file (never one that exists), with its
// permissions. A copy cut short is removed.
int copyFile(const QString& from, const QString& to);

// Makes the folder, and any missing folder above it; 0 when it is there.
int makeFolder(const QString& path);

} // namespace platform
