/*
 * Answers questions about a path by asking the file system anew on each call, so an object holds
 * nothing but the path and may outlive the file it names. Qt covers most facts; system calls cover
 * timestamps, extended attributes, file identity and names that are not valid UTF-8. Those calls
 * take the path through QFile::encodeName. The Mac codes and the comment share setXattr and
 * getXattr, and both unreachable lists share one folder scan.
 */
#include "platform/folder_item.h"

#include "platform/escaped_text.h"
#include "platform/file_types.h"
#include "platform/write_room.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace platform {

namespace {
bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder is lazy: converting its result to QString is what runs it, so hasError() tells
    // nothing before this line.
    const QString text = utf8(bytes);
    return !utf8.hasError();
}
} // namespace

// Cleaning folds "..", doubled and trailing slashes, so "/a/b/../c/" is stored as "/a/c" and
// operator== can compare plain text. It works on the text alone and resolves no links.
FolderItem::FolderItem(const QString& absolutePath)
    : path_(absolutePath.isEmpty() ? QString() : QDir::cleanPath(absolutePath))
{
}

QString FolderItem::Name() const { return QFileInfo(path_).fileName(); }
bool FolderItem::Exists() const { return !isNull() && QFileInfo::exists(path_); }
bool FolderItem::Directory() const { return !isNull() && QFileInfo(path_).isDir(); }
qint64 FolderItem::Length() const { return QFileInfo(path_).size(); }

FolderItem FolderItem::Parent() const
{
    // The root would otherwise be its own parent, and a loop climbing until nil would never end.
    if (isNull() || path_ == QLatin1String("/"))
        return {};
    return FolderItem(QFileInfo(path_).absolutePath());
}

FolderItem FolderItem::Child(const QString& name) const
{
    if (isNull())
        return {};
    return FolderItem(path_ + QLatin1Char('/') + name);
}

std::vector<FolderItem> FolderItem::children() const
{
    std::vector<FolderItem> items;
    // System admits broken links and sockets; leaving out Hidden keeps dot names away.
    const QStringList names = QDir(path_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                                    QDir::Name);
    for (const QString& n : names)
        items.emplace_back(path_ + QLatin1Char('/') + n);
    return items;
}

namespace {
// The entries of a folder whose names are not valid UTF-8, folders or the
// rest, as paths for a message.
QStringList unreachableEntries(const QString& path, bool folders)
{
    QStringList paths;
    DIR* folder = path.isEmpty() ? nullptr : ::opendir(QFile::encodeName(path).constData());
    if (!folder)
        return paths;
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(folder)) {
        // A deep copy, because the next readdir may overwrite the entry.
        const QByteArray name(entry->d_name);
        if (name.startsWith('.'))
            continue;
        struct stat facts {};
        // A link to a folder counts as neither: it is never followed.
        const int follow = folders ? AT_SYMLINK_NOFOLLOW : 0;
        // The raw bytes go to fstatat relative to the open folder, so no text conversion can spoil
        // the name. A broken link lands in neither list: followed, the call fails; not followed,
        // it is no folder.
        if (!isUtf8(name) && ::fstatat(::dirfd(folder), name.constData(), &facts, follow) == 0
            && S_ISDIR(facts.st_mode) == folders)
            names.push_back(name);
    }
    ::closedir(folder);
    // readdir promises no order, so the names are sorted, by their raw bytes.
    std::sort(names.begin(), names.end());
    for (const QByteArray& name : names)
        paths << path + QLatin1Char('/') + decodedKeepingBytes(name);
    return paths;
}
} // namespace

QStringList FolderItem::unreachableFiles() const { return unreachableEntries(path_, false); }

QStringList FolderItem::unreachableFolders() const { return unreachableEntries(path_, true); }

QString FolderItem::Type() const { return fileTypeName(Name(), Directory()); }

QDateTime FolderItem::ModificationDate() const
{
    return QFileInfo(path_).lastModified();
}

