// Moving the setup between the model and the editor's controls: the load,
// the save, and the reading of the controls the preview shares with the save.
#include "editor/layout/font_list.h"
#include "editor/layout/watermark.h"
#include "engine/scale_rotate.h"
#include "platform/failures.h"
#include "platform/graphics.h"
#include "platform/numbers.h"
#include "settings/setup_value.h"

#include <algorithm>

namespace editor {

using engine::ControlValue;
using engine::EditorRow;
using engine::Holds;

namespace {

// A negative index in the table stands for a control outside any numbered set and becomes the
// platform's own no-index value for the lookup.
qint32 memberIndex(const EditorRow& row) { return row.index < 0 ? platform::kNoIndex : row.index; }

platform::Colour swatchColour(settings::Color c) { return platform::Colour(c.value); }
settings::Color settingColour(platform::Colour c) { return settings::Color{c.rgb}; }

} // namespace

// Gives one value for each row of editorRows, in the table's order, even for rows without a load.
// The values carry no control names, so only their place in the list ties them to their rows;
// skipping one would shift all that follow.
std::vector<ControlValue> watermark::controlValues() const
{
    std::vector<ControlValue> values;
    values.reserve(engine::editorRows().size());
    for (const EditorRow& row : engine::editorRows()) {
        const QString name = QLatin1String(row.control);
        const qint32 index = memberIndex(row);
        ControlValue v;
        switch (row.holds) {
        case Holds::Text:
            // The table says only that the control holds text, so the cast tells a TextArea from a
            // TextField. setControl makes the same choice.
            if (auto* area = dynamic_cast<TextArea*>(findControl(name, index)))
                v.text = area->Text();
            else
                v.text = control<TextField>(name, index)->Text();
            break;
        case Holds::Row:
        // Both number and text are taken, because setControl needs the number for a Row but the
        // text for a Font.
        case Holds::Font: {
            const PopupMenu* list = control<PopupMenu>(name, index);
            v.number = list->ListIndex();
            v.text = list->Text();
            break;
        }
        case Holds::Value:
            v.number = control<Slider>(name, index)->Value();
            break;
        case Holds::On: {
            platform::ui::Control* c = findControl(name, index);
            if (auto* box = dynamic_cast<CheckBox*>(c))
                v.on = box->Value();
            else if (auto* toggle = dynamic_cast<BevelButton*>(c))
                v.on = toggle->Value();
            else
                v.on = control<RadioButton>(name, index)->Value();
            break;
        }
        case Holds::Colour:
            v.colour = settingColour(control<Rectangle>(name, index)->FillColor());
            break;
        }
        values.push_back(std::move(v));
    }
    return values;
}

void watermark::setControl(const EditorRow& row, const ControlValue& v)
{
    const QString name = QLatin1String(row.control);
    const qint32 index = memberIndex(row);
    switch (row.holds) {
    case Holds::Text:
        if (auto* area = dynamic_cast<TextArea*>(findControl(name, index)))
            area->setText(v.text);
        else
            control<TextField>(name, index)->setText(v.text);
        break;
    case Holds::Row: {
        // A row the list lacks shows no row; the save then keeps the setting.
        PopupMenu* list = control<PopupMenu>(name, index);
        list->setListIndex(v.number >= 0 && v.number < list->ListCount() ? v.number : -1);
        break;
    }
    case Holds::Font:
        selectFont(control<PopupMenu>(name, index), v.text);
        break;
    case Holds::Value: {
        Slider* slider = control<Slider>(name, index);
        // A stored number outside the range moves to the nearer end: 130 on a slider from 0 to 100
        // shows 100, and controlValues then reads 100.
        slider->setValue(std::clamp(v.number, slider->Minimum(), slider->Maximum()));
        break;
    }
    case Holds::On: {
        platform::ui::Control* c = findControl(name, index);
        if (auto* box = dynamic_cast<CheckBox*>(c))
            box->setValue(v.on);
        else if (auto* toggle = dynamic_cast<BevelButton*>(c))
            toggle->setValue(v.on);
        else
            control<RadioButton>(name, index)->setValue(v.on);
        break;
    }
    case Holds::Colour:
        control<Rectangle>(name, index)->setFillColor(swatchColour(v.colour));
        break;
    }
}

void watermark::showSliderReadOuts()
{
    // A row with a read-out has to name a single Slider, as the lookup here passes no index.
    for (const EditorRow& row : engine::editorRows())
        if (row.readOut)
            control<Label>(QLatin1String(row.readOut))->setText(QString::number(control<Slider>(QLatin1String(row.control))->Value()));
}

void watermark::LoadControls()
{
    // Filling the controls can set off their change handlers, which check this flag before they
    // redraw. It is set here as well as in Event_Open because showModal also loads into a window
    // that is already open.
    WindowOpening = true;
    platform::guard(QStringLiteral("Error in watermark open"), [this] {
        Rectangle3()->setFillColor(platform::Colour(0x939393)); // RGB 147, 147, 147
        TempPic = platform::Picture::create(400, 200);
        TempPic->Graphics().ForeColor = platform::ui::toQColor(Rectangle3()->FillColor());
        TempPic->Graphics().FillRect(0, 0, Canvas1()->Width(), Canvas1()->Height());
        Canvas1()->setBackdrop(TempPic);
        // updatecanvas takes the preview's size from the canvas, so this comes first. With a frame
        // border of 10 and a matte of 5, the blank picture is 370 by 170.
        Canvas1()->setWidth(TempPic->Width());
        Canvas1()->setHeight(TempPic->Height());
        CanvasX()->setText(QString::number(Canvas1()->Width()));
        CanvasY()->setText(QString::number(Canvas1()->Height()));
        for (Rectangle* swatch : {Rectangle1(), Rectangle2(), RectangleBevel1(), RectangleBevel2()})
            swatch->setFillColor(platform::Colour(0));

        // Has to come before the copy is taken, since the rows below read only that copy.
        engine::prepareModelForEditor();
        const settings::Setup setup = settings::currentSetup();
        for (const EditorRow& row : engine::editorRows()) {
            if (!row.load)
                continue;
            if (const std::optional<ControlValue> v = row.load(setup))
                setControl(row, *v);
        }
        showSliderReadOuts();
        // The pictures have no control that could hold them, so the window keeps them itself and
        // the preview gets them through pictures().
        iWipicture = setup.water.WIpicture;
        Canvas2()->setBackdrop(iWipicture ? WaterVars::ScaleImg(iWipicture, 120, 0) : nullptr);
        frameImage = setup.frame.Single_image_frame;
        frameImagePath = setup.frame.Single_image_frame_path;
        showFrameImageRow();

        // Follows the rows because it reads RadioButton3 as they left it.
        updateControls();
        updatecanvas();
    });
    // Stands after the guarded block, so a load that stops early there still lets the handlers
    // work again.
    WindowOpening = false;
}

// The list shows the current frame image when it lies in "Frame images".
void watermark::showFrameImageRow()
{
    PopupMenu* list = SingleImagePopup();
    int row = 0;
    if (frameImage && !frameImagePath.isNull() && !Prefs::appStoreFolder.isNull()) {
        const platform::FolderItem folder = Prefs::appStoreFolder.Child(QStringLiteral("Frame images"));
        // The folder is compared first, so a file of the same name elsewhere is not taken for a
        // listed one; it shows row 0.
        if (platform::sameFile(frameImagePath.Parent(), folder))
            for (int i = 1; i < list->ListCount(); ++i)
                if (list->List(i) == frameImagePath.Name())
                    row = i;
    }
    // chooseFrameImage goes back to this row when a newly chosen file cannot be read.
    frameRow_ = row;
    // WindowOpening must still be set here. Otherwise the change handler would run
    // chooseFrameImage, and row 0 would drop a frame image that came from another folder.
    list->setListIndex(row);
}

} // namespace editor
