#pragma once
// Text settings, measuring and outlines, shared by Graphics (measuring) and
// StringShape (drawing) so both see the same font at the same size.
// Sizes are pixels: the framework draws at 72 dpi, so a size of N points is an
// N-pixel font.
#include <QPainterPath>
#include <QString>

namespace platform {

// The default text settings of a fresh Graphics and of a new StringShape,
// and what an empty font name or a size of 0 falls back to.
inline const QString kDefaultTextFont = QStringLiteral("DejaVu Sans");
inline constexpr double kDefaultTextSize = 12;

struct TextStyle {
    QString font;      // empty: the default font; a font that is not installed falls back through fontconfig
    double size = 0;   // pixels; 0, negative or not finite: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false; // drawn by shapes; it changes no measure
};

// Width in pixels of the widest line (lines end at CR, LF or CR LF).
double textWidth(const TextStyle& style, const QString& text);

// Height in pixels, rounded up, of the text wrapped at wrapWidth pixels:
// lines break between words, and inside a word that is wider than the wrap
// width. A wrap width of 0 or less does not wrap. Every line counts, an
// empty one too.
int textHeight(const TextStyle& style, const QString& text, double wrapWidth);

// The text's outline in pixels, with the origin at the horizontal centre of
// the first line's baseline; later lines go below, each centred. The
// underline is kept apart from the glyphs so that filling both never cuts
// holes where they overlap.
struct TextOutline {
    QPainterPath glyphs;
    QPainterPath underline;
};
TextOutline textOutline(const TextStyle& style, const QString& text);

} // namespace platform
