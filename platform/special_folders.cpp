/*
 * Works out each path afresh on every call, from Qt's generic data location or from the
 * executable's folder, and creates nothing on disk.
 */
#include "platform/special_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString& resourceOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString applicationDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString dataFolder()
{
    return applicationDataFolder() + QStringLiteral("/Stampwell");
}

QString autoUpdateFile()
{
    return dataFolder() + QStringLiteral("/AutoUpdate");
}

QString resourceFolder()
{
    // An empty override counts as none, so setResourceFolder with an empty string brings back the
    // search beside the executable.
    if (!resourceOverride().isEmpty())
        return resourceOverride();
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {exeDir + QStringLiteral("/resources"),
                                     exeDir + QStringLiteral("/../share/stampwell")}) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    // Neither candidate is a folder: the first is returned all the same, so the result may not
    // exist.
    return QDir::cleanPath(exeDir + QStringLiteral("/resources"));
}

void setResourceFolder(const QString& folder) { resourceOverride() = folder; }

} // namespace platform
