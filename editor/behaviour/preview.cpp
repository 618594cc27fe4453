// The live preview: the setup as the controls show it, rendered on a blank
// picture the size of the canvas, and the positions the renderer chose.
#include "editor/layout/watermark.h"
#include "engine/renderer.h"
#include "platform/dialogs.h"
#include "platform/failures.h"
#include "platform/graphics.h"
#include "platform/numbers.h"
#include "settings/setup_value.h"

namespace editor {

namespace {

platform::PicturePtr filledPicture(int width, int height, platform::Colour colour, int fillWidth, int fillHeight)
{
    platform::PicturePtr picture = platform::Picture::create(width, height);
    picture->Graphics().ForeColor = platform::ui::toQColor(colour);
    picture->Graphics().FillRect(0, 0, fillWidth, fillHeight);
    return picture;
}

} // namespace

settings::Setup watermark::previewCopy() const
{
    return engine::previewSetup(controlValues(), pictures(), ImgTranSlider()->Value());
}

void watermark::updatecanvas()
{
    platform::guard(QStringLiteral("Error in watermark updatecanvas"), [this] {
        settings::Setup setup = previewCopy();
        showSliderReadOuts();

        Canvas* canvas = Canvas1();
        int width = canvas->Width();
        int height = canvas->Height();
        if (ShowFrameBox()->Value()) {
            // The renderer adds frame and matte on every side.
            const int edge = 2 * (setup.frame.Frame_border_width + setup.frame.Matte_width);
            width -= edge;
            height -= edge;
        }
        if (width <= 0 || height <= 0)
            width = height = 10;
        previewMark_.apply(setup.water, width);
        const engine::Rendered r = engine::renderSetup(
            filledPicture(width, height, Rectangle3()->FillColor(), canvas->Width(), canvas->Height()), setup, {}, 1);
        const engine::MarkPositions& at = r.positions;
        TempPic = r.picture;
        shownPositions_[0] = at.PicX;
        shownPositions_[1] = at.PicY;
        shownPositions_[2] = at.PicX2;
        shownPositions_[3] = at.PicY2;
        // The mark's corner stays in the setup as the last preview placed it.
        WaterVars::PicX3 = at.PicX3;
        WaterVars::PicY3 = at.PicY3;

        canvas->repaint();
        // An element at a custom position stands at the whole number of its
        // field (a tiled text leaves the renderer at its last copy instead).
        const auto shown = [](bool custom, const QString& typed, int32_t placed) {
            return QString::number(custom ? platform::ValInt(typed) : placed);
        };
        const settings::WaterSetup& s = setup.water;
        Text1X()->setText(shown(s.W1Custom, s.W1PicX, at.PicX));
        Text1Y()->setText(shown(s.W1Custom, s.W1PicY, at.PicY));
        Text2X()->setText(shown(s.W2Custom, s.W2PicX, at.PicX2));
        Text2Y()->setText(shown(s.W2Custom, s.W2PicY, at.PicY2));
        Text3X()->setText(QString::number(at.PicX3));
        Text3Y()->setText(QString::number(at.PicY3));
    });
}

// The read-outs of texts not at a custom position show the last preview's
// positions at every repaint. After a failed render only the backdrop shows.
void watermark::Canvas1_Paint(Canvas*, QPainter& g)
{
    platform::guard(QStringLiteral("Error in watermark canvas1.paint"), [&] {
        if (!CustomBox1()->Value()) {
            Text1X()->setText(QString::number(shownPositions_[0]));
            Text1Y()->setText(QString::number(shownPositions_[1]));
        }
        if (!CustomBox2()->Value()) {
            Text2X()->setText(QString::number(shownPositions_[2]));
            Text2Y()->setText(QString::number(shownPositions_[3]));
        }
        if (TempPic)
            g.drawImage(0, 0, TempPic->image());
    });
}

void watermark::Event_Resized()
{
    platform::guard(QStringLiteral("Error in watermark resized"), [this] {
        Canvas* canvas = Canvas1();
        canvas->setWidth(Width() - 200);
        canvas->setHeight(Height() - 280);
        TempPic = filledPicture(Width() - 200, Height() - 280, Rectangle3()->FillColor(), canvas->Width(), canvas->Height());
        canvas->setBackdrop(TempPic);
        CanvasX()->setText(QString::number(canvas->Width()));
        CanvasY()->setText(QString::number(canvas->Height()));
        updatecanvas();
    });
}

// The preview's background: a colour of the editor only, never saved.
void watermark::CanvasColorButton_Action(PushButton*)
{
    platform::guard(QStringLiteral("Error in CanvasColorButton"), [this] {
        if (!pickColor(Rectangle3()))
            return;
        TempPic = filledPicture(Width() - 200, Height() - 280, Rectangle3()->FillColor(), Canvas1()->Width(), Canvas1()->Height());
        updatecanvas();
    });
}

bool watermark::pickColor(Rectangle* swatch)
{
    const platform::ColorChoice choice = platform::selectColorDialog(
        platform::ColorRequest{platform::ui::toQColor(swatch->FillColor()), QStringLiteral("Select a Color")});
    if (!choice.ok)
        return false;
    swatch->setFillColor(platform::Colour(choice.colour.rgb() & 0xFFFFFF));
    return true;
}

} // namespace editor
