// The folder batch: every image file of one folder through the pipeline.
#include "engine/batch_memory.h"
#include "engine/batch_workers.h"
#include "engine/copy_gate.h"
#include "engine/finishing.h"
#include "engine/metadata_copy.h"
#include "engine/output_folders.h"
#include "engine/output_names.h"
#include "engine/pending_output.h"
#include "engine/photo_steps.h"
#include "engine/photo_tree.h"
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "engine/replace_caution.h"
#include "engine/services.h"
#include "engine/setup_pictures.h"
#include "engine/source_picture.h"
#include "engine/user_side.h"
#include "kit/kit.h"
#include "platform/dialogs.h"
#include "platform/folder_item.h"
#include "platform/msgbox.h"
#include "platform/parallel.h"
#include "platform/picture.h"
#include "platform/write_room.h"
#include "settings/prefs.h"
#include "settings/remembered_places.h"
#include "settings/water_vars.h"

#include <QFileInfo>
#include <QSet>
#include <atomic>
#include <cerrno>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using platform::FolderItem;

// Shows the batch's progress and ends it with the tally however the batch ends.
class ProgressScope {
public:
    ProgressScope(int count, const FolderItem& output)
    {
        tally.count = count;
        tally.output = output.path();
        if (engine::services().batchProgress)
            progress_ = engine::services().batchProgress();
        if (progress_)
            progress_->begin(count);
    }
    ~ProgressScope()
    {
        if (!progress_)
            return;
        progress_->stop = nullptr;
        progress_->end(tally);
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void showItem(const QString& name, const QString& typeText, int position)
    {
        if (progress_)
            progress_->showItem(name, typeText, position);
    }
    bool turnsEvents() const { return progress_ && progress_->turnsEvents(); }
    // What the display's Stop calls (nothing: no Stop).
    void onStop(std::function<void()> stop)
    {
        if (progress_)
            progress_->stop = std::move(stop);
    }

    engine::BatchTally tally;

private:
    engine::BatchProgress* progress_ = nullptr;
};

// While one lives, the photo a message is about is noted for the batch's
// summary: the one the batch is finishing on the event thread, if any.
class NamedPhotos {
public:
    explicit NamedPhotos(QStringList& named)
        : named_(named), previous_(platform::setMsgSink([this](const QString& text) { note(text); }))
    {
    }
    ~NamedPhotos() { platform::setMsgSink(std::move(previous_)); }
    NamedPhotos(const NamedPhotos&) = delete;
    NamedPhotos& operator=(const NamedPhotos&) = delete;

    QString speaking; // the photo being finished; empty between photos

private:
    void note(const QString& text)
    {
        if (!speaking.isEmpty() && (named_.isEmpty() || named_.last() != speaking))
            named_ << speaking;
        if (previous_)
            previous_(text);
    }