bool FolderItem::setModificationDate(const QDateTime& when) const
{
    if (!when.isValid())
        return false;
    const qint64 ms = when.toMSecsSinceEpoch();
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT; // access time stays
    times[1].tv_sec = ms / 1000;
    times[1].tv_nsec = (ms % 1000) * 1000000;
    // Division truncates toward zero, so a time before 1970 can leave negative nanoseconds, which
    // utimensat rejects. For -1500 ms the lines above give -1 s and -500000000 ns; this makes it
    // -2 s and 500000000 ns, the same instant.
    if (times[1].tv_nsec < 0) {
        times[1].tv_sec -= 1;
        times[1].tv_nsec += 1000000000;
    }
    return ::utimensat(AT_FDCWD, QFile::encodeName(path_).constData(), times, 0) == 0;
}

QDateTime FolderItem::CreationDate() const
{
    struct statx sx {};
    // statx can succeed without a birth time, so the returned mask must be checked before the
    // field is used.
    if (::statx(AT_FDCWD, QFile::encodeName(path_).constData(), 0, STATX_BTIME, &sx) == 0
        && (sx.stx_mask & STATX_BTIME))
        return QDateTime::fromMSecsSinceEpoch(qint64(sx.stx_btime.tv_sec) * 1000 + sx.stx_btime.tv_nsec / 1000000);
    return ModificationDate();
}

bool FolderItem::setCreationDate(const QDateTime&) const
{
    return true;
}

bool setXattr(const QString& path, const char* name, const QByteArray& value)
{
    if (::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0)
        return true;
    return errno == ENOTSUP;
}

QByteArray getXattr(const QString& path, const char* name)
{
    const QByteArray p = QFile::encodeName(path);
    // The first call, without a buffer, only asks for the size. A missing attribute, an empty one
    // and a failed call all end as empty bytes.
    const ssize_t size = ::getxattr(p.constData(), name, nullptr, 0);
    if (size <= 0)
        return {};
    QByteArray value(int(size), '\0');
    // The attribute may change between the two calls. If it grew, this read fails and the result
    // is empty; if it shrank, truncate below drops the unused zero bytes.
    const ssize_t got = ::getxattr(p.constData(), name, value.data(), size_t(value.size()));
    if (got < 0)
        return {};
    value.truncate(int(got));
    return value;
}

bool FolderItem::setMacTypeCreator(const QString& type, const QString& creator) const
{
    // The creator is not written when the type fails, and a type already written stays when the
    // creator fails.
    return setXattr(path_, "user.mac.type", type.toUtf8()) && setXattr(path_, "user.mac.creator", creator.toUtf8());
}

QString FolderItem::MacType() const { return QString::fromUtf8(getXattr(path_, "user.mac.type")); }
QString FolderItem::MacCreator() const { return QString::fromUtf8(getXattr(path_, "user.mac.creator")); }

bool FolderItem::setComment(const QString& comment) const
{
    return setXattr(path_, "user.xdg.comment", comment.toUtf8());
}

QString FolderItem::Comment() const { return QString::fromUtf8(getXattr(path_, "user.xdg.comment")); }

// mkpath also makes missing parent folders and succeeds when the folder already exists.
bool FolderItem::CreateAsFolder() const { return !isNull() && QDir().mkpath(path_); }

bool FolderItem::Delete() const
{
    // rmdir removes only an empty folder; nothing is deleted recursively.
    if (Directory())
        return QDir().rmdir(path_);
    return QFile::remove(path_);
}

bool FolderItem::CopyFileTo(const FolderItem& target) const
{
    return !isNull() && !target.isNull() && copyFile(path_, target.path_) == 0;
}

bool FolderItem::makeOwnerWritable() const
{
    QFile f(path_);
    // Adds the one bit to the present permissions, leaving the others as they are.
    return f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
}

bool sameFile(const FolderItem& a, const FolderItem& b)
{
    if (a.isNull() || b.isNull())
        return false;
    // Equal paths count as the same even when nothing exists there. Past this point both must
    // exist, and stat follows links. Inode numbers are unique only within one device, so both
    // numbers are compared.
    if (a.path() == b.path())
        return true;
    struct stat sa{}, sb{};
    return ::stat(QFile::encodeName(a.path()).constData(), &sa) == 0
        && ::stat(QFile::encodeName(b.path()).constData(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace platform
