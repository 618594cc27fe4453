#pragma once
// "Rate Stampwell": asks, after a number of starts, for a rating in the
// application store. Each button writes the start counter so that the prompt
// comes back later or never, then closes the prompt.
#include "platform/ui/controls.h"

namespace services {

class RateAppWindow : public platform::ui::Window {
public:
    // The open prompt, or a new one, built hidden: the caller shows it modally.
    static RateAppWindow* instance();
    static RateAppWindow* current();

    using PushButton = platform::ui::PushButton;
    PushButton* CancelButton() const { return control<PushButton>(QStringLiteral("CancelButton")); }
    PushButton* RateAppButton() const { return control<PushButton>(QStringLiteral("RateAppButton")); }
    platform::ui::Label* MainLabel() const { return control<platform::ui::Label>(QStringLiteral("MainLabel")); }
    PushButton* RequestSupportButton() const { return control<PushButton>(QStringLiteral("RequestSupportButton")); }
    PushButton* NoThanksButton() const { return control<PushButton>(QStringLiteral("NoThanksButton")); }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void CancelButton_Action();
    void RateAppButton_Action();
    void RequestSupportButton_Action();
    void NoThanksButton_Action();
    // The button's step, the counter's new value, then closing.
    template <class Step>
    void answer(const char* button, const char* counter, Step&& step);
};

} // namespace services
