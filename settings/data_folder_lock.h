#pragma once
// The data folder's lock. Every process on one data folder holds it to take a
// running number, to save the options and to unpack the support archive, so
// two jobs never hand out one number and two first starts never unpack over
// each other.
#include "platform/folder_item.h"

namespace settings {

class DataFolderLock {
public:
    // Waits for the exclusive lock on the lock file in the folder (made when
    // missing). A nil folder, or one where the lock file cannot be made (read
    // only), goes unlocked: the writes there fail and say so themselves.
    // Not to be nested: a second lock in one thread waits for ever.
    explicit DataFolderLock(const platform::FolderItem& dataFolder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace settings
