#pragma once
// Reading and writing the program's own text files (setup and options files).
#include <QString>
#include <optional>

namespace settings {

// The whole file as UTF-8 text, a leading byte-order mark dropped. Nothing
// when the file cannot be opened or read, is a folder, or is implausibly
// large for a settings file; then why, in words that follow the file's name
// ("is a folder", "cannot be read (Permission denied)"), goes to *why.
std::optional<QString> readTextFile(const QString& path, QString* why = nullptr);

enum class Permission { Keep, MakeOwnerWritable };

// Writes the text in one piece through a temporary file renamed over the old
// one, so a failed write leaves the old file as it was. Where the folder is
// not writable but the file is, the file is written in place. An empty text
// is never written. True when the file now holds the text; otherwise why,
// in words that follow the file's name, goes to *why.
bool writeTextFile(const QString& path, const QString& text, Permission permission = Permission::Keep,
                   QString* why = nullptr);

// The file's Mac creator code, kept in an extended attribute where there is one.
void setCreatorCode(const QString& path, const QString& creator);

} // namespace settings
