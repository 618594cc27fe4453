#pragma once
// Counting the lines of a wrapped paragraph in time linear in its length.
//
// Qt's line breaker looks at a whole word before it decides each line, so a
// word wider than the line (a long run without spaces) costs the rest of the
// word for every line cut from it: quadratic. A long paragraph is therefore
// laid out a window at a time, and only the lines that end well inside the
// window are kept; each of those breaks where it breaks in the whole
// paragraph, since what decides a line lies between its start and the point
// where it overflows (a word cut by the window's end is no wider than the
// whole word). A paragraph no longer than one window is laid out whole.
#include <QStringView>
#include <functional>
#include <vector>

namespace platform {

// Characters laid out at once, and how far before a window's end a kept
// line must end (what shaping and line breaking see past a character).
inline constexpr qsizetype kWrapWindow = 512;
inline constexpr qsizetype kWrapMargin = 64;

// Lays out text wrapped and gives the start of each of its lines (the first
// is 0); wholeParagraph is false for a window of a longer paragraph.
using LineStarts = std::function<std::vector<qsizetype>(QStringView text, bool wholeParagraph)>;

// The number of lines of the wrapped paragraph, at least 1.
qint64 wrappedLineCount(QStringView paragraph, const LineStarts& lineStarts);

} // namespace platform
