/*
 * Checks how settings text made of named elements is built, read back and searched for closing
 * tags. The reading tests gather the reader's callbacks into a list of pairs and compare it with
 * fixed expectations or, for random texts, with the list from the reference loop in fuzz_checks.
 * The closing tag search is also tested directly, as an index over a whole text and as a question
 * about one value.
 */
#include "fuzz/tagged_text_check.h"
#include "settings/app_core.h"
#include "settings/closing_tags.h"
#include "settings/tagged_text.h"
#include "settings/water_vars.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// Appends in callback order, so a name that occurs twice stays two entries, which a map would
// lose.
Pairs readPairs(const QString& text)
{
    Pairs pairs;
    settings::readTaggedText(text, [&](const QString& name, const QString& value) { pairs.emplace_back(name, value); });
    return pairs;
}

} // namespace

TEST(TaggedText, ElementBuildersAddNothing)
{
    // The blank in the name, the brackets, the ready-made entity and the return must come out as
    // they went in: no escaping, and no line end after the closing tag.
    const QString expected = QStringLiteral("<a b><x>&amp;\r</a b>");
    EXPECT_EQ(WaterVars::XMLCreateName(QStringLiteral("a b"), QStringLiteral("<x>&amp;\r")), expected);
    EXPECT_EQ(settings::appCore().XMLCreateName(QStringLiteral("a b"), QStringLiteral("<x>&amp;\r")), expected);
}

TEST(TaggedText, ReaderLoopFollowsTheFormat)
{
    const Pairs ab = {{"a", "1"}, {"b", "2"}};
    // The malformed rows matter most. A character in the place of an opening bracket is lost
    // whatever it is, so x before W1Text leaves the bracket in the name. An element without a
    // closing tag gives an empty value, and reading goes on: xyz and the return are four
    // characters, as many as the closing tag of a has.
    const struct {
        const char* text;
        Pairs pairs;
    } cases[] = {
        {"", {}},
        {" \r\n\t \r", {}},
        {"no tags at all", {}},
        {"<a>1</a>\r<b>2</b>\r", ab},
        {"<a>1</a>\n<b>2</b>\n", ab},
        {"\r\n<a>1</a>\r\n\r\n<b>2</b>\r\n", ab},
        {"  <a>1</a>   <b>2</b>  ", ab},
        {"<W2Text> </W2Text>", {{"W2Text", " "}}},
        {"<W2Text></W2Text>", {{"W2Text", ""}}},
        {"<W1Text>Photo <!--BriskoFileName--> by me</W1Text>", {{"W1Text", "Photo <!--BriskoFileName--> by me"}}},
        {"<W1Text>line one\rline two\r</W1Text>", {{"W1Text", "line one\rline two\r"}}},
        {"<W1Text>a</w1text>", {{"W1Text", "a"}}},
        {"<W1Text>a</W1Text>b</W1Text>", {{"W1Text", "a"}, {"</W1Text", ""}}},
        {"x<W1Text>a</W1Text>", {{"<W1Text", ""}}},
        {"<a>xyz\r<b>1</b>", {{"a", ""}, {"b", "1"}}},
        {"<a><b>1</b></a>", {{"a", "<b>1</b>"}}},
        {"<a>1</a><a>2</a>", {{"a", "1"}, {"a", "2"}}},
        {"<a>&amp;&lt;</a>", {{"a", "&amp;&lt;"}}},
        {"<prefs.SavedLandscape > x </prefs.SavedLandscape >", {{"prefs.SavedLandscape ", " x "}}},
        {"<>v</>", {{"", "v"}}},
        {"<<<<", {{"", ""}, {"", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readPairs(QString::fromUtf8(c.text)), c.pairs) << c.text;
}

TEST(TaggedText, HostileTextEndsQuickly)
{
    // Thousands of unclosed elements: each pass must not rescan the whole rest.
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("<a>x");
    // The text is now 20000 * 4 + 11 = 80011 characters long, so the bound below allows 26671
    // pairs, one for three characters.
    text += QStringLiteral("<b>done</b>");
    const Pairs pairs = readPairs(text);
    ASSERT_FALSE(pairs.empty());
    EXPECT_LE(pairs.size(), size_t(text.size() / 3 + 1));
}

TEST(TaggedText, ReaderGivesWhatTheFormatsLoopGives)
{
    // Short texts from the pieces that matter: tags, blanks, letters in both
    // cases, letters whose case folding is not plain (sigma, sharp s, dotted
    // I, Kelvin) and letters outside the basic plane.
    const QStringList pieces = {"<", ">", "/", "</", "a", "A", "b", "B", " ", "\r", "\n",
                                "\u00e9", "\u00c9", "\u00df", "\u03a3", "\u03c3", "\u03c2",
                                "\u0130", "i", "\U00010400", "\U00010428", "\u212a", "k",
                                "<a>", "</a>", "</A>", "<ab>", "</AB>", "</\u03c2>", "<\u03a3>"};
    // The fixed seed repeats the same texts from run to run, so a failure can be reproduced.
    std::mt19937 random(13);
    std::uniform_int_distribution<int> piece(0, int(pieces.size()) - 1), length(0, 40);
    for (int i = 0; i < 30000; ++i) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text += pieces[piece(random)];
        ASSERT_EQ(readPairs(text), fuzz_checks::formatLoopPairs(text)) << text.toStdString();
    }
}

TEST(TaggedText, ClosingTagIndexFindsTheFirstTagFromAPosition)
{
    // Case is ignored, so a is found at 4 as a capital. The tag found at 25 overlaps the one at
    // 27, and 28 lies behind the last start.
    const QString text = QStringLiteral("<a>1</A>2</a></b></ab></></</a>");
    settings::ClosingTagIndex index(text);
    EXPECT_EQ(index.find(QStringLiteral("a"), 0), 4);
    EXPECT_EQ(index.find(QStringLiteral("A"), 5), 9);
    EXPECT_EQ(index.find(QStringLiteral("b"), 9), 13);
    EXPECT_EQ(index.find(QStringLiteral("ab"), 13), 17);
    EXPECT_EQ(index.find(QStringLiteral(""), 17), 22);
    EXPECT_EQ(index.find(QStringLiteral("</a"), 22), 25);
    EXPECT_EQ(index.find(QStringLiteral("a"), 25), 27);
    EXPECT_EQ(index.find(QStringLiteral("a"), 28), -1);
    EXPECT_EQ(index.find(QStringLiteral("c"), 28), -1);
}

TEST(TaggedText, ValuesHoldingTheirOwnClosingTagAreKnown)
{
    // A match needs the whole tag with its final bracket. The blank ending the longer name is part
    // of it.
    const struct {
        const char* name;
        const char* value;
        bool holds;
    } cases[] = {
        {"W1Text", "a</W1Text>b", true},
        {"W1Text", "</w1text>", true},
        {"W1Text", "a</W1Text", false},
        {"W1Text", "a<W1Text>b", false},
        {"W1Text", "</W1Text >", false},
        {"W1Text", "</W2Text>", false},
        {"prefs.SavedLandscape ", "x</PREFS.savedlandscape >", true},
        {"prefs.SavedLandscape ", "x</prefs.SavedLandscape>", false},
        {"a", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::holdsClosingTag(QString::fromUtf8(c.name), QString::fromUtf8(c.value)), c.holds)
            << c.name << " / " << c.value;
}
