// The Nonvisual tab's date fields: their checks when the focus moves on, the
// Save that refuses a ticked date the pipeline could not read, and the
// calendar buttons.
#include "setup_editor_fixture.h"

#include "editor/behaviour/calendar_pop_win.h"

#include <QApplication>
#include <QMouseEvent>

using namespace platform::ui;
using editor::CalendarPopWin;
using editor::watermark;

namespace {

// Compared as whole texts. The two differ in one word, so a message about the wrong field fails
// the test.
const QString kCreated = QStringLiteral("The created date needs to be a correct date. Please try again using the calendar");
const QString kModified = QStringLiteral("The modified date needs to be a correct date. Please try again using the calendar");

// Helpers for moving the focus between the fields and for working the calendar while a button's
// handler is still waiting for it.
class FileFactsTest : public EditorBehaviourTest {
protected:
    // The editor on its Nonvisual tab, active, the focus in `field`.
    watermark* openOnTab()
    {
        watermark* w = openQuietly();
        w->TabPanel1()->setValue(5);
        activate(w);
        return w;
    }
    // Moves the focus as the Tab key would, then lets waiting events run, so that a check queued
    // when a field is left has happened before the caller looks at the messages.
    static void focusInto(QWidget* field)
    {
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The calendar is opened by the editor and not by the test, so it has to be looked up among
    // the top-level windows. Hidden ones are passed over; null therefore means that no calendar is
    // showing.
    static CalendarPopWin* picker()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<CalendarPopWin*>(w); p && p->isVisible())
                return p;
        return nullptr;
    }
    // Finds the day by its text in the month on show, starting at row 1 because row 0 holds the
    // day names. The press alone has to pick the day; no release is sent. A day the month does not
    // have fails the test with its number.
    static void clickDay(CalendarPopWin* p, int day)
    {
        auto* list = p->ListBox1();
        for (int r = 1; r < list->ListCount(); ++r)
            for (int c = 0; c < 7; ++c)
                if (list->Cell(r, c) == QString::number(day)) {
                    const QPoint at = list->visualRect(list->model()->index(r, c)).center();
                    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                                      Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(list->viewport(), &press);
                    return;
                }
        ADD_FAILURE() << "no day " << day;
    }
};

} // namespace

TEST_F(FileFactsTest, EachDateFieldChecksItselfWhenTheFocusMovesOn)
{
    watermark* w = openOnTab();
    saveScreenshot(w, QStringLiteral("setup_editor_nonvisual"));
    // A date without a time is accepted. 30 February has the right form but is no real day, and an
    // empty field is refused like any other text that is not a date.
    const struct {
        TextField* field;
        const char* text;
        QString message; // empty: none
    } cases[] = {
        {w->fNonvisual_created(), "2008-03-14 09:05:00", {}},
        {w->fNonvisual_created(), "2008-03-14", {}},
        {w->fNonvisual_created(), "yesterday", kCreated},
        {w->fNonvisual_created(), "2008-02-30 10:00:00", kCreated},
        {w->fNonvisual_created(), "", kCreated},
        {w->fNonvisual_modified(), "2024-12-31 23:59:59", {}},
        {w->fNonvisual_modified(), "31.12.2024", kModified},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        messages->messages.clear();
        focusInto(c.field);
        c.field->setText(QString::fromLatin1(c.text));
        // Leaving for another field of the same tab is what sets off the check.
        focusInto(w->fNonvisual_comments());
        EXPECT_EQ(messages->messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // A refused text is left for the user to correct, not cleared or replaced.
        EXPECT_EQ(c.field->Text(), QString::fromLatin1(c.text));
        // Both directions in one line: after a message the focus is back in the field, and without
        // one it has moved on.
        EXPECT_EQ(QApplication::focusWidget() == c.field, !c.message.isEmpty());
        // Readable again, so the next move away from it is quiet.
        c.field->setText(QStringLiteral("2000-01-01 00:00:00"));
    }
}

TEST_F(FileFactsTest, NoCheckWhileTheEditorFillsOrLosesActivation)
{
    // Unreadable dates in the setup fill the fields without a message.
    WaterVars::nonvisual_created = QStringLiteral("not a date");
    WaterVars::nonvisual_modified = QStringLiteral("nor this");
    watermark* w = openOnTab();
    EXPECT_EQ(w->fNonvisual_created()->Text(), QStringLiteral("not a date"));
    EXPECT_TRUE(messages->messages.isEmpty());

    // Another window taking the activation is no move inside the editor.
    focusInto(w->fNonvisual_created());
    Window other;
    other.build();
    activate(&other);
    EXPECT_TRUE(messages->messages.isEmpty());
}

// Tries the same unreadable date twice, with its box ticked and then unticked, to show that the
// tick decides whether Save stops.
TEST_F(FileFactsTest, SaveRefusesATickedDateThePipelineCannotRead)
{
    watermark* w = openOnTab();
    const QString before = WaterVars::nonvisual_modified;
    // Starts from another tab, so that finding tab 5 in front afterwards proves that Save itself
    // went to the faulty field.
    w->TabPanel1()->setValue(0);
    w->fNonvisual_modifiedbox()->setValue(true);
    w->fNonvisual_modified()->setText(QStringLiteral("soon"));
    // A change that has nothing to do with the date. It must not be stored either, which shows
    // that the refusal comes before anything is written.
    w->WaterField()->setText(QStringLiteral("not saved"));
    userClick(w->SaveButton1());
    EXPECT_EQ(messages->messages, QStringList{kModified});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->TabPanel1()->Value(), 5);
    EXPECT_EQ(QApplication::focusWidget(), w->fNonvisual_modified());
    EXPECT_EQ(WaterVars::nonvisual_modified, before);
    EXPECT_NE(WaterVars::W1Text, QStringLiteral("not saved"));

    // Unticked, the text is saved as it stands.
    messages->messages.clear();
    // The text "soon" stays in the field; without the tick it no longer holds up the save.
    w->fNonvisual_modifiedbox()->setValue(false);
    userClick(w->SaveButton1());
    EXPECT_TRUE(messages->messages.isEmpty());
    EXPECT_EQ(WaterVars::nonvisual_modified, QStringLiteral("soon"));
    EXPECT_FALSE(WaterVars::nonvisual_modifiedbox);
}