    QStringList& named_;
    platform::MsgSink previous_;
};

// The output folder the user chooses (made when missing), after the
// same-folder warning; nil when cancelled.
FolderItem chooseOutputFolder(const FolderItem& source)
{
    platform::FolderRequest request;
    request.title = QStringLiteral("New Folder for watermarked folder");
    request.prompt = QStringLiteral("Select where to put the output watermarked images folder?");
    request.initialFolder = settings::dialogStart(settings::Place::OutputFolder);
    request.mayBeNew = true;
    const QString chosen = platform::selectFolderDialog(request);
    if (chosen.isEmpty())
        return {};
    const FolderItem output(chosen);
    if (!output.Exists() && !output.CreateAsFolder())
        throw std::runtime_error("the output folder cannot be made");
    settings::rememberChoice(settings::Place::OutputFolder, output.path());
    if (engine::isOriginal(output, source) && !engine::confirmReplacingOriginal(QStringLiteral("folder")))
        return {};
    return output;
}

FolderItem keptOriginals(const FolderItem& output) { return output.Child(QStringLiteral("source images")); }

// Copies the source into "source images" in the output folder: 0, or the
// system's errno. A copy there already is kept as it is.
int keepOriginal(const FolderItem& item, const FolderItem& output)
{
    const FolderItem kept = keptOriginals(output);
    if (const int errnoValue = platform::makeFolder(kept.path()))
        return errnoValue;
    const FolderItem copy = kept.Child(item.Name());
    if (copy.Exists())
        return 0;
    // Copied beside its place and renamed in whole, like an output.
    engine::PendingOutput pending(copy);
    if (pending.file().isNull())
        return pending.error() != 0 ? pending.error() : EIO;
    if (const int errnoValue = platform::copyFile(item.path(), pending.file().path()))
        return errnoValue;
    errno = 0;
    return pending.commit() ? 0 : (errno != 0 ? errno : EIO);
}

// One item of the batch. A worker fills it and then sets done; the event
// thread reads it only after that.
struct Flight {
    FolderItem item;
    QString name;
    QString folder;    // its folder below the source folder
    QString shownName; // its path below the source folder
    engine::OutputPlace place;
    QString extension;
    qint64 bytes = 0;
    bool stale = false; // an earlier output replaced its source after it was read
    std::atomic<bool> done{false};
    bool special = false;
    engine::Photo photo;
    engine::UserSteps steps;
};

// One item of the batch, as it is before a worker takes it.
std::unique_ptr<Flight> flightFor(const engine::TreePhoto& photo, const engine::OutputPlace& place)
{
    auto flight = std::make_unique<Flight>();
    flight->item = photo.item;
    flight->folder = photo.folder;
    flight->name = photo.item.Name();
    flight->shownName = photo.shownName();
    flight->place = place;
    flight->extension = engine::lastField(flight->name);
    return flight;
}

// The batch's photos as they are met, each with the output folder it goes to.
struct BatchSource {
    FolderItem folder;
    engine::PhotoTree photos;
    engine::OutputFolders places;
};

class Batch {
public:
    Batch(BatchSource& source, ProgressScope& progress, bool turnEvents)
        : values_(engine::currentPhotoValues()), progress_(progress), source_(source),
          limit_(std::min<int>(engine::filesInFlight(), std::max<int>(1, progress.tally.count))),
          share_(std::max(1, platform::usableCpuCount() / limit_)), memory_(platform::pictureMemoryBudget()),
          workers_(limit_, turnEvents, &copies_)
    {
        progress_.onStop([this] { halt(); });
    }
    ~Batch()
    {
        // A batch ended early lets its files in flight end before it goes:
        // those not begun are passed over, copies under way are cut short.
        if (current_ < launched_)
            halt();
        workers_.waitUntil([this] {
            for (size_t j = first_; j < launched_; ++j)
                if (!flight(j).done)
                    return false;
            return true;
        });
        progress_.onStop(nullptr);
    }

    void run()
    {
        engine::BatchTally& tally = progress_.tally;
        NamedPhotos named(tally.named);
        bool over = false; // no photo of the walk is left
        for (current_ = 0; !halted_; ++current_) {
            fill();
            if (current_ == launched_) {
                over = true;
                break;
            }
            Flight& f = flight(current_);
            tally.reached = int(current_) + 1;
            progress_.showItem(f.shownName, QStringLiteral("Type = ") + f.extension, tally.reached);
            workers_.waitUntil([this, &f] { return f.done || halted_; });
            if (halted_)
                break; // this photo and those after it are left whole
            if (f.stale)
                redo(f);
            named.speaking = f.item.path();
            const bool goOn = !halted_ && ((f.special && engine::reportedAsNotRegular(f.item)) || finish(f));
            named.speaking.clear();
            memory_.giveBack(f.bytes);
            // Only the photos in flight are held, however large the tree.
            flights_.pop_front();
            ++first_;
            if (!goOn)
                break;
            // Room was found for this photo: the photos after it are made
            // ahead of their turn again. A full disk they meet gives their
            // room back before any photo is given up, so the batch still
            // writes what one photo at a time writes.
            oneAtATime_ = false;
        }
        tally.stopped = !over && int(current_) < tally.count;
    }

private:
    // Starts files until as many are in flight as the CPUs allow, or as fit
    // in the memory budget (one at least).
    void fill()
    {
        while (launched_ - current_ < size_t(oneAtATime_ ? 1 : limit_)
               && (launched_ < first_ + flights_.size() || walk())) {
            Flight& f = flight(launched_);
            f.bytes = engine::plannedWorkingSet(f.item.path());
            if (!memory_.take(f.bytes))
                break;
            launch(f);
            ++launched_;
        }
    }

