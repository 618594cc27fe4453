// The canvas against the window: the width rule for the optional groups,
// the refit after a resize, the scroll bars and the rotation buttons.
#include "interactive/interactive_win.h"

#include "engine/scale_rotate.h"
#include "kit/kit.h"
#include "platform/failures.h"
#include "platform/numbers.h"
#include "settings/model.h"

#include <algorithm>

namespace interactive {

using platform::PicturePtr;

namespace {

// The space kept between neighbouring controls of the two bands.
constexpr int kSpace = 8;

} // namespace

void InterActiveWin::Event_Resized()
{
    platform::guard(QStringLiteral("error in resized interactivewin"), [this] {
        showGroupsForWidth();
        placeReadoutAndProgress();
        // The window's own sizing and its first show keep the first fit.
        if (!InterActivePic2 || !isVisible() || QSize(Width(), Height()) == fittedWindow_)
            return;
        fittedWindow_ = QSize();
        ResetScrolls();
        refitCanvas();
        UpdateScale();
    });
}

// The optional groups of the top band, as the window's width leaves room:
// each past its width, and only while it stands clear of the right-hand
// column, which follows the window's right edge.
void InterActiveWin::showGroupsForWidth()
{
    const int w = Width();
    const int column = std::min({MarkButton()->Left(), ShortCutText()->Left(), ConfigButton()->Left()});
    const auto show = [&](GroupBox* group, int past) {
        group->setVisible(w > past && group->Left() + group->Width() + kSpace <= column);
    };
    show(GroupOtherBox(), 1020);
    show(GroupBoxSaved(), 825);
    show(GroupBrightnessBox(), 705);
}

// The bottom bar's stretch between "Saved Setups" and Cancel holds the
// custom-position read-out and, while it shows, the progress bar at its own
// place left of Cancel. The bar gives way from its left so that the read-out
// keeps room for a mark's name; where it would then be narrower than the gap
// between the scale read-out and "Saved Setups", it stands in that gap. A
// longer read-out is cut with "…".
void InterActiveWin::placeReadoutAndProgress()
{
    constexpr int kReadoutLeast = 80;
    // The bar's own place: 100 wide, 12 left of Cancel.
    constexpr int kBarWidth = 100;
    constexpr int kBarToCancel = 12;
    Label* readout = CustomText();
    ProgressBar* bar = ProgressBar1();
    const int cancel = PushButton5()->Left();
    const int left = SavedSetupsButton()->Left() + SavedSetupsButton()->Width() + kSpace;
    int right = cancel - kSpace;
    if (bar->Visible()) {
        const int barRight = cancel - kBarToCancel;
        const int barLeft = std::max(barRight - kBarWidth, left + kReadoutLeast + kSpace);
        const int gapLeft = ScaleText()->Left() + ScaleText()->Width() + kSpace;
        const int gapWidth = SavedSetupsButton()->Left() - kSpace - gapLeft;
        if (barRight - barLeft >= gapWidth) {
            bar->setBounds(QRect(barLeft, bar->Top(), barRight - barLeft, bar->Height()));
            right = barLeft - kSpace;
        } else {
            bar->setBounds(QRect(gapLeft, bar->Top(), gapWidth, bar->Height()));
        }
    }
    readout->setBounds(QRect(left, readout->Top(), std::max(0, right - left), readout->Height()));
}

// Below the top band and above the bottom bar, with room on the right for
// the vertical bar; the first fit and every refit use it.
QSize InterActiveWin::canvasRoom(int left) const { return QSize(Width() - left - 16, Height() - 150); }

void InterActiveWin::refitCanvas()
{
    Canvas* canvas = Canvas1();
    const QSize room = canvasRoom(canvas->Left());
    canvas->setWidth(std::min(room.width(), InterActivePic2->Width()));
    canvas->setHeight(std::min(room.height(), InterActivePic2->Height()));
}

void InterActiveWin::followPreview()
{
    refitCanvas();
    UpdateScale();
}

void InterActiveWin::ResetScrolls()
{
    platform::guard(QStringLiteral("Error in ResetScrolls"), [this] {
        TempX = 0;
        TempY = 0;
        Canvas1()->setLeft(15);
        Jleft = 0;
        oldX = 0;
        Jtop = 0;
        oldY = 0;
        ScrollBar1()->setValue(0);
        ScrollBar2()->setValue(0);
    });
}

// The picture moves by the bar's change, and only the uncovered strip is painted.
void InterActiveWin::ScrollBar2_ValueChanged(ScrollBar* bar)
{
    platform::guard(QStringLiteral("error in scrollBar2"), [&] {
        const int v = bar->Value();
        if (v == oldX)
            return;
        const int d = oldX - v;
        Jleft += d;
        oldX = v;
        Canvas1()->scroll(d, 0);
    });
}

void InterActiveWin::ScrollBar1_ValueChanged(ScrollBar* bar)
{
    platform::guard(QStringLiteral("error in scrollBar1"), [&] {
        const int v = bar->Value();
        if (v == oldY)
            return;
        const int d = oldY - v;
        Jtop += d;
        oldY = v;
        Canvas1()->scroll(0, d);
    });
}

// Every turn starts again from the upright photo: the rendered preview, frame
// and matte included, as tall as the canvas is now, never above the photo's
// own size.
void InterActiveWin::ROTBevel_Action(BevelButton* member)
{
    platform::guard(QStringLiteral("Error in ROTBevel in interactiveWin"), [&] {
        if (!WindowNotOpening)
            return;
        const int turn = member->Index();
        for (int i = 0; i < 4; ++i)
            ROTBevel(i)->setValue(false);
        const settings::Setup setup = settings::currentSetup();
        const int ch = Canvas1()->Height();
        const int pw = FullPic->Width();
        const int ph = FullPic->Height();
        int h = engine::fittedPreviewLength(setup, ph, ch);
        int w = platform::toInt32(qint64(pw) * h / ph);
        double scale = double(h) / double(ph);
        // A quarter turn stands the photo's width upright: that must fit too.
        if (turn == 1 || turn == 3) {
            const int upright = engine::fittedPreviewLength(setup, pw, ch);
            if (w >= upright) {
                w = upright;
                h = platform::toInt32(qint64(ph) * w / pw);
                scale = double(w) / double(pw);
            }
        }
        if (w < 1 || h < 1)
            throw std::runtime_error("no room for the preview");
        CurrentScale = scale;
        const PicturePtr base = w == pw && h == ph ? FullPic : kit::Scale(*FullPic, w, h);
        if (!base)
            throw std::runtime_error("the preview could not be made");
        ROTBevel(turn)->setValue(true);
        const PicturePtr turned = turn == 0 ? base : engine::quarterTurn(*base, turn);
        if (!turned)
            throw std::runtime_error("the preview could not be turned");
        InterActivePic = turned;
        UpdateScreenInterActive();
        if (InterActivePic2) {
            ResetScrolls();
            refitCanvas();
        }
        UpdateScale();
    });
}

// Hidden and never shown: they change the scale the preview and WaterMark use.
void InterActiveWin::ScaleDownButton_Action(BevelButton*)
{
    platform::guard(QStringLiteral("error in scaledownButton"), [this] {
        if (!WindowNotOpening || CurrentScale <= 0.5)
            return;
        CurrentScale -= 0.5;
        UpdateScale();
        UpdateScreenInterActive();
        UpdateScale();
    });
}

void InterActiveWin::ScaleUpButton_Action(BevelButton*)
{
    platform::guard(QStringLiteral("error in scaleupButton"), [this] {
        if (!WindowNotOpening)
            return;
        CurrentScale += 0.5;
        UpdateScale();
        UpdateScreenInterActive();
        UpdateScale();
    });
}

} // namespace interactive
