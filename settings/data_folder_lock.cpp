#include "settings/data_folder_lock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace settings {

namespace {

// Kept for good: a lock file removed while another process waits on it
// would let a third one lock a new file beside them.
const char kLockFileName[] = ".swl_lock";

} // namespace

DataFolderLock::DataFolderLock(const platform::FolderItem& dataFolder)
{
    if (dataFolder.isNull())
        return;
    const QByteArray path = QFile::encodeName(dataFolder.Child(QLatin1String(kLockFileName)).path());
    // Close-on-exec: a child (exiftool, unzip) must not hold the lock on.
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

} // namespace settings
