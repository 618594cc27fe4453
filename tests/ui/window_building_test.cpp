/*
 * Builds a ProbeWindow from its property sets and checks geometry, parents, pages, values, fonts,
 * the order in which handlers ran and where their failures went. A Built owns each window, and the
 * handlers append to the window's log, which the tests compare with the order they expect.
 * Building already logs entries, so tests of later events clear the log first. The controls answer
 * in two ways that are held against each other: capitalised accessors speak in the sets' terms,
 * and Qt's own calls tell what the toolkit was given.
 */
#include "probe_window.h"

#include "platform/msgbox.h"
#include "platform/ui/fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using namespace platform::ui;

namespace {

// The window is built in the constructor, so its log already holds the opening events when a test
// starts. The QPointer turns null if the window is destroyed earlier, and the delete then does
// nothing.
struct Built {
    explicit Built(bool reverse = false) : window(new ProbeWindow(reverse)) { window->build(); }
    ~Built() { delete window.data(); }
    ProbeWindow* operator->() const { return window.data(); }
    QPointer<ProbeWindow> window;
};

// Collects the texts of unhandled failures while it lives, then puts the earlier hook back. The
// installed lambda holds this, so the object must stay where it was constructed and must not be
// copied.
struct HookCapture {
    HookCapture()
    {
        previous = setUnhandledExceptionHook([this](const UnhandledFailure& f) { texts << f.text(); });
    }
    ~HookCapture() { setUnhandledExceptionHook(std::move(previous)); }
    QStringList texts;
    UnhandledHook previous;
};

// What a control looks like, for comparing two builds of it.
QString describe(Control* c)
{
    // arg() fills the lowest-numbered marker still left, so the calls must keep the order of the
    // format: the first fills %1 and %2 at once, the next %3. Markers have at most two digits, so
    // %10%11 is read as two.
    QString d = QStringLiteral("%1 %2 %3 [%4,%5 %6x%7] parent=%8 page=%9 locks=%10%11%12%13 tab=%14 vis=%15 en=%16 help=%17")
                    .arg(kindName(c->kind()), c->Name())
                    .arg(c->Index())
                    .arg(c->Left())
                    .arg(c->Top())
                    .arg(c->Width())
                    .arg(c->Height())
                    .arg(c->InitialParent())
                    .arg(c->TabPanelIndex())
                    .arg(c->LockLeft())
                    .arg(c->LockTop())
                    .arg(c->LockRight())
                    .arg(c->LockBottom())
                    .arg(c->TabIndex())
                    .arg(c->Visible())
                    .arg(c->Enabled())
                    .arg(c->HelpTag());
    // Qt's position is relative to the parent widget, so a control put in the wrong parent can
    // differ here even when its accessors agree. A control without a widget is described by the
    // accessors alone.
    if (QWidget* w = c->widget())
        d += QStringLiteral(" qt=%1,%2 %3x%4 font=%5")
                 .arg(w->x())
                 .arg(w->y())
                 .arg(w->width())
                 .arg(w->height())
                 .arg(w->font().toString());
    if (auto* b = dynamic_cast<BevelButton*>(c))
        d += QStringLiteral(" caption=%1 value=%2").arg(b->Caption()).arg(b->Value());
    if (auto* p = dynamic_cast<PopupMenu*>(c))
        d += QStringLiteral(" rows=%1 index=%2").arg(p->ListCount()).arg(p->ListIndex());
    if (auto* s = dynamic_cast<Slider*>(c))
        d += QStringLiteral(" range=%1..%2 value=%3").arg(s->Minimum()).arg(s->Maximum()).arg(s->Value());
    if (auto* r = dynamic_cast<RadioButton*>(c))
        d += QStringLiteral(" value=%1").arg(r->Value());
    if (auto* l = dynamic_cast<Label*>(c))
        d += QStringLiteral(" text=%1").arg(l->Text());
    return d;
}

// The user's mouse and keys, as the toolkit delivers them.
void userClick(QWidget* w)
{
    // The centre in the widget's own coordinates: a 69 by 20 button is hit at (34.5, 10).
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the widget has handled both events when userClick
    // ends, without the event loop turning.
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void userKey(QWidget* w, int key, const QString& text = QString())
{
    // A text field inserts the event's text, not its key, so a letter key sent with an empty text
    // types nothing.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

} // namespace

TEST(WindowBuilding, WindowSetGivesTitleSizeAndLimits)
{
    Built w;
    EXPECT_EQ(w->Title(), QStringLiteral("WaterMark Configuration"));
    EXPECT_EQ(w->Width(), 600);
    EXPECT_EQ(w->Height(), 470);
    EXPECT_EQ(w->minimumSize(), QSize(600, 470));
    EXPECT_EQ(w->maximumSize(), QSize(2000, 2000));
    EXPECT_FALSE(w->isVisible()); // its set says Visible false
    // HasBackColor false: the colour is kept but not used.
    EXPECT_EQ(std::get<Colour>(*w->layoutValue("BackColor")), Colour(0x888888));
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("content"))->autoFillBackground());
}

