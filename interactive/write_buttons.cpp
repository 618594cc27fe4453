// The buttons that hand the window's placement to the setup: WaterMark,
// which writes the photo exactly as previewed and closes the window once it
// is written, and Configure, which lets the setup editor work on it.
#include "interactive/interactive_win.h"

#include "app/service_hooks.h"
#include "engine/pipeline.h"
#include "metadata/ui/exif_overview_win.h"
#include "platform/failures.h"
#include "settings/model.h"

namespace interactive {

void InterActiveWin::repaintProgress(int value)
{
    ProgressBar1()->setValue(value);
    if (QWidget* bar = ProgressBar1()->widget())
        bar->repaint();
}

// The placement in full-image pixels of the photo as turned on screen; a
// mark the user did not move keeps its text exactly.
void InterActiveWin::handOverPlacement(bool copyFlags)
{
    WaterVars::W1Position = f1POS;
    WaterVars::W2Position = f2POS;
    WaterVars::WIposition = f3POS;
    WaterVars::W1PicX = engine::fullImageText(fPic1X, CurrentScale, WaterVars::W1PicX);
    WaterVars::W1PicY = engine::fullImageText(fPic1Y, CurrentScale, WaterVars::W1PicY);
    WaterVars::W2PicX = engine::fullImageText(fPic2X, CurrentScale, WaterVars::W2PicX);
    WaterVars::W2PicY = engine::fullImageText(fPic2Y, CurrentScale, WaterVars::W2PicY);
    WaterVars::WIPicX = engine::fullImageText(fPic3X, CurrentScale, WaterVars::WIPicX);
    WaterVars::WIPicY = engine::fullImageText(fPic3Y, CurrentScale, WaterVars::WIPicY);
    if (copyFlags) {
        WaterVars::W1Custom = f1custom;
        WaterVars::W2Custom = f2custom;
        WaterVars::WICustom = f3custom;
        return;
    }
    // Otherwise only set, never cleared: a preset press is what clears them.
    if (f1custom)
        WaterVars::W1Custom = true;
    if (f2custom)
        WaterVars::W2Custom = true;
    if (f3custom)
        WaterVars::WICustom = true;
}

void InterActiveWin::handOverDrawnPoints()
{
    WaterVars::PicX = fPic1X;
    WaterVars::PicY = fPic1Y;
    WaterVars::PicX2 = fPic2X;
    WaterVars::PicY2 = fPic2Y;
    WaterVars::PicX3 = fPic3X;
    WaterVars::PicY3 = fPic3Y;
}

int32_t InterActiveWin::pressedTurn() const
{
    int32_t turn = 0;
    for (int i = 0; i < 4; ++i)
        if (ROTBevel(i)->Value())
            turn = i;
    return turn;
}

void InterActiveWin::MarkButton_Action(PushButton*)
{
    bool written = false;
    platform::guard(QStringLiteral("Error in watermark updatecanvas"), [&] {
        if (!WindowNotOpening)
            return;
        ProgressBar1()->setVisible(true);
        placeReadoutAndProgress();
        repaintProgress(0);
        LoadCurrentToSaved();
        handOverPlacement(false);
        handOverDrawnPoints();
        repaintProgress(40);
        const int32_t turn = pressedTurn();
        // The file's own orientation makes it upright; the button's turn follows.
        WaterVars::WRotation = 0;
        written = WaterVars::MarkImg(FilePath, platform::FolderItem(), false, turn);
        repaintProgress(100);
    });
    if (written) {
        close();
        return;
    }
    // Cancelled or not written (a message said why): the photo and the marks
    // stay for another name or another try.
    ProgressBar1()->setVisible(false);
    placeReadoutAndProgress();
}

void InterActiveWin::refillFromSetup()
{
    LoadSavedToCurrent();
    UpdateScreenInterActive();
}

// The editor gets what WaterMark would write, so a mark moved here stays
// where it was moved.
void InterActiveWin::ConfigButton_Action(PushButton*)
{
    platform::guard(QStringLiteral("error in config"), [this] {
        if (!WindowNotOpening)
            return;
        LoadCurrentToSaved();
        handOverDrawnPoints();
        handOverPlacement(false);
        if (const auto& show = app::serviceHooks().showSetupEditorModal)
            show();
        refillFromSetup();
        LoadInteractiveSavedPopup();
    });
}

void InterActiveWin::EXIFBevel_Action(BevelButton*)
{
    platform::guard(QStringLiteral("error in view button in InterActiveWin"), [this] {
        if (!WindowNotOpening)
            return;
        metadata::ui::showMetadataOverview(FilePath);
    });
    // Its "Edit Text" buttons may have changed the texts.
    if (WindowNotOpening)
        UpdateScreenInterActive();
}

} // namespace interactive
