// Values between the window and the setup: the controls filled from it and
// copied back, the saved-setup list, and the canvas and scroll bars fitted
// to the rendered preview.
#include "interactive/interactive_win.h"

#include "platform/failures.h"
#include "platform/numbers.h"
#include "settings/model.h"

#include <algorithm>

namespace interactive {

namespace {

// selectSizeRow accepts rows 0 to 27 for both size lists, so this has to change with the number of
// rows they hold.
constexpr int kSizeRows = 28;

} // namespace

// A code outside 0 to 8 matches no button and turns all nine off. The 9 that litPreset returns for
// "none lit" therefore comes back as none lit.
void InterActiveWin::lightPreset(int32_t code)
{
    for (int index = 0; index < 9; ++index)
        BevelButton1(index)->setValue(index == code);
}

int32_t InterActiveWin::litPreset() const
{
    for (int index = 0; index < 9; ++index)
        if (BevelButton1(index)->Value())
            return index;
    return 9;
}

// Recomputes the hold each time the setup is shown. Row 27 is selected and ends a hold; row 28 or
// -1 starts one, and the list goes on showing whatever it showed before.
void InterActiveWin::selectSizeRow(int which, int32_t row)
{
    PopupMenu* list = which == 0 ? PopupMenu1() : PopupMenu2();
    // A row the list does not have would show none and write size 0.
    sizeRowHeld_[which] = row < 0 || row >= kSizeRows;
    if (!sizeRowHeld_[which])
        list->setListIndex(row);
}

void InterActiveWin::ResetControls()
{
    // The flag stays down until the last line, so handlers set off by the calls below do not write
    // to the setup that is being read.
    WindowNotOpening = false;
    RadioBightness()->setValue(!WaterVars::W1Type);
    RadioTrans()->setValue(WaterVars::W1Type);
    CheckBoxBottom()->setValue(WaterVars::BorderBottom);
    CheckBoxLeft()->setValue(WaterVars::BorderLeft);
    CheckBoxTop()->setValue(WaterVars::BorderTop);
    CheckBoxRight()->setValue(WaterVars::BorderRight);
    BrightSlider1()->setValue(WaterVars::W1Transparency);
    BrightSlider2()->setValue(WaterVars::W2Transparency);
    Slider1()->setValue(WaterVars::W1Rotation + 90);
    Slider2()->setValue(WaterVars::W2Rotation + 90);
    // The setup keeps positions in full-image pixels and the window keeps them in preview pixels,
    // so CurrentScale must already be right for the photo. handOverPlacement converts back by the
    // same scale.
    fPic1X = engine::previewCoordinate(WaterVars::W1PicX, CurrentScale);
    fPic1Y = engine::previewCoordinate(WaterVars::W1PicY, CurrentScale);
    f1custom = WaterVars::W1Custom;
    fPic2X = engine::previewCoordinate(WaterVars::W2PicX, CurrentScale);
    fPic2Y = engine::previewCoordinate(WaterVars::W2PicY, CurrentScale);
    f2custom = WaterVars::W2Custom;
    fPic3X = engine::previewCoordinate(WaterVars::WIPicX, CurrentScale);
    fPic3Y = engine::previewCoordinate(WaterVars::WIPicY, CurrentScale);
    f3custom = WaterVars::WICustom;
    selectSizeRow(0, WaterVars::W1SizeList);
    selectSizeRow(1, WaterVars::W2SizeList);
    BoldBox1()->setValue(WaterVars::W1Bold);
    Boldbox2()->setValue(WaterVars::W2Bold);
    ItalicBox1()->setValue(WaterVars::W1Italic);
    ItalicBox2()->setValue(WaterVars::W2Italic);
    UnderlineBox1()->setValue(WaterVars::W1Underline);
    UnderlineBox2()->setValue(WaterVars::W2Underline);
    // The codes come from the setup too, or the window would write its old
    // ones over a loaded setup; the selected mark's preset is lit.
    f1POS = WaterVars::W1Position;
    f2POS = WaterVars::W2Position;
    f3POS = WaterVars::WIposition;
    // The second text mark is asked first, then the image mark; if neither button is on, the first
    // text mark's code is lit.
    lightPreset(text2Button()->Value() ? f2POS : Image1button()->Value() ? f3POS : f1POS);
    // After a failed load the flag stays false, and the handlers that check it go on doing
    // nothing.
    WindowNotOpening = !loadFailed_;
}

// Copies only what the controls show; positions, preset codes and custom flags go through
// handOverPlacement. There is no check of WindowNotOpening here, so callers make it first, or
// half-filled controls would reach the setup.
void InterActiveWin::LoadCurrentToSaved()
{
    WaterVars::W1Type = RadioTrans()->Value();
    WaterVars::BorderBottom = CheckBoxBottom()->Value();
    WaterVars::BorderLeft = CheckBoxLeft()->Value();
    WaterVars::BorderTop = CheckBoxTop()->Value();
    WaterVars::BorderRight = CheckBoxRight()->Value();
    WaterVars::W1Transparency = BrightSlider1()->Value();
    WaterVars::W2Transparency = BrightSlider2()->Value();
    WaterVars::W1Rotation = Slider1()->Value() - 90;
    WaterVars::W2Rotation = Slider2()->Value() - 90;
    const auto storeSize = [this](int which, int32_t& size, int32_t& row) {
        const PopupMenu* list = which == 0 ? PopupMenu1() : PopupMenu2();
        // A held list shows a row that is not the setup's, so both size and row keep their stored
        // values. Otherwise they are stored together: a row reading 24 gives size 24 and that
        // row's index.
        if (sizeRowHeld_[which])
            return;
        size = platform::ValInt(list->Text());
        row = list->ListIndex();
    };
    storeSize(0, WaterVars::W1Size, WaterVars::W1SizeList);
    storeSize(1, WaterVars::W2Size, WaterVars::W2SizeList);
    WaterVars::W1Bold = BoldBox1()->Value();
    WaterVars::W2Bold = Boldbox2()->Value();
    WaterVars::W1Italic = ItalicBox1()->Value();
    WaterVars::W2Italic = ItalicBox2()->Value();
    WaterVars::W1Underline = UnderlineBox1()->Value();
    WaterVars::W2Underline = UnderlineBox2()->Value();
}

// Fills the controls but draws nothing; refillFromSetup adds the redraw.
void InterActiveWin::LoadSavedToCurrent()
{
    ResetControls();
    LoadInteractiveSavedPopup();
}

void InterActiveWin::LoadInteractiveSavedPopup()
{
    // The rows are added in the order of listedSetups_, because BevelLoad_Action uses the selected
    // row as an index into it. Refill both together, or Load would open a different setup from the
    // one shown.
    listedSetups_ = settings::listSavedSetups();
    PopupMenu* list = PopupMenu3SS();
    list->DeleteAllRows();
    for (const settings::SavedSetup& setup : listedSetups_)
        list->AddRow(setup.name);
    // Each rebuild returns to the first row, whichever one was selected before.
    if (list->ListCount() > 0)
        list->setListIndex(0);
}

// The canvas and its bars follow the rendered preview, frame and matte included.
void InterActiveWin::UpdateScale()
{
    platform::guard(QStringLiteral("error in Updatescale in Interactivewin"), [this] {
        Canvas* canvas = Canvas1();
        ScrollBar1()->setValue(0);
        ScrollBar2()->setValue(0);
        Jtop = 0;
        Jleft = 0;
        // The next bar move then moves the picture by that move alone.
        oldX = 0;
        oldY = 0;
        // Without a rendered preview the canvas and bars keep their size, and only the scale
        // read-out below is renewed.
        if (InterActivePic2) {
            const int w = InterActivePic2->Width();
            const int h = InterActivePic2->Height();
            // The canvas only ever shrinks here. At 800 wide, a 600 picture narrows it to 600 and
            // hides the bar; a 1000 picture leaves it at 800 and shows the bar.
            const bool across = canvas->Width() < w;
            if (!across)
                canvas->setWidth(w);
            ScrollBar2()->setVisible(across);
            const bool down = canvas->Height() < h;
            if (!down)
                canvas->setHeight(h);
            ScrollBar1()->setVisible(down);
            // Runs after the canvas has its new size, since the bars are placed and ranged from
            // it.
            UpdateScrollbars();
        }
        ScaleText()->setText(engine::scaleReadout(CurrentScale));
    });
}

void InterActiveWin::UpdateScrollbars()
{
    const Canvas* canvas = Canvas1();
    const int ct = canvas->Top();
    const int cl = canvas->Left();
    const int cw = canvas->Width();
    const int ch = canvas->Height();
    const int pw = InterActivePic2 ? InterActivePic2->Width() : 0;
    const int ph = InterActivePic2 ? InterActivePic2->Height() : 0;
    ScrollBar* down = ScrollBar1();
    down->setBounds(QRect(cl + cw, ct, down->Width(), ch));
    // The range is the part of the picture that does not fit: 900 high on a 600 canvas gives 300.
    // A smaller picture, or none, would give a negative number and is held at 0.
    down->setMaximum(std::max(0, ph - ch));
    ScrollBar* across = ScrollBar2();
    across->setBounds(QRect(cl, ct + ch, cw, across->Height()));
    across->setMaximum(std::max(0, pw - cw));
}

} // namespace interactive
