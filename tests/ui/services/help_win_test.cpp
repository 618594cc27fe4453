// "Stampwell Help": the topic list and texts, the opening text, choosing and
// clearing a topic, an empty topic, Close and the close box, the geometry
// and the mail link.
#include "services_fixture.h"

#include "services/help_win.h"

#include <QTest>

using namespace platform;
using namespace platform::ui;
using services::HelpWin;

namespace {

// The leading blank is part of the text and is compared exactly.
const QString kOpening = QStringLiteral(" Select the topic from the left to get more help");

// The row number is the topic index: row i is checked against list row i, topics[i] and
// TopicText(i), so the order matters. Caption and title may differ: row 3 is listed as "Watermark
// Image" while its text begins "Watermark a single image".
const struct {
    const char* caption;
    const char* title;
} kTopics[] = {
    {"Steps to watermark", "Steps required to watermark images"},
    {"Configure WaterMark", "To configure your watermark"},
    {"Interactive Mode", "Interactive mode"},
    {"Watermark Image", "Watermark a single image"},
    {"Watermark folder", "Watermark a folder of images"},
    {"How to Save", "How to Save"},
    {"Check for updates", "Check for updates"},
    {"Need Support", "Need more support"},
};

class HelpTest : public ServicesTest {
protected:
    // Opens the window, or shows the one that already exists, and hands back the shared pointer.
    // The caller doesn't own it: the fixture's TearDown deletes whatever current() still holds.
    HelpWin* help()
    {
        HelpWin::open();
        return HelpWin::current();
    }
};

} // namespace

