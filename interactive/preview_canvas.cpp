// The preview: the window's placement applied to a copy of the setup,
// rendered onto the fitted photo and shown on the canvas.
#include "interactive/interactive_win.h"

#include "platform/failures.h"
#include "platform/numbers.h"
#include "settings/model.h"

namespace interactive {

engine::PreviewState InterActiveWin::previewState()
{
    const int32_t lit = litPreset();
    if (lit == 9) {
        f1custom = true;
        f2custom = true;
        f3custom = true;
    }
    // The lit preset and the pending nudge go to the selected marks.
    const bool all = AllButton()->Value();
    const auto take = [&](bool selected, int32_t& code, int32_t& x, int32_t& y) {
        if (!selected)
            return;
        code = lit;
        x += TempX;
        y += TempY;
    };
    take(all || Text1button()->Value(), f1POS, fPic1X, fPic1Y);
    take(all || text2Button()->Value(), f2POS, fPic2X, fPic2Y);
    take(all || Image1button()->Value(), f3POS, fPic3X, fPic3Y);

    engine::PreviewState state;
    state.places = {engine::PreviewPlace{f1POS, fPic1X, fPic1Y, f1custom},
                    engine::PreviewPlace{f2POS, fPic2X, fPic2Y, f2custom},
                    engine::PreviewPlace{f3POS, fPic3X, fPic3Y, f3custom}};
    if (!sizeRowHeld_[0] && PopupMenu1()->ListIndex() >= 0) {
        state.size1 = platform::ValInt(PopupMenu1()->Text());
        state.row1 = PopupMenu1()->ListIndex();
    }
    if (!sizeRowHeld_[1] && PopupMenu2()->ListIndex() >= 0) {
        state.size2 = platform::ValInt(PopupMenu2()->Text());
        state.row2 = PopupMenu2()->ListIndex();
    }
    state.scale = CurrentScale;
    // The photo as turned on screen, which marks scaled to the picture take their size from.
    if (FullPic)
        state.photo = pressedTurn() % 2 ? QSize(FullPic->Height(), FullPic->Width())
                                        : QSize(FullPic->Width(), FullPic->Height());
    return state;
}

platform::PicturePtr InterActiveWin::UpdateInterActive(int32_t x, int32_t y, const platform::PicturePtr& base)
{
    if (!WindowNotOpening)
        return base;
    platform::PicturePtr rendered;
    platform::guard(QStringLiteral("Error in watermark updatecanvas"), [&] {
        TempX = x;
        TempY = y;
        const engine::PreviewState state = previewState();
        if (!texts_)
            texts_ = std::make_unique<engine::PlaceholderCache>(FilePath);
        const engine::Preview preview = engine::renderPreview(base, settings::currentSetup(), state, *texts_);
        fPic1X = preview.places[engine::Text1].x;
        fPic1Y = preview.places[engine::Text1].y;
        fPic2X = preview.places[engine::Text2].x;
        fPic2Y = preview.places[engine::Text2].y;
        fPic3X = preview.places[engine::Mark].x;
        fPic3Y = preview.places[engine::Mark].y;
        CustomText()->setText(preview.readout);
        CustomText()->setToolTip(preview.readout); // whole, where the label cuts it
        // Of the setup, only the size lists' rows follow a preview.
        if (state.row1)
            WaterVars::W1SizeList = *state.row1;
        if (state.row2)
            WaterVars::W2SizeList = *state.row2;
        rendered = preview.picture;
    });
    return rendered;
}

void InterActiveWin::UpdateScreenInterActive()
{
    platform::guard(QStringLiteral("Error in UpdateInterActive"), [this] {
        if (InterActivePic) {
            const platform::PicturePtr before = InterActivePic2;
            InterActivePic2 = UpdateInterActive(TempX, TempY, InterActivePic);
            Canvas1()->Refresh();
            // A frame drawn or dropped changes the preview's size.
            if (InterActivePic2 && (!before || before->Width() != InterActivePic2->Width() ||
                                    before->Height() != InterActivePic2->Height()))
                followPreview();
        }
        TempX = 0;
        TempY = 0;
    });
}

// With no preview the canvas shows the window's background.
void InterActiveWin::Canvas1_Paint(Canvas*, QPainter& g)
{
    if (InterActivePic2)
        g.drawImage(QPoint(Jleft, Jtop), InterActivePic2->image());
}

// The press is taken and nothing is written: oldX and oldY are the scroll
// bars' last values, and the next scroll would jump by the press point.
bool InterActiveWin::Canvas1_MouseDown(Canvas*, int, int) { return true; }

} // namespace interactive