    // The next photo of the walk joins the batch; false at its end.
    bool walk()
    {
        const std::optional<engine::TreePhoto> photo = source_.photos.next();
        if (!photo)
            return false;
        flights_.push_back(flightFor(*photo, source_.places.placeFor(photo->folder)));
        return true;
    }

    Flight& flight(size_t j) { return *flights_[j - first_]; }

    void launch(Flight& f)
    {
        workers_.submit([this, &f] { prepare(f); });
    }

    // The batch stops: no photo is begun any more, no copy runs on, and a
    // wait for the current photo ends.
    void halt()
    {
        halted_ = true;
        copies_.close();
        workers_.wake();
    }

    // Photos further on in flight hold room in their hidden files that one
    // photo at a time would not have taken. On a full disk they are let go,
    // to be made again in their turn, and the batch goes on one photo at a
    // time until this photo is done, so it writes what one at a time would.
    // False when none was in flight: the disk is full for this photo alone.
    bool makeRoom()
    {
        oneAtATime_ = true;
        const size_t next = current_ + 1;
        if (launched_ <= next)
            return false;
        workers_.waitUntil([this, next] {
            for (size_t j = next; j < launched_; ++j)
                if (!flight(j).done)
                    return false;
            return true;
        });
        for (size_t j = next; j < launched_; ++j) {
            Flight& f = flight(j);
            memory_.giveBack(f.bytes);
            flights_[j - first_] = flightFor({f.item, f.folder}, f.place);
        }
        launched_ = next;
        return true;
    }

    // Read again after the earlier output that replaced its source. A halt
    // meanwhile leaves it unmade.
    void redo(Flight& f)
    {
        f.stale = false;
        f.done = false;
        f.photo = {};
        f.steps.clear();
        launch(f);
        workers_.waitUntil([&f] { return bool(f.done); });
    }

    // On a worker: the photo made and written to its hidden file, all it
    // says kept for the event thread.
    void prepare(Flight& f)
    {
        if (halted_) {
            f.done = true;
            return;
        }
        {
            engine::UserSideRecord record;
            const platform::MessageSubject subject(f.item.path());
            const platform::RowThreadShare share(share_);
            // A FIFO or a device is not read: said and skipped at its place.
            f.special = !kit::IsRegularFile(f.item.path()) && f.item.Exists() && !f.item.Directory();
            if (!f.special && !values_.setup.water.nonvisual_only && placed(f)) {
                try {
                    f.photo = engine::markPhoto(f.item, values_);
                    if (f.photo.result)
                        engine::writePhoto(f.photo, f.item, f.place.folder.Child(QStringLiteral("output.jpg")),
                                           values_);
                    // Only a thumbnail still needs the pixels.
                    if (!values_.setup.water.SWLThumbs)
                        f.photo.result.reset();
                } catch (...) {
                    // Out of memory included: this file's failure, said at its place.
                    f.photo.pending.reset();
                    f.photo.result.reset();
                    platform::MsgBox(QStringLiteral("Error in MarkImg"));
                }
            }
            f.steps = record.take();
        }
        f.done = true;
    }

