#pragma once
// "Check for updates": asks the web service for the newest release and beta,
// shows each with its change notes on a tab of its own, says whether either
// is newer than the running version and opens their pages. Every opening
// sends a request at once.
#include "platform/ui/controls.h"
#include "services/form_post.h"

#include <memory>

namespace services {

class UpdateProjectWin : public platform::ui::Window {
public:
    // The open window, or a new one (which shows itself).
    static UpdateProjectWin* instance();
    static UpdateProjectWin* current();
    // What both openers do: show the window, bring it forward, push PushButton1.
    static void openAndCheck();

    // The last reply and its tagged values.
    QString UpdateData;
    QString httpURL;
    QString DownloadURL;
    QString ChangesData;
    QString bhttpURL;
    QString bDownloadURL;
    QString bChangesData;
    QString VersionData;
    QString bVersionData;

    using Label = platform::ui::Label;
    using PushButton = platform::ui::PushButton;
    using TextArea = platform::ui::TextArea;

    platform::ui::TabPanel* TabPanel1() const { return control<platform::ui::TabPanel>(QStringLiteral("TabPanel1")); }
    Label* StaticText1() const { return control<Label>(QStringLiteral("StaticText1")); }
    PushButton* PushButton1() const { return control<PushButton>(QStringLiteral("PushButton1")); }
    Label* VersionText() const { return control<Label>(QStringLiteral("VersionText")); }
    Label* StaticText3() const { return control<Label>(QStringLiteral("StaticText3")); }
    TextArea* ChangeField() const { return control<TextArea>(QStringLiteral("ChangeField")); }
    PushButton* DownloadButton() const { return control<PushButton>(QStringLiteral("DownloadButton")); }
    PushButton* GoButton() const { return control<PushButton>(QStringLiteral("GoButton")); }
    Label* StaticText2() const { return control<Label>(QStringLiteral("StaticText2")); }
    Label* bVersionText() const { return control<Label>(QStringLiteral("bVersionText")); }
    Label* StaticText6() const { return control<Label>(QStringLiteral("StaticText6")); }
    TextArea* bChangeField() const { return control<TextArea>(QStringLiteral("bChangeField")); }
    PushButton* bDownloadButton() const { return control<PushButton>(QStringLiteral("bDownloadButton")); }
    PushButton* bGoButton() const { return control<PushButton>(QStringLiteral("bGoButton")); }
    Label* StaticText4() const { return control<Label>(QStringLiteral("StaticText4")); }
    platform::ui::HTTPSocket* TCPSocket1() const
    {
        return control<platform::ui::HTTPSocket>(QStringLiteral("TCPSocket1"));
    }

    // Evaluates UpdateData: shows the values and says what is newer.
    void ParseUpdateData();
    // The value of one tag in UpdateData.
    QString StripTags(const QString& tag) const;

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Close() override;
    // Escape closes the window as its close box does: it has no Cancel button.
    bool Event_KeyDown(const QString& key) override;

private:
    void PushButton1_Action();
    void DownloadButton_Action();
    void GoButton_Action();
    void bDownloadButton_Action();
    void bGoButton_Action();
    void TCPSocket1_Error(int code);
    void TCPSocket1_PageReceived(const QString& url, int status, const QStringList& headers, const QByteArray& body);

    std::unique_ptr<FormPost> post_;
};

} // namespace services
