/*
 * Turns typed key and value entries into property-set bytes and back, and builds such entries for
 * controls and windows. Both directions look a key up in the kind's table, which alone tells how
 * wide the value is, so encoder and decoder must agree on each type. A ControlSet holds its
 * entries in table order; the calls that set a key go through put, and bytes passes the result to
 * encodeEntries, as WindowSet does with its fields. Faulty entries or bytes throw
 * PropertySetError, while a wrong key or type given to put throws std::logic_error.
 */
#include "platform/property_set.h"

#include <QtEndian>
#include <algorithm>

namespace platform {

namespace {

// Since this never returns, callers may use a looked-up key right after their null check.
[[noreturn]] void fail(ControlKind kind, const QString& what)
{
    throw PropertySetError(QStringLiteral("%1 property set: %2").arg(kindName(kind), what).toStdString());
}

void enforce(bool condition, ControlKind kind, const char* what)
{
    if (!condition)
        fail(kind, QString::fromLatin1(what));
}

bool validKey(QByteArrayView key)
{
    // Must come first, as the next test reads key[0].
    if (key.isEmpty())
        return false;
    const auto isWordChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    if (key[0] >= '0' && key[0] <= '9')
        return false;
    return std::all_of(key.begin(), key.end(), isWordChar);
}

// The fallback value doubles as the declaration of the key's type, so changing its type in the
// table changes the byte format.
PropType keyType(const KindKey& key) { return typeOf(key.fallback); }

void appendInt32(QByteArray& out, qint32 v)
{
    // The most significant byte goes first whatever the machine's order: 258 becomes 00 00 01 02.
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// Does no bounds check: the caller must have made sure that four bytes remain at this position.
qint32 readInt32(QByteArrayView bytes, qsizetype at) { return qFromBigEndian<qint32>(bytes.data() + at); }

} // namespace

QByteArray encodeEntries(ControlKind kind, const std::vector<PropEntry>& entries)
{
    QByteArray out;
    std::vector<const KindKey*> seen;
    for (const PropEntry& e : entries) {
        enforce(validKey(e.key), kind, "a key is not a word");
        const KindKey* key = findKey(kind, e.key);
        if (!key)
            fail(kind, QStringLiteral("no key %1").arg(QString::fromLatin1(e.key)));
        // Compares table keys, not spellings, so one key written in two ways still counts as a
        // duplicate.
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            fail(kind, QStringLiteral("key %1 twice").arg(QString::fromLatin1(e.key)));
        seen.push_back(key);
        // The bytes carry no type, so a value of another type would be read back with the wrong
        // width and shift everything after it. The check also keeps the std::get calls below from
        // throwing.
        if (typeOf(e.value) != keyType(*key))
            fail(kind, QStringLiteral("value of %1 has the wrong type").arg(QString::fromLatin1(e.key)));
        out.append(e.key);
        out.append(' ');
        switch (typeOf(e.value)) {
        case PropType::Int32:
            appendInt32(out, std::get<qint32>(e.value));
            break;
        case PropType::Boolean:
            out.append(std::get<bool>(e.value) ? '\1' : '\0');
            break;
        case PropType::Colour: {
            const Colour c = std::get<Colour>(e.value);
            out.append(char(c.red()));
            out.append(char(c.green()));
            out.append(char(c.blue()));
            break;
        }
        case PropType::String: {
            const QByteArray utf8 = std::get<QString>(e.value).toUtf8();
            // The count is of UTF-8 bytes, not characters: "é" is written as 00 00 00 02 C3 A9.
            appendInt32(out, qint32(utf8.size()));
            out.append(utf8);
            break;
        }
        }
    }
    return out;
}

std::vector<PropEntry> decodeSet(ControlKind kind, QByteArrayView bytes)
{
    std::vector<PropEntry> entries;
    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    // Each round consumes one key, its blank and its value. With "Left " and four value bytes, the
    // blank is at 4, the value starts at 5 and the next key at 9.
    while (pos < size) {
        const qsizetype blank = bytes.indexOf(' ', pos);
        // Covers both a missing blank, where indexOf gives -1, and a blank right at pos. Blanks
        // inside values do no harm, because pos steps over a value by its width.
        enforce(blank > pos, kind, "an entry has no key");
        PropEntry e;
        e.key = bytes.sliced(pos, blank - pos).toByteArray();
        enforce(validKey(e.key), kind, "a key is not a word");
        e.property = findKey(kind, e.key);
        if (!e.property)
            fail(kind, QStringLiteral("no key %1").arg(QString::fromLatin1(e.key)));
        for (const PropEntry& earlier : entries)
            if (earlier.property == e.property)
                fail(kind, QStringLiteral("key %1 twice").arg(QString::fromLatin1(e.key)));
        pos = blank + 1;
        // May be 0 when the blank is the last byte; the width check of each type then refuses the
        // entry.
        const qsizetype left = size - pos;
        switch (keyType(*e.property)) {
        case PropType::Int32:
            enforce(left >= 4, kind, "an int32 value is cut short");
            e.value = readInt32(bytes, pos);
            pos += 4;
            break;
        case PropType::Boolean:
            enforce(left >= 1, kind, "a boolean value is cut short");
            // Any non-zero byte reads as true, but encoding writes 1, so such a set need not come
            // back byte for byte.
            e.value = bytes[pos] != 0;
            pos += 1;
            break;
        case PropType::Colour:
            enforce(left >= 3, kind, "a colour value is cut short");
            // The quint8 casts matter where char is signed: a byte of 80 or above would otherwise
            // extend its sign over the other channels. FF 80 00 gives 0xFF8000.
            e.value = Colour((quint32(quint8(bytes[pos])) << 16) | (quint32(quint8(bytes[pos + 1])) << 8) |
                             quint32(quint8(bytes[pos + 2])));
            pos += 3;
            break;
        case PropType::String: {
            enforce(left >= 4, kind, "a string length is cut short");
            const qint32 n = readInt32(bytes, pos);
            // Compares n with what is left rather than adding it to pos, and refuses a negative
            // count before sliced sees it.
            enforce(n >= 0 && n <= left - 4, kind, "a string runs past the end of the set");
            e.value = QString::fromUtf8(bytes.sliced(pos + 4, n));
            pos += 4 + n;
            break;
        }
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

QString parentReference(const QString& name, qint32 index)
{
    if (index == kNoIndex)
        return name;
    return name + QLatin1Char('$') + QString::number(index);
}

std::pair<QString, qint32> splitParentReference(const QString& reference)
{
    // Searches from the end, so a name may itself hold a '$'. If no number follows the last one,
    // the whole text is the name.
    const qsizetype dollar = reference.lastIndexOf(QLatin1Char('$'));
    if (dollar < 0)
        return {reference, kNoIndex};
    bool ok = false;
    const int index = reference.mid(dollar + 1).toInt(&ok);
    if (!ok)
        return {reference, kNoIndex};
    return {reference.left(dollar), index};
}

QStringList splitRows(const QString& initialValue)
{
    // Needed because split would answer one empty row for an empty text.
    if (initialValue.isEmpty())
        return {};
    return initialValue.split(QLatin1Char('\r'));
}

QString joinRows(const QStringList& rows, bool trailingReturn)
{
    // A list holding one empty row gives the same empty text as an empty list, so splitRows cannot
    // tell them apart.
    QString text = rows.join(QLatin1Char('\r'));
    if (trailingReturn)
        text += QLatin1Char('\r');
    return text;
}

// ControlSet ---------------------------------------------------------------

ControlSet::ControlSet(ControlKind kind, const QString& name, qint32 index) : kind_(kind), name_(name), index_(index)
{
    for (const KindKey& k : kindKeys(kind))
        if (k.usual)
            entries_.push_back({QByteArray(k.name), &k, k.fallback});
    // Timers and sockets have no Name or Index: the window names them.
    if (findKey(kind, "Name")) {
        with("Name", name);
        with("Index", index);
    }
}

ControlSet& ControlSet::put(const char* key, PropValue value)
{
    const KindKey* k = findKey(kind_, key);
    if (!k)
        throw std::logic_error(QStringLiteral("%1 %2 has no key %3")
                                   .arg(kindName(kind_), name_, QString::fromLatin1(key))
                                   .toStdString());
    // The match is exact: a number is not accepted for a boolean key, nor the reverse.
    if (typeOf(value) != keyType(*k))
        throw std::logic_error(QStringLiteral("%1 %2: wrong type for %3")
                                   .arg(kindName(kind_), name_, QString::fromLatin1(key))
                                   .toStdString());
    for (PropEntry& e : entries_) {
        if (e.property == k) {
            e.key = key;
            e.value = std::move(value);
            return *this;
        }
    }
    // Keep the table's order for a key added back.
    const auto& all = kindKeys(kind_);
    // Pointer distance serves as the rank, so it holds only for keys from this kind's own table.
    const auto rank = [&](const KindKey* p) { return p - all.data(); };
    // Relies on entries_ being sorted already: with ranks 0, 1 and 3 present, rank 2 goes before
    // 3; with none greater, the key goes last.
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [&](const PropEntry& e) { return rank(e.property) > rank(k); });
    entries_.insert(at, PropEntry{QByteArray(key), k, std::move(value)});
    return *this;
}

ControlSet& ControlSet::without(const char* key)
{
    // An unknown key gives null, which no entry holds, so nothing is removed and nothing is
    // thrown.
    const KindKey* k = findKey(kind_, key);
    std::erase_if(entries_, [&](const PropEntry& e) { return e.property == k; });
    return *this;
}

ControlSet& ControlSet::reversed()
{
    // A second call restores the table's order. The entries themselves stay sorted, so put works
    // the same afterwards.
    reversed_ = !reversed_;
    return *this;
}

QByteArray ControlSet::bytes() const
{
    if (!reversed_)
        return encodeEntries(kind_, entries_);
    return encodeEntries(kind_, std::vector<PropEntry>(entries_.rbegin(), entries_.rend()));
}

ControlSet& ControlSet::at(int left, int top, int width, int height)
{
    return with("Left", left).with("Top", top).with("Width", width).with("Height", height);
}

ControlSet& ControlSet::in(const QString& parent, qint32 parentIndex)
{
    return with("InitialParent", parentReference(parent, parentIndex));
}

ControlSet& ControlSet::page(int tabPanelIndex) { return with("TabPanelIndex", tabPanelIndex); }

ControlSet& ControlSet::locks(unsigned flags)
{
    // Writes all four keys, so flags left out become false: Left | Top is 3 and clears Right and
    // Bottom. The bool casts are needed, as an unsigned would be ambiguous between the overloads
    // of with.
    return with("LockLeft", bool(flags & lock::Left))
        .with("LockTop", bool(flags & lock::Top))
        .with("LockRight", bool(flags & lock::Right))
        .with("LockBottom", bool(flags & lock::Bottom));
}

ControlSet& ControlSet::tab(int tabIndex) { return with("TabIndex", tabIndex); }

ControlSet& ControlSet::rows(const QStringList& list, bool trailingReturn)
{
    return with("InitialValue", joinRows(list, trailingReturn));
}

ControlSet& ControlSet::size(double textSize)
{
    textSize_ = textSize;
    return *this;
}

ControlSet& ControlSet::icon(PictureSource source)
{
    icon_ = std::move(source);
    return *this;
}

ControlSet& ControlSet::backdrop(PictureSource source)
{
    backdrop_ = std::move(source);
    return *this;
}

// WindowSet ----------------------------------------------------------------

QByteArray WindowSet::bytes() const
{
    const auto e = [](const char* key, PropValue v) {
        return PropEntry{QByteArray(key), findKey(ControlKind::Window, key), std::move(v)};
    };
    // The list order is the byte order. Each field's type must match its key's type in the table,
    // or encodeEntries throws when the window's bytes are asked for.
    return encodeEntries(ControlKind::Window,
                         {e("Placement", Placement),
                          e("Width", Width),
                          e("Height", Height),
                          e("MinWidth", MinWidth),
                          e("MinHeight", MinHeight),
                          e("MaxWidth", MaxWidth),
                          e("MaxHeight", MaxHeight),
                          e("Frame", Frame),
                          e("Composite", Composite),
                          e("HasBackColor", HasBackColor),
                          e("BackColor", BackColor),
                          e("Title", Title),
                          e("Visible", Visible),
                          e("FullScreen", FullScreen),
                          e("MenuBarVisible", MenuBarVisible),
                          e("CloseButton", CloseButton),
                          e("Resizeable", Resizeable),
                          e("LiveResize", LiveResize),
                          e("MaximizeButton", MaximizeButton),
                          e("MinimizeButton", MinimizeButton),
                          e("MacProcID", MacProcID)});
}

} // namespace platform
