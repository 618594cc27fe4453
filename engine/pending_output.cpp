#include "engine/pending_output.h"

#include <QFile>
#include <cstdio>

namespace engine {

namespace {
QString folderOf(const platform::FolderItem& file)
{
    const platform::FolderItem folder = file.Parent();
    return folder.isNull() ? QString() : folder.path();
}
} // namespace

PendingOutput::PendingOutput(const platform::FolderItem& finalFile, const QString& ending)
    : final_(finalFile), scratch_(folderOf(finalFile))
{
    // Not created here: the writer makes the file with the usual permissions.
    if (scratch_.isValid())
        temp_ = platform::FolderItem(scratch_.filePath(QStringLiteral("output.") + ending));
}

bool PendingOutput::commit(const platform::FolderItem& finalFile)
{
    final_ = finalFile;
    return commit();
}

void removeAbandonedOutputs(const platform::FolderItem& folder)
{
    if (!folder.isNull())
        platform::removeAbandonedScratchFolders(folder.path());
}

bool PendingOutput::commit()
{
    if (temp_.isNull() || !QFile::exists(temp_.path()))
        return false;
    // rename(2) replaces the final file in one step.
    return std::rename(QFile::encodeName(temp_.path()).constData(), QFile::encodeName(final_.path()).constData()) == 0;
}

} // namespace engine
