// "User Feedback": its layout, its three openers and their rows, the e-mail
// check, the eleven fields as a form decoder reads them, and what an answer,
// a refusal, a time-out and an error status do to the form.
#include "services_fixture.h"

#include "services/feedback_win.h"
#include "platform/dialogs.h"
#include "services/form_post.h"

#include <QApplication>
#include <QTest>

using namespace platform;
using namespace platform::ui;
using services::FeedbackWin;
using testing_support::decodeForm;

namespace {

// These texts are compared with the whole list of messages, so an extra or repeated message fails
// a test as well as a wrong one.
const QString kThanks = QStringLiteral("The feedback was received. Thanks");
const QString kNeedEmail = QStringLiteral("Please enter your email address so that we can get back to you.");

// Takes the feedback form from open() to its end. A test scripts the server, fills the form in,
// presses PushButton2 to submit, and waits for the one message that tells the outcome. It then
// checks what was posted and whether the form is still there. Closing with PushButton1 asks a
// question first when text would be lost, so those tests install an answer to it.
class FeedbackTest : public ServicesTest {
protected:
    static bool formOpen()
    {
        settle();
        return FeedbackWin::current() != nullptr;
    }
    // The user's typing in every field.
    static void fillIn(FeedbackWin* f)
    {
        // The plus, ampersand, equals and percent signs all have a meaning in an encoded form, and
        // the accented letters need UTF-8. Any of them left unescaped would change or split the
        // fields that decodeForm() reads.
        f->nameField()->setText(QStringLiteral("Zoë Brontë + Söhne & Co = 100%"));
        // The outer spaces are there on purpose: they are posted as typed.
        f->EmailField()->setText(QStringLiteral("  zoe@example.org "));
        f->Countryfield()->setText(QStringLiteral("Österreich"));
        // The form's text holds a line break as a single CR; the post turns it into CR LF.
        f->CommentField()->setText(QStringLiteral("Lovely tool.\rA + B & C = D, naïve café"));
    }
};

} // namespace