TEST(WindowBuilding, ArraysParentsAndPagesLandWhereTheSetsSay)
{
    Built w;
    // Members are told apart by Index; their children name them "GroupBoxx$1".
    EXPECT_EQ(w->GroupBoxx(1)->Caption(), QStringLiteral("The First Line of Text to Watermark"));
    EXPECT_EQ(w->GroupBoxx(0)->Caption(), QStringLiteral("The Second Line of Text to Watermark"));
    EXPECT_EQ(w->WaterField()->parentControl(), w->GroupBoxx(1));
    EXPECT_EQ(w->WaterField()->parentWidget(), w->GroupBoxx(1));
    EXPECT_EQ(w->w2TileBox()->parentControl(), w->GroupBoxx(0));
    // childHost counts pages from 1 while the panel's value counts from 0: childHost(2) is the
    // page that setValue(1) brings up below.
    EXPECT_EQ(w->GroupBoxx(0)->parentWidget(), w->TabPanel1()->childHost(2));
    EXPECT_EQ(w->StaticTextx(0)->parentWidget(), w->PagePanel1()->childHost(1));
    EXPECT_EQ(w->Text2X()->Index(), kNoIndex);
    EXPECT_EQ(w->findControl(QStringLiteral("GroupBoxx")), nullptr); // an array needs its index
    // The name exists but the type is wrong: control throws, where findControl above gives null
    // for a name it cannot resolve.
    EXPECT_THROW(w->control<Slider>(QStringLiteral("WaterField")), std::logic_error);

    // Window coordinates in the sets, parent-relative ones in Qt.
    EXPECT_EQ(w->WaterField()->bounds(), QRect(70, 108, 455, 21));
    // The group box starts at (17, 86) in the window, so the field stands at (53, 22) inside it.
    EXPECT_EQ(w->WaterField()->geometry(), QRect(70 - 17, 108 - 86, 455, 21));
    EXPECT_EQ(w->TabPanel1()->tabCount(), 2);

    // isVisible() is true only when the ancestors are shown too, so the window must be up before
    // the pages can be told apart.
    w->show();
    QApplication::processEvents();
    // Value 0 shows page 1: the box on page 2 is hidden with its page, not by its own flag.
    EXPECT_TRUE(w->WaterField()->isVisible());
    EXPECT_FALSE(w->w2TileBox()->isVisible());
    EXPECT_TRUE(w->w2TileBox()->Visible());
    w->TabPanel1()->setValue(1);
    EXPECT_TRUE(w->w2TileBox()->isVisible());
    EXPECT_FALSE(w->WaterField()->isVisible());
    // The page panel shows its first page as its set says.
    EXPECT_TRUE(w->StaticTextx(0)->isVisible());
    // Qt breaks lines at a line feed and the sets use a carriage return: text() has the converted
    // string, Text() the one from the set.
    EXPECT_EQ(w->StaticTextx(0)->text(), QStringLiteral("Configure your Watermark.\nTry Brightness or Transparency."));
    EXPECT_EQ(w->StaticTextx(0)->Text(), QStringLiteral("Configure your Watermark.\rTry Brightness or Transparency."));
}

