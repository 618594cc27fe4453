// The rate prompt: switched off it does nothing at all; switched on in a
// test, the start counter in "010" and the four answers behave as the table
// of counter values says.
#include "services_fixture.h"

#include "platform/dialogs.h"
#include "services/feedback_win.h"
#include "services/rate_app_window.h"
#include "services/rate_my_app_module.h"

#include <QFile>

using namespace platform;
using namespace platform::ui;
using services::RateAppWindow;
namespace Rate = services::RateMyAppModule;
using testing_support::readAll;
using testing_support::writeAll;

namespace {

// Plays program starts against the counter file. A test sets the file with setCounter(), runs
// start() once for each program start, and reads the file back to see what that start or the
// answer wrote.
class RatePromptTest : public ServicesTest {
protected:
    QString counter() const { return dataFolder + QStringLiteral("/010"); }
    // Null leaves no file at all, which is the state before the first start.
    void setCounter(const char* value)
    {
        QFile::remove(counter());
        if (value)
            writeAll(counter(), value);
    }
    // One program start; answer names the button the user presses when the prompt shows.
    bool start(const char* answer = nullptr)
    {
        // Set only inside the modal runner, so it stays false when Start() decides not to ask.
        bool shown = false;
        platform::DialogRunners runners;
        // Takes the place of the modal loop, which would wait for a user. It shows the prompt,
        // presses the button or closes the window, and returns. The answer must be the name of a
        // push button in the prompt, since the cast relies on it.
        runners.runModal = [&](std::function<void()> show) {
            show();
            shown = true;
            RateAppWindow* prompt = RateAppWindow::current();
            EXPECT_TRUE(prompt && prompt->isVisible() && prompt->isModal());
            if (answer)
                static_cast<PushButton*>(prompt->findControl(QLatin1String(answer)))->click();
            else
                prompt->close();
        };
        // Declared after the variables that the lambda captures by reference, so it is destroyed
        // before them. The script covers both Start() and the settling.
        platform::ScopedDialogs script(std::move(runners));
        Rate::Start();
        // Lets an answered prompt go away before the caller looks at it or plays the next start.
        settle();
        return shown;
    }
};

} // namespace

