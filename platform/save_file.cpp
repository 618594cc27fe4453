/*
 * Flushes explicitly before committing, so a late write error cancels instead of renaming.
 */
#include "platform/save_file.h"

#include <QSaveFile>

namespace platform {

bool commitSaveFile(QSaveFile& file, bool written)
{
    if (!written || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
