// The canvas against the window: the width rule for the optional groups,
// the refit after a resize, the scroll bars and the rotation buttons.
#include "interactive/interactive_win.h"

#include "engine/scale_rotate.h"
#include "kit/kit.h"
#include "platform/failures.h"

namespace interactive {

using platform::PicturePtr;

void InterActiveWin::Event_Resized()
{
    platform::guard(QStringLiteral("error in resized interactivewin"), [this] {
        showGroupsForWidth();
        placeCustomReadout();
        // The window's own sizing and its first show keep the first fit.
        if (!InterActivePic2 || !isVisible() || QSize(Width(), Height()) == fittedWindow_)
            return;
        fittedWindow_ = QSize();
        refitCanvas();
        UpdateScale();
        ResetScrolls();
        UpdateScrollbars();
    });
}

// The optional groups of the top band, as the window's width leaves room.
void InterActiveWin::showGroupsForWidth()
{
    const int w = Width();
    GroupOtherBox()->setVisible(w > 1020);
    GroupBoxSaved()->setVisible(w > 825);
    GroupBrightnessBox()->setVisible(w > 705);
}

// The custom-position read-out keeps to the bottom bar's free stretch, right
// of "Saved Setups" and left of the progress bar or Cancel; a longer text is
// cut with "…" there.
void InterActiveWin::placeCustomReadout()
{
    Label* readout = CustomText();
    const int left = SavedSetupsButton()->Left() + SavedSetupsButton()->Width() + 8;
    const int right = (ProgressBar1()->Visible() ? ProgressBar1()->Left() : PushButton5()->Left()) - 8;
    readout->setBounds(QRect(left, readout->Top(), std::max(0, right - left), readout->Height()));
}

// Below the top band and above the bottom bar, with room on the right for
// the vertical bar; the first fit and every refit use it.
QSize InterActiveWin::canvasRoom(int left) const { return QSize(Width() - left - 16, Height() - 150); }

void InterActiveWin::refitCanvas()
{
    Canvas* canvas = Canvas1();
    // The canvas moves to its resting left edge right after.
    const QSize room = canvasRoom(15);
    canvas->setWidth(std::min(room.width(), InterActivePic2->Width()));
    canvas->setHeight(std::min(room.height(), InterActivePic2->Height()));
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

// Every turn starts again from the upright photo, fitted to the canvas's height now.
void InterActiveWin::ROTBevel_Action(BevelButton* member)
{
    platform::guard(QStringLiteral("Error in ROTBevel in interactiveWin"), [&] {
        if (!WindowNotOpening)
            return;
        const int turn = member->Index();
        for (int i = 0; i < 4; ++i)
            ROTBevel(i)->setValue(false);
        Canvas* canvas = Canvas1();
        const int ch = canvas->Height();
        PicturePtr base = FullPic;
        if (ch <= FullPic->Height()) {
            const int fw = int(qint64(FullPic->Width()) * ch / FullPic->Height());
            canvas->setWidth(fw);
            base = kit::Scale(*FullPic, fw, ch);
            CurrentScale = double(ch) / double(FullPic->Height());
        } else {
            CurrentScale = 1.0;
        }
        if (!base)
            throw std::runtime_error("the preview could not be made");
        ROTBevel(turn)->setValue(true);
        PicturePtr turned = turn == 0 ? base : engine::quarterTurn(*base, turn);
        if (!turned)
            throw std::runtime_error("the preview could not be turned");
        if ((turn == 1 || turn == 3) && ch <= turned->Height()) {
            const int nw = int(qint64(turned->Width()) * ch / turned->Height());
            canvas->setWidth(nw);
            turned = kit::Scale(*turned, nw, ch);
            CurrentScale = double(ch) / double(FullPic->Width());
        }
        InterActivePic = turned;
        UpdateScreenInterActive();
        if (InterActivePic2) {
            refitCanvas();
            ResetScrolls();
            UpdateScrollbars();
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
