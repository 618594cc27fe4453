/*
 * Weighs a file's picture memory from its header and admits files against a budget. Only a sum and
 * a file count are kept, so each successful take needs one giveBack with the same bytes.
 */
#include "engine/batch_memory.h"

#include "kit/kit.h"
#include "platform/picture.h"

#include <algorithm>

namespace engine {

qint64 plannedWorkingSet(const QString& path)
{
    if (!kit::IsRegularFile(path))
        return 0;
    const std::optional<kit::PictureSize> size = kit::ReadPictureSize(path);
    if (!size || !platform::pictureSizeAllowed(size->width, size->height))
        return 0;
    return platform::pictureWorkingSet(size->width, size->height);
}

bool InFlightMemory::take(qint64 bytes)
{
    bytes = std::max<qint64>(bytes, 0);
    // Compared as what is left, so no sum can pass the range.
    if (files_ > 0 && bytes > budget_ - inFlight_)
        return false;
    // With a budget of 100, a lone file of 150 is taken; -50 is then left, and even a 0-byte file
    // is refused until giveBack.
    inFlight_ = files_ > 0 ? inFlight_ + bytes : bytes;
    ++files_;
    return true;
}

void InFlightMemory::giveBack(qint64 bytes)
{
    if (files_ == 0)
        return;
    --files_;
    inFlight_ = files_ > 0 ? std::max<qint64>(inFlight_ - std::max<qint64>(bytes, 0), 0) : 0;
}

} // namespace engine