    // On the event thread, in the batch's order: the output's name, the kept
    // original, then the file put in place. False ends the batch.
    bool finish(Flight& f)
    {
        if (outputFullDiskErrno(f) != 0 && makeRoom())
            redo(f);
        if (halted_ || stopsForFullDisk(f, outputFullDiskErrno(f)) || stopsForSilentExiftool(f))
            return false;
        const FolderItem& item = f.item;
        const QString& name = f.name;
        const FolderItem& output = f.place.folder;
        if (!placed(f)) {
            if (stopsForFullDisk(f, f.place.errnoValue))
                return false;
            platform::MsgBox(engine::placeRefusal(item, f.place, source_.folder));
            return true;
        }
        forgetLeftFolders(output.path());
        // A numbered name's number is in the options file before the output
        // is put in place: a job killed later leaves no number to hand out twice.
        const std::optional<engine::OutputName> taken = engine::takeOutputName(name);
        if (!taken) {
            platform::MsgBox(QStringLiteral("The batch stopped before \"%1\": %2")
                                 .arg(item.path(), engine::numberingUsedUpReason()));
            return false;
        }
        const engine::OutputName& outputName = *taken;
        const FolderItem outputFile = engine::outputFileIn(output, outputName.name);
        if (outputFile.isNull()) {
            engine::giveBack(outputName); // nothing written, no number used
            platform::MsgBox(engine::invalidOutputNameMessage(item.path()));
            return true;
        }
        const FolderItem written = output.Child(engine::writtenName(outputName.name, values_.format()));
        QSet<QString>& outputs = outputs_[output.path()];
        if (outputs.contains(written.path())) {
            platform::MsgBox(QStringLiteral("\"%1\" was skipped: its output would replace \"%2\", written earlier in "
                                            "this batch.")
                                 .arg(item.path(), written.path()));
            return true;
        }
        if (Prefs::KeepOrginals) {
            int keepErrno = keepOriginal(item, output);
            if (platform::isDiskFull(keepErrno) && makeRoom())
                keepErrno = keepOriginal(item, output);
            if (keepErrno != 0) {
                engine::giveBack(outputName); // nothing written, no number used
                if (stopsForFullDisk(f, keepErrno))
                    return false;
                platform::MsgBox(QStringLiteral("Unable to copy the original into \"%1\" (%2), skipped: %3")
                                     .arg(keptOriginals(output).path(), platform::systemReason(keepErrno), item.path()));
                return true;
            }
        }
        outputs.insert(written.path());
        if (values_.setup.water.nonvisual_only) {
            engine::markImage(item, outputFile);
            if (FolderItem(outputFile.path()).Exists())
                ++progress_.tally.written;
            return true;
        }
        const engine::Finished finished = putInPlace(f, written);
        if (finished.inPlace)
            ++progress_.tally.written;
        const int fullDiskErrno =
            finished.byThumbnail ? thumbnailFullDiskErrno(f, written, finished.fullDiskErrno) : finished.fullDiskErrno;
        return !stopsForFullDisk(f, fullDiskErrno);
    }

    // Its output folder is there to write in.
    static bool placed(const Flight& f) { return f.place.errnoValue == 0 && !f.place.inSource; }

    // The walk has left the folders that hold neither this output folder
    // nor are it: no later photo writes there.
    void forgetLeftFolders(const QString& folder)
    {
        for (auto it = outputs_.begin(); it != outputs_.end();) {
            const bool holds = folder == it.key() || folder.startsWith(it.key() + QLatin1Char('/'));
            it = holds ? std::next(it) : outputs_.erase(it);
        }
    }

    static int outputFullDiskErrno(const Flight& f)
    {
        return f.photo.failure && platform::isDiskFull(f.photo.failure->errnoValue) ? f.photo.failure->errnoValue : 0;
    }

    // The thumbnail put in place with its output met a full disk: tried once
    // more when photos further on held room.
    int thumbnailFullDiskErrno(Flight& f, const FolderItem& written, int fullDiskErrno)
    {
        if (!makeRoom())
            return fullDiskErrno;
        const std::optional<int> errnoValue =
            engine::writeThumbnail(f.photo.result, written, f.photo.orientationTag, values_);
        if (!errnoValue || platform::isDiskFull(*errnoValue))
            return errnoValue.value_or(0);
        const platform::MessageSubject subject(f.item.path());
        platform::MsgBox(engine::thumbnailFailure(written, *errnoValue));
        return 0;
    }

    // A full disk in the output folder, whichever write of this photo met it:
    // every later photo would fail the same way, so the batch stops at this
    // one and says so once.
    bool stopsForFullDisk(Flight& f, int errnoValue)
    {
        if (!platform::isDiskFull(errnoValue))
            return false;
        const platform::MessageSubject subject(f.item.path());
        engine::replay(std::exchange(f.steps, {})); // what it said while it was made
        platform::MsgBox(QStringLiteral("The batch stopped at \"%1\": the disk of the output folder \"%2\" is full (%3).")
                             .arg(f.item.path(), f.place.folder.path(), platform::systemReason(errnoValue)));
        return true;
    }

