/*
 * Asks the user for a rating and turns the button pressed into a new value of the start counter.
 * The four handlers share one helper that runs the button's own step, writes the counter and
 * closes the prompt. RateMyAppModule::Start reads that value at later starts and decides from it
 * when to ask again, so the numbers here and its threshold belong together.
 */
#include "services/rate_app_window.h"

#include "app/build_settings.h"
#include "platform/desktop.h"
#include "services/feedback_win.h"
#include "services/rate_my_app_module.h"

namespace services {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

SingleInstance<RateAppWindow>& openPrompt()
{
    static SingleInstance<RateAppWindow> prompt;
    return prompt;
}

// Holds what the four buttons have in common, their top and height. The set is returned
// unfinished, so a caller can still add to it, as Rate App does with Default.
ControlSet button(const char* name, int left, int width, const char* caption, int tab)
{
    return ControlSet(K::PushButton, QString::fromLatin1(name))
        .at(left, 109, width, 20)
        .tab(tab)
        .caption(QString::fromLatin1(caption));
}

} // namespace

RateAppWindow* RateAppWindow::instance() { return openPrompt().get(); }

RateAppWindow* RateAppWindow::current() { return openPrompt().current(); }

void RateAppWindow::Layout()
{
    // Built hidden: it is shown modally by whoever asks.
    applyWindowSet(WindowSet{.Width = 477,
                             .Height = 149,
                             .Title = QStringLiteral("Rate %@"),
                             .Visible = false,
                             .MaximizeButton = false});
}

void RateAppWindow::CreateControls()
{
    // Tab order differs from screen order: from the left the buttons are No Thanks, Later, Request
    // Support and Rate App.
    bind(create<PushButton>(button("CancelButton", 138, 61, "Later", 0))->Action, &RateAppWindow::CancelButton_Action);
    bind(create<PushButton>(button("RateAppButton", 368, 89, "Rate App", 1).with("Default", true))->Action,
         &RateAppWindow::RateAppButton_Action);
    create(ControlSet(K::Label, QStringLiteral("MainLabel"))
               .at(30, 14, 427, 91)
               .tab(2)
               .text(QStringLiteral("If you enjoy using %@, would you mind taking a moment to rate it? It won't take "
                                    "more than a minute. Thanks for your support!\r\rIf you are having any trouble "
                                    "please use the support button and we will help. "))
               .with("Multiline", true)
               .with("TextColor", Colour(0x000000)));
    bind(create<PushButton>(button("RequestSupportButton", 221, 135, "Request Support", 3))->Action,
         &RateAppWindow::RequestSupportButton_Action);
    bind(create<PushButton>(button("NoThanksButton", 30, 89, "No, Thanks", 4))->Action,
         &RateAppWindow::NoThanksButton_Action);
}

void RateAppWindow::Event_Open()
{
    // Replaces the first placeholder only; a text without one comes back unchanged.
    const auto fillIn = [](QString text, const QString& with) {
        if (const qsizetype at = text.indexOf(QStringLiteral("%@")); at >= 0)
            text.replace(at, 2, with);
        return text;
    };
    MainLabel()->setText(fillIn(MainLabel()->Text(), QStringLiteral("Stampwell")));
    setTitle(fillIn(Title(), QStringLiteral("Stampwell ID ") + QString::number(app::buildSettings().storeId)));
}

template <class Step>
void RateAppWindow::answer(const char* button, const char* counter, Step&& step)
{
    guard(QStringLiteral("Error in ") + QLatin1String(button), [&] {
        // The order matters: if the step throws, the counter is not written and the prompt is not
        // closed.
        step();
        RateMyAppModule::writeCounter(QString::fromLatin1(counter));
        close();
    });
}

void RateAppWindow::CancelButton_Action()
{
    // Counting goes on from 1, so the nineteenth start after this one finds 19 and asks again.
    answer("CancelButton", "1", [] {});
}

void RateAppWindow::RateAppButton_Action()
{
    // 99 is the value at which Start stops asking and counting.
    answer("RateAppButton", "99", [] {
        const app::BuildSettings& build = app::buildSettings();
        openUrl(QStringLiteral("macappstore://") + build.storeHost + QStringLiteral("/app/id") +
                QString::number(build.storeId));
    });
}

void RateAppWindow::RequestSupportButton_Action()
{
    // From 5 the prompt returns sooner than after Later, at the fifteenth following start.
    answer("RequestSupportButton", "5", [] { FeedbackWin::open(-1); });
}

void RateAppWindow::NoThanksButton_Action()
{
    answer("NoThanksButton", "99", [] {});
}

} // namespace services