TEST(WindowBuilding, ReverseKeyOrderBuildsTheSameControls)
{
    Built forward;
    Built reversed(true);
    // The loop indexes both lists by the size of the first, so unequal sizes must end the test
    // here.
    ASSERT_EQ(forward->controls().size(), reversed->controls().size());
    for (size_t i = 0; i < forward->controls().size(); ++i)
        EXPECT_EQ(describe(forward->controls()[i]), describe(reversed->controls()[i]));
}

TEST(WindowBuilding, SetValuesAndRowsAsGiven)
{
    Built w;
    EXPECT_EQ(w->Slider2()->Maximum(), 180);
    EXPECT_EQ(w->Slider2()->Value(), 90);
    EXPECT_FALSE(w->BoldBox2()->Value());
    EXPECT_EQ(w->CopyrightButton1()->text(), QStringLiteral("\u00A9"));
    // Nine rows and a trailing carriage return: position code 9 selects the empty tenth row.
    EXPECT_EQ(w->PopupMenu1()->ListCount(), 10);
    EXPECT_EQ(w->PopupMenu1()->ListIndex(), 9);
    EXPECT_EQ(w->PopupMenu1()->Text(), QString());
    // ListIndex 1 named a row that the Open handler adds.
    EXPECT_EQ(w->FontsPop()->ListCount(), 3);
    EXPECT_EQ(w->FontsPop()->ListIndex(), 1);
    EXPECT_EQ(w->FontsPop()->Text(), QStringLiteral("Courier"));
    EXPECT_EQ(w->QuitTimer()->Period(), 1000);
    EXPECT_EQ(w->QuitTimer()->Mode(), Timer::ModeOff);

    // Value is one byte on a check box and four on a slider.
    applyPropertySet(*w->w2TileBox(), "Value " + QByteArray::fromHex("01") + "Caption " + QByteArray::fromHex("00000000"));
    EXPECT_TRUE(w->w2TileBox()->Value());
    // Numbers have their high byte first, so 0000000A is 10. Value stands ahead of Minimum in
    // these bytes, and 10 is still the value once the lower bound of 5 is in.
    applyPropertySet(*w->Slider2(), "Value " + QByteArray::fromHex("0000000A") + "Minimum " + QByteArray::fromHex("00000005"));
    EXPECT_EQ(w->Slider2()->Value(), 10);
    // One byte where a slider needs four: the set is refused with an error, not read as a shorter
    // number.
    EXPECT_THROW(applyPropertySet(*w->Slider2(), "Value " + QByteArray::fromHex("01")), PropertySetError);
}

TEST(WindowBuilding, OpenEventsRunAfterAllControlsAndNoHandlerRunsForSets)
{
    Built w;
    // FontsPop's Open adds rows and so selects its pending row 1; then the window opens.
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("FontsPop_Open"), QStringLiteral("FontsPop_Change 1"),
                                   QStringLiteral("Event_Open")}));
    // RadioButton4's set cleared RadioButton3, whose handler was already bound.
    EXPECT_FALSE(w->RadioButton3()->Value());
    EXPECT_TRUE(w->RadioButton4()->Value());

    w->log.clear();
    applyPropertySet(*w->w2TileBox(), ControlSet(ControlKind::CheckBox, QStringLiteral("w2TileBox"))
                                          .in(QStringLiteral("GroupBoxx"), 0)
                                          .page(2)
                                          .at(498, 167, 70, 20)
                                          .with("Value", true)
                                          .bytes());
    // A string is a four-byte length followed by its characters, here 2 and then hi.
    applyPropertySet(*w->WaterField(), "Text " + QByteArray::fromHex("00000002") + "hi");
    EXPECT_TRUE(w->w2TileBox()->Value());
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("hi"));
    EXPECT_TRUE(w->log.isEmpty()) << w->log.join(QLatin1Char('|')).toStdString();
}

