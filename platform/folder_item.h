#pragma once
// The framework's file object: an absolute path with the file facts the
// program reads and sets. A default-made FolderItem is nil.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString& absolutePath);

    bool isNull() const { return path_.isEmpty(); }
    explicit operator bool() const { return !isNull(); }
    bool operator==(const FolderItem& other) const { return path_ == other.path_; }

    const QString& path() const { return path_; }
    QString Name() const;
    bool Exists() const;
    bool Directory() const;
    qint64 Length() const;
    FolderItem Parent() const;
    FolderItem Child(const QString& name) const;
    // The children of a folder, sorted by name (hidden files left out).
    std::vector<FolderItem> children() const;
    // The files (not folders, hidden ones left out) that children() cannot
    // list: names that are not valid UTF-8 have no path text that reaches
    // them. Their paths for a message, each bad byte kept as
    // decodedKeepingBytes keeps it (escapedForTerminal shows it as "\xNN").
    QStringList unreachableFiles() const;
    // The same for its subfolders.
    QStringList unreachableFolders() const;

    // The file type name from the file type table.
    QString Type() const;

    QDateTime ModificationDate() const;
    bool setModificationDate(const QDateTime& when) const;
    // The birth time where the file system records one, else the modification date.
    QDateTime CreationDate() const;
    // Linux cannot set a birth time: this is skipped and reports success.
    bool setCreationDate(const QDateTime& when) const;

    // Mac type and creator codes and the Finder comment live in user extended
    // attributes. Where the file system has none, these are silent no-ops;
    // any other failure returns false.
    bool setMacTypeCreator(const QString& type, const QString& creator) const;
    QString MacType() const;
    QString MacCreator() const;
    bool setComment(const QString& comment) const;
    QString Comment() const;

    bool CreateAsFolder() const;
    bool Delete() const;
    // Copies this file to the target path; fails when the target exists.
    bool CopyFileTo(const FolderItem& target) const;

    // Writable by the owner: used before replacing a file.
    bool makeOwnerWritable() const;

private:
    QString path_;
};

// The same file or folder on disk: the same path, or two existing names of
// one file by device and inode (a link, "..", a bind mount, another letter
// case on a file system that ignores case).
bool sameFile(const FolderItem& a, const FolderItem& b);

// Reads and writes one user extended attribute. Missing attribute: empty text.
bool setXattr(const QString& path, const char* name, const QByteArray& value);
QByteArray getXattr(const QString& path, const char* name);

} // namespace platform
