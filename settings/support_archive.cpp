#include "settings/support_archive.h"

#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/special_folders.h"
#include "settings/data_folder_lock.h"
#include "settings/guard.h"

#include <QDir>

namespace settings {

QString supportArchivePath()
{
    return platform::resourceFolder() + QStringLiteral("/Support.zip");
}

namespace {

// The exit status a shell gives a program it cannot run.
constexpr int kCannotRun = 127;

void unpack(const platform::FolderItem& dataFolder, bool overwrite)
{
    const platform::ProcessResult result = platform::runProcess(
        QStringLiteral("unzip"), {overwrite ? QStringLiteral("-o") : QStringLiteral("-n"), QStringLiteral("-q"),
                                  supportArchivePath(), QStringLiteral("-d"), dataFolder.path()});
    const int code = result.started ? result.exitCode : kCannotRun;
    if (code != 0)
        platform::MsgBox(QStringLiteral("SWL Error code: ") + QString::number(code));
}

} // namespace

void PrepareDataFolder(const platform::FolderItem& dataFolder)
{
    if (dataFolder.isNull())
        fail("no data folder");
    const bool made = !dataFolder.Exists();
    if (made && !QDir().mkpath(dataFolder.path()))
        fail("the data folder cannot be created");
    // Another process starting on the same folder may be unpacking: it is
    // waited for and its work not done twice.
    const DataFolderLock lock(dataFolder);
    if (!dataFolder.Child(QStringLiteral("Support")).Child(QStringLiteral("exiftool")).Exists())
        unpack(dataFolder, made);
}

} // namespace settings