TEST_F(RatePromptTest, SwitchedOffItTouchesNothing)
{
    ASSERT_FALSE(app::buildSettings().ratePromptEnabled); // as delivered
    // The cast gives the null the same type as the strings, without which the list has no single
    // element type. With the prompt switched on, "19" would ask.
    for (const char* value : {static_cast<const char*>(nullptr), "19", "99"}) {
        setCounter(value);
        EXPECT_FALSE(start());
        EXPECT_EQ(QFile::exists(counter()), value != nullptr);
        // For the missing file the expected value is a null QByteArray, which compares equal to an
        // empty one.
        EXPECT_EQ(readAll(counter()), QByteArray(value));
    }
    EXPECT_EQ(RateAppWindow::current(), nullptr);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(RatePromptTest, TheCounterAsksAtTheTwentiethStart)
{
    build([](app::BuildSettings& s) { s.ratePromptEnabled = true; });
    // Below 19 a start adds one and stays silent, so "18" becomes "19" without a prompt. From 19
    // on the prompt shows and the start leaves the number alone, so the largest int can't
    // overflow. 99 is the exception that never asks. Text that is no number counts as 0 and
    // becomes "1".
    const struct {
        const char* before; // null: no file
        bool prompt;
        const char* after;
    } cases[] = {
        {nullptr, false, "1"}, {"1", false, "2"},   {"18", false, "19"}, {"19", true, "19"},
        {"99", false, "99"},   {"100", true, "100"}, {"abc", false, "1"}, {"2147483647", true, "2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(no file)");
        setCounter(c.before);
        EXPECT_EQ(start(), c.prompt); // the close box: nothing written
        EXPECT_EQ(readAll(counter()), QByteArray(c.after));
    }
    // Nineteen starts from nothing, then the prompt.
    setCounter(nullptr);
    // These starts raise the counter from nothing to 19 in silence; the twentieth finds 19 and
    // asks.
    for (int i = 0; i < 19; ++i)
        EXPECT_FALSE(start());
    EXPECT_EQ(readAll(counter()), QByteArray("19"));
    EXPECT_TRUE(start());
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}

TEST_F(RatePromptTest, EachAnswerSetsWhenToAskAgain)
{
    // The host and the identifier make up the store address expected for "RateAppButton" below.
    build([](app::BuildSettings& s) {
        s.ratePromptEnabled = true;
        s.storeHost = QStringLiteral("apps.example.org");
        s.storeId = 100000001;
    });
    // The counter written by an answer decides the next prompt: 1 and 5 start the count again from
    // there, 99 ends the asking. A null address means that nothing may be opened.
    const struct {
        const char* button;
        const char* counter;
        const char* opened;
        bool feedback;
    } cases[] = {
        {"CancelButton", "1", nullptr, false},
        {"RateAppButton", "99", "macappstore://apps.example.org/app/id100000001", false},
        {"RequestSupportButton", "5", nullptr, true},
        {"NoThanksButton", "99", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        setCounter("19");
        // The fixture keeps adding to this list during a test, so each row starts with an empty
        // one.
        opened.clear();
        EXPECT_TRUE(start(c.button));
        EXPECT_EQ(RateAppWindow::current(), nullptr);
        EXPECT_EQ(readAll(counter()), QByteArray(c.counter));
        EXPECT_EQ(opened, c.opened ? QStringList{QLatin1String(c.opened)} : QStringList());
        EXPECT_EQ(services::FeedbackWin::current() != nullptr, c.feedback);
        if (c.feedback) {
            EXPECT_TRUE(services::FeedbackWin::current()->isVisible());
            EXPECT_FALSE(services::FeedbackWin::current()->isModal());
            EXPECT_EQ(services::FeedbackWin::current()->TypePop()->ListIndex(), 0);
            // The next row expects no feedback window, so this one has to go first.
            delete services::FeedbackWin::current();
        }
    }
    // After "Later" the prompt comes back at the nineteenth start, after "Request Support" at the fifteenth.
    for (const auto& [answer, starts] : {std::pair{"CancelButton", 18}, std::pair{"RequestSupportButton", 14}}) {
        setCounter("19");
        start(answer);
        // The answer left 1 or 5, and the silent starts bring either to 19: 1 + 18 and 5 + 14. The
        // start after them asks.
        for (int i = 0; i < starts; ++i)
            EXPECT_FALSE(start()) << answer << " " << i;
        EXPECT_TRUE(start()) << answer;
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}

TEST_F(RatePromptTest, ThePromptNamesTheProgramAndItsStoreIdentifier)
{
    build([](app::BuildSettings& s) { s.storeId = 100000001; });
    // Fetches the window without showing it, so its texts and size can be read without a modal
    // script.
    RateAppWindow* p = RateAppWindow::instance();
    EXPECT_EQ(p->Title(), QStringLiteral("Rate Stampwell ID 100000001"));
    EXPECT_EQ(p->MainLabel()->Text(),
              QStringLiteral("If you enjoy using Stampwell, would you mind taking a moment to rate it? It won't take "
                             "more than a minute. Thanks for your support!\r\rIf you are having any trouble please "
                             "use the support button and we will help. "));
    EXPECT_EQ(QSize(p->Width(), p->Height()), QSize(477, 149));
    EXPECT_TRUE(p->Resizeable());
    EXPECT_FALSE(p->isVisible()); // shown modally by whoever asks
    QStringList captions;
    // Listed in the order of the captions expected below; the button named CancelButton is the one
    // that reads "Later".
    for (PushButton* b : {p->NoThanksButton(), p->CancelButton(), p->RequestSupportButton(), p->RateAppButton()})
        captions << b->Caption();
    EXPECT_EQ(captions, QStringList({"No, Thanks", "Later", "Request Support", "Rate App"}));
    EXPECT_TRUE(p->RateAppButton()->Default());
    p->show();
    EXPECT_TRUE(clippedCaptions(*p).isEmpty()) << clippedCaptions(*p).join(u' ').toStdString();
    saveScreenshot(p, QStringLiteral("rate_prompt"));

    // Without a data folder each answer says where it failed and the prompt stays.
    Prefs::appStoreFolder = FolderItem();
    p->NoThanksButton()->click();
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error in NoThanksButton")});
    // The failed answer must not close the prompt; TearDown deletes it.
    EXPECT_TRUE(p->isVisible());
}
