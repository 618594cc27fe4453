#include "platform/write_room.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace platform {

QString systemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

bool isDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

int writeError(const QString& folder, qint64 bytes)
{
    const QByteArray path = QFile::encodeName(folder);
    // Without a name where the file system allows it: a program killed
    // during the try leaves nothing behind.
    QByteArray name;
    int fd = ::open(path.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        name = path + "/.stampwell-room-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
    }
    if (fd < 0)
        return errno;
    // Reserved, not written: the answer comes at once.
    const int error = bytes > 0 ? ::posix_fallocate(fd, 0, off_t(bytes)) : 0;
    ::close(fd);
    if (!name.isEmpty())
        ::unlink(name.constData());
    return error;
}

} // namespace platform