TEST_F(HelpTest, ListsEightTopicsEachWithItsTitleAndText)
{
    HelpWin* h = help();
    EXPECT_EQ(h->Title(), QStringLiteral("Stampwell Help"));
    EXPECT_TRUE(h->Resizeable());
    EXPECT_EQ(h->minimumContentSize(), QSize(64, 64));
    EXPECT_EQ(h->TopicsBox()->Heading(0), QStringLiteral("Topics"));
    ASSERT_EQ(h->TopicsBox()->ListCount(), 8);
    ASSERT_EQ(h->topics.size(), 8);
    // The two size assertions above end the test on a mismatch, so indexes 0 to 7 are valid in
    // here.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(kTopics[i].caption);
        EXPECT_EQ(h->TopicsBox()->Cell(i, 0), QLatin1String(kTopics[i].caption));
        EXPECT_EQ(h->topics[i], QLatin1String(kTopics[i].caption));
        ASSERT_NE(h->TopicText(i), nullptr);
        EXPECT_FALSE(h->TopicText(i)->Visible());
        // Lines in a topic text are separated by a carriage return alone. "Title\r\rprose" splits
        // into the title, an empty line and the prose, hence at least three parts.
        const QStringList lines = h->TopicText(i)->Text().split(u'\r');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], QLatin1String(kTopics[i].title));
        EXPECT_TRUE(lines[1].isEmpty());
        EXPECT_GT(lines.mid(2).join(u' ').size(), 150); // prose of its own
        EXPECT_FALSE(h->TopicText(i)->Text().contains(u'\n'));
    }
    // One past the last index gives null instead of a control.
    EXPECT_EQ(h->TopicText(8), nullptr);
    EXPECT_TRUE(h->TopicText(7)->Text().contains(app::buildSettings().supportEmail));

    // The controls in creation order, the topic texts around the label and the button.
    QStringList order;
    // Members of a control array share one name, so their index is appended: TopicText with index
    // 0 is listed as "TopicText0". The digit in "StaticText3" belongs to the name itself.
    for (Control* c : h->controls())
        order << c->Name() + (c->isArrayMember() ? QString::number(c->Index()) : QString());
    EXPECT_EQ(order, QStringList({"Canvas1", "StaticText3", "Line1", "TopicsBox", "ContentField", "TopicText0",
                                  "TopicText1", "TopicText2", "StaticText2", "PushButton1", "TopicText3", "TopicText4",
                                  "TopicText5", "TopicText6", "TopicText7"}));
    EXPECT_EQ(h->StaticText3()->parentControl(), h->Canvas1());
    EXPECT_EQ(h->StaticText3()->bounds(), QRect(384, 26, 135, 18));
    EXPECT_EQ(h->StaticText3()->Text(), app::buildSettings().supportEmail);
    EXPECT_TRUE(h->StaticText3()->font().underline());
    EXPECT_EQ(h->StaticText3()->palette().color(QPalette::WindowText), QColor(0x18, 0x22, 0xCD));
    EXPECT_EQ(h->StaticText2()->Text(), QStringLiteral("For Additional Help Email"));
    EXPECT_TRUE(h->StaticText2()->alignment() & Qt::AlignRight);
    EXPECT_EQ(h->PushButton1()->Caption(), QStringLiteral("Close"));
    EXPECT_FALSE(h->PushButton1()->Default() || h->PushButton1()->Cancel());
    // Return is sent to the button while it has the focus and Escape to the window. As the button
    // is neither Default nor Cancel, both keys leave the window open.
    h->PushButton1()->setFocus();
    QTest::keyClick(h->PushButton1(), Qt::Key_Return); // presses nothing
    QTest::keyClick(h, Qt::Key_Escape);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->TopicsBox()->TextSize(), std::optional<double>(11));
    EXPECT_EQ(h->TopicsBox()->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(HelpTest, ChoosingATopicShowsItsTextAndClearingShowsTheFirst)
{
    HelpWin* h = help();
    EXPECT_EQ(h->ContentField()->Text(), kOpening);
    EXPECT_EQ(h->TopicsBox()->ListIndex(), -1);

    // Text put into the field by hand doesn't survive the next choice of a topic.
    h->ContentField()->setText(QStringLiteral("typed by the user"));
    h->TopicsBox()->setListIndex(6);
    EXPECT_EQ(h->ContentField()->Text(), h->TopicText(6)->Text());
    EXPECT_TRUE(h->ContentField()->Text().startsWith(QStringLiteral("Check for updates\r\r")));
    saveScreenshot(h, QStringLiteral("help_window"));

    // Clearing the selection shows topic 0, not the opening text, which is expected only in a
    // newly made window.
    h->TopicsBox()->setListIndex(-1);
    EXPECT_EQ(h->ContentField()->Text(), h->TopicText(0)->Text());

    // A text of one blank counts as empty too. The selection is cleared after each pass, so
    // choosing row 4 again is a real change of selection.
    for (const char* empty : {"", " "}) {
        h->TopicText(4)->setText(QString::fromLatin1(empty));
        h->TopicsBox()->setListIndex(4);
        EXPECT_EQ(h->ContentField()->Text(), QStringLiteral("No matches found. Please try again"));
        h->TopicsBox()->setListIndex(-1);
    }
    // The list has no row 8, so the method is called directly. Clearing the selection had just put
    // topic 0 in the field, so the empty field comes from this failing call.
    h->LoadTopicInfo(8);
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error in LoadTopicInfo")});
    EXPECT_TRUE(h->ContentField()->Text().isEmpty());
}

TEST_F(HelpTest, CloseHidesTheWindowAndTheCloseBoxDiscardsIt)
{
    HelpWin* h = help();
    // A selection other than the initial -1 shows later whether the window kept its state while
    // hidden.
    h->TopicsBox()->setListIndex(2);
    h->PushButton1()->click();
    settle();
    // An assertion, not an expectation, because the lines below go on using h and need it to be
    // alive.
    ASSERT_EQ(HelpWin::current(), h);
    EXPECT_FALSE(h->isVisible());
    HelpWin::open();
    EXPECT_EQ(HelpWin::current(), h);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->TopicsBox()->ListIndex(), 2);
    // Reopening must not fill the list again, which would give 16 rows.
    EXPECT_EQ(h->TopicsBox()->ListCount(), 8);
    EXPECT_EQ(h->ContentField()->Text(), h->TopicText(2)->Text());

    // Unlike the Close button, this ends the window's life. h must not be used once the events
    // have settled, so the rest works on a new window.
    h->close();
    settle();
    EXPECT_EQ(HelpWin::current(), nullptr);
    HelpWin* fresh = help();
    EXPECT_EQ(fresh->TopicsBox()->ListIndex(), -1);
    EXPECT_EQ(fresh->ContentField()->Text(), kOpening);
}

