#pragma once
// The photos a folder batch takes, in the order it takes them: the folder's
// own or, with its subfolders, every photo of the tree, each folder's files
// and subfolders together in name order. The tree is walked as the batch
// goes: only the listings of the folders on the way down are held.
#include "platform/folder_item.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace engine {

struct TreePhoto {
    platform::FolderItem item;
    QString folder; // its folder below the source folder ("2026/ceremony"); empty in the source folder itself
    // Its path below the source folder, as the batch names it.
    QString shownName() const;
};

class PhotoTree {
public:
    // subfolders false: the folder's own photos only. The output folder is
    // never entered, nor a link to a folder, a hidden folder or a folder
    // already on the way down (a bind mount of one above); where the outputs
    // replace their originals, neither are the "thumbnails" and "source
    // images" folders the batch writes beside them. With sayUnreachable,
    // what cannot be reached is named as the walk meets it: a name that is
    // not UTF-8, a subfolder that cannot be read.
    PhotoTree(const platform::FolderItem& source, bool subfolders, const platform::FolderItem& output,
              bool sayUnreachable);

    // The next photo; none at the end of the walk.
    std::optional<TreePhoto> next();

    // How many photos a walk gives, naming what it cannot reach.
    struct Count {
        int photos = 0;
        QStringList named; // what it named, by path
    };
    static Count count(const platform::FolderItem& source, bool subfolders, const platform::FolderItem& output);

private:
    struct Level {
        platform::FolderItem folder;
        QString relative;
        std::vector<platform::FolderItem> entries;
        size_t at = 0;
    };

    void enter(const platform::FolderItem& folder, const QString& relative);
    bool walksInto(const platform::FolderItem& item) const;
    void say(const QString& message, const QString& path);

    bool subfolders_;
    platform::FolderItem output_;
    bool say_;
    bool intoSource_; // the outputs replace their originals
    std::vector<Level> levels_;
    QStringList named_;
};

} // namespace engine
