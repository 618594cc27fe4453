/*
 * Builds the program's about box and runs its few actions. One holder, reached through openBox(),
 * serves both ways of asking for the window, so callers share a single box. Layout and
 * CreateControls describe the frame and its controls, and Event_Open then places the window on the
 * screen. The Close button and a press on the background both end in close(), while the two web
 * site buttons join an address from the build settings with a path and hand it to openUrl.
 */
#include "services/about.h"

#include "app/build_settings.h"
#include "app/picture_resources.h"
#include "platform/desktop.h"
#include "platform/main_screen.h"
#include "platform/numbers.h"

#include <QMouseEvent>

namespace services {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

// A function-local static is built on the first call, so the holder does not depend on the order
// in which source files are initialised.
SingleInstance<About>& openBox()
{
    static SingleInstance<About> box;
    return box;
}

// The 38 spaces push the maker's name to the right on the first line: after the 9 letters of the
// product name, "by" starts at column 48. Each \r is a line break, so two of them leave an empty
// line.
const QString kDescription = QStringLiteral("Stampwell") + QString(38, QLatin1Char(' ')) +
                             QStringLiteral("by QOR Design\r\r   Stampwell allows you to quickly and easily add a "
                                            "watermark to an individual image or to a folder of images.");

} // namespace

About* About::instance() { return openBox().get(); }

About* About::current() { return openBox().current(); }

void About::open()
{
    About* box = instance();
    box->show();
    box->raise();
    box->activateWindow();
}

void About::Layout()
{
    // The frame has no close button, so the Close button and the background press are the ways out
    // that this class provides.
    applyWindowSet(WindowSet{.Width = 561,
                             .Height = 296,
                             .Frame = 2,
                             .Title = QStringLiteral("About Stampwell"),
                             .CloseButton = false,
                             .Resizeable = false,
                             .MaximizeButton = false,
                             .MinimizeButton = false});
}

void About::CreateControls()
{
    // The index 0 is what StaticTextx(int) looks up; the other controls here are created without
    // one and found by name alone.
    create(ControlSet(K::Label, QStringLiteral("StaticTextx"), 0)
               .at(13, 13, 404, 81)
               .tab(0)
               .text(kDescription)
               .with("Multiline", true)
               .size(12));
    create(ControlSet(K::Canvas, QStringLiteral("Canvas1"))
               .backdrop(&PictureResources::SWLLogo)
               .at(434, 6, 128, 123)
               .tab(1)
               .with("AcceptFocus", false));
    bind(create<PushButton>(ControlSet(K::PushButton, QStringLiteral("CloseButton1"))
                                .at(169, 251, 69, 20)
                                .tab(2)
                                .caption(QStringLiteral("Close"))
                                .size(12))
             ->Action,
         &About::CloseButton1_Action);
    // Counted from the window, the rows at 163 and 197 fall inside this box, which spans 133 to
    // 240.
    create(ControlSet(K::GroupBox, QStringLiteral("GroupBox1"))
               .at(13, 133, 520, 107)
               .tab(3)
               .caption(QStringLiteral("Also From QOR Design")));
    // Each advertised product: a label and, one pixel lower, its button.
    const auto product = [](const char* name, int top, const char* text, int tab) {
        // Tab numbers start again inside the group: labels take 0 and 1, buttons 2 and 3, beside
        // the window's own 0 to 3.
        return ControlSet(K::Label, QString::fromLatin1(name))
            .in(QStringLiteral("GroupBox1"))
            .at(23, top, 365, 25)
            .tab(tab)
            .text(QString::fromLatin1(text));
    };
    // Returns the description rather than a control, so that the caller can create a typed
    // PushButton and bind its Action.
    const auto website = [](const char* name, int top, int tab) {
        return ControlSet(K::PushButton, QString::fromLatin1(name))
            .in(QStringLiteral("GroupBox1"))
            .at(404, top, 120, 20)
            .tab(tab)
            .caption(QStringLiteral("View Website"));
    };
    create(product("StaticText1", 163, "Kaveldo - Sell your products online (such as photos)", 0));
    create(product("StaticText4", 197, "Brisko Web Albums - Create custom web photo albums", 1));
    bind(create<PushButton>(website("SWLButton", 164, 2))->Action, &About::SWLButton_Action);
    bind(create<PushButton>(website("VNOButton", 198, 3))->Action, &About::VNOButton_Action);
}

void About::Event_Open()
{
    guard(QStringLiteral("Error in AboutOpen"), [this] {
        // A little above the middle of the main screen; not kept on it.
        const QRect screen = mainScreenArea();
        // With a screen area 1080 high starting at 0 and a Height() of 296, top is 540 - 148 - 50
        // = 342. Adding screen.top() and screen.left() keeps this right for an area that does not
        // start at 0. An area less than 396 high puts the window's top above it.
        const int top = toInt32(screen.top() + screen.height() / 2.0 - Height() / 2.0 - 50);
        const int left = toInt32(screen.left() + screen.width() / 2.0 - Width() / 2.0);
        setGeometry(left, top, width(), height());
    });
}

void About::mousePressEvent(QMouseEvent* event)
{
    // Labels pass their clicks on to the window: only a click that no
    // control lies under is a click on the background.
    const QPoint at = event->position().toPoint();
    // childAt gives null where no child lies, and a child named "content" counts as background
    // too. Presses on other children go to the base class and leave the box open.
    if (childAt(at) && childAt(at)->objectName() != QLatin1String("content")) {
        Window::mousePressEvent(event);
        return;
    }
    runHandler(className() + QStringLiteral(".Event_MouseDown"), [&] { Event_MouseDown(at.x(), at.y()); });
}

// The position does not matter, and the lambda in mousePressEvent drops the result.
bool About::Event_MouseDown(int, int)
{
    close();
    return false;
}

void About::CloseButton1_Action() { close(); }

// Opens the site for the Kaveldo row. The slash is added here, so the setting has to come without
// one at its end.
void About::SWLButton_Action() { openUrl(app::buildSettings().secondProductSite + QLatin1Char('/')); }

// Opens the page for the Brisko row; the path brings its own leading slash.
void About::VNOButton_Action() { openUrl(app::buildSettings().productSite + QStringLiteral("/brisko.html")); }

} // namespace services