TEST_F(FeedbackTest, BuiltFromItsSets)
{
    // The argument is the row of TypePop to select. -1 selects none, so a new form stays on row 0,
    // "Feature Request".
    FeedbackWin::open(-1);
    FeedbackWin* f = FeedbackWin::current();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Title(), QStringLiteral("User Feedback"));
    EXPECT_EQ(QSize(f->Width(), f->Height()), QSize(618, 518));
    EXPECT_FALSE(f->Resizeable());
    EXPECT_EQ(f->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);

    // The order is that of controls(), not of the window from top to bottom: TypePop stands beside
    // its label "Type" but comes after both buttons, in the list and in the tab order.
    const struct {
        const char* name;
        ControlKind kind;
        QRect place;
        int tab;
        const char* text;
    } rows[] = {
        {"StaticText1", ControlKind::Label, {15, 48, 100, 20}, 0, "Name"},
        {"nameField", ControlKind::TextField, {127, 48, 300, 22}, 1, ""},
        {"StaticText2", ControlKind::Label, {15, 85, 100, 20}, 2, "Email   *required"},
        {"EmailField", ControlKind::TextField, {127, 85, 300, 22}, 3, ""},
        {"StaticText3", ControlKind::Label, {15, 117, 100, 20}, 4, "Country"},
        {"Countryfield", ControlKind::TextField, {127, 117, 300, 22}, 5, ""},
        {"StaticText6", ControlKind::Label, {15, 149, 100, 20}, 6, "Type"},
        {"StaticText7", ControlKind::Label, {15, 182, 100, 20}, 7, "Comment"},
        {"CommentField", ControlKind::TextArea, {127, 182, 471, 279}, 8, ""},
        {"PushButton1", ControlKind::PushButton, {20, 473, 69, 22}, 9, "Close"},
        {"PushButton2", ControlKind::PushButton, {529, 473, 69, 22}, 10, "Submit"},
        {"TypePop", ControlKind::PopupMenu, {127, 151, 217, 20}, 11, "Feature Request"},
        {"StaticText4", ControlKind::Label, {15, 6, 551, 30}, 12,
         "Please send us feedback on what you think. Please specify if this is a bug report or a feature report."},
    };
    // The one extra control is the HTTPSocket, which has no place in the window. It must be the
    // last, so that the table's rows match the list from the start.
    ASSERT_EQ(f->controls().size(), std::size(rows) + 1);
    for (size_t i = 0; i < std::size(rows); ++i) {
        Control* c = f->controls()[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(c->Name(), QLatin1String(rows[i].name));
        EXPECT_EQ(c->kind(), rows[i].kind);
        EXPECT_EQ(c->bounds(), rows[i].place);
        EXPECT_EQ(c->TabIndex(), rows[i].tab);
        QString text;
        if (auto* l = dynamic_cast<Label*>(c)) {
            text = l->Text();
            // Labels are in SmallSystem with no size of their own; all the other rows are in Arial
            // 10.
            EXPECT_EQ(c->TextFont(), QStringLiteral("SmallSystem"));
            EXPECT_EQ(c->TextSize(), std::nullopt);
        } else {
            EXPECT_EQ(c->TextFont(), QStringLiteral("Arial"));
            EXPECT_EQ(c->TextSize(), std::optional<double>(10));
        }
        if (auto* b = dynamic_cast<PushButton*>(c)) {
            text = b->Caption();
            EXPECT_FALSE(b->Default());
            EXPECT_EQ(b->Cancel(), b == f->PushButton1()); // Close is what Escape presses
        }
        if (auto* p = dynamic_cast<PopupMenu*>(c))
            text = p->Text();
        EXPECT_EQ(text, QString::fromUtf8(rows[i].text));
    }
    EXPECT_EQ(f->controls().back()->kind(), ControlKind::HTTPSocket);
    ASSERT_EQ(f->TypePop()->ListCount(), 4);
    // The row reads "other" in lower case, yet the form posts "Other", as the submit test expects.
    // The posted value is therefore not simply the row's text.
    EXPECT_EQ(f->TypePop()->List(3), QStringLiteral("other"));
    EXPECT_EQ(f->CommentField()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(clippedCaptions(*f).isEmpty()) << clippedCaptions(*f).join(u' ').toStdString();

    // The focus order: name, e-mail, country, comment, Close, Submit, type.
    QHash<QWidget*, QString> names;
    // Maps widgets back to control names, for the walk below. A control without a widget cannot
    // take the focus and is left out.
    for (Control* c : f->controls())
        if (c->widget())
            names.insert(c->widget(), c->Name());
    QStringList chain;
    QWidget* w = f->nameField();
    // Qt's focus chain is a ring, so the walk ends when it is back at its start; the test comes
    // last because the first widget is that start. The ring also holds labels and inner parts of
    // the controls, which the name and the Tab policy filter out.
    do {
        if (names.contains(w) && (w->focusPolicy() & Qt::TabFocus))
            chain << names.value(w);
        w = w->nextInFocusChain();
    } while (w != f->nameField());
    EXPECT_EQ(chain, QStringList({"nameField", "EmailField", "Countryfield", "CommentField", "PushButton1",
                                  "PushButton2", "TypePop"}));

    fillIn(f);
    saveScreenshot(f, QStringLiteral("feedback_form"));

    // No button is the default: Return in a field or on a focused button sends nothing.
    activate(f);
    // The form was filled in above, so a Return that did submit would pass the e-mail check and
    // reach the server. With an empty address this would prove nothing.
    for (QWidget* target : {static_cast<QWidget*>(f->EmailField()), static_cast<QWidget*>(f->PushButton2())}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
    }
    // A request takes a moment to arrive, so its absence means something only after a wait.
    idle(100);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(formOpen());
}

TEST_F(FeedbackTest, TheOpenersShowOneFormAndSetItsType)
{
    FeedbackWin::open(2); // "Send Comment" on a new form
    FeedbackWin* f = FeedbackWin::current();
    EXPECT_EQ(f->TypePop()->ListIndex(), 2);
    // Text typed between the calls shows that the later openers reuse the form instead of building
    // a new one.
    f->CommentField()->setText(QStringLiteral("typed"));
    FeedbackWin::open(-1); // "Request New Feature" leaves the row
    EXPECT_EQ(FeedbackWin::current(), f);
    EXPECT_EQ(f->TypePop()->ListIndex(), 2);
    FeedbackWin::open(1); // "Submit Bug"
    EXPECT_EQ(f->TypePop()->ListIndex(), 1);
    EXPECT_EQ(f->CommentField()->Text(), QStringLiteral("typed"));
    EXPECT_TRUE(f->isVisible());

    int asked = 0;
    DialogRunners discard;
    // Stands in for the user at the question and counts how often it is put.
    discard.ask = [&](const Question&) {
        ++asked;
        return Answer::Action;
    };
    // The runners hold as long as this object lives, so it has to be there before the click that
    // raises the question.
    const ScopedDialogs answering(discard);
    f->PushButton1()->click(); // Close discards it, once the user agrees
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(formOpen());
    FeedbackWin::open(-1);
    // Row 0 and an empty comment show a new form, not the old one hidden and shown again.
    EXPECT_EQ(FeedbackWin::current()->TypePop()->ListIndex(), 0);
    EXPECT_TRUE(FeedbackWin::current()->CommentField()->Text().isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(FeedbackTest, AnEmptyAddressSendsNothing)
{
    FeedbackWin::open(-1);
    FeedbackWin* f = FeedbackWin::current();
    f->CommentField()->setText(QStringLiteral("kept"));
    // Blanks and tabs alone count as no address. The trimming serves this check alone: the submit
    // test posts an address with its outer spaces kept.
    for (const char* email : {"", "   ", " \t "}) {
        f->EmailField()->setText(QString::fromLatin1(email));
        f->PushButton2()->click();
    }
    EXPECT_EQ(messages.messages, QStringList({kNeedEmail, kNeedEmail, kNeedEmail}));
    idle(100);
    EXPECT_TRUE(server.requests().isEmpty());
    // Submit is disabled while a post is under way, so an enabled button shows that none was
    // started.
    EXPECT_TRUE(f->PushButton2()->isEnabled());
    EXPECT_EQ(f->CommentField()->Text(), QStringLiteral("kept"));
}

TEST_F(FeedbackTest, SubmitPostsTheElevenFieldsAndTheAnswerClosesTheForm)
{
    // The double space is deliberate: the version has to arrive in App_version exactly as it is.
    runVersion(QStringLiteral("2.1.4  Beta 1"));
    server.answer(200, "thank you");
    FeedbackWin::open(-1);
    FeedbackWin* f = FeedbackWin::current();
    fillIn(f);
    f->TypePop()->setListIndex(3);
    f->PushButton2()->click();
    // Checked straight after the click, before the event loop can bring in the answer.
    EXPECT_FALSE(f->PushButton2()->isEnabled()); // one post at a time
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(messages.messages, QStringList{kThanks});
    EXPECT_FALSE(formOpen());

    // Must hold before the first request is read, and rules out a second post.
    ASSERT_EQ(server.requests().size(), 1);
    const testing_support::HttpRequest& r = server.requests()[0];
    EXPECT_EQ(r.method, QByteArray("POST"));
    EXPECT_EQ(r.path, QByteArray("/ver/feedback.php"));
    EXPECT_EQ(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    // Compared as a list, so the order and number of the fields count too. User_QuickTime is sent
    // though it is empty, and User_comment comes last, which the next test relies on.
    const QList<std::pair<QString, QString>> expected{
        {"User_name", "Zoë Brontë + Söhne & Co = 100%"},
        {"User_email", "  zoe@example.org "},
        {"User_country", "Österreich"},
        {"Support_Type", "Other"},
        {"User_OS", expectedRunningSystem()},
        {"User_QuickTime", ""},
        {"Aut", app::buildSettings().feedbackSender},
        {"App_main", "SWL"},
        {"App_version", "2.1.4  Beta 1"},
        {"App_Store", "false"},
        {"User_comment", "Lovely tool.\r\nA + B & C = D, naïve café"},
    };
    EXPECT_EQ(decodeForm(r.body), expected);
    // The line break goes as CR LF, as a browser sends it, never as a bare CR.
    EXPECT_TRUE(r.body.contains("Lovely%20tool.%0D%0AA%20")) << r.body.constData();
    EXPECT_EQ(app::buildSettings().feedbackSender.size(), 17);
}

TEST_F(FeedbackTest, EveryReturnTypedInTheCommentIsPosted)
{
    // Each case gives the keys, the decoded comment and the raw end of the body. Three Returns in
    // a row must give three CR LF pairs, also at the very start of the text, where blank lines are
    // easily lost.
    const struct {
        const char* typed; // "\r" is a press of Return
        const char* posted;
        const char* wire;
    } cases[] = {
        {"\r\r\rb", "\r\n\r\n\r\nb", "User_comment=%0D%0A%0D%0A%0D%0Ab"},
        {"a\r\r\rb", "a\r\n\r\n\r\nb", "User_comment=a%0D%0A%0D%0A%0D%0Ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        server.answer(200, "thank you");
        // The wait below counts messages, so one left over from the first round would end it too
        // early.
        messages.messages.clear();
        FeedbackWin::open(2); // Send Comment
        FeedbackWin* f = FeedbackWin::current();
        activate(f);
        // A scrolling text area gets its mouse events on its viewport, and the focus then goes to
        // the field, as the next line makes sure.
        QTest::mouseClick(f->CommentField()->viewport(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), f->CommentField());
        // Typed key by key instead of set with setText(), so that the field's own handling of
        // Return is what is tested.
        QTest::keyClicks(f->CommentField(), QString::fromLatin1(c.typed));
        f->EmailField()->setText(QStringLiteral("zoe@example.org"));
        userClick(f->PushButton2());
        ASSERT_TRUE(waitForMessages(1));
        EXPECT_EQ(messages.messages, QStringList{kThanks});
        // The server keeps the requests of both rounds; the last one is this round's.
        const testing_support::HttpRequest& r = server.requests().last();
        EXPECT_EQ(decodeForm(r.body).last().second, QString::fromLatin1(c.posted));
        EXPECT_TRUE(r.body.endsWith(c.wire)) << r.body.constData();
        // The next round depends on this as well: a form left open would be reused with its old
        // comment still in it.
        EXPECT_FALSE(formOpen());
    }
}

TEST_F(FeedbackTest, AFailureKeepsTheFormAndItsText)
{
    FeedbackWin::open(1);
    FeedbackWin* f = FeedbackWin::current();
    fillIn(f);
    // One form goes through all the failures. Each round therefore also shows that the failure
    // before it left the form fit to submit again.
    for (const ServiceFailure& c : serviceFailures()) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        // The server has to be scripted before the click, as the post starts at once.
        c.script(server);
        f->PushButton2()->click();
        ASSERT_TRUE(waitForMessages(1));
        EXPECT_EQ(messages.messages, QStringList{c.message});
        EXPECT_TRUE(formOpen());
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->PushButton2()->isEnabled()); // the user may try again
        EXPECT_EQ(f->CommentField()->Text(), QStringLiteral("Lovely tool.\rA + B & C = D, naïve café"));
        EXPECT_EQ(f->TypePop()->ListIndex(), 1);
    }
}

TEST_F(FeedbackTest, ClosingDuringAPostAbortsIt)
{
    server.hang();
    FeedbackWin::open(-1);
    FeedbackWin* f = FeedbackWin::current();
    fillIn(f);
    f->PushButton2()->click();
    // Closing must meet a post that has reached the server, not one still waiting to be sent.
    ASSERT_TRUE(server.waitForRequests(1));
    DialogRunners discard;
    discard.ask = [](const Question&) { return Answer::Action; };
    const ScopedDialogs answering(discard);
    f->PushButton1()->click();
    // Leaves time for a late event of the aborted post, which would show up as a message.
    idle(1300);
    EXPECT_FALSE(formOpen());
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}
