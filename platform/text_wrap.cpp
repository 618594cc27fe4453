#include "platform/text_wrap.h"

#include <algorithm>

namespace platform {

qint64 wrappedLineCount(QStringView paragraph, const LineStarts& lineStarts)
{
    const qsizetype length = paragraph.size();
    if (length <= kWrapWindow)
        return std::max<qint64>(qint64(lineStarts(paragraph, true).size()), 1);

    qint64 lines = 0;
    qsizetype start = 0;
    qsizetype window = kWrapWindow;
    while (true) {
        const qsizetype piece = std::min(window, length - start);
        const std::vector<qsizetype> starts = lineStarts(paragraph.mid(start, piece), false);
        if (start + piece == length)
            return lines + std::max<qint64>(qint64(starts.size()), 1);
        // Keep every line whose successor starts before the margin.
        qsizetype keptEnd = 0;
        qint64 kept = 0;
        for (size_t i = 1; i < starts.size() && starts[i] <= piece - kWrapMargin; ++i) {
            keptEnd = starts[i];
            ++kept;
        }
        if (kept == 0) {
            // One line fills the window: a wider one finds its end (doubling
            // keeps the cost of a long line linear in its length).
            window *= 2;
            continue;
        }
        lines += kept;
        start += keptEnd;
        window = kWrapWindow;
    }
}

} // namespace platform
