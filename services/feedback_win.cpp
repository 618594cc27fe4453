/*
 * Collects the user's feedback and posts it as a web form. Submit checks the email field and hands
 * the fields to a FormPost, which does the network work and raises the outcome on the form's
 * HTTPSocket control. PageReceived thanks the user and closes the form; Error gives the Submit
 * button back for another try. The sent_ flag tells the closing check whether typed text would
 * still be lost, and closing the window drops a request under way.
 */
#include "services/feedback_win.h"

#include "app/build_settings.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "settings/app_core.h"
#include "settings/prefs.h"
#include "services/running_system.h"

namespace services {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

// Built on first use and kept for the rest of the run; instance() and current() share it.
SingleInstance<FeedbackWin>& openForm()
{
    static SingleInstance<FeedbackWin> form;
    return form;
}

// Takes top first and left last, unlike arial() below, because the labels here all stand at the
// default left of 15.
ControlSet label(const char* name, int top, int width, int height, const char* text, int tab, int left = 15)
{
    return ControlSet(K::Label, QString::fromLatin1(name))
        .at(left, top, width, height)
        .tab(tab)
        .text(QString::fromUtf8(text))
        .with("TextFont", "SmallSystem");
}

// Returns the description by value, so a caller can chain more settings, such as a caption or
// rows, before creating the control.
ControlSet arial(K kind, const char* name, int left, int top, int width, int height, int tab)
{
    return ControlSet(kind, QString::fromLatin1(name)).at(left, top, width, height).tab(tab).with("TextFont", "Arial").size(10);
}

// Turns the menu row into the text that is posted. The cases must follow the order of the rows
// given to TypePop; row 3 and values outside the list, such as -1, become "Other".
QString supportType(int row)
{
    switch (row) {
    case 0:
        return QStringLiteral("Feature Request");
    case 1:
        return QStringLiteral("Bug Report");
    case 2:
        return QStringLiteral("Comment");
    default:
        return QStringLiteral("Other");
    }
}

} // namespace

FeedbackWin* FeedbackWin::instance() { return openForm().get(); }

FeedbackWin* FeedbackWin::current() { return openForm().current(); }

// A form that is already open keeps its typed text and only changes its type. With -1 a new form
// stays on row 0, which CreateControls selects.
void FeedbackWin::open(int typeRow)
{
    FeedbackWin* form = instance();
    form->show();
    form->raise();
    form->activateWindow();
    if (typeRow >= 0)
        form->TypePop()->setListIndex(typeRow);
}

void FeedbackWin::Layout()
{
    applyWindowSet(WindowSet{.Width = 618,
                             .Height = 518,
                             .Title = QStringLiteral("User Feedback"),
                             .Resizeable = false,
                             .MaximizeButton = false});
}

void FeedbackWin::CreateControls()
{
    create(label("StaticText1", 48, 100, 20, "Name", 0));
    create(arial(K::TextField, "nameField", 127, 48, 300, 22, 1));
    create(label("StaticText2", 85, 100, 20, "Email   *required", 2));
    create(arial(K::TextField, "EmailField", 127, 85, 300, 22, 3));
    create(label("StaticText3", 117, 100, 20, "Country", 4));
    create(arial(K::TextField, "Countryfield", 127, 117, 300, 22, 5));
    create(label("StaticText6", 149, 100, 20, "Type", 6));
    create(label("StaticText7", 182, 100, 20, "Comment", 7));
    create(arial(K::TextArea, "CommentField", 127, 182, 471, 279, 8)
               .with("Styled", false)
               .with("ScrollbarHorizontal", false)
               .with("ScrollbarVertical", true)
               .with("AutomaticallyCheckSpelling", true));
    bind(create<PushButton>(arial(K::PushButton, "PushButton1", 20, 473, 69, 22, 9).caption(QStringLiteral("Close")).with("Cancel", true))->Action,
         &FeedbackWin::PushButton1_Action);
    bind(create<PushButton>(arial(K::PushButton, "PushButton2", 529, 473, 69, 22, 10).caption(QStringLiteral("Submit")))->Action,
         &FeedbackWin::PushButton2_Action);
    // These rows are only what the user sees; supportType() maps their positions to the posted
    // words, so a row added or moved here needs the same change there.
    create(arial(K::PopupMenu, "TypePop", 127, 151, 217, 20, 11)
               .rows({QStringLiteral("Feature Request"), QStringLiteral("Bug Report"), QStringLiteral("Comment"),
                      QStringLiteral("other")})
               .with("ListIndex", 0));
    create(label("StaticText4", 6, 551, 30,
                 "Please send us feedback on what you think. Please specify if this is a bug report or a feature "
                 "report.",
                 12)
               .with("Multiline", true));
    // The socket has to exist before the FormPost, which keeps the pointer and raises PageReceived
    // and Error on it. The request itself runs through the FormPost's own network manager.
    auto* socket = create<HTTPSocket>(ControlSet(K::HTTPSocket, QStringLiteral("HTTPSocket1")));
    bind(socket->PageReceived, &FeedbackWin::HTTPSocket1_PageReceived);
    bind(socket->Error, &FeedbackWin::HTTPSocket1_Error);
    post_ = std::make_unique<FormPost>(socket);
}

