// Escape and Ctrl+W close a window the way a desktop user expects: Escape as
// its Cancel (or, without one, its close box) does, Ctrl+W as its close box
// does; a form holding what the user typed asks before dropping it.
#include "shell_window_support.h"

#include "editor/behaviour/saved_setup_load.h"
#include "editor/behaviour/saved_setup_win.h"
#include "metadata/ui/edit_text_win.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/placement.h"
#include "services/feedback_win.h"
#include "services/update_project_win.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>

using namespace platform;
using namespace platform::ui;

namespace {

enum class Key { Escape, ControlW };

// The key as the user presses it, on whatever holds the keyboard.
void press(QWidget* window, Key key)
{
    // No child may hold the focus yet, and then the window itself gets the key. Otherwise the key
    // goes to the focused field first, as in real use, so a field that swallowed it would make the
    // test fail.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    if (key == Key::Escape)
        QTest::keyClick(target, Qt::Key_Escape);
    else
        QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
    settle();
}

// Puts scripted answers in place of the question dialogs. A test reads the questions raised from
// asked and sets answers beforehand when it wants something other than Cancel.
class ClosingKeysTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        DialogRunners runners;
        // The exchange empties the whole list and uses its first entry, so an answer serves one
        // question. With answers = {Action}, the first question gets Action and the next one
        // Cancel again.
        runners.ask = [this](const Question& q) {
            asked << q.message;
            return answers.empty() ? Answer::Cancel : std::exchange(answers, {}).front();
        };
        dialogs_ = std::make_unique<ScopedDialogs>(std::move(runners));
    }
    // The windows go first, while the scripted runners are still in place, so a question raised on
    // the way out lands in asked. The runners capture this fixture and are dropped before the base
    // class tears down.
    void TearDown() override
    {
        // topLevelWidgets() returns a list of its own, so deleting a window does not disturb the
        // loop. Plain Qt widgets fail the cast and are left alone.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<Window*>(w))
                delete window;
        settle();
        dialogs_.reset();
        ShellWindowTest::TearDown();
    }

    MsgCapture messages;
    QStringList asked;
    std::vector<Answer> answers;

private:
    std::unique_ptr<ScopedDialogs> dialogs_;
};

struct Opener {
    const char* what;
    std::function<Window*()> open;
    // Whether Ctrl+W is expected to close the window; Escape is expected to close it either way.
    bool closeBox;
};

// The table is filled during static initialization, before there is an application object. The
// windows are therefore wrapped in functions, and none is asked for until a test calls open().
const Opener kWindows[] = {
    {"Load Watermark Setup", [] { return editor::SavedSetupLoad::instance(); }, true},
    {"Saved Setups", [] { return editor::SavedSetupWin::instance(); }, true},
    {"Edit Text Window", [] { return EditTextWin::instance(); }, false},
    {"Check for updates", [] { return services::UpdateProjectWin::instance(); }, true},
    {"User Feedback", [] { return services::FeedbackWin::instance(); }, true},
};

} // namespace

TEST_F(ClosingKeysTest, EscapeClosesEachWindowAndControlWWhereItHasACloseBox)
{
    for (const Opener& o : kWindows) {
        for (const Key key : {Key::Escape, Key::ControlW}) {
            SCOPED_TRACE(std::string(o.what) + (key == Key::Escape ? " Escape" : " Ctrl+W"));
            // Closing may destroy the window or merely end it. The QPointer turns null in the
            // first case, so the check below can ask about both.
            QPointer<Window> w = o.open();
            activate(w);
            ASSERT_TRUE(w->isVisible());
            press(w, key);
            // For "Edit Text Window" this gives true with Escape and false with Ctrl+W, so the
            // second round checks that the window stays open.
            const bool closes = key == Key::Escape || o.closeBox;
            EXPECT_EQ(w.isNull() || w->isEnded(), closes);
            // Removes a window that is still there, whether ended or left open by Ctrl+W, before
            // the next key is tried. Deleting a null pointer does nothing.
            delete w.data();
            settle();
        }
    }
    // Checked once after the loop, so it covers every window and key: a form nobody typed into
    // must close without a question.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'\n').toStdString();
}

// Escape is the text editor's Close: the text typed is not handed over.
TEST_F(ClosingKeysTest, EscapeInTheTextEditorHandsNothingOver)
{
    Prefs::tmpEditText = QStringLiteral("before");
    EditTextWin* w = EditTextWin::instance();
    activate(w);
    QTest::keyClicks(w->EditField1()->widget(), QStringLiteral(" typed"));
    press(w, Key::Escape);
    EXPECT_EQ(EditTextWin::current(), nullptr);
    EXPECT_EQ(Prefs::tmpEditText, QStringLiteral("before"));
}

TEST_F(ClosingKeysTest, TheFeedbackFormAsksBeforeDroppingWhatWasTyped)
{
    const QString question = QStringLiteral("Close the form without sending your feedback?");
    using services::FeedbackWin;
    // Four routes that must all lead to the same question: Escape, Ctrl+W, the form's own button
    // and a plain close().
    const std::function<void(FeedbackWin*)> ways[] = {
        [](FeedbackWin* f) { press(f, Key::Escape); },
        [](FeedbackWin* f) { press(f, Key::ControlW); },
        [](FeedbackWin* f) { userClick(f->PushButton1()->widget()); },
        [](FeedbackWin* f) { f->close(); }, // the close box, or Quit
    };
    for (const auto& closeIt : ways) {
        FeedbackWin* f = FeedbackWin::instance();
        activate(f);
        QTest::keyClicks(f->CommentField()->widget(), QStringLiteral("Half a thought"));
        asked.clear();
        closeIt(f); // Cancel: the form and its text stay
        EXPECT_EQ(asked, QStringList{question});
        // This has to be an ASSERT, because the lines below go on using f, which would dangle if
        // the form had closed despite the Cancel.
        ASSERT_EQ(FeedbackWin::current(), f);
        EXPECT_EQ(f->CommentField()->Text(), QStringLiteral("Half a thought"));
        // Answers the second attempt alone. asked is not cleared in between, so the list checked
        // below holds the question twice, once per attempt.
        answers = {Answer::Action};
        closeIt(f);
        EXPECT_EQ(asked, (QStringList{question, question}));
        EXPECT_EQ(FeedbackWin::current(), nullptr);
    }

    // Blanks are not text worth asking about.
    FeedbackWin* f = FeedbackWin::instance();
    activate(f);
    f->nameField()->setText(QStringLiteral("   "));
    asked.clear();
    // No answer is queued, so a question raised here would get Cancel and leave the form open.
    // Both checks below would then fail.
    press(f, Key::Escape);
    EXPECT_EQ(FeedbackWin::current(), nullptr);
    EXPECT_TRUE(asked.isEmpty());
}

// The main window's close box ends the program: Ctrl+W leaves that to Quit.
TEST_F(ClosingKeysTest, ControlWLeavesTheMainWindowOpen)
{
    struct Main : Window {
        void Layout() override { applyWindowSet(WindowSet{.Width = 300, .Height = 200, .Title = QStringLiteral("main")}); }
    };
    // Not deleted in this test: TearDown finds it among the top-level windows and deletes it
    // there.
    auto* main = new Main;
    setMainWindowSource([main]() -> QWidget* { return main; });
    main->build();
    activate(main);
    press(main, Key::ControlW);
    EXPECT_TRUE(main->isVisible());
    // The source holds a raw pointer to this window, which TearDown deletes, so it must be
    // withdrawn before the test ends.
    setMainWindowSource(nullptr);
}
