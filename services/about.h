#pragma once
// "About Stampwell": the product, its description and logo, and two other
// products of the maker with a button to each one's web site. It centres
// itself a little above the middle of the main screen and closes on its
// Close button or a click on its background.
#include "platform/ui/controls.h"

namespace services {

class About : public platform::ui::Window {
public:
    // The open box, or a new one (which shows itself).
    static About* instance();
    static About* current();
    // The opener: the box in front, not moved again when it is open already.
    static void open();

    platform::ui::Label* StaticTextx(int index) const
    {
        return control<platform::ui::Label>(QStringLiteral("StaticTextx"), index);
    }
    platform::ui::Canvas* Canvas1() const { return control<platform::ui::Canvas>(QStringLiteral("Canvas1")); }
    platform::ui::PushButton* CloseButton1() const
    {
        return control<platform::ui::PushButton>(QStringLiteral("CloseButton1"));
    }
    platform::ui::GroupBox* GroupBox1() const { return control<platform::ui::GroupBox>(QStringLiteral("GroupBox1")); }
    platform::ui::Label* StaticText1() const { return control<platform::ui::Label>(QStringLiteral("StaticText1")); }
    platform::ui::Label* StaticText4() const { return control<platform::ui::Label>(QStringLiteral("StaticText4")); }
    platform::ui::PushButton* SWLButton() const { return control<platform::ui::PushButton>(QStringLiteral("SWLButton")); }
    platform::ui::PushButton* VNOButton() const { return control<platform::ui::PushButton>(QStringLiteral("VNOButton")); }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CloseButton1_Action();
    void SWLButton_Action();
    void VNOButton_Action();
    bool Event_MouseDown(int x, int y);
};

} // namespace services
