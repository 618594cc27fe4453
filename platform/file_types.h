#pragma once
// The application's file type table and the one matcher every user shares:
// drops, file dialogs and the file-type placeholder.
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

struct FileType {
    QString name;
    QString extensions; // separated by ";"
    QString macType;
    QString macCreator;
};

// The entries, in their order: the six of the first release, then the
// phone and web pictures (HEIC, HEIF, AVIF, WebP).
const std::vector<FileType>& FileTypes();

// "special/folder" for a folder, else the first picture kind whose extension
// matches the end of the name ignoring case, else "anytype".
QString fileTypeName(const QString& name, bool isFolder);

// True when the name matches one of the picture kinds (not "anytype").
bool isPictureName(const QString& name);

// Name filters ("*.jpg *.jpeg ...") for a file dialog admitting these kinds.
QStringList dialogNameFilters(const QStringList& typeNames);

} // namespace platform
