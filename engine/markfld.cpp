// The folder batch: every image file of one folder through the pipeline.
#include "engine/metadata_copy.h"
#include "engine/output_names.h"
#include "engine/pending_output.h"
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "engine/replace_caution.h"
#include "engine/services.h"
#include "engine/setup_pictures.h"
#include "engine/source_picture.h"
#include "kit/kit.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <limits>
#include <stdexcept>

namespace {

using platform::FolderItem;

// Shows the batch's progress and hides it however the batch ends.
class ProgressScope {
public:
    explicit ProgressScope(int count)
    {
        if (engine::services().batchProgress)
            progress_ = engine::services().batchProgress();
        if (progress_)
            progress_->begin(count);
    }
    ~ProgressScope()
    {
        if (progress_)
            progress_->end();
    }
    void showItem(const QString& name, const QString& typeText, int position)
    {
        if (progress_)
            progress_->showItem(name, typeText, position);
    }

private:
    engine::BatchProgress* progress_ = nullptr;
};

// The output folder the user chooses (made when missing), after the
// same-folder warning; nil when cancelled.
FolderItem chooseOutputFolder(const FolderItem& source)
{
    platform::FolderRequest request;
    request.title = QStringLiteral("New Folder for watermarked folder");
    request.prompt = QStringLiteral("Select where to put the output watermarked images folder?");
    const QString chosen = platform::selectFolderDialog(request);
    if (chosen.isEmpty())
        return {};
    const FolderItem output(chosen);
    if (!output.Exists() && !output.CreateAsFolder())
        throw std::runtime_error("the output folder cannot be made");
    if (engine::isOriginal(output, source) && !engine::confirmReplacingOriginal(QStringLiteral("folder")))
        return {};
    return output;
}

// A listed extension, or a file whose header the framework's reader takes.
bool isImage(const FolderItem& item, const QString& extension)
{
    if (engine::isListedImageExtension(extension))
        return true;
    // A FIFO would keep the reader waiting for a writer.
    if (item.Directory() || !kit::IsRegularFile(item.path()))
        return false;
    QImageReader reader(item.path());
    return reader.canRead() && reader.size().isValid();
}

// Copies the source into "source images" in the output folder. False when
// the copy fails for any reason but a copy being there already.
bool keepOriginal(const FolderItem& item, const FolderItem& output)
{
    const FolderItem kept = output.Child(QStringLiteral("source images"));
    if (!kept.Exists())
        kept.CreateAsFolder();
    const FolderItem copy = kept.Child(item.Name());
    if (copy.Exists())
        return true;
    if (!kept.Directory())
        return false;
    // Copied beside its place and renamed in whole, like an output.
    engine::PendingOutput pending(copy);
    return !pending.file().isNull() && item.CopyFileTo(pending.file()) && pending.commit();
}

void runBatch(const FolderItem& source, FolderItem output)
{
    const QFileInfo folder(source.path());
    if (!folder.isDir() || !folder.isReadable())
        throw std::runtime_error("the source folder cannot be read");

    if (output.isNull()) {
        output = chooseOutputFolder(source);
        if (output.isNull())
            return;
    }

    // Taken once, sorted by name: what the batch writes into the folder
    // itself is never met again.
    const std::vector<FolderItem> items = source.children();
    for (const QString& path : source.unreachableFiles())
        platform::MsgBox(QStringLiteral("The file name is not valid UTF-8, skipped: ") + path);
    engine::RunningNumberScope number;
    engine::ExiftoolBatch exiftool;
    ProgressScope progress(int(items.size()));
    // What this batch writes, by final path: no file may replace another's output.
    QSet<QString> outputs;

    for (size_t i = 0; i < items.size(); ++i) {
        const FolderItem& item = items[i];
        const QString name = item.Name();
        const QString extension = engine::lastField(name);
        progress.showItem(name, QStringLiteral("Type = ") + extension, int(i) + 1);

        if (!isImage(item, extension) || engine::reportedAsNotRegular(item))
            continue;
        const int32_t number = Prefs::renameimagenumber;
        const QString outputName = Prefs::renameimage ? engine::renamedName(name) : name;
        const FolderItem outputFile = engine::outputFileIn(output, outputName);
        if (outputFile.isNull()) {
            Prefs::renameimagenumber = number; // nothing written, no number used
            platform::MsgBox(engine::invalidOutputNameMessage(item.path()));
            continue;
        }
        const FolderItem written = output.Child(engine::writtenName(outputName));
        if (outputs.contains(written.path())) {
            // A counter at its end gives every later file this name too.
            if (Prefs::renameimage && Prefs::renameimagenumbering && Prefs::renameimagenumber == number) {
                platform::MsgBox(QStringLiteral("The batch stopped before \"%1\": the running number cannot go past "
                                                "%2, so its output would replace \"%3\", written earlier in this batch.")
                                     .arg(item.path())
                                     .arg(std::numeric_limits<int32_t>::max())
                                     .arg(written.path()));
                break;
            }
            platform::MsgBox(QStringLiteral("\"%1\" was skipped: its output would replace \"%2\", written earlier in "
                                            "this batch.")
                                 .arg(item.path(), written.path()));
            continue;
        }
        if (Prefs::KeepOrginals && !keepOriginal(item, output)) {
            Prefs::renameimagenumber = number; // nothing written, no number used
            platform::MsgBox(QStringLiteral("Unable to copy the original, skipped: ") + item.path());
            continue;
        }
        outputs.insert(written.path());
        engine::markImage(item, outputFile);
    }
}

} // namespace

namespace WaterVars {

void Markfld(const platform::FolderItem& folder, const platform::FolderItem& outputFolder)
{
    try {
        engine::reportUnreadablePictures();
        // Said once for the batch, not once for every photo.
        if (!nonvisual_only && engine::refuseEmptyMark())
            return;
        runBatch(folder, outputFolder);
    } catch (...) {
        platform::MsgBox(QStringLiteral("Error in MarkFLD"));
    }
}

} // namespace WaterVars
