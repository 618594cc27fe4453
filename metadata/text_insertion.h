#pragma once
// What the text editor writes into a watermark text line: the file
// placeholders of its fixed list, or a metadata placeholder, put in at the
// caret. Needs no window, so it lives here and the editor only calls it.
#include <QString>
#include <span>

namespace metadata {

struct FilePlaceholderRow {
    QLatin1StringView caption;
    QLatin1StringView placeholder;
};

// The editor's list of file placeholders, in its order: name, size, height,
// width, type, creation date. The modified date has no row; it can be typed.
std::span<const FilePlaceholderRow> filePlaceholderRows();

struct CaretInsertion {
    QString text;
    qsizetype caret;
};

// Puts `inserted` at `position` (the characters before the caret, or before
// the start of a selection): the text in front stays, then the insertion,
// then everything from `position` on, a selection included, which is never
// replaced. The caret ends right behind the insertion. Positions are in the
// text's own units, as a text field reports its caret; one that would split a
// character outside the Basic Multilingual Plane moves in front of it.
CaretInsertion insertAtCaret(const QString& text, qsizetype position, const QString& inserted);

} // namespace metadata
