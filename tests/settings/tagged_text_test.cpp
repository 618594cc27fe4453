#include "settings/app_core.h"
#include "settings/tagged_text.h"
#include "settings/water_vars.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

Pairs readPairs(const QString& text)
{
    Pairs pairs;
    settings::readTaggedText(text, [&](const QString& name, const QString& value) { pairs.emplace_back(name, value); });
    return pairs;
}

} // namespace

TEST(TaggedText, ElementBuildersAddNothing)
{
    const QString expected = QStringLiteral("<a b><x>&amp;\r</a b>");
    EXPECT_EQ(WaterVars::XMLCreateName(QStringLiteral("a b"), QStringLiteral("<x>&amp;\r")), expected);
    EXPECT_EQ(settings::appCore().XMLCreateName(QStringLiteral("a b"), QStringLiteral("<x>&amp;\r")), expected);
}

TEST(TaggedText, ReaderLoopFollowsTheFormat)
{
    const Pairs ab = {{"a", "1"}, {"b", "2"}};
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
    text += QStringLiteral("<b>done</b>");
    const Pairs pairs = readPairs(text);
    ASSERT_FALSE(pairs.empty());
    EXPECT_LE(pairs.size(), size_t(text.size() / 3 + 1));
}
