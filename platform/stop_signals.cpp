#include "platform/stop_signals.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

using namespace std::chrono_literals;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr char kScratchPrefix[] = ".stampwell-";
// Made in each scratch folder as it is made: a sweep takes only folders that
// hold it, never a user's folder that merely shares the name's shape.
constexpr char kScratchMarker[] = ".stampwell-scratch";

static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch lock-free atomics");
std::atomic<int> caught{0};
std::atomic<bool> quitting{false}; // a stop the program asked for itself
std::atomic<pid_t> owner{0};
int wakePipe[2] = {-1, -1};

struct Child {
    pid_t pid;
    int pidfd; // -1 where the system has no process descriptors
};

struct Watched {
    std::mutex mutex; // taken by the stop for good
    std::vector<Child> children;
    std::vector<std::string> folders;
    std::vector<std::string> strays;
    std::mutex deferralMutex;
    std::condition_variable deferralsEnded;
    int deferrals = 0;
};

// Never destroyed: a stop may come while the program's statics are going.
Watched& watched()
{
    static Watched* w = new Watched;
    return *w;
}

std::string encoded(const QString& path) { return QFile::encodeName(path).toStdString(); }

void onStopSignal(int signal)
{
    const int savedErrno = errno;
    // A child between fork and exec still has this handler and the pipe.
    if (::getpid() == owner.load()) {
        int none = 0;
        caught.compare_exchange_strong(none, signal);
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    }
    errno = savedErrno;
}

// Empties the folder open as fd and closes fd. Links are removed, never followed.
void emptyFolder(int fd)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0 || errno != EISDIR)
            continue;
        const int inner = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0)
            emptyFolder(inner);
        ::unlinkat(::dirfd(dir), entry->d_name, AT_REMOVEDIR);
    }
    ::closedir(dir);
}

// Again while something appeared in it meanwhile: once the folder is gone,
// nothing can be made in it any more.
void removeFolder(const std::string& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        emptyFolder(fd);
        if (::rmdir(path.c_str()) == 0 || (errno != ENOTEMPTY && errno != EEXIST))
            return;
    }
}

