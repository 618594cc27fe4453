#pragma once
// Finding closing tags "</name>" of tagged text, names compared ignoring case.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace settings {

// Every "</...>" of a text, indexed once, so that looking up any number of
// different names costs time in proportion to the text, not to the text
// times the names. A name holds no ">", so each "</" of the text can close
// exactly one name: the text up to the next ">".
class ClosingTagIndex {
public:
    explicit ClosingTagIndex(QStringView text);

    // The position of the first "</name>" at or after from; -1 when there is
    // none. Names are asked about as the reader meets them: each one empty
    // or a piece of the text that ends at a ">" before from (only a tag
    // shorter than the position of the last ">" before it is indexed).
    // Positions asked about must never decrease from one call to the next:
    // what lies before them is forgotten.
    qsizetype find(QStringView name, qsizetype from);

private:
    uint64_t keyOf(QStringView name) const;
    bool closes(QStringView name, qsizetype at) const;

    QStringView text_;
    uint64_t base_;
    struct Tag {
        uint32_t at;    // where its "</" stands
        uint32_t next;  // the next tag of its bucket
        uint32_t check; // the key's other half
    };
    std::vector<Tag> tags_;
    std::vector<uint32_t> heads_; // per bucket: its first tag still in play
    uint64_t mask_ = 0;
};

// True when the value holds "</name>" in any letter case, so that read back
// the element would end there.
bool holdsClosingTag(const QString& name, const QString& value);

} // namespace settings