TEST_F(FileFactsTest, TheBarsNewAndSaveStopAtAnUnreadableDate)
{
    watermark* w = openOnTab();
    w->fNonvisual_createdbox()->setValue(true);
    // The form is right but there is no month 13, so a look at the pattern alone would let it
    // through.
    w->fNonvisual_created()->setText(QStringLiteral("2024-13-01 00:00:00"));
    userClick(w->NewBevelbutton());
    userClick(w->SaveBevelButton());
    // Two copies of the message, one for each of the two clicks.
    EXPECT_EQ(messages->messages, QStringList(2, kCreated));
    // No modal step ran, so New stopped at the date before opening anything that waits for an
    // answer.
    EXPECT_EQ(modalRuns, 0);
    EXPECT_FALSE(WaterVars::nonvisual_createdbox);
}

// Opens the calendar three times: to pick a day, to close it without picking, and from a field
// that holds no date.
TEST_F(FileFactsTest, TheCalendarOpensOnTheFieldsDate)
{
    watermark* w = openOnTab();
    w->fNonvisual_created()->setText(QStringLiteral("2008-03-14 09:05:00"));

    // A day keeps the time of day of the date it opened on.
    modalSteps.push_back([this] {
        CalendarPopWin* p = picker();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->MonthText()->Text(), QStringLiteral("March"));
        EXPECT_EQ(p->YearText()->Text(), QStringLiteral("2008"));
        userClick(p->NextButton());
        userClick(p->NextButton());
        clickDay(p, 9);
    });
    userClick(w->fNonvisual_createdbutton());
    // Two steps on from March and day 9 give 9 May; 09:05:00 comes from the text the field held
    // before.
    EXPECT_EQ(w->fNonvisual_created()->Text(), QStringLiteral("2008-05-09 09:05:00"));

    // "close" leaves the field as it was, also after a step.
    modalSteps.push_back([this] {
        userClick(picker()->NextButton());
        userClick(picker()->PushButton3());
    });
    // The field still holds 9 May from the first pick, which is what a closed calendar must leave
    // in place.
    userClick(w->fNonvisual_createdbutton());
    EXPECT_EQ(w->fNonvisual_created()->Text(), QStringLiteral("2008-05-09 09:05:00"));

    // No date in the field: the picker opens on now.
    w->fNonvisual_modified()->setText(QStringLiteral("whenever"));
    modalSteps.push_back([this] {
        EXPECT_EQ(picker()->Start_date(), fixedNow());
        clickDay(picker(), 20);
    });
    userClick(w->fNonvisual_modifiedbutton());
    // The day is the one clicked; year, month and time of day come from the fixed present moment
    // the calendar opened on.
    EXPECT_EQ(w->fNonvisual_modified()->Text(), QStringLiteral("2024-03-20 14:07:09"));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_TRUE(messages->messages.isEmpty());
}