// A scratch folder's lock, held for its whole life through this descriptor
// (not passed to children): a job that finds the folder unlocked knows its
// owner has gone. -1 when the folder was swept away before the lock was taken.
int holdFolder(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // A file system without locks keeps the folder unlocked, and a sweep
    // never takes a folder it cannot lock.
    struct stat facts {};
    if (::fstat(fd, &facts) != 0 || facts.st_nlink == 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool markFolder(const char* path)
{
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    const int marker = ::openat(folder, kScratchMarker, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    ::close(folder);
    if (marker < 0)
        return false;
    ::close(marker);
    return true;
}

// The name mkdtemp gives: the prefix and six letters or digits, nothing else.
bool hasScratchName(const char* name)
{
    const size_t prefix = std::strlen(kScratchPrefix);
    if (std::strncmp(name, kScratchPrefix, prefix) != 0 || std::strlen(name) != prefix + 6)
        return false;
    for (const char* c = name + prefix; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

bool holdsMarker(int folder)
{
    struct stat facts {};
    return ::fstatat(folder, kScratchMarker, &facts, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(facts.st_mode);
}

int openProcessDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

// Through the descriptor where there is one, so a number taken over by
// another process is never signalled.
void signalChild(const Child& child, int signal)
{
#ifdef SYS_pidfd_send_signal
    if (child.pidfd >= 0) {
        ::syscall(SYS_pidfd_send_signal, child.pidfd, signal, nullptr, 0);
        return;
    }
#endif
    ::kill(child.pid, signal);
}

// True when every child with a descriptor has ended within the time.
bool awaitChildren(const std::vector<Child>& children, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (const Child& child : children) {
        if (child.pidfd < 0)
            continue;
        pollfd ended{child.pidfd, POLLIN, 0};
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            const int ready = ::poll(&ended, 1, int(std::max<long long>(0, left.count())));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            break;
        }
    }
    return true;
}

void endChildren(const std::vector<Child>& children)
{
    for (const Child& child : children)
        signalChild(child, SIGTERM);
    if (!awaitChildren(children, 1000ms)) {
        for (const Child& child : children)
            signalChild(child, SIGKILL);
        awaitChildren(children, 5000ms);
    }
#ifdef P_PIDFD
    // Reaped here: no ended child waits as a zombie for a reaper that may not come.
    for (const Child& child : children) {
        siginfo_t info{};
        if (child.pidfd >= 0)
            ::waitid(idtype_t(P_PIDFD), id_t(child.pidfd), &info, WEXITED | WNOHANG);
    }
#endif
}

[[noreturn]] void stopProgram(int status)
{
    Watched& w = watched();
    w.mutex.lock(); // kept: whatever registers from now on waits for the end
    // The scratch folders first: a half-made output can then never be renamed
    // into place, and a child can no longer write into them.
    for (const std::string& folder : w.folders)
        removeFolder(folder);
    endChildren(w.children);
    for (const std::string& stray : w.strays)
        ::unlink(stray.c_str());
    {
        std::unique_lock<std::mutex> lock(w.deferralMutex);
        w.deferralsEnded.wait_for(lock, 5s, [&w] { return w.deferrals == 0; });
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

void watch()
{
    char byte = 0;
    for (;;) {
        const ssize_t got = ::read(wakePipe[0], &byte, 1);
        if (got == 1)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        return;
    }
    stopProgram(128 + caught.load());
}

template <typename T, typename Same>
void forget(std::vector<T>& list, Same same)
{
    const auto at = std::find_if(list.begin(), list.end(), same);
    if (at != list.end())
        list.erase(at);
}

} // namespace

void installStopSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (::pipe2(wakePipe, O_CLOEXEC) != 0)
            return;
        // A handler must never wait on a full pipe; one byte is enough to wake the watcher.
        ::fcntl(wakePipe[1], F_SETFL, ::fcntl(wakePipe[1], F_GETFL) | O_NONBLOCK);
        owner = ::getpid();
        try {
            std::thread(watch).detach();
        } catch (...) {
            return; // no watcher: the signals keep their usual effect
        }
        for (const int signal : kStopSignals) {
            struct sigaction previous {};
            if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
                continue;
            struct sigaction action {};
            action.sa_handler = onStopSignal;
            sigemptyset(&action.sa_mask);
            for (const int other : kStopSignals)
                sigaddset(&action.sa_mask, other);
            action.sa_flags = SA_RESTART;
            ::sigaction(signal, &action, nullptr);
        }
    });
}

int stopSignal() { return caught.load(); }

bool stopping() { return caught.load() != 0 || quitting.load(); }

void stopNow(int status)
{
    quitting = true;
    stopProgram(status);
}

void watchChild(pid_t pid)
{
    const int pidfd = openProcessDescriptor(pid);
    if (pidfd < 0 && errno != ENOSYS)
        return; // already gone
    Watched& w = watched();
    const std::lock_guard<std::mutex> lock(w.mutex);
    w.children.push_back({pid, pidfd});
}

void unwatchChild(pid_t pid)
{
    Watched& w = watched();
    const std::lock_guard<std::mutex> lock(w.mutex);
    forget(w.children, [pid](const Child& c) {
        if (c.pid != pid)
            return false;
        if (c.pidfd >= 0)
            ::close(c.pidfd);
        return true;
    });
}

void watchStrayFile(const QString& path)
{
    Watched& w = watched();
    const std::lock_guard<std::mutex> lock(w.mutex);
    w.strays.push_back(encoded(path));
}

void unwatchStrayFile(const QString& path)
{
    const std::string name = encoded(path);
    Watched& w = watched();
    const std::lock_guard<std::mutex> lock(w.mutex);
    forget(w.strays, [&name](const std::string& s) { return s == name; });
}

ScratchFolder::ScratchFolder(const QString& parent)
{
    if (parent.isEmpty()) {
        error_ = ENOENT;
        return;
    }
    // A folder swept away by another job between its making and its lock is
    // made again under a new name.
    for (int attempt = 0; attempt < 10 && path_.isEmpty(); ++attempt) {
        QByteArray pattern = QFile::encodeName(parent) + '/' + kScratchPrefix + "XXXXXX";
        Watched& w = watched();
        {
            // Made and listed in one step, so a stop never misses it.
            const std::lock_guard<std::mutex> lock(w.mutex);
            if (!::mkdtemp(pattern.data())) {
                error_ = errno;
                return;
            }
            w.folders.emplace_back(pattern.constData());
        }
        // Marked before it is locked; one that cannot be marked is not left,
        // as no sweep would ever take it.
        int fd = -1;
        if (markFolder(pattern.constData())) {
            fd = holdFolder(pattern.constData());
        } else {
            error_ = errno;
            removeFolder(pattern.toStdString());
        }
        if (fd < 0) {
            const std::string gone = pattern.toStdString();
            const std::lock_guard<std::mutex> lock(w.mutex);
            forget(w.folders, [&gone](const std::string& f) { return f == gone; });
            continue;
        }
        lock_ = fd;
        path_ = QFile::decodeName(pattern);
    }
}

ScratchFolder::~ScratchFolder()
{
    if (path_.isEmpty())
        return;
    const std::string path = encoded(path_);
    removeFolder(path);
    ::close(lock_); // only now: the folder is never found unlocked while it stands
    Watched& w = watched();
    const std::lock_guard<std::mutex> lock(w.mutex);
    forget(w.folders, [&path](const std::string& f) { return f == path; });
}

void removeAbandonedScratchFolders(const QString& parent)
{
    const int parentFd = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return;
    std::vector<std::string> names;
    if (DIR* dir = ::fdopendir(::dup(parentFd))) {
        while (const dirent* entry = ::readdir(dir))
            if (hasScratchName(entry->d_name))
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    for (const std::string& name : names) {
        // Links are left alone; a folder is only taken when nobody holds its lock.
        const int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat facts {};
        if (holdsMarker(fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &facts) == 0 && facts.st_nlink > 0) {
            const int contents = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (contents >= 0)
                emptyFolder(contents);
            ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
        }
        ::close(fd);
    }
    ::close(parentFd);
}

StopDeferral::StopDeferral()
{
    Watched& w = watched();
    const std::lock_guard<std::mutex> lock(w.deferralMutex);
    if (!stopping()) {
        ++w.deferrals;
        granted_ = true;
    }
}

StopDeferral::~StopDeferral()
{
    if (!granted_)
        return;
    Watched& w = watched();
    {
        const std::lock_guard<std::mutex> lock(w.deferralMutex);
        --w.deferrals;
    }
    w.deferralsEnded.notify_all();
}

} // namespace platform
