// Building, opening and closing the interactive window: the accessors, the
// two openers, the open step that loads the photo and the close step.
#include "interactive/interactive_win.h"

#include "app/service_hooks.h"
#include "engine/orientation.h"
#include "engine/scale_rotate.h"
#include "engine/source_picture.h"
#include "kit/kit.h"
#include "metadata/ui/interactive_window_seam.h"
#include "platform/failures.h"
#include "platform/main_screen.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/ui/placement.h"
#include "settings/model.h"

#include <QStyle>

namespace interactive {

using platform::FolderItem;
using platform::PicturePtr;

namespace {

platform::ui::SingleInstance<InterActiveWin>& openWindow()
{
    static platform::ui::SingleInstance<InterActiveWin> window;
    return window;
}

} // namespace


InterActiveWin* InterActiveWin::instance() { return openWindow().get(); }

InterActiveWin* InterActiveWin::current() { return openWindow().current(); }

void showInteractiveWindow(bool modal)
{
    InterActiveWin* window = InterActiveWin::instance();
    if (!modal) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    window->ShowModal();
}

void installInteractiveWindow()
{
    app::serviceHooks().showInteractiveWindow = showInteractiveWindow;
    auto& seam = metadata::ui::interactiveWindowSeam();
    // Opening a screen-filling window only to read one path would flash it.
    seam.filePath = [] {
        const InterActiveWin* open = InterActiveWin::current();
        return open ? open->FilePath : Prefs::interactiveItem1;
    };
    seam.close = [] {
        if (InterActiveWin* open = InterActiveWin::current())
            open->close();
    };
}

void InterActiveWin::Event_Open()
{
    const bool placed = platform::guard(QStringLiteral("error in InterActiveWin.open"), [this] {
        // The main screen less the panels, with room for the frame: the
        // window system's borders and title bar.
        const QRect area = platform::mainScreenArea();
        const QMargins frame = platform::ui::frameMargins(this);
        const int titleBar =
            std::max(frame.top() + frame.bottom(), style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
        setSize(area.width() - frame.left() - frame.right(), area.height() - titleBar);
        move(area.topLeft());
        // No resize handler runs while the window fills: the groups follow here.
        showGroupsForWidth();
        placeReadoutAndProgress();
    });
    if (!placed) {
        disableAllButCancel();
        return;
    }
    fLoadImage(Prefs::interactiveItem1, Prefs::interactiveItem2);
}

void InterActiveWin::fLoadImage(const FolderItem& f1, const FolderItem& f2)
{
    FilePath = f1;
    fExportFile = f2;
    if (f1.isNull() || !f1.Exists()) {
        platform::MsgBox(QStringLiteral("error opening interactive mode"));
        disableAllButCancel();
        return;
    }
    bool decoded = true;
    const bool loaded = platform::guard(QStringLiteral("Error in InterActiveWin.open)"), [&] {
        const QString orientation = engine::readOrientationText(f1);
        WaterVars::WRotation = engine::quarterTurnsFor(orientation, false);
        kit::DecodeReport report;
        PicturePtr picture = engine::decodeSource(f1, &report);
        if (!picture) {
            platform::MsgBox(engine::notOpenedMessage(f1, report));
            decoded = false;
            return;
        }
        FullPic = engine::uprightPicture(std::move(picture), engine::uprightSteps(engine::orientationValue(orientation)));
        if (!FullPic)
            throw std::runtime_error("the photo could not be turned upright");
        fitPreview();

        Text1button()->setValue(true);
        lightPreset(WaterVars::W1Position);
        if (WaterVars::W1Position < 0 || WaterVars::W1Position > 8)
            throw std::out_of_range("text 1 has no preset button for its position code");
        f1POS = WaterVars::W1Position;
        f2POS = WaterVars::W2Position;
        f3POS = WaterVars::WIposition;
        fPic1X = engine::previewCoordinate(WaterVars::W1PicX, CurrentScale);
        fPic1Y = engine::previewCoordinate(WaterVars::W1PicY, CurrentScale);
        fPic2X = engine::previewCoordinate(WaterVars::W2PicX, CurrentScale);
        fPic2Y = engine::previewCoordinate(WaterVars::W2PicY, CurrentScale);
        fPic3X = engine::previewCoordinate(WaterVars::WIPicX, CurrentScale);
        fPic3Y = engine::previewCoordinate(WaterVars::WIPicY, CurrentScale);
        TempX = 0;
        TempY = 0;
        texts_ = std::make_unique<engine::PlaceholderCache>(f1);

        LoadSavedToCurrent();
        WindowNotOpening = true;
        UpdateScreenInterActive();
        UpdateScale();
    });
    if (!loaded || !decoded)
        disableAllButCancel();
}

// The rendered preview, frame and matte included, fills the room's height,
// never above the photo's own size; a photo much wider than tall gives a
// preview wider than the window, which the canvas shows through its scroll bar.
void InterActiveWin::fitPreview()
{
    const int pw = FullPic->Width();
    const int ph = FullPic->Height();
    const int left = 38;
    const QSize room = canvasRoom(left);
    const int ch = engine::fittedPreviewLength(settings::currentSetup(), ph, room.height());
    const int w = platform::toInt32(qint64(pw) * ch / ph);
    if (w < 1 || ch < 1 || room.width() < 1)
        throw std::runtime_error("no room for the preview");
    CurrentScale = double(ch) / double(ph);
    // Never drawn on, so a photo that fits is shared, not copied.
    PicturePtr preview = w == pw && ch == ph ? FullPic : kit::Scale(*FullPic, w, ch);
    if (!preview)
        throw std::runtime_error("the preview could not be made");
    InterActivePic = preview;
    InterActivePic2 = preview;
    // The window's own sizing carried the canvas along its right lock: it
    // stands at its created left edge with the fit's size, as wide as the
    // room; the first render fits it to the framed preview.
    Canvas1()->setBounds(QRect(left, 107, std::min(w, room.width()), ch));
    fittedWindow_ = QSize(Width(), Height());
    ScaleText()->setText(engine::scaleReadout(CurrentScale));
}

void InterActiveWin::disableAllButCancel()
{
    WindowNotOpening = false;
    loadFailed_ = true;
    for (platform::ui::Control* c : controls())
        if (QWidget* w = c->widget(); w && c != PushButton5())
            w->setEnabled(false);
}

void InterActiveWin::Event_Close()
{
    FilePath = FolderItem();
    // A turn the photo needed must not reach the next file written outside the window.
    WaterVars::WRotation = 0;
}

void InterActiveWin::PushButton5_Action(PushButton*) { close(); }

} // namespace interactive
