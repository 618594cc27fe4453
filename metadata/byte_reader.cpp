/*
 * Serves byte ranges of a file or of a memory block to the metadata walks. readExact and readCut
 * check or cut the range first and leave the fetch to readSome, which copies from memory or goes
 * through a single cached block. memory_ therefore has two roles, and whether file_ is set decides
 * which.
 */
#include "metadata/byte_reader.h"

#include <QFileInfo>
#include <algorithm>

namespace metadata {

namespace {
// The walks read small pieces close together; one block read serves many.
constexpr uint64_t kCacheBlock = 64 * 1024;
} // namespace

ByteSource ByteSource::openFile(const QString& path)
{
    auto file = std::make_shared<QFile>(path);
    // Unbuffered: our own block cache decides what is read.
    if (QFileInfo(path).isDir() || !file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Unreadable("cannot open the file for reading");
    ByteSource s;
    s.size_ = uint64_t(std::max<qint64>(file->size(), 0));
    s.file_ = std::move(file);
    return s;
}

ByteSource ByteSource::inMemory(const QByteArray& bytes)
{
    ByteSource s;
    s.memory_ = bytes;
    s.size_ = uint64_t(bytes.size());
    return s;
}

size_t ByteSource::readSome(uint64_t pos, char* out, size_t n)
{
    if (pos >= size_ || n == 0)
        return 0;
    const size_t k = size_t(std::min<uint64_t>(n, size_ - pos));
    if (!file_) {
        std::memcpy(out, memory_.constData() + pos, k);
        return k;
    }
    const bool cached = pos >= cacheStart_ && pos + k <= cacheStart_ + uint64_t(memory_.size());
    // A small miss refills the cache from pos onwards, so reads that move forward hit it: 2 bytes
    // at 0 load up to 65536, and 4 bytes at 65534 start a new block there. Reads of a block or
    // more go straight into out.
    if (!cached && k < kCacheBlock) {
        memory_.clear();
        const uint64_t block = std::min<uint64_t>(kCacheBlock, size_ - pos);
        memory_.resize(qsizetype(block));
        qint64 got = file_->seek(qint64(pos)) ? file_->read(memory_.data(), qint64(block)) : -1;
        memory_.truncate(qsizetype(std::max<qint64>(got, 0)));
        cacheStart_ = pos;
    }
    if (pos >= cacheStart_ && pos + k <= cacheStart_ + uint64_t(memory_.size())) {
        std::memcpy(out, memory_.constData() + (pos - cacheStart_), k);
        return k;
    }
    if (!file_->seek(qint64(pos)))
        return 0;
    const qint64 got = file_->read(out, qint64(k));
    return got > 0 ? size_t(got) : 0;
}

void ByteSource::readExact(uint64_t pos, char* out, size_t n)
{
    // Comparing n with size_ - pos, once pos is known to be in range, avoids a sum pos + n that
    // could wrap.
    enforce(pos <= size_ && n <= size_ - pos, "read past the end");
    enforce(readSome(pos, out, n) == n, "short read");
}

QByteArray ByteSource::readCut(uint64_t pos, uint64_t n)
{
    if (pos >= size_)
        return {};
    const uint64_t k = std::min<uint64_t>(n, size_ - pos);
    QByteArray out(qsizetype(k), Qt::Uninitialized);
    out.truncate(qsizetype(readSome(pos, out.data(), size_t(k))));
    return out;
}

} // namespace metadata
