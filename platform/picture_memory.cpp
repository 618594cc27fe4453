#include "platform/picture_memory.h"

#include "platform/picture.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <malloc.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// Memory for large pictures. A fresh buffer of a 24-megapixel photo costs
// tens of thousands of page faults, as much time as decoding it, so large
// buffers are taken in huge pages, and the last few freed are kept (the
// kernel may reclaim their pages under pressure) for the next pictures of a
// render or a batch. A huge one is given back at once: it would stay in the
// process's resident memory until the system ran short.
namespace platform {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kLargeBuffer = size_t(8) << 20;
constexpr size_t kKeptBuffers = 2;
// A 64-megapixel photo's buffer is still kept; anything larger goes back.
constexpr size_t kKeptAtMost = size_t(256) << 20;

struct Block {
    void* data;
    size_t capacity;
};

struct Pool {
    std::mutex lock;
    std::vector<Block*> kept;
};

Pool& pool()
{
    // Never destroyed: a picture may be freed while statics are torn down.
    static Pool* instance = new Pool;
    return *instance;
}

void releaseBlock(void* info)
{
    auto* block = static_cast<Block*>(info);
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> guard(p.lock);
        if (p.kept.size() < kKeptBuffers && block->capacity <= kKeptAtMost) {
            madvise(block->data, block->capacity, MADV_FREE);
            p.kept.push_back(block);
            return;
        }
    }
    const bool huge = block->capacity > kKeptAtMost;
    std::free(block->data);
    delete block;
    // The decoders' and Qt's own buffers of such a picture leave holes in
    // the heap that malloc keeps unless told.
    if (huge)
        malloc_trim(0);
}

// The smallest limit on this process's memory in its control group (v2)
// and the ones above it; 0 when there is none.
qint64 controlGroupLimit()
{
    QFile groups(QStringLiteral("/proc/self/cgroup"));
    if (!groups.open(QIODevice::ReadOnly))
        return 0;
    QString group;
    for (const QByteArray& line : groups.readAll().split('\n'))
        if (line.startsWith("0::"))
            group = QString::fromUtf8(line.mid(3));
    qint64 limit = 0;
    while (group.startsWith(QLatin1Char('/'))) {
        QFile max(QStringLiteral("/sys/fs/cgroup") + group + QStringLiteral("/memory.max"));
        bool ok = false;
        const qint64 value = max.open(QIODevice::ReadOnly) ? max.readAll().trimmed().toLongLong(&ok) : 0;
        if (ok && value > 0)
            limit = limit > 0 ? std::min(limit, value) : value;
        if (group == QLatin1String("/"))
            break;
        group = group.left(std::max<qsizetype>(group.lastIndexOf(QLatin1Char('/')), 1));
    }
    return limit;
}

qint64 processMemoryLimit()
{
    qint64 limit = qint64(sysconf(_SC_PHYS_PAGES)) * qint64(sysconf(_SC_PAGESIZE));
    if (const qint64 group = controlGroupLimit(); group > 0)
        limit = std::min(limit, group);
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        struct rlimit r{};
        if (getrlimit(resource, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
            limit = std::min(limit, qint64(r.rlim_cur));
    }
    return limit;
}

Block* takeBlock(size_t bytes)
{
    Pool& p = pool();
    std::lock_guard<std::mutex> guard(p.lock);
    // The smallest kept buffer that fits without wasting more than half of it.
    auto best = p.kept.end();
    for (auto it = p.kept.begin(); it != p.kept.end(); ++it)
        if ((*it)->capacity >= bytes && (*it)->capacity / 2 <= bytes
            && (best == p.kept.end() || (*it)->capacity < (*best)->capacity))
            best = it;
    if (best == p.kept.end())
        return nullptr;
    Block* block = *best;
    p.kept.erase(best);
    return block;
}

} // namespace

qint64 pictureMemoryBudget()
{
    static const qint64 budget = processMemoryLimit() / 4;
    return budget;
}

qint64 pictureWorkingSet(qint64 width, qint64 height, qint64 decoderBytes)
{
    // A header may claim any size: a count past the range stays at its top
    // instead of wrapping round to a small or negative one.
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    qint64 pixels = 0, bytes = 0, total = 0;
    if (__builtin_mul_overflow(std::max<qint64>(width, 0), std::max<qint64>(height, 0), &pixels)
        || __builtin_mul_overflow(pixels, qint64(2 * 4), &bytes)
        || __builtin_add_overflow(bytes, std::max<qint64>(decoderBytes, 0), &total))
        return most;
    return total;
}

QImage allocatePixels(int width, int height, QImage::Format format)
{
    if (!pictureSizeAllowed(width, height))
        return {};
    const qsizetype stride = qsizetype(width) * 4; // every decoder format is 32-bit
    const size_t bytes = size_t(stride) * size_t(height);
    if (bytes < kLargeBuffer || QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return QImage(width, height, format); // null when the memory is not there
    Block* block = takeBlock(bytes);
    if (!block) {
        const size_t capacity = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* data = std::aligned_alloc(kHugePage, capacity);
        if (!data)
            return {};
        madvise(data, capacity, MADV_HUGEPAGE);
        block = new Block{data, capacity};
    }
    return QImage(static_cast<uchar*>(block->data), width, height, stride, format, releaseBlock, block);
}

} // namespace platform
