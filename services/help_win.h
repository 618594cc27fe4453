#pragma once
// "Stampwell Help": eight topics on the left, the chosen topic's text on the
// right, and a mail link to support at the top. Close hides the window and
// keeps it as it is; the close box discards it.
#include "platform/ui/controls.h"

#include <QStringList>

namespace services {

class HelpWin : public platform::ui::Window {
public:
    // The help window, visible or hidden, or a new one (which shows itself).
    static HelpWin* instance();
    static HelpWin* current();
    // The openers: the window shown and in front.
    static void open();

    // The topic captions in list order.
    QStringList topics;

    platform::ui::Canvas* Canvas1() const { return control<platform::ui::Canvas>(QStringLiteral("Canvas1")); }
    platform::ui::Label* StaticText3() const { return control<platform::ui::Label>(QStringLiteral("StaticText3")); }
    platform::ui::Line* Line1() const { return control<platform::ui::Line>(QStringLiteral("Line1")); }
    platform::ui::Listbox* TopicsBox() const { return control<platform::ui::Listbox>(QStringLiteral("TopicsBox")); }
    platform::ui::TextArea* ContentField() const
    {
        return control<platform::ui::TextArea>(QStringLiteral("ContentField"));
    }
    // The hidden label holding a topic's text; null when there is no such topic.
    platform::ui::Label* TopicText(int index) const
    {
        return dynamic_cast<platform::ui::Label*>(findControl(QStringLiteral("TopicText"), index));
    }
    platform::ui::Label* StaticText2() const { return control<platform::ui::Label>(QStringLiteral("StaticText2")); }
    platform::ui::PushButton* PushButton1() const
    {
        return control<platform::ui::PushButton>(QStringLiteral("PushButton1"));
    }

    void LoadTopicNames();
    void LoadTopicInfo(int index);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Resized() override;

private:
    void createTopicTexts(int first, int last);
    bool Canvas1_MouseDown(int x, int y);
    void TopicsBox_Change();
    void PushButton1_Action();
    void fitToWindow();
};

} // namespace services
