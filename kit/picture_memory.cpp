#include "kit/kit_internal.h"

#include <cstdlib>
#include <mutex>
#include <sys/mman.h>
#include <vector>

// Memory for the decoders' large pictures. A fresh buffer of a 24-megapixel
// photo costs tens of thousands of page faults, as much time as decoding it,
// so large buffers are taken in huge pages, and the last two freed are kept
// (the kernel may reclaim their pages under pressure) for the next picture
// of a batch.
namespace kit::detail {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kLargeBuffer = size_t(8) << 20;
constexpr size_t kKeptBuffers = 2;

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
        if (p.kept.size() < kKeptBuffers) {
            madvise(block->data, block->capacity, MADV_FREE);
            p.kept.push_back(block);
            return;
        }
    }
    std::free(block->data);
    delete block;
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

QImage allocateImage(int width, int height, QImage::Format format)
{
    if (!platform::pictureSizeAllowed(width, height))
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

} // namespace kit::detail