TEST(WindowBuilding, ChangeHandlersRunOnCodeChangesAndOnEqualValues)
{
    Built w;
    w->log.clear();
    w->w2TileBox()->setValue(true);
    w->w2TileBox()->setValue(true); // equal: runs again, so dependants follow
    w->Slider2()->setValue(45);
    w->WaterField()->setText(QStringLiteral("(c) 2024"));
    w->PopupMenu1()->setListIndex(4);
    w->BoldBox2()->setValue(true);
    // Six setter calls give six entries in call order, though no events were processed in between:
    // the handlers run inside the setters.
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("w2TileBox_Action 1"), QStringLiteral("w2TileBox_Action 1"),
                                   QStringLiteral("Slider2_ValueChanged 45"),
                                   QStringLiteral("WaterField_TextChange (c) 2024"), QStringLiteral("PopupMenu1_Change"),
                                   QStringLiteral("BoldBox2_Action")}));
    EXPECT_THROW(w->PopupMenu1()->setListIndex(10), std::out_of_range);

    // Unticking the ticked radio button of a group by code.
    w->log.clear();
    w->RadioButton4()->setValue(false);
    EXPECT_FALSE(w->RadioButton4()->Value());
    // No other button takes over, so a group can stand with none ticked.
    EXPECT_FALSE(w->RadioButton3()->Value());
    w->RadioButton3()->setValue(true);
    EXPECT_TRUE(w->RadioButton3()->Value());
    EXPECT_FALSE(w->RadioButton4()->Value());
    // RadioButton4 was already off when RadioButton3 went on, so it logs nothing a second time.
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("RadioButton4_Action 0"), QStringLiteral("RadioButton3_Action 1")}));
}

TEST(WindowBuilding, UserEventsReachTheirHandlers)
{
    Built w;
    w->show();
    QApplication::processEvents();
    w->log.clear();
    userClick(w->SaveButton1());
    w->Text2X()->setFocus();
    userKey(w->Text2X(), Qt::Key_X, QStringLiteral("x"));
    userKey(w->Text2X(), Qt::Key_5, QStringLiteral("5"));
    // The x reached the KeyDown handler, as the log below shows, but was kept out of the field;
    // the 5 went in.
    EXPECT_EQ(w->Text2X()->Text(), QStringLiteral("05"));
    // Return in a field that does not take it presses the default button.
    userKey(w->Text2X(), Qt::Key_Return, QStringLiteral("\r"));
    // The logged codes are those of the characters, not Qt's keys: x is 120, while Qt::Key_X is
    // 88. Return logs 13 before the button's action, so the field's handler sees the key first.
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("SaveButton1_Action"), QStringLiteral("Text2X_KeyDown 120"),
                                   QStringLiteral("Text2X_KeyDown 53"), QStringLiteral("Text2X_KeyDown 13"),
                                   QStringLiteral("SaveButton1_Action")}));
}