    // An exiftool that gave no answer for the last photo's copy and for this
    // one's would cost every later photo the time limit: the batch stops at
    // this one and says so once.
    bool stopsForSilentExiftool(Flight& f)
    {
        const bool timedOut = f.photo.failure && f.photo.failure->copyTimedOut;
        const bool twice = timedOut && lastCopyTimedOut_;
        if (timedOut || f.photo.written)
            lastCopyTimedOut_ = timedOut;
        if (!twice)
            return false;
        const platform::MessageSubject subject(f.item.path());
        engine::replay(std::exchange(f.steps, {}));
        const int after = std::max(0, progress_.tally.count - int(current_) - 1);
        const QString notWritten = after == 0   ? QStringLiteral("this photo was not written")
                                   : after == 1 ? QStringLiteral("this photo and the one after it were not written")
                                                : QStringLiteral("this photo and the %1 after it were not written").arg(after);
        platform::MsgBox(QStringLiteral("The batch stopped at \"%1\": exiftool gave no answer within %2, twice in a "
                                        "row; %3.")
                             .arg(f.item.path(), engine::copyTimeLimitText(), notWritten));
        return true;
    }

    // What the pipeline does on the event thread for this file: what it said
    // while it was made, what the model keeps of it, its output put in place.
    engine::Finished putInPlace(Flight& f, const FolderItem& written)
    {
        const platform::MessageSubject subject(f.item.path());
        engine::Finished finished;
        try {
            if (Prefs::ImageQuality < 25)
                Prefs::ImageQuality = 85;
            engine::replay(std::exchange(f.steps, {}));
            engine::keepInModel(f.photo);
            if (f.photo.pending) {
                finished = engine::putInPlace(f.photo, written, values_, false);
                markReplacedSources(written);
            }
        } catch (...) {
            platform::MsgBox(QStringLiteral("Error in MarkImg"));
        }
        WaterVars::WRotation = 0;
        return finished;
    }

    // A later source this output replaced, already read, is read again:
    // by the file it is, so a link to the output counts as one too.
    void markReplacedSources(const FolderItem& written)
    {
        for (size_t j = current_ + 1; j < launched_; ++j)
            if (platform::sameFile(flight(j).item, written))
                flight(j).stale = true;
    }

    const engine::PhotoValues values_;
    ProgressScope& progress_;
    BatchSource& source_;
    const int limit_;
    const int share_;
    engine::InFlightMemory memory_;
    // The photos from the one being finished (current_, at first_) to the
    // last one met; launched_ and current_ count from the batch's start.
    std::deque<std::unique_ptr<Flight>> flights_;
    size_t first_ = 0;
    size_t current_ = 0;
    size_t launched_ = 0;
    std::atomic<bool> halted_{false}; // read by the workers
    bool lastCopyTimedOut_ = false;
    bool oneAtATime_ = false; // after a full disk, until room is found: no photo holds room before its turn
    // What this batch writes, by final path in each output folder it may
    // still write to: no file may replace another's output.
    QHash<QString, QSet<QString>> outputs_;
    engine::CopyGate copies_;
    engine::BatchWorkers workers_; // last: its workers end before what they use goes
};

void runBatch(const FolderItem& source, FolderItem output, bool subfolders)
{
    const QFileInfo folder(source.path());
    if (!folder.isDir() || !folder.isReadable())
        throw std::runtime_error("the source folder cannot be read");

    if (output.isNull()) {
        output = chooseOutputFolder(source);
        if (output.isNull())
            return;
    }

    // Counted first, for the progress; then walked as the batch goes. Each
    // folder is listed once, before anything is written into it, so what the
    // batch writes into the source's own folders is never met again.
    const engine::PhotoTree::Count counted = engine::PhotoTree::count(source, subfolders, output);
    BatchSource photos{source, engine::PhotoTree(source, subfolders, output, false),
                       engine::OutputFolders(source, output)};
    engine::ExiftoolBatch exiftool;
    ProgressScope progress(counted.photos, output);
    progress.tally.named = counted.named;
    const engine::JobRunning running;
    Batch(photos, progress, progress.turnsEvents()).run();
}

} // namespace

namespace WaterVars {

void Markfld(const platform::FolderItem& folder, const platform::FolderItem& outputFolder)
{
    engine::markFolder(folder, outputFolder, Prefs::IncludeSubfolders);
}

} // namespace WaterVars

namespace engine {

void markFolder(const platform::FolderItem& folder, const platform::FolderItem& outputFolder, bool subfolders)
{
    try {
        engine::reportUnreadablePictures();
        // Said once for the batch, not once for every photo.
        if (engine::refuseEmptySetup() || engine::refuseUsedUpNumbering())
            return;
        runBatch(folder, outputFolder, subfolders);
    } catch (...) {
        platform::MsgBox(QStringLiteral("Error in MarkFLD"));
    }
}

} // namespace engine