// Aborting disconnects the reply, so no late outcome reaches the handlers of a closed form. After
// a finished post there is no reply left and the call does nothing more than stop the timer. The
// test covers a close before CreateControls has made post_.
void FeedbackWin::Event_Close()
{
    if (post_)
        post_->abort();
}

// Spaces and line breaks alone do not count as typed text, and neither does a changed type.
bool FeedbackWin::holdsTypedText() const
{
    for (const QString& text : {nameField()->Text(), EmailField()->Text(), Countryfield()->Text(), CommentField()->Text()})
        if (!text.trimmed().isEmpty())
            return true;
    return false;
}

// Returning true keeps the window open. A form that was sent, or holds nothing typed, closes
// without a question.
bool FeedbackWin::Event_CancelClose()
{
    if (sent_ || !holdsTypedText())
        return false;
    Question question;
    question.message = QStringLiteral("Close the form without sending your feedback?");
    question.explanation = QStringLiteral("What you typed in it will be lost.");
    question.actionCaption = QStringLiteral("Discard");
    // Return keeps the form: only a deliberate click drops the text.
    question.cancelIsDefault = true;
    // Only the Discard answer lets the form close; every other answer keeps it.
    return ask(question) != Answer::Action;
}

void FeedbackWin::PushButton1_Action() { close(); }

void FeedbackWin::PushButton2_Action()
{
    // Only an empty or blank address is refused; its form is not checked. The trimming serves this
    // test alone, and the field is posted as typed.
    if (EmailField()->Text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter your email address so that we can get back to you."));
        return;
    }
    const settings::AppCore& core = settings::appCore();
    // The values go in as plain text, since encodeForm does the percent-encoding and turns line
    // breaks into CR LF. With row 1 selected, for example, Support_Type is sent as Bug%20Report.
    post_->post(serviceUrl(QStringLiteral("/ver/feedback.php")),
                {{QStringLiteral("User_name"), nameField()->Text()},
                 {QStringLiteral("User_email"), EmailField()->Text()},
                 {QStringLiteral("User_country"), Countryfield()->Text()},
                 {QStringLiteral("Support_Type"), supportType(TypePop()->ListIndex())},
                 {QStringLiteral("User_OS"), runningSystem()},
                 // Linux has no QuickTime: the field stays, with nothing to claim.
                 {QStringLiteral("User_QuickTime"), QString()},
                 {QStringLiteral("Aut"), app::buildSettings().feedbackSender},
                 {QStringLiteral("App_main"), QStringLiteral("SWL")},
                 {QStringLiteral("App_version"), core.CurrentVersionQOR},
                 {QStringLiteral("App_Store"), Prefs::BooltoString(false)},
                 {QStringLiteral("User_comment"), CommentField()->Text()}});
    // One post at a time; a failure gives the button back.
    PushButton2()->setEnabled(false);
}

// FormPost raises this only for a complete answer with a 2xx status, so the arguments are not
// looked at, and the page's content plays no part.
void FeedbackWin::HTTPSocket1_PageReceived(const QString&, int, const QStringList&, const QByteArray&)
{
    MsgBox(QStringLiteral("The feedback was received. Thanks"));
    // Must be set before close(): the fields still hold their text, and Event_CancelClose would
    // otherwise ask whether to discard feedback that has been sent.
    sent_ = true;
    close();
}

// The code is an HTTP status such as 404, a negated Qt network error, or one of FormPost's own
// codes for an answer too large or too slow. The fields are left alone, so the user can submit the
// same text again.
void FeedbackWin::HTTPSocket1_Error(int code)
{
    PushButton2()->setEnabled(true);
    MsgBox(failureMessage(code, post_->host()));
}

} // namespace services