TEST(WindowBuilding, LockRulesMoveAndGrowControlsOnResize)
{
    Built w;
    w->show();
    QApplication::processEvents();
    w->log.clear();
    // From 600 by 470 to 1000 by 700 is 400 wider and 230 taller. A control locked only to the
    // right moves by 400 and one locked only to the bottom by 230; one locked to both left and
    // right grows by 400 instead.
    w->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(w->Width(), 1000);
    EXPECT_EQ(w->Height(), 700);
    EXPECT_EQ(w->log, QStringList{QStringLiteral("Event_Resized")});

    EXPECT_EQ(w->TabPanel1()->bounds(), QRect(7, 50, 978, 175));      // left, right: stretches
    EXPECT_EQ(w->WaterField()->bounds(), QRect(70, 108, 855, 21));   // inside the stretched group
    EXPECT_EQ(w->BoldBox2()->bounds(), QRect(754, 136, 20, 20));     // right: moves
    EXPECT_EQ(w->SaveButton1()->bounds(), QRect(914, 670, 69, 20));  // right, bottom
    EXPECT_EQ(w->GroupBoxx4()->bounds(), QRect(912, 456, 75, 100));
    EXPECT_EQ(w->Text2X()->bounds(), QRect(941, 501, 30, 22));
    // 941 - 912 = 29 and 501 - 456 = 45: the group box moved and carried the field along.
    EXPECT_EQ(w->Text2X()->geometry(), QRect(29, 45, 30, 22));      // same place inside its group
    EXPECT_EQ(w->RadioButton3()->bounds(), QRect(227, 674, 146, 16)); // left, bottom
    EXPECT_EQ(w->control<Canvas>(QStringLiteral("Canvas1"))->bounds(), QRect(100, 235, 400, 200));
    EXPECT_EQ(w->SaveButton1()->geometry(), QRect(914, 670, 69, 20));

    // The window cannot be made smaller than its minimum; back at it, all are home.
    w->resize(500, 400);
    QApplication::processEvents();
    EXPECT_EQ(w->Width(), 600);
    EXPECT_EQ(w->Height(), 470);
    EXPECT_EQ(w->SaveButton1()->bounds(), QRect(514, 440, 69, 20));
    EXPECT_EQ(w->WaterField()->bounds(), QRect(70, 108, 455, 21));
}

TEST(WindowBuilding, FailingHandlersReachTheirMessageOrTheHookAndTheWindowGoesOn)
{
    Built w;
    // Both captures are declared after the window's owner, so they are taken down before the
    // window is deleted.
    HookCapture hook;
    MsgCapture messages;
    w->log.clear();

    w->ThrowButton()->click();
    ASSERT_EQ(hook.texts.size(), 1);
    EXPECT_EQ(hook.texts[0], QStringLiteral("std::out_of_range\n\nProbeWindow.ThrowButton_Action"));

    // A guarded handler changes a box whose handler fails: the guard's message shows.
    w->throwInTileBox = true;
    w->GuardButton()->click();
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error in Guard button")});
    // Still the one from before: a failure caught by the guard does not go on to the hook as well.
    EXPECT_EQ(hook.texts.size(), 1);

    // The same failure with the user at the box goes to the hook.
    w->w2TileBox()->click();
    ASSERT_EQ(hook.texts.size(), 2);
    EXPECT_EQ(hook.texts[1], QStringLiteral("std::runtime_error\n\nProbeWindow.w2TileBox_Action"));

    // And the window goes on.
    w->throwInTileBox = false;
    w->SaveButton1()->click();
    EXPECT_EQ(w->log.last(), QStringLiteral("SaveButton1_Action"));
    EXPECT_EQ(w->log.count(QStringLiteral("not reached")), 0);
}

TEST(WindowBuilding, TextSizesArePixelsAndArialIsLiberationSans)
{
    Built w;
    // pixelSize() gives -1 for a font sized in points, so these checks also fail if a size was set
    // that way.
    EXPECT_EQ(w->StaticTextx(19)->font().pixelSize(), 11);
    EXPECT_EQ(w->StaticTextx(0)->font().pixelSize(), 12);
    EXPECT_EQ(w->SmallLabel()->font().pixelSize(), kSmallSystemPixelSize);
    EXPECT_EQ(w->WaterField()->font().pixelSize(), 12);
    EXPECT_EQ(w->control<PopupMenu>(QStringLiteral("WatermarkListPop"))->font().pixelSize(), kSystemPixelSize);
    EXPECT_EQ(QApplication::font().pixelSize(), kSystemPixelSize);
    // QFontInfo names the font that was actually matched; font().family() would only repeat the
    // name that was asked for.
    EXPECT_EQ(QFontInfo(w->ArialLabel()->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(w->CopyrightButton1()->font().bold());
}
