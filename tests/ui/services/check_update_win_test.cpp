// "Auto Update", the start-up prompt: its layout, Skip and Check with and
// without "Do not show this again", the close box, an AutoUpdate file that
// cannot be written, and Return.
#include "services_fixture.h"

#include "platform/special_folders.h"
#include "services/check_update_win.h"
#include "services/update_project_win.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace platform;
using namespace platform::ui;
using services::CheckUpdateWin;
using services::UpdateProjectWin;
using testing_support::readAll;

namespace {

// Presses the prompt's buttons and keys, then looks at what it leaves behind: the AutoUpdate file,
// an UpdateProjectWin and the messages shown. Tests get the prompt from prompt() and ask
// promptOpen() whether it has gone. The server is left hanging, so a Check opens its window and
// sends its request without an answer interfering.
class PromptTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        server.hang(); // Check's request stays on its way
    }
    CheckUpdateWin* prompt()
    {
        // instance() hands out a prompt even after the last one has closed, which lets a test go
        // round several times. promptOpen() asks current() instead, which is null when none is
        // open.
        CheckUpdateWin* p = CheckUpdateWin::instance();
        p->show();
        return p;
    }
    static bool promptOpen()
    {
        settle();
        return CheckUpdateWin::current() != nullptr;
    }
};

} // namespace

