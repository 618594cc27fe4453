// The Image 1, Image Borders and Frames tabs. The handlers change controls
// and the pictures the window holds; the setup gets them when saved.
#include "editor/layout/watermark.h"
#include "engine/scale_rotate.h"
#include "platform/dialogs.h"
#include "platform/failures.h"
#include "platform/msgbox.h"
#include "settings/picture_files.h"
#include "settings/prefs.h"
#include "settings/remembered_places.h"

namespace editor {

namespace {

const QString kUnreadable = QStringLiteral("unable to open picture");

platform::FolderItem frameImagesFolder() { return Prefs::appStoreFolder.Child(QStringLiteral("Frame images")); }

// The chosen file, or nil when the dialog was cancelled or the file is gone.
// The dialog starts where the last choice for that place was made.
platform::FolderItem chooseAnyFile(settings::Place place)
{
    platform::OpenFileRequest request;
    request.fileTypes = {QStringLiteral("anytype")};
    request.initialFolder = settings::dialogStart(place);
    const QString path = platform::openFileDialog(request);
    if (path.isEmpty())
        return {};
    settings::rememberChoice(place, path);
    platform::FolderItem file(path);
    return file.Exists() ? file : platform::FolderItem();
}

} // namespace

// Redraws ---------------------------------------------------------------------------

#define WATERMARK_REDRAWS(Handler, Kind)    \
    void watermark::Handler(Kind*)          \
    {                                       \
        if (!WindowOpening)                 \
            updatecanvas();                 \
    }
WATERMARK_REDRAWS(BorderTopHeighttext_TextChange, TextField)
WATERMARK_REDRAWS(BorderLeftHeighttext_TextChange, TextField)
WATERMARK_REDRAWS(BorderRightHeighttext_TextChange, TextField)
WATERMARK_REDRAWS(BorderBottomHeighttext_TextChange, TextField)
WATERMARK_REDRAWS(ImgPosPop_Change, PopupMenu)
WATERMARK_REDRAWS(CustomBox3_Action, CheckBox)
WATERMARK_REDRAWS(wiTileBox_Action, CheckBox)
WATERMARK_REDRAWS(wiInvertBox_Action, CheckBox)
WATERMARK_REDRAWS(bWidthSlider1_ValueChanged, Slider)
WATERMARK_REDRAWS(MatteWidthSlider11_ValueChanged, Slider)
WATERMARK_REDRAWS(bTransSlider_ValueChanged, Slider)
#undef WATERMARK_REDRAWS

// The scale list and its box show one choice: a size chosen in the list is
// used, "No Scale" is none, and a box ticked over "No Scale" takes the first
// size. Unticked, the list keeps the size a tick will use; a stored choice
// the list lacks (no row shown) is left as it is. Each sets the other by
// code, whose handler then redraws once.
void watermark::ImgScale_Action(CheckBox* box)
{
    if (WindowOpening)
        return;
    if (box->Value() && ImgScalePop()->ListIndex() == 0)
        ImgScalePop()->setListIndex(1);
    else
        updatecanvas();
}

void watermark::ImgScalePop_Change(PopupMenu* list)
{
    if (WindowOpening)
        return;
    const bool scaled = list->ListIndex() > 0;
    if (list->ListIndex() >= 0 && ImgScale()->Value() != scaled)
        ImgScale()->setValue(scaled);
    else
        updatecanvas();
}

// Of a radio pair only the one turned on redraws.
void watermark::FrameTypeRadio_Action(RadioButton* member)
{
    if (!WindowOpening && member->Value())
        updatecanvas();
}
void watermark::singleImageScaleRadio1_Action(RadioButton* radio) { FrameTypeRadio_Action(radio); }
void watermark::singleImageTileRadio1_Action(RadioButton* radio) { FrameTypeRadio_Action(radio); }

// Image Borders -----------------------------------------------------------------------

void watermark::switchBorderRow(const QString& side, bool on)
{
    const QString row = QStringLiteral("Border") + side;
    for (const char* part : {"Boxtext1", "Boxtext2", "Boxtext3", "ColorBox", "ColorBoxbutton", "Heighttext"})
        findControl(row + QLatin1String(part))->widget()->setEnabled(on);
    if (!WindowOpening)
        updatecanvas();
}
void watermark::BorderTopBox_Action(CheckBox* box) { switchBorderRow(QStringLiteral("Top"), box->Value()); }
void watermark::BorderLeftBox_Action(CheckBox* box) { switchBorderRow(QStringLiteral("Left"), box->Value()); }
void watermark::BorderRightBox_Action(CheckBox* box) { switchBorderRow(QStringLiteral("Right"), box->Value()); }
void watermark::BorderBottomBox_Action(CheckBox* box) { switchBorderRow(QStringLiteral("Bottom"), box->Value()); }

void watermark::BorderTopColorBoxbutton_Action(PushButton*)
{
    if (pickColor(BorderTopColorBox()))
        updatecanvas();
}
void watermark::BorderLeftColorBoxbutton_Action(PushButton*)
{
    if (pickColor(BorderLeftColorBox()))
        updatecanvas();
}
void watermark::BorderRightColorBoxbutton_Action(PushButton*)
{
    if (pickColor(BorderRightColorBox()))
        updatecanvas();
}
void watermark::BorderBottomColorBoxbutton_Action(PushButton*)
{
    if (pickColor(BorderBottomColorBox()))
        updatecanvas();
}

// Image 1 -----------------------------------------------------------------------------

// A file no decoder reads changes nothing: the mark, its thumbnail and its
// path stay as they were.
void watermark::imgSelectButton_Action(PushButton*)
{
    platform::guard(QStringLiteral("Error in add image button"), [this] {
        const platform::FolderItem file = chooseAnyFile(settings::Place::PictureMark);
        if (file.isNull())
            return;
        const platform::PicturePtr picture = settings::openPictureAnyKind(file);
        if (!picture) {
            platform::MsgBox(kUnreadable);
            return;
        }
        iWipicture = picture;
        Canvas2()->setBackdrop(WaterVars::ScaleImg(picture, 120, 0));
        wiPathText()->setText(file.path());
        updatecanvas();
    });
}

void watermark::PushButton5_Action(PushButton*)
{
    iWipicture = nullptr;
    Canvas2()->setBackdrop(nullptr);
    wiPathText()->setText(QString());
    updatecanvas();
}

void watermark::ImgTranSlider_ValueChanged(Slider* slider)
{
    platform::guard(QStringLiteral("error in slider5"), [&] {
        if (WindowOpening)
            return;
        if (Canvas2()->Backdrop())
            Canvas2()->setBackdrop(WaterVars::ScaleImg(iWipicture, 120, 0));
        Label1()->setText(QString::number(slider->Value()));
        updatecanvas();
    });
}

// Frames ------------------------------------------------------------------------------

// Every control of the tab but the three read-outs follows the switch.
void watermark::ShowFrameBox_Action(CheckBox* box)
{
    const bool on = box->Value();
    const std::initializer_list<platform::ui::Control*> following{
        bTransSlider(),     borderRect(),        bWidthSlider1(),     MatteWidthSlider11(),     MatteFillRect(),
        singleImageScaleRadio1(), singleImageTileRadio1(), FrameTypeRadio(0), FrameTypeRadio(1), frameGroupbox(),
        framestatic(0),     framestatic(1),      framestatic(2),      framestatic(3),           singleImageButton(),
        SingleImagePopup(), BorderColorButton(), MatteColorButton1()};
    for (platform::ui::Control* c : following)
        c->widget()->setEnabled(on);
    if (!WindowOpening)
        updatecanvas();
}

void watermark::BorderColorButton_Action(PushButton*)
{
    if (!WindowOpening && pickColor(borderRect()))
        updatecanvas();
}
void watermark::MatteColorButton1_Action(PushButton*)
{
    if (!WindowOpening && pickColor(MatteFillRect()))
        updatecanvas();
}
bool watermark::borderRect_MouseDown(Rectangle*, int, int) { return true; }
void watermark::borderRect_MouseUp(Rectangle*, int, int) { BorderColorButton()->Push(); }
bool watermark::MatteFillRect_MouseDown(Rectangle*, int, int) { return true; }
void watermark::MatteFillRect_MouseUp(Rectangle*, int, int) { MatteColorButton1()->Push(); }

// A frame image chosen anywhere; the list and the frame type stay.
void watermark::singleImageButton_Action(PushButton*)
{
    const platform::FolderItem file = chooseAnyFile(settings::Place::FramePicture);
    if (!file.isNull()) {
        const platform::PicturePtr picture = settings::openPictureAnyKind(file);
        if (!picture) {
            platform::MsgBox(kUnreadable);
            return;
        }
        frameImage = picture;
        frameImagePath = file;
    }
    updatecanvas();
}

// The files of "Frame images", by name; row 0 is "None".
void watermark::SingleImagePopup_Open(PopupMenu* list)
{
    platform::guard(QStringLiteral("Error in watermark frame images"), [list] {
        const platform::FolderItem folder = frameImagesFolder();
        if (!folder.Exists())
            return;
        for (const platform::FolderItem& item : folder.children())
            if (!item.Directory())
                list->AddRow(item.Name());
    });
}

void watermark::SingleImagePopup_Change(PopupMenu* list)
{
    if (WindowOpening || restoringFrameRow_)
        return;
    chooseFrameImage(list);
}

void watermark::chooseFrameImage(PopupMenu* list)
{
    const platform::FolderItem folder = frameImagesFolder();
    if (!folder.Exists())
        folder.CreateAsFolder();
    const int row = list->ListIndex();
    if (row <= 0) {
        frameImage = nullptr;
        frameImagePath = platform::FolderItem();
    } else {
        const platform::FolderItem file = folder.Child(list->List(row));
        const platform::PicturePtr picture = settings::openPictureAnyKind(file);
        if (!picture) {
            platform::MsgBox(kUnreadable);
            restoringFrameRow_ = true;
            list->setListIndex(frameRow_);
            restoringFrameRow_ = false;
            return;
        }
        frameImage = picture;
        frameImagePath = file;
        if (!FrameTypeRadio(1)->Value())
            FrameTypeRadio(1)->setValue(true);
    }
    frameRow_ = row;
    updatecanvas();
}

} // namespace editor
