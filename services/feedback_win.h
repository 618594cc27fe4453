#pragma once
// "User Feedback": a feature request, bug report or comment with a name, an
// e-mail address and a country, posted to the web service. The form closes
// once the service has answered; a failure keeps it and its text.
#include "platform/ui/controls.h"
#include "services/form_post.h"

#include <memory>

namespace services {

class FeedbackWin : public platform::ui::Window {
public:
    // The open form, or a new, empty one (which shows itself).
    static FeedbackWin* instance();
    static FeedbackWin* current();
    // The openers: show the form in front; a type row of 0 to 3 selects that
    // type, -1 leaves the row as it is.
    static void open(int typeRow);

    using Label = platform::ui::Label;
    using TextField = platform::ui::TextField;
    using PushButton = platform::ui::PushButton;

    Label* StaticText1() const { return control<Label>(QStringLiteral("StaticText1")); }
    TextField* nameField() const { return control<TextField>(QStringLiteral("nameField")); }
    Label* StaticText2() const { return control<Label>(QStringLiteral("StaticText2")); }
    TextField* EmailField() const { return control<TextField>(QStringLiteral("EmailField")); }
    Label* StaticText3() const { return control<Label>(QStringLiteral("StaticText3")); }
    TextField* Countryfield() const { return control<TextField>(QStringLiteral("Countryfield")); }
    Label* StaticText6() const { return control<Label>(QStringLiteral("StaticText6")); }
    Label* StaticText7() const { return control<Label>(QStringLiteral("StaticText7")); }
    platform::ui::TextArea* CommentField() const
    {
        return control<platform::ui::TextArea>(QStringLiteral("CommentField"));
    }
    PushButton* PushButton1() const { return control<PushButton>(QStringLiteral("PushButton1")); }
    PushButton* PushButton2() const { return control<PushButton>(QStringLiteral("PushButton2")); }
    platform::ui::PopupMenu* TypePop() const { return control<platform::ui::PopupMenu>(QStringLiteral("TypePop")); }
    Label* StaticText4() const { return control<Label>(QStringLiteral("StaticText4")); }
    platform::ui::HTTPSocket* HTTPSocket1() const
    {
        return control<platform::ui::HTTPSocket>(QStringLiteral("HTTPSocket1"));
    }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Close() override;
    // A form holding what the user typed asks before it drops it.
    bool Event_CancelClose() override;

private:
    void PushButton1_Action();
    void PushButton2_Action();
    void HTTPSocket1_PageReceived(const QString& url, int status, const QStringList& headers, const QByteArray& body);
    void HTTPSocket1_Error(int code);

    bool holdsTypedText() const;

    std::unique_ptr<FormPost> post_;
    bool sent_ = false;
};

} // namespace services