TEST_F(PromptTest, BuiltFromItsSets)
{
    CheckUpdateWin* p = prompt();
    EXPECT_EQ(p->Title(), QStringLiteral("Auto Update"));
    EXPECT_EQ(QSize(p->Width(), p->Height()), QSize(440, 95));
    EXPECT_FALSE(p->Resizeable());
    EXPECT_EQ(p->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(p->windowFlags() & Qt::WindowCloseButtonHint);

    // The rows stand in the order of controls(), which is the tab order too: the loop expects each
    // TabIndex() to equal its row number, starting with Skip at 0.
    const struct {
        const char* name;
        ControlKind kind;
        QRect place;
        const char* text;
    } rows[] = {
        {"SkipButton", ControlKind::PushButton, {270, 63, 69, 20}, "Skip"},
        {"CheckButton", ControlKind::PushButton, {351, 63, 69, 20}, "Check"},
        {"StaticText1", ControlKind::Label, {20, 14, 400, 24}, "Stampwell would like to check for updates"},
        {"CheckBox1", ControlKind::CheckBox, {20, 39, 276, 18}, "Do not show this again"},
    };
    ASSERT_EQ(p->controls().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        Control* c = p->controls()[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(c->Name(), QLatin1String(rows[i].name));
        EXPECT_EQ(c->kind(), rows[i].kind);
        EXPECT_EQ(c->bounds(), rows[i].place);
        EXPECT_EQ(c->TabIndex(), int(i));
        EXPECT_EQ(c->TextSize(), std::optional<double>(12));
    }
    EXPECT_EQ(p->SkipButton()->Caption(), QStringLiteral("Skip"));
    EXPECT_EQ(p->CheckButton()->Caption(), QStringLiteral("Check"));
    EXPECT_EQ(p->StaticText1()->Text(), QStringLiteral("Stampwell would like to check for updates"));
    EXPECT_EQ(p->StaticText1()->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_EQ(p->CheckBox1()->Caption(), QStringLiteral("Do not show this again"));
    EXPECT_FALSE(p->CheckBox1()->Value());
    // This is what lets Return act as Check, as the last test shows.
    EXPECT_TRUE(p->CheckButton()->Default());
    EXPECT_FALSE(p->SkipButton()->Default());
    EXPECT_TRUE(clippedCaptions(*p).isEmpty()) << clippedCaptions(*p).join(u' ').toStdString();
    saveScreenshot(p, QStringLiteral("update_prompt"));
}

TEST_F(PromptTest, SkipAndCheckSilenceThePromptOnlyWhenTicked)
{
    const struct {
        bool check;
        bool ticked;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    int requests = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE((c.check ? "Check" : "Skip") + std::string(c.ticked ? ", ticked" : ""));
        // A ticked round leaves the file behind. Without the removal, the unticked Check after the
        // ticked Skip would find it and fail.
        QFile::remove(platform::autoUpdateFile());
        CheckUpdateWin* p = prompt();
        if (c.ticked)
            p->CheckBox1()->click();
        (c.check ? p->CheckButton() : p->SkipButton())->click();
        EXPECT_FALSE(promptOpen());
        // An empty result fits a missing file as well as an empty one, so the existence check that
        // follows is needed to tell them apart.
        EXPECT_EQ(readAll(platform::autoUpdateFile()), c.ticked ? QByteArray("0\n") : QByteArray());
        EXPECT_EQ(QFile::exists(platform::autoUpdateFile()), c.ticked);
        EXPECT_EQ(UpdateProjectWin::current() != nullptr, c.check);
        if (c.check) {
            EXPECT_TRUE(UpdateProjectWin::current()->isVisible());
            // The server's count runs on through the loop, so the two Check rounds wait for 1 and
            // then 2 requests.
            EXPECT_TRUE(server.waitForRequests(++requests)); // sent at once
            // The next round must start without this window, or its own check of current() would
            // see the old one.
            delete UpdateProjectWin::current();
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}

// The keyboard starts on the first control; Escape is Skip.
TEST_F(PromptTest, EscapeSkips)
{
    CheckUpdateWin* p = prompt();
    activate(p);
    // The test stops here if the focus is elsewhere, as the key below goes to whichever widget has
    // it.
    ASSERT_EQ(p->focusWidget(), p->SkipButton()->widget());
    // Ticked so that Escape can be told from the close box: Skip writes the file, while closing
    // the window leaves none.
    p->CheckBox1()->click();
    QTest::keyClick(p->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(promptOpen());
    EXPECT_EQ(readAll(platform::autoUpdateFile()), QByteArray("0\n"));
    EXPECT_EQ(UpdateProjectWin::current(), nullptr);
}

TEST_F(PromptTest, TheCloseBoxWritesNothingAndOpensNothing)
{
    CheckUpdateWin* p = prompt();
    // The tick would make either button write the file, so its absence below shows that closing
    // goes through neither.
    p->CheckBox1()->click();
    p->close();
    EXPECT_FALSE(promptOpen());
    EXPECT_FALSE(QFile::exists(platform::autoUpdateFile()));
    EXPECT_EQ(UpdateProjectWin::current(), nullptr);
}

TEST_F(PromptTest, AFileThatCannotBeWrittenKeepsThePromptOpen)
{
    // A folder at that path makes the write fail for any user, whereas read-only permissions would
    // not stop an administrator's account.
    ASSERT_TRUE(QDir().mkpath(platform::autoUpdateFile())); // a folder where the file belongs
    CheckUpdateWin* p = prompt();
    p->CheckBox1()->click();
    // Both buttons are pressed on the same prompt: the first failure has to leave it open for the
    // second, and the messages must come in the order of the presses.
    p->SkipButton()->click();
    p->CheckButton()->click();
    EXPECT_EQ(messages.messages, QStringList({"Error in update.skipbutton", "Error in update.CheckButton"}));
    EXPECT_TRUE(promptOpen());
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(UpdateProjectWin::current(), nullptr);

    // Unticked, Check goes ahead.
    p->CheckBox1()->click();
    // The second click on CheckBox1 cleared the tick, so nothing has to be written and the folder
    // in the way no longer matters.
    p->CheckButton()->click();
    EXPECT_FALSE(promptOpen());
    EXPECT_NE(UpdateProjectWin::current(), nullptr);
}

TEST_F(PromptTest, ReturnActsAsCheck)
{
    for (const bool onSkip : {false, true}) {
        SCOPED_TRACE(onSkip ? "focus on Skip" : "focus on the window");
        CheckUpdateWin* p = prompt();
        activate(p);
        // With the focus on Skip, Return must still act as Check and not press the focused button.
        QWidget* target = onSkip ? static_cast<QWidget*>(p->SkipButton()) : static_cast<QWidget*>(p);
        if (onSkip)
            p->SkipButton()->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_FALSE(promptOpen());
        ASSERT_NE(UpdateProjectWin::current(), nullptr);
        // Removed so that the second round cannot pass on the window of the first.
        delete UpdateProjectWin::current();
    }
}
