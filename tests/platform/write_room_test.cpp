// The try of the room a file would take in a folder: the system's answer,
// and no name left in the folder by it, not even for a moment (a program
// killed during the try would leave that name behind).
#include "platform/write_room.h"
#include "support/test_support.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

using testing_support::freshFolder;

TEST(WriteRoom, TheTryAnswersAsTheSystemDoesAndNamesNothingInTheFolder)
{
    const QString folder = freshFolder(QStringLiteral("room-"));
    testing_support::writeAll(folder + QStringLiteral("/photo.jpg"), "an output");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO), 0);

    const struct {
        const char* what;
        QString folder;
        qint64 bytes;
        int error;
    } cases[] = {
        {"room", folder, 0, 0},
        {"room for a megabyte", folder, 1 << 20, 0},
        {"no such folder", folder + QStringLiteral("/gone"), 0, ENOENT},
        {"a file, not a folder", folder + QStringLiteral("/photo.jpg"), 0, ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::writeError(c.folder, c.bytes), c.error);
    }

    char events[4096];
    const ssize_t got = ::read(watch, events, sizeof events);
    EXPECT_TRUE(got < 0 && errno == EAGAIN) << "a name was made in the folder: "
                                            << (got > 0 ? reinterpret_cast<inotify_event*>(events)->name : "");
    ::close(watch);
}
