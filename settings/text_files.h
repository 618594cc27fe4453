#pragma once
// Reading and writing the program's own text files (setup and options files).
#include <QString>
#include <optional>

namespace settings {

// The whole file as UTF-8 text, a leading byte-order mark dropped. Nothing
// when the file cannot be opened or read, is a folder, or is implausibly
// large for a settings file.
std::optional<QString> readTextFile(const QString& path);

enum class Permission { Keep, MakeOwnerWritable };

// Writes the text in one piece through a temporary file renamed over the old
// one, so a failed write leaves the old file as it was. Where the folder is
// not writable but the file is, the file is written in place. An empty text
// is never written. True when the file now holds the text.
bool writeTextFile(const QString& path, const QString& text, Permission permission = Permission::Keep);

// The file's Mac creator code, kept in an extended attribute where there is one.
void setCreatorCode(const QString& path, const QString& creator);

} // namespace settings
