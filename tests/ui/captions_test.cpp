// Captions mark no shortcut key: a doubled ampersand shows as one, a single
// one as itself, on every kind that shows a caption.
#include "platform/ui/controls.h"

#include <QKeySequence>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// What Qt draws for a button or box text; "(shortcut)" when it would take a
// character for a shortcut key instead.
QString drawn(const QString& qtText)
{
    if (!QKeySequence::mnemonic(qtText).isEmpty())
        return QStringLiteral("(shortcut)");
    QString shown = qtText;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

TEST(Captions, ADoubledAmpersandShowsAsOne)
{
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"Save && Close", "Save & Close"},
        {"Fish & Chips", "Fish & Chips"},
        {"&New", "&New"},
        {"&&&", "&&"},
        {"R&&D && Q&A", "R&D & Q&A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString caption = QString::fromUtf8(c.caption);
        PushButton push;
        push.setCaption(caption);
        CheckBox box;
        box.setCaption(caption);
        GroupBox group;
        group.setCaption(caption);
        EXPECT_EQ(push.Caption(), caption); // kept as stored
        EXPECT_EQ(drawn(push.text()), QString::fromUtf8(c.shown));
        EXPECT_EQ(drawn(box.text()), QString::fromUtf8(c.shown));
        EXPECT_EQ(drawn(group.title()), QString::fromUtf8(c.shown));
    }
}

} // namespace