// The keyboard starts in the topic list; Ctrl+W closes the window as its
// close box does.
TEST_F(HelpTest, CtrlWClosesIt)
{
    HelpWin* h = help();
    activate(h);
    ASSERT_EQ(h->focusWidget(), h->TopicsBox()->widget());
    // The key goes to the focused list and not to the window, so the shortcut has to work from
    // where the user starts.
    QTest::keyClick(h->focusWidget(), Qt::Key_W, Qt::ControlModifier);
    settle();
    EXPECT_EQ(HelpWin::current(), nullptr);
}

TEST_F(HelpTest, TheListAndTextFollowTheWindowSize)
{
    HelpWin* h = help();
    // Reads the live controls at each call, so one lambda serves before and after a resize.
    const auto geometry = [h] {
        return std::tuple{QSize(h->Width(), h->Height()), h->ContentField()->bounds(), h->TopicsBox()->bounds(),
                          h->Line1()->start(), h->Line1()->end(), h->PushButton1()->bounds()};
    };
    // The text area keeps 3 free at the right and 15 below: 677 - 172 - 3 = 502 and 587 - 50 - 15
    // = 522. The list ends 22 above the bottom, 587 - 13 - 22 = 552, and the button starts 89 from
    // the right edge, 677 - 89 = 588. The same margins give 725, 635, 665 and 811 at 900 by 700.
    EXPECT_EQ(geometry(), std::tuple(QSize(677, 587), QRect(172, 50, 502, 522), QRect(7, 13, 155, 552), QPoint(167, 587),
                                     QPoint(167, -1), QRect(588, 10, 69, 20)));
    h->setSize(900, 700);
    EXPECT_EQ(geometry(), std::tuple(QSize(900, 700), QRect(172, 50, 725, 635), QRect(7, 13, 155, 665), QPoint(167, 700),
                                     QPoint(167, -1), QRect(811, 10, 69, 20)));
    h->TopicsBox()->setListIndex(0);
    saveScreenshot(h, QStringLiteral("help_window_large"));
    h->setSize(100, 64); // smaller than the text area allows: it keeps no size
    // The margins would give 100 - 175 = -75 and 64 - 65 = -1, so both sizes stop at 0. The list
    // still has 64 - 35 = 29.
    EXPECT_EQ(h->ContentField()->bounds(), QRect(172, 50, 0, 0));
    EXPECT_EQ(h->TopicsBox()->bounds(), QRect(7, 13, 155, 29));
    // Going back to the first size must give the first numbers again: stopping at 0 leaves no
    // lasting shift.
    h->setSize(677, 587);
    EXPECT_EQ(h->ContentField()->bounds(), QRect(172, 50, 502, 522));
    EXPECT_TRUE(clippedCaptions(*h).isEmpty()) << clippedCaptions(*h).join(u' ').toStdString();
}

TEST_F(HelpTest, TheAddressIsAMailLink)
{
    build([](app::BuildSettings& s) { s.supportEmail = QStringLiteral("help@stampwell.example.org"); });
    HelpWin* h = help();
    QTest::mouseClick(h->StaticText3(), Qt::LeftButton, {}, QPoint(20, 9)); // on the address
    QTest::mouseClick(h->Canvas1(), Qt::LeftButton, {}, QPoint(2, 2));     // beside it
    // Exactly two entries, one for each click, so a click on the label isn't also counted by the
    // canvas beneath it.
    EXPECT_EQ(opened, QStringList(2, QStringLiteral("mailto:help@stampwell.example.org")));
    EXPECT_EQ(h->Canvas1()->cursor().shape(), Qt::PointingHandCursor);
}
