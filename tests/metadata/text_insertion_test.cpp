// The insertion rule at positions a text field never reports: it stays
// inside the text and never splits a character.
#include "metadata/text_insertion.h"

#include <gtest/gtest.h>

namespace {

TEST(TextInsertion, PositionsOutsideTheTextOrInsideACharacterAreMended)
{
    const QString face = QStringLiteral("a😀b"); // the emoji is two UTF-16 units, at 1 and 2
    const struct {
        const char* what;
        qsizetype position;
        const char* text;
        qsizetype caret;
    } cases[] = {
        {"before the start", -4, "<>a😀b", 2},
        {"past the end", 99, "a😀b<>", 6},
        {"between the halves of the emoji", 2, "a<>😀b", 3},
        {"behind the emoji", 3, "a😀<>b", 5},
    };
    for (const auto& c : cases) {
        const metadata::CaretInsertion done = metadata::insertAtCaret(face, c.position, QStringLiteral("<>"));
        EXPECT_EQ(done.text.toStdString(), c.text) << c.what;
        EXPECT_EQ(done.caret, c.caret) << c.what;
    }
}

} // namespace
