#include "settings/closing_tags.h"

#include <QChar>
#include <QRandomGenerator>
#include <algorithm>
#include <limits>

namespace settings {

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// Polynomial hashing modulo the Mersenne prime 2^61 - 1.
constexpr uint64_t kMod = (uint64_t(1) << 61) - 1;

uint64_t reduce(uint64_t r)
{
    while (r >= kMod)
        r -= kMod;
    return r;
}

uint64_t mulMod(uint64_t a, uint64_t b)
{
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return reduce((uint64_t(p) & kMod) + uint64_t(p >> 61));
}

uint64_t mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The case-folded form of the unit at k, a surrogate pair folded as one
// character. Both halves of a pair fold together, so a name and a tag in
// the text compare alike wherever they stand.
uint32_t foldedAt(QStringView s, qsizetype k)
{
    const char16_t c = s[k].unicode();
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? c + 32u : c;
    if (QChar::isHighSurrogate(c) && k + 1 < s.size() && QChar::isLowSurrogate(s[k + 1].unicode()))
        return QChar::highSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(c, s[k + 1].unicode())));
    if (QChar::isLowSurrogate(c) && k > 0 && QChar::isHighSurrogate(s[k - 1].unicode()))
        return QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(s[k - 1].unicode(), c)));
    return QChar::toCaseFolded(char32_t(c));
}

uint64_t keyFor(uint64_t hash, qsizetype length)
{
    return mix(hash ^ (uint64_t(length) * 0x9E3779B97F4A7C15ULL));
}

bool isTagStart(QStringView text, qsizetype k)
{
    return text[k] == QLatin1Char('<') && text[k + 1] == QLatin1Char('/');
}

} // namespace

ClosingTagIndex::ClosingTagIndex(QStringView text)
    : text_(text), base_((quint64(1) << 20) + QRandomGenerator::global()->bounded(kMod - (quint64(1) << 21)))
{
    const qsizetype n = text.size();
    if (n < 3 || uint64_t(n) >= kNone)
        return; // too short for a tag; or too long to index, then find() searches
    tags_.reserve(size_t(text.count(QLatin1String("</")))); // address space only, until used

    // The segments between ">"s, from the end. A tag can only close a name
    // read before it, and that name ended at an earlier ">", so it is shorter
    // than that ">"'s position (or empty): only a segment's last characters
    // can hold such a tag, and only they are hashed, from the segment's
    // lowest such tag on. The hash of the text from k to the segment's ">"
    // takes one character more per step to the left.
    qsizetype gt = text.lastIndexOf(QLatin1Char('>'));
    while (gt > 0) {
        const qsizetype before = text.lastIndexOf(QLatin1Char('>'), gt - 1);
        if (before < 0)
            break;
        const qsizetype longest = std::max<qsizetype>(0, before - 1); // name "" ends at any ">"
        const qsizetype from = std::max(before + 1, gt - longest - 2);
        const qsizetype found = text.sliced(from, gt - from).indexOf(QLatin1String("</"));
        const qsizetype lowestTag = found < 0 ? -1 : from + found;
        uint64_t hash = 0;
        for (qsizetype k = gt; lowestTag >= 0 && k >= lowestTag + 2; --k) {
            if (k < gt)
                hash = reduce(mulMod(hash, base_) + foldedAt(text, k) + 1);
            if (isTagStart(text, k - 2)) {
                const uint64_t key = keyFor(hash, gt - k);
                // The bucket waits in next until the number of buckets is known.
                tags_.push_back({uint32_t(k - 2), uint32_t(key), uint32_t(key >> 32)});
            }
        }
        gt = before;
    }
    if (tags_.empty())
        return;

    size_t buckets = 1;
    while (buckets < tags_.size())
        buckets *= 2;
    mask_ = buckets - 1;
    heads_.assign(buckets, kNone);
    // Tags come in descending order; each goes to the front of its bucket,
    // so buckets run ascending. The bucket heads are scattered: fetching a
    // few ahead keeps the memory busy instead of waiting on each.
    constexpr size_t kAhead = 16;
    for (size_t t = 0; t < tags_.size(); ++t) {
        if (t + kAhead < tags_.size())
            __builtin_prefetch(&heads_[tags_[t + kAhead].next & mask_], 1);
        Tag& tag = tags_[t];
        const size_t bucket = tag.next & mask_;
        tag.next = heads_[bucket];
        heads_[bucket] = uint32_t(t);
    }
}

uint64_t ClosingTagIndex::keyOf(QStringView name) const
{
    // The same hash as the text's, built from the end: each character is
    // worth base^(its distance from the start).
    uint64_t hash = 0;
    for (qsizetype k = name.size() - 1; k >= 0; --k)
        hash = reduce(mulMod(hash, base_) + foldedAt(name, k) + 1);
    return keyFor(hash, name.size());
}

bool ClosingTagIndex::closes(QStringView name, qsizetype at) const
{
    const qsizetype first = at + 2;
    if (first + name.size() >= text_.size() || text_[first + name.size()] != QLatin1Char('>'))
        return false;
    for (qsizetype k = 0; k < name.size(); ++k)
        if (foldedAt(name, k) != foldedAt(text_, first + k))
            return false;
    return true;
}

qsizetype ClosingTagIndex::find(QStringView name, qsizetype from)
{
    if (from < 0 || from + name.size() + 3 > text_.size() || name.contains(QLatin1Char('>')))
        return -1;
    if (heads_.empty()) {
        if (uint64_t(text_.size()) < kNone)
            return -1; // indexed, and no closing tag at all
        for (qsizetype at = text_.indexOf(QLatin1String("</"), from); at >= 0;
             at = text_.indexOf(QLatin1String("</"), at + 1))
            if (closes(name, at))
                return at;
        return -1;
    }
    const uint64_t key = keyOf(name);
    const size_t bucket = key & mask_;
    uint32_t t = heads_[bucket];
    while (t != kNone && tags_[t].at < from)
        t = tags_[t].next;
    heads_[bucket] = t; // what lies before from is never asked about again
    for (; t != kNone; t = tags_[t].next)
        if (tags_[t].check == uint32_t(key >> 32) && closes(name, tags_[t].at))
            return tags_[t].at;
    return -1;
}

bool holdsClosingTag(const QString& name, const QString& value)
{
    if (!value.contains(QLatin1String("</")))
        return false;
    // Asked the way the reader asks, right after the opening tag.
    const QString element = QLatin1Char('<') + name + QLatin1Char('>') + value;
    return ClosingTagIndex(element).find(name, name.size() + 2) >= 0;
}

} // namespace settings
