/*
 * Thin wrappers over POSIX file calls that answer with an errno value, 0 meaning done, so a caller
 * can pass the result to isDiskFull or systemReason. errno is read straight after the call that
 * failed, because a later close or unlink may overwrite it. writeError tries the room with a
 * throwaway file, copyFile streams through a fixed buffer, and makeFolder works upwards by calling
 * itself until a parent exists.
 */
#include "platform/write_room.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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
    // A kernel without O_TMPFILE sees only its directory bit and answers EISDIR; a file system
    // lacking it answers EOPNOTSUPP. Other errors are the folder's own and are returned.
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
    // posix_fallocate returns its error instead of setting errno, so the close and unlink above
    // cannot disturb it.
    return error;
}

int copyFile(const QString& from, const QString& to)
{
    const int source = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return errno;
    struct stat facts {};
    if (::fstat(source, &facts) != 0) {
        const int error = errno;
        ::close(source);
        return error;
    }
    const QByteArray target = QFile::encodeName(to);
    // O_EXCL fails with EEXIST on an existing target, so the unlink at the end can only hit a file
    // made here.
    const int copy = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, facts.st_mode & 07777);
    if (copy < 0) {
        const int error = errno;
        ::close(source);
        return error;
    }
    int error = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < got && error == 0;) {
            // A write may take fewer bytes than asked, so the loop goes on from done; EINTR just
            // tries again.
            const ssize_t put = ::write(copy, buffer + done, size_t(got - done));
            if (put < 0 && errno != EINTR)
                error = errno;
            else if (put > 0)
                done += put;
        }
        if (error != 0)
            break;
    }
    ::close(source);
    // A file system that writes late tells of a full disk only here.
    if (::close(copy) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(target.constData());
    return error;
}

int makeFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0777) == 0)
        return 0;
    if (errno == ENOENT) {
        const QString above = QFileInfo(path).absolutePath();
        if (above == path)
            return ENOENT;
        if (const int error = makeFolder(above))
            return error;
        // EEXIST counts as done: the folder may have appeared since the first try.
        return ::mkdir(name.constData(), 0777) == 0 || errno == EEXIST ? 0 : errno;
    }
    if (errno != EEXIST)
        return errno;
    // There already: a folder, or something else in the way.
    struct stat facts {};
    return ::stat(name.constData(), &facts) == 0 && S_ISDIR(facts.st_mode) ? 0 : EEXIST;
}

} // namespace platform
