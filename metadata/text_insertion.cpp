/*
 * Lists the placeholders offered for insertion and splices a chosen one into a copy of the text,
 * leaving the caller's text alone.
 */
#include "metadata/text_insertion.h"

#include "metadata/placeholders.h"

#include <algorithm>
#include <array>

namespace metadata {

std::span<const FilePlaceholderRow> filePlaceholderRows()
{
    // The editor picks from this array by the index of its popup row, so the order here is also
    // the order on screen.
    static constexpr std::array<FilePlaceholderRow, 6> rows{{
        {QLatin1StringView("File Name"), placeholder::FileName},
        {QLatin1StringView("File Size"), placeholder::FileSize},
        {QLatin1StringView("Image Height "), placeholder::ImgHeight},
        {QLatin1StringView("Image Width"), placeholder::ImgWidth},
        {QLatin1StringView("File Type"), placeholder::FileType},
        {QLatin1StringView("Creation Date"), placeholder::CreationDate},
    }};
    return rows;
}

CaretInsertion insertAtCaret(const QString& text, qsizetype position, const QString& inserted)
{
    qsizetype at = std::clamp<qsizetype>(position, 0, text.size());
    // Position 1 in a text of one two-unit character moves to 0.
    if (at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate())
        --at;
    QString result = text;
    result.insert(at, inserted);
    // Putting XYZ at 1 into ab gives aXYZb with the caret at 1 + 3 = 4.
    return {result, at + inserted.size()};
}

} // namespace metadata
