#include "engine/pending_output.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

namespace engine {

PendingOutput::PendingOutput(const platform::FolderItem& finalFile) : final_(finalFile)
{
    const platform::FolderItem folder = finalFile.Parent();
    if (folder.isNull())
        return;
    // Not created here: the writer makes the file with the usual permissions.
    // The ".jpg" ending lets exiftool know what it writes to.
    for (;;) {
        const QString name = QStringLiteral(".stampwell-%1.jpg")
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        temp_ = folder.Child(name);
        const QFileInfo taken(temp_.path());
        if (!taken.exists() && !taken.isSymLink()) // a dangling link is taken too
            break;
    }
}

PendingOutput::~PendingOutput()
{
    if (!committed_ && !temp_.isNull())
        QFile::remove(temp_.path());
}

bool PendingOutput::commit()
{
    if (temp_.isNull() || !QFile::exists(temp_.path()))
        return false;
    // rename(2) replaces the final file in one step.
    committed_ = std::rename(QFile::encodeName(temp_.path()).constData(), QFile::encodeName(final_.path()).constData()) == 0;
    return committed_;
}

} // namespace engine
