#pragma once
// Two paths to one folder that no path text can tell apart, as a bind mount
// makes them: a program run in a private mount namespace where a folder is
// also mounted at a second place. A user namespace mapping the caller to root
// makes this work without privilege; where the system allows neither, the
// tests that need it are skipped. Such a namespace also gives a small disk of
// its own to fill up.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace testing_support {

struct Command {
    QString program;
    QStringList arguments;
};

// What the wrapped command writes to standard error once the mount is made
// (a bind mount or a small disk).
inline constexpr char kBindMounted[] = "stampwell-test: bind mount made";

// The command that mounts folder at mountPoint, says kBindMounted and runs
// the program with the arguments in that namespace. Nothing without unshare.
std::optional<Command> inBindMount(const QString& folder, const QString& mountPoint, const QString& program,
                                   const QStringList& arguments);

struct InnerRun {
    int exitCode = -1;
    QString output; // standard output and error, for a failure's message
};

// Runs the current test again, alone, in a fresh run of this test program
// inside such a namespace. The inner run finds the two paths with
// bindMountedFolders(). Nothing when the mount cannot be made here.
std::optional<InnerRun> rerunInBindMount(const QString& folder, const QString& mountPoint);

// In the inner run: the folder and its second place; nothing elsewhere.
std::optional<std::pair<QString, QString>> bindMountedFolders();

// The same with a fresh file system of the given size (tmpfs's "size=",
// such as "1m") mounted at mountPoint: a small disk to fill up.
std::optional<InnerRun> rerunOnSmallDisk(const QString& mountPoint, const QString& size);

// In that inner run: the small disk's folder; nothing elsewhere.
std::optional<QString> smallDiskFolder();

// Fails the current test unless its inner run passed.
void expectPassed(const InnerRun& inner);

} // namespace testing_support
