#pragma once
// The metadata copy by the external exiftool: the tools tried in turn, the
// forms of one copy tried in turn (what each asks is in copy_commands.h), and
// the batch mode that keeps one "-stay_open" exiftool per tool running for a
// whole folder.
#include "engine/copy_commands.h"
#include "platform/folder_item.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {
class ProcessSession;
}

namespace engine {
class CopyGate;
}

namespace WaterVars {

// Copies the source's metadata into destination, replacing that file: first
// the data folder's "Support/exiftool", then "exiftool" from the search path.
// With an output size, the copied picture sizes say that size. Reports
// everything itself; never fails to its caller.
void copyMetaData(const platform::FolderItem& source, const platform::FolderItem& destination,
                  const QSize& outputSize = QSize());

} // namespace WaterVars

namespace settings {
struct PrefsValues;
}

namespace engine {

// Why a copy failed: the system's errno when one is known (0 otherwise) and
// the reason in words.
struct CopyFailure {
    int errnoValue = 0;
    QString reason;
    bool timedOut = false; // exiftool gave no answer within the time limit
};

// copyMetaData with the given preferences (the data folder, the resolution
// switch) instead of the model's. Says only that no exiftool is there (and
// then copies nothing, and that is no failure); a copy that fails is left to
// the caller to say.
// upright: the output is stored as it is shown, so its copied Orientation becomes 1.
// sourceDamaged: the decoder said so; a copy that fails on such a source for
// no reason the system gives brings nothing and is no failure.
std::optional<CopyFailure> copyMetadata(const platform::FolderItem& source, const platform::FolderItem& destination,
                                        const QSize& outputSize, const settings::PrefsValues& prefs,
                                        bool upright = false, bool sourceDamaged = false);

// How long a copy may take, in a session or alone, before exiftool counts as
// stuck and is ended.
std::chrono::milliseconds copyTimeLimit();
// The same in words: "60 seconds".
QString copyTimeLimitText();

// While one lives, copies have that time limit (tests make it short).
class CopyTimeLimit {
public:
    explicit CopyTimeLimit(std::chrono::milliseconds limit);
    ~CopyTimeLimit();
    CopyTimeLimit(const CopyTimeLimit&) = delete;
    CopyTimeLimit& operator=(const CopyTimeLimit&) = delete;

private:
    std::chrono::milliseconds previous_;
};

// How one run of exiftool went.
struct CopyRun {
    bool done = false;     // status 0
    bool timedOut = false; // no answer within the time limit: the program was ended
    QString said;          // its error lines
};

// Runs one copy (its commands in turn) with the program, within the time
// limit. Through the batch's session when one is open (on this thread, or
// handed over to another) and the arguments can pass through an argument
// file, else as a process of its own, during which the event loop keeps
// turning on its thread.
CopyRun runMetadataCopy(const QString& program, const QStringList& arguments);

// A copy run in a session: nothing when it cannot run there.
using SessionCopy = std::function<std::optional<CopyRun>(const QString& program, const QStringList& arguments)>;

// While one lives, copies on its thread go to copy (a thread that owns the
// sessions) instead of this thread's own batch.
class CopyHandOver {
public:
    explicit CopyHandOver(SessionCopy copy);
    ~CopyHandOver();
    CopyHandOver(const CopyHandOver&) = delete;
    CopyHandOver& operator=(const CopyHandOver&) = delete;

    std::optional<CopyRun> copy(const QString& program, const QStringList& arguments) const
    {
        return copy_(program, arguments);
    }

private:
    SessionCopy copy_;
    CopyHandOver* previous_;
};

// While one lives, copies on its thread run through one long-running
// exiftool per program, started when first needed and ended with it. The
// result on disk is the same as with one process per copy. With a gate, a
// copy passes it: once it is closed, copies fail at once.
class ExiftoolBatch {
public:
    explicit ExiftoolBatch(CopyGate* gate = nullptr);
    ~ExiftoolBatch();
    ExiftoolBatch(const ExiftoolBatch&) = delete;
    ExiftoolBatch& operator=(const ExiftoolBatch&) = delete;

    // Nothing when the copy cannot run in the session; else how it went.
    std::optional<CopyRun> copy(const QString& program, const QStringList& arguments);

private:
    struct Session;
    std::map<QString, std::unique_ptr<Session>> sessions_;
    CopyGate* gate_;
    ExiftoolBatch* previous_;
};

} // namespace engine
