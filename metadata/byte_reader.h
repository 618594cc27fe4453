#pragma once
// Bounded reading of a file's bytes. Every offset and length the metadata
// reader takes from a file goes through these guards, so a hostile file ends
// in one well-defined way instead of a wild read or a huge allocation.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace metadata {

// The bytes ran out or a size made no sense. The walks catch it at the level
// of the structure being read (a segment, a directory, a dataset) and go on.
class Malformed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be opened for reading: this one reaches the caller.
class Unreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline void enforce(bool condition, const char* what)
{
    if (!condition)
        throw Malformed(what);
}

inline uint64_t checkedAdd(uint64_t a, uint64_t b)
{
    enforce(b <= std::numeric_limits<uint64_t>::max() - a, "offset overflow");
    return a + b;
}

inline uint64_t checkedMul(uint64_t a, uint64_t b)
{
    enforce(a == 0 || b <= std::numeric_limits<uint64_t>::max() / a, "size overflow");
    return a * b;
}

// Unsigned numbers in either byte order.
inline uint16_t get16(const char* p, bool intel)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return intel ? uint16_t(b[0] | b[1] << 8) : uint16_t(b[0] << 8 | b[1]);
}

inline uint32_t get32(const char* p, bool intel)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return intel ? uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24
                 : uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

// Random access to the bytes of a file or of a block in memory.
class ByteSource {
public:
    // Throws Unreadable when the file cannot be opened for reading.
    static ByteSource openFile(const QString& path);
    // The bytes are shared, not copied.
    static ByteSource inMemory(const QByteArray& bytes);

    uint64_t size() const { return size_; }

    // Read-or-fail: exactly n bytes at pos, else Malformed.
    void readExact(uint64_t pos, char* out, size_t n);
    // Up to n bytes at pos, cut at the end; never allocates past the end.
    QByteArray readCut(uint64_t pos, uint64_t n);

private:
    ByteSource() = default;
    size_t readSome(uint64_t pos, char* out, size_t n);

    std::shared_ptr<QFile> file_;
    QByteArray memory_; // the bytes in memory, or the file's read cache
    uint64_t cacheStart_ = 0;
    uint64_t size_ = 0;
};

// Sequential reads inside [start, end) of a source, failing with Malformed
// at the end of that range.
class Cursor {
public:
    Cursor(ByteSource& source, uint64_t start, uint64_t end)
        : source_(source), pos_(start), end_(end < source.size() ? end : source.size()) {}

    uint64_t pos() const { return pos_; }
    uint64_t end() const { return end_; }
    uint64_t left() const { return pos_ < end_ ? end_ - pos_ : 0; }
    bool atEnd() const { return pos_ >= end_; }

    void take(char* out, size_t n)
    {
        enforce(n <= left(), "read past the end");
        source_.readExact(pos_, out, n);
        pos_ += n;
    }
    uint8_t u8()
    {
        char c;
        take(&c, 1);
        return uint8_t(c);
    }
    uint16_t u16be()
    {
        char b[2];
        take(b, 2);
        return get16(b, false);
    }
    uint32_t u32be()
    {
        char b[4];
        take(b, 4);
        return get32(b, false);
    }
    void skip(uint64_t n)
    {
        enforce(n <= left(), "skip past the end");
        pos_ += n;
    }
    void seek(uint64_t pos)
    {
        enforce(pos <= end_, "seek past the end");
        pos_ = pos;
    }
    // Up to n bytes, cut at the end of the range.
    QByteArray bytesCut(uint64_t n)
    {
        const uint64_t k = n < left() ? n : left();
        QByteArray out = source_.readCut(pos_, k);
        pos_ += k;
        return out;
    }

private:
    ByteSource& source_;
    uint64_t pos_;
    uint64_t end_;
};

} // namespace metadata
