// Measuring text: pixel sizes, the default settings, wrapping.
#include "platform/graphics.h"

#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

using platform::Graphics;

TEST(TextMeasure, DefaultsAreDejaVuSansTwelvePixels)
{
    EXPECT_EQ(QFontInfo(QFont(platform::kDefaultTextFont)).family(), QStringLiteral("DejaVu Sans"));
    Graphics fresh;
    const double width = fresh.StringWidth(QStringLiteral("Watermark"));
    EXPECT_GT(width, 40);
    EXPECT_LT(width, 80);
    // An empty font name and a size of 0 mean the defaults; a picture's
    // surface measures like the stand-alone one.
    Graphics g;
    g.TextFont.clear();
    g.TextSize = 0;
    EXPECT_EQ(g.StringWidth(QStringLiteral("Watermark")), width);
    auto p = platform::Picture::create(1, 1);
    EXPECT_EQ(p->Graphics().StringWidth(QStringLiteral("Watermark")), width);
    EXPECT_EQ(fresh.StringHeight(QStringLiteral("W"), 0), 14); // DejaVu Sans line spacing at 12 px
}

TEST(TextMeasure, SizesArePixelsAndScaleLinearly)
{
    Graphics g;
    const QString s = QStringLiteral("Stampwell 2024");
    g.TextSize = 10;
    const double w10 = g.StringWidth(s);
    for (double size : {5.5, 30.0, 400.0, 3000.0}) {
        g.TextSize = size;
        EXPECT_NEAR(g.StringWidth(s) / w10, size / 10, size / 10 * 0.01) << size;
    }
    g.Bold = true;
    g.TextSize = 10;
    EXPECT_GT(g.StringWidth(s), w10);
    // A font that is not installed falls back to one that is.
    Graphics missing;
    missing.TextFont = QStringLiteral("No Such Font 12345");
    EXPECT_GT(missing.StringWidth(s), 0);
}

TEST(TextMeasure, HeightCountsWrappedLines)
{
    Graphics g;
    const int line = g.StringHeight(QStringLiteral("x"), 80);
    const struct { const char* text; double wrap; int lines; } cases[] = {
        {"short", 80, 1},
        {"one two three four five six seven", 80, 0}, // several; checked below
        {"one two three four five six seven", 0, 1},
        {"first\rsecond\nthird", 0, 3},
        {"", 80, 1},
    };
    for (const auto& c : cases) {
        const int height = g.StringHeight(QString::fromUtf8(c.text), c.wrap);
        if (c.lines)
            EXPECT_NEAR(height, c.lines * line, c.lines) << c.text;
        else
            EXPECT_GE(height, 3 * line - 3) << c.text;
    }
    // A word wider than the wrap width breaks inside.
    EXPECT_GE(g.StringHeight(QStringLiteral("Supercalifragilisticexpialidocious"), 80), 2 * line - 1);
}
