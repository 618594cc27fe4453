#include "platform/fonts.h"

#include "platform/numbers.h"
#include "platform/text_wrap.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace platform {
namespace {

// Glyphs are made at most this large and scaled up by a transform, so an
// absurd size never reaches the font engine. Without hinting, outlines and
// advances scale linearly, so nothing changes but the cost.
constexpr int kLargestFontPixels = 256;

struct SizedFont {
    QFont font;
    double factor = 1; // pixels of the wanted size per pixel of font
};

SizedFont sizedFont(const TextStyle& style)
{
    double size = style.size;
    if (!std::isfinite(size) || size <= 0)
        size = kDefaultTextSize;
    const int pixels = std::clamp(static_cast<int>(std::lround(std::min(size, 1e6))), 1, kLargestFontPixels);
    QFont font(style.font.isEmpty() ? kDefaultTextFont : style.font);
    font.setPixelSize(pixels);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // Unhinted, so that measures and drawings agree at every size and scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    return {font, size / pixels};
}

QStringList splitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

// Where each line of text starts, wrapped at wrapWidth pixels of the wanted size.
std::vector<qsizetype> lineStarts(QStringView text, const SizedFont& sized, double wrapWidth,
                                  std::optional<Qt::LayoutDirection> direction)
{
    QTextLayout layout(text.toString(), sized.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (direction)
        option.setTextDirection(*direction);
    layout.setTextOption(option);
    std::vector<qsizetype> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrapWidth / sized.factor);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
}

} // namespace

double textWidth(const TextStyle& style, const QString& text)
{
    const SizedFont sized = sizedFont(style);
    const QFontMetricsF metrics(sized.font);
    double widest = 0;
    for (const QString& line : splitLines(text))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest * sized.factor;
}

int textHeight(const TextStyle& style, const QString& text, double wrapWidth)
{
    const SizedFont sized = sizedFont(style);
    const QFontMetricsF metrics(sized.font);
    const bool wrap = std::isfinite(wrapWidth) && wrapWidth > 0;
    qint64 lines = 0;
    for (const QString& paragraph : splitLines(text)) {
        if (!wrap || paragraph.isEmpty()) {
            ++lines;
            continue;
        }
        // A window of a longer paragraph keeps the whole paragraph's direction.
        const Qt::LayoutDirection direction = paragraph.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        lines += wrappedLineCount(paragraph, [&](QStringView piece, bool wholeParagraph) {
            return lineStarts(piece, sized, wrapWidth, wholeParagraph ? std::nullopt : std::optional(direction));
        });
    }
    const double height = double(lines) * metrics.lineSpacing() * sized.factor;
    // A hair of slack so that a sum like 41.9999999 does not become 43.
    return toInt32(std::ceil(height - 1e-6));
}

TextOutline textOutline(const TextStyle& style, const QString& text)
{
    const SizedFont sized = sizedFont(style);
    const QFontMetricsF metrics(sized.font);
    TextOutline outline;
    // The font's underline position is the top of the line (OpenType's sense).
    const double underlineTop = metrics.underlinePos();
    const double underlineThickness = std::max(metrics.lineWidth(), 1.0);
    double baseline = 0;
    for (const QString& line : splitLines(text)) {
        const double advance = metrics.horizontalAdvance(line);
        outline.glyphs.addText(QPointF(-advance / 2, baseline), sized.font, line);
        if (style.underline && advance > 0)
            outline.underline.addRect(
                QRectF(-advance / 2, baseline + underlineTop, advance, underlineThickness));
        baseline += metrics.lineSpacing();
    }
    if (sized.factor != 1) {
        const QTransform grow = QTransform::fromScale(sized.factor, sized.factor);
        outline.glyphs = grow.map(outline.glyphs);
        outline.underline = grow.map(outline.underline);
    }
    return outline;
}

} // namespace platform
