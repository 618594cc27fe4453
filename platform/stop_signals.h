#pragma once
// Stopping the program with SIGINT, SIGTERM or SIGHUP. The handler only notes
// the signal and wakes a watcher thread. The watcher removes the scratch
// folders in hand (so no half-made file can be renamed into place any more),
// ends the child processes in hand, lets a file that is being put in place
// finish, and exits with 128 + the signal's number, whatever the other threads
// are doing meanwhile (decoding, waiting on a child). The program can ask for
// the same stop itself (stopNow).
#include <QString>
#include <sys/types.h>

namespace platform {

// Installs the handlers and starts the watcher; once per process. A signal
// that was ignored when the program started (nohup) stays ignored.
void installStopSignals();

// The signal that is stopping the program; 0 while none came.
int stopSignal();

// True once a stop has begun, by a signal or by stopNow.
bool stopping();

// Ends the program here and now as a stop signal does, exiting with status:
// for a quit that would otherwise leave work running with no window.
[[noreturn]] void stopNow(int status);

// A child process ended with the program when a stop signal comes. Once a
// stop has begun these calls wait for the end (the child's parent-death
// signal then ends it).
void watchChild(pid_t pid);
void unwatchChild(pid_t pid);

// A file that a child may leave behind (exiftool's work file beside the file it
// rewrites), removed after the children have ended.
void watchStrayFile(const QString& path);
void unwatchStrayFile(const QString& path);

// A hidden folder for work files (".stampwell-" and six letters or digits),
// made inside a given folder with a marker file in it, removed with all it
// holds when it goes, and also when a stop signal ends the program. It holds a
// lock (flock) on itself while it lives, so it is known from the folder of a
// program killed outright.
class ScratchFolder {
public:
    explicit ScratchFolder(const QString& parent);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // False when the folder could not be made (nothing to write into); the
    // system's error then says why.
    bool isValid() const { return !path_.isEmpty(); }
    int error() const { return error_; }
    const QString& path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }

private:
    QString path_;
    int lock_ = -1;
    int error_ = 0;
};

// Removes, from the folder, the scratch folders that nobody holds any more:
// those of programs killed outright. A folder of a program still running,
// this one included, is locked and stays; so does any folder without the
// scratch name's exact shape and its marker (a user's ".stampwell-backup").
void removeAbandonedScratchFolders(const QString& parent);

// While one lives, a stop waits (a few seconds at most) before ending the
// program, so the file being put in place gets its finishing touches. Not
// granted once a stop has begun.
class StopDeferral {
public:
    StopDeferral();
    ~StopDeferral();
    StopDeferral(const StopDeferral&) = delete;
    StopDeferral& operator=(const StopDeferral&) = delete;
    explicit operator bool() const { return granted_; }

private:
    bool granted_ = false;
};

} // namespace platform
