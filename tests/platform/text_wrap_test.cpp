// Wrapped line counts of long paragraphs: laid out a window at a time, with
// the lines the whole paragraph gives.
#include "platform/graphics.h"
#include "platform/text_wrap.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>
#include <numeric>
#include <gtest/gtest.h>

namespace {

QString repeated(const QString& unit, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

// What Qt's line breaker gives for the whole paragraph at once, the default
// text settings wrapped at 80 pixels, as a height.
int wholeParagraphHeight(const QString& paragraph)
{
    QFont font(platform::kDefaultTextFont);
    font.setPixelSize(int(platform::kDefaultTextSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qint64 lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(80);
        ++lines;
    }
    layout.endLayout();
    return int(std::ceil(double(std::max<qint64>(lines, 1)) * QFontMetricsF(font).lineSpacing() - 1e-6));
}

// A stand-in line breaker: a line every `every` characters (none: one line),
// noting how much text each call was given.
struct FixedLines {
    explicit FixedLines(qsizetype lineLength) : every(lineLength) { }

    qsizetype every;
    std::vector<qsizetype> given;

    platform::LineStarts breaker()
    {
        return [this](QStringView text, bool) {
            given.push_back(text.size());
            std::vector<qsizetype> starts{0};
            for (qsizetype at = every; every > 0 && at < text.size(); at += every)
                starts.push_back(at);
            return starts;
        };
    }
    qsizetype total() const { return std::accumulate(given.begin(), given.end(), qsizetype(0)); }
    qsizetype largest() const { return given.empty() ? 0 : *std::max_element(given.begin(), given.end()); }
};

} // namespace

TEST(TextWrap, LongParagraphsWrapAsTheWholeParagraphDoes)
{
    const struct { const char* name; QString text; } cases[] = {
        {"words", repeated(QStringLiteral("Copyright Stampwell photographs, all rights reserved. "), 3000)},
        {"no spaces", repeated(QStringLiteral("x"), 3000)},
        {"mixed letters", repeated(QStringLiteral("AVWawiljmMT"), 2500)},
        {"long words among short", repeated(QStringLiteral("a ") + repeated(QStringLiteral("Wq"), 300) + QStringLiteral(" bc de "), 4000)},
        {"runs of spaces", repeated(QStringLiteral("ab      cd             e "), 3000)},
        {"no-break spaces and hyphens", repeated(QStringLiteral("one\u00A0two-three\u00ADfour "), 3000)},
        {"digits and punctuation", repeated(QStringLiteral("(12,345.67) [x/y] -- 'a' \"b\"; "), 3000)},
        {"accented and combining", repeated(QStringLiteral("e\u0301te\u0301 cafe\u0301 na\u00EFve "), 3000)},
        {"ideographs", repeated(QStringLiteral("\u6C34\u5370\u306E\u30C6\u30B9\u30C8\u3002"), 2000)},
        {"right to left", repeated(QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD "), 2000)},
    };
    platform::Graphics g;
    for (const auto& c : cases) {
        ASSERT_GT(c.text.size(), 3 * platform::kWrapWindow) << c.name;
        EXPECT_EQ(g.StringHeight(c.text, 80), wholeParagraphHeight(c.text)) << c.name;
    }
}

TEST(TextWrap, EachPartOfTheParagraphIsLaidOutAboutOnce)
{
    const qsizetype length = 1000000;
    const QString text = repeated(QStringLiteral("x"), length);

    // Short lines: windows of a fixed size, overlapping by less than a line and the margin.
    FixedLines shortLines(10);
    EXPECT_EQ(platform::wrappedLineCount(text, shortLines.breaker()), length / 10);
    EXPECT_EQ(shortLines.largest(), platform::kWrapWindow);
    EXPECT_LT(shortLines.total(), 2 * length);

    // One line for the whole paragraph: the window doubles up to it.
    FixedLines oneLine(0);
    EXPECT_EQ(platform::wrappedLineCount(text, oneLine.breaker()), 1);
    EXPECT_EQ(oneLine.largest(), length);
    EXPECT_LT(oneLine.total(), 3 * length);

    // Lines longer than a window, each found by doubling from a fresh window.
    FixedLines longLines(5000);
    EXPECT_EQ(platform::wrappedLineCount(text, longLines.breaker()), length / 5000);
    EXPECT_LT(longLines.total(), 6 * length);

    // A paragraph of one window is given whole, once.
    FixedLines small(10);
    EXPECT_EQ(platform::wrappedLineCount(QStringView(text).left(platform::kWrapWindow), small.breaker()),
              (platform::kWrapWindow + 9) / 10);
    EXPECT_EQ(small.given, std::vector<qsizetype>({platform::kWrapWindow}));
}
