#pragma once
// The setup editor, "WaterMark Configuration": seven tabs for the two text
// lines, the picture mark, the edge bands, the frame, the file facts and the
// tips; the preview canvas with its position and size read-outs; the page
// panel with the introduction and the saved-setup bar; Cancel, Save and the
// brightness/transparency switch.
//
// The layout files in editor/layout build the 168 controls and bind their
// events. What the window does lives in editor/behaviour, one file per group:
// its life, the table between setup and controls, the preview, the text tabs,
// the image, border and frame tabs.
#include "engine/editor_rows.h"
#include "engine/prepared_mark.h"
#include "platform/folder_item.h"
#include "platform/picture.h"
#include "platform/ui/controls.h"
#include "settings/library.h"
#include "settings/save_target.h"

#include <optional>

namespace editor {

class watermark : public platform::ui::Window {
public:
    using BevelButton = platform::ui::BevelButton;
    using Canvas = platform::ui::Canvas;
    using CheckBox = platform::ui::CheckBox;
    using GroupBox = platform::ui::GroupBox;
    using Label = platform::ui::Label;
    using Line = platform::ui::Line;
    using PagePanel = platform::ui::PagePanel;
    using PopupMenu = platform::ui::PopupMenu;
    using PushButton = platform::ui::PushButton;
    using RadioButton = platform::ui::RadioButton;
    using Rectangle = platform::ui::Rectangle;
    using Slider = platform::ui::Slider;
    using TabPanel = platform::ui::TabPanel;
    using TextArea = platform::ui::TextArea;
    using TextField = platform::ui::TextField;

    watermark();

    // The open setup editor, brought to the front; or a new one, built and
    // shown. A failure while it is built passes to the caller.
    static watermark* instance();
    // The open setup editor, or null.
    static watermark* current();
    // Shows the editor through the modal runner and returns when it has
    // closed. An editor that was open already shows the model's setup again
    // first, its unsaved edits dropped.
    static void showModal();

    // Control accessors, in creation order. Each asks the window again.
    Canvas* Canvas1() const { return get<Canvas>("Canvas1"); }
    TabPanel* TabPanel1() const { return get<TabPanel>("TabPanel1"); }
    GroupBox* GroupBoxx(int index) const { return get<GroupBox>("GroupBoxx", index); }
    TextField* WaterField() const { return get<TextField>("WaterField"); }
    TextField* RotationText() const { return get<TextField>("RotationText"); }
    TextField* TransField() const { return get<TextField>("TransField"); }
    Label* StaticTextx(int index) const { return get<Label>("StaticTextx", index); }
    PopupMenu* FontsPop() const { return get<PopupMenu>("FontsPop"); }
    PopupMenu* SizePop() const { return get<PopupMenu>("SizePop"); }
    PopupMenu* PopupMenu1() const { return get<PopupMenu>("PopupMenu1"); }
    Slider* Slider1() const { return get<Slider>("Slider1"); }
    PushButton* ColorButton() const { return get<PushButton>("ColorButton"); }
    Rectangle* Rectangle1() const { return get<Rectangle>("Rectangle1"); }
    Slider* Slider3() const { return get<Slider>("Slider3"); }
    Label* TransPercentText() const { return get<Label>("TransPercentText"); }
    BevelButton* BoldBox() const { return get<BevelButton>("BoldBox"); }
    BevelButton* ItalicBox() const { return get<BevelButton>("ItalicBox"); }
    Label* TransTextField() const { return get<Label>("TransTextField"); }
    BevelButton* UnderlineBox() const { return get<BevelButton>("UnderlineBox"); }
    PushButton* PushButton6() const { return get<PushButton>("PushButton6"); }
    BevelButton* CopyrightButton1() const { return get<BevelButton>("CopyrightButton1"); }
    Rectangle* RectangleBevel1() const { return get<Rectangle>("RectangleBevel1"); }
    CheckBox* w1TileBox() const { return get<CheckBox>("w1TileBox"); }
    PopupMenu* ScalePop1() const { return get<PopupMenu>("ScalePop1"); }
    PopupMenu* w1specialPop() const { return get<PopupMenu>("w1specialPop"); }
    CheckBox* BorderTopBox() const { return get<CheckBox>("BorderTopBox"); }
    Label* BorderTopBoxtext1() const { return get<Label>("BorderTopBoxtext1"); }
    Label* BorderTopBoxtext2() const { return get<Label>("BorderTopBoxtext2"); }
    TextField* BorderTopHeighttext() const { return get<TextField>("BorderTopHeighttext"); }
    Label* BorderTopBoxtext3() const { return get<Label>("BorderTopBoxtext3"); }
    Rectangle* BorderTopColorBox() const { return get<Rectangle>("BorderTopColorBox"); }
    PushButton* BorderTopColorBoxbutton() const { return get<PushButton>("BorderTopColorBoxbutton"); }
    CheckBox* BorderLeftBox() const { return get<CheckBox>("BorderLeftBox"); }
    Label* BorderLeftBoxtext1() const { return get<Label>("BorderLeftBoxtext1"); }
    Label* BorderLeftBoxtext2() const { return get<Label>("BorderLeftBoxtext2"); }
    TextField* BorderLeftHeighttext() const { return get<TextField>("BorderLeftHeighttext"); }
    Label* BorderLeftBoxtext3() const { return get<Label>("BorderLeftBoxtext3"); }
    Rectangle* BorderLeftColorBox() const { return get<Rectangle>("BorderLeftColorBox"); }
    PushButton* BorderLeftColorBoxbutton() const { return get<PushButton>("BorderLeftColorBoxbutton"); }
    CheckBox* BorderRightBox() const { return get<CheckBox>("BorderRightBox"); }
    Label* BorderRightBoxtext1() const { return get<Label>("BorderRightBoxtext1"); }
    Label* BorderRightBoxtext2() const { return get<Label>("BorderRightBoxtext2"); }
    TextField* BorderRightHeighttext() const { return get<TextField>("BorderRightHeighttext"); }
    Label* BorderRightBoxtext3() const { return get<Label>("BorderRightBoxtext3"); }
    Rectangle* BorderRightColorBox() const { return get<Rectangle>("BorderRightColorBox"); }
    PushButton* BorderRightColorBoxbutton() const { return get<PushButton>("BorderRightColorBoxbutton"); }
    CheckBox* BorderBottomBox() const { return get<CheckBox>("BorderBottomBox"); }
    Label* BorderBottomBoxtext1() const { return get<Label>("BorderBottomBoxtext1"); }
    Label* BorderBottomBoxtext2() const { return get<Label>("BorderBottomBoxtext2"); }
    TextField* BorderBottomHeighttext() const { return get<TextField>("BorderBottomHeighttext"); }
    Label* BorderBottomBoxtext3() const { return get<Label>("BorderBottomBoxtext3"); }
    Rectangle* BorderBottomColorBox() const { return get<Rectangle>("BorderBottomColorBox"); }
    PushButton* BorderBottomColorBoxbutton() const { return get<PushButton>("BorderBottomColorBoxbutton"); }
    PushButton* imgSelectButton() const { return get<PushButton>("imgSelectButton"); }
    Canvas* Canvas2() const { return get<Canvas>("Canvas2"); }
    PopupMenu* ImgPosPop() const { return get<PopupMenu>("ImgPosPop"); }
    TextField* Text3X() const { return get<TextField>("Text3X"); }
    Label* StaticText29() const { return get<Label>("StaticText29"); }
    TextField* Text3Y() const { return get<TextField>("Text3Y"); }
    Label* StaticText30() const { return get<Label>("StaticText30"); }
    CheckBox* CustomBox3() const { return get<CheckBox>("CustomBox3"); }
    TextField* wiPathText() const { return get<TextField>("wiPathText"); }
    PushButton* PushButton5() const { return get<PushButton>("PushButton5"); }
    CheckBox* ImgScale() const { return get<CheckBox>("ImgScale"); }
    PopupMenu* ImgScalePop() const { return get<PopupMenu>("ImgScalePop"); }
    Label* StaticText2() const { return get<Label>("StaticText2"); }
    CheckBox* wiTileBox() const { return get<CheckBox>("wiTileBox"); }
    CheckBox* fNonvisual_createdbox() const { return get<CheckBox>("fNonvisual_createdbox"); }
    CheckBox* fNonvisual_modifiedbox() const { return get<CheckBox>("fNonvisual_modifiedbox"); }
    TextField* fNonvisual_created() const { return get<TextField>("fNonvisual_created"); }
    TextField* fNonvisual_modified() const { return get<TextField>("fNonvisual_modified"); }
    CheckBox* fNonvisual_commentsbox() const { return get<CheckBox>("fNonvisual_commentsbox"); }
    TextArea* fNonvisual_comments() const { return get<TextArea>("fNonvisual_comments"); }
    Label* StaticText16() const { return get<Label>("StaticText16"); }
    Label* fNonvisual_commentsTextextra() const { return get<Label>("fNonvisual_commentsTextextra"); }
    CheckBox* fNonvisual_only() const { return get<CheckBox>("fNonvisual_only"); }
    PushButton* fNonvisual_createdbutton() const { return get<PushButton>("fNonvisual_createdbutton"); }
    PushButton* fNonvisual_modifiedbutton() const { return get<PushButton>("fNonvisual_modifiedbutton"); }
    Label* bWidthSliderText() const { return get<Label>("bWidthSliderText"); }
    Label* framestatic(int index) const { return get<Label>("framestatic", index); }
    Slider* bWidthSlider1() const { return get<Slider>("bWidthSlider1"); }
    CheckBox* ShowFrameBox() const { return get<CheckBox>("ShowFrameBox"); }
    RadioButton* FrameTypeRadio(int index) const { return get<RadioButton>("FrameTypeRadio", index); }
    PushButton* BorderColorButton() const { return get<PushButton>("BorderColorButton"); }
    Rectangle* borderRect() const { return get<Rectangle>("borderRect"); }
    Slider* bTransSlider() const { return get<Slider>("bTransSlider"); }
    Label* bTransSliderText() const { return get<Label>("bTransSliderText"); }
    PushButton* singleImageButton() const { return get<PushButton>("singleImageButton"); }
    PopupMenu* SingleImagePopup() const { return get<PopupMenu>("SingleImagePopup"); }
    Slider* MatteWidthSlider11() const { return get<Slider>("MatteWidthSlider11"); }
    Label* MatteWidthSliderText() const { return get<Label>("MatteWidthSliderText"); }
    PushButton* MatteColorButton1() const { return get<PushButton>("MatteColorButton1"); }
    Rectangle* MatteFillRect() const { return get<Rectangle>("MatteFillRect"); }
    GroupBox* frameGroupbox() const { return get<GroupBox>("frameGroupbox"); }
    RadioButton* singleImageScaleRadio1() const { return get<RadioButton>("singleImageScaleRadio1"); }
    RadioButton* singleImageTileRadio1() const { return get<RadioButton>("singleImageTileRadio1"); }
    PopupMenu* ScalePop2() const { return get<PopupMenu>("ScalePop2"); }
    PopupMenu* PopupMenu2() const { return get<PopupMenu>("PopupMenu2"); }
    BevelButton* BevelButton1() const { return get<BevelButton>("BevelButton1"); }
    Slider* Slider2() const { return get<Slider>("Slider2"); }
    TextField* RotationText2() const { return get<TextField>("RotationText2"); }
    PopupMenu* FontsPop2() const { return get<PopupMenu>("FontsPop2"); }
    PopupMenu* SizePop2() const { return get<PopupMenu>("SizePop2"); }
    Label* TransText2Field() const { return get<Label>("TransText2Field"); }
    BevelButton* BoldBox2() const { return get<BevelButton>("BoldBox2"); }
    BevelButton* ItalicBox2() const { return get<BevelButton>("ItalicBox2"); }
    BevelButton* UnderlineBox2() const { return get<BevelButton>("UnderlineBox2"); }
    TextField* WaterField2() const { return get<TextField>("WaterField2"); }
    PushButton* PushButton7() const { return get<PushButton>("PushButton7"); }
    PushButton* ColorButton2() const { return get<PushButton>("ColorButton2"); }
    Slider* Slider4() const { return get<Slider>("Slider4"); }
    Label* TransPercentText2() const { return get<Label>("TransPercentText2"); }
    PopupMenu* w2specialPop() const { return get<PopupMenu>("w2specialPop"); }
    Rectangle* RectangleBevel2() const { return get<Rectangle>("RectangleBevel2"); }
    Rectangle* Rectangle2() const { return get<Rectangle>("Rectangle2"); }
    TextField* TransField2() const { return get<TextField>("TransField2"); }
    CheckBox* w2TileBox() const { return get<CheckBox>("w2TileBox"); }
    CheckBox* wiInvertBox() const { return get<CheckBox>("wiInvertBox"); }
    Slider* ImgTranSlider() const { return get<Slider>("ImgTranSlider"); }
    Label* Label1() const { return get<Label>("Label1"); }
    PagePanel* PagePanel1() const { return get<PagePanel>("PagePanel1"); }
    PopupMenu* WatermarkListPop() const { return get<PopupMenu>("WatermarkListPop"); }
    BevelButton* NewBevelbutton() const { return get<BevelButton>("NewBevelbutton"); }
    BevelButton* BevelButton4() const { return get<BevelButton>("BevelButton4"); }
    BevelButton* BevelButton5() const { return get<BevelButton>("BevelButton5"); }
    BevelButton* SaveBevelButton() const { return get<BevelButton>("SaveBevelButton"); }
    Line* Line1() const { return get<Line>("Line1"); }
    Line* Line2() const { return get<Line>("Line2"); }
    PushButton* CancelButton1() const { return get<PushButton>("CancelButton1"); }
    PushButton* SaveButton1() const { return get<PushButton>("SaveButton1"); }
    TextField* Text1X() const { return get<TextField>("Text1X"); }
    TextField* Text1Y() const { return get<TextField>("Text1Y"); }
    Label* CustomBox1text1() const { return get<Label>("CustomBox1text1"); }
    Label* CustomBox1text() const { return get<Label>("CustomBox1text"); }
    CheckBox* CustomBox1() const { return get<CheckBox>("CustomBox1"); }
    TextField* Text2X() const { return get<TextField>("Text2X"); }
    TextField* Text2Y() const { return get<TextField>("Text2Y"); }
    Label* CustomBox2text1() const { return get<Label>("CustomBox2text1"); }
    Label* CustomBox2text2() const { return get<Label>("CustomBox2text2"); }
    CheckBox* CustomBox2() const { return get<CheckBox>("CustomBox2"); }
    TextField* CanvasX() const { return get<TextField>("CanvasX"); }
    Label* CustomCanvastext1() const { return get<Label>("CustomCanvastext1"); }
    TextField* CanvasY() const { return get<TextField>("CanvasY"); }
    Label* CustomCanvastext2() const { return get<Label>("CustomCanvastext2"); }
    CheckBox* CustomCanvas() const { return get<CheckBox>("CustomCanvas"); }
    Rectangle* Rectangle3() const { return get<Rectangle>("Rectangle3"); }
    Label* StaticText15() const { return get<Label>("StaticText15"); }
    PushButton* CanvasColorButton() const { return get<PushButton>("CanvasColorButton"); }
    RadioButton* RadioButton3() const { return get<RadioButton>("RadioButton3"); }
    RadioButton* RadioButton4() const { return get<RadioButton>("RadioButton4"); }

    // Control event handlers, in the creation order of their controls. Each
    // receives the control whose event fired, then the event's arguments.
    void Canvas1_Paint(Canvas* canvas, QPainter& g);
    // Text 1 tab
    void WaterField_TextChange(TextField* field);
    void RotationText_LostFocus(TextField* field);
    bool RotationText_KeyDown(TextField* field, const QString& key);
    void TransField_LostFocus(TextField* field);
    bool TransField_KeyDown(TextField* field, const QString& key);
    void FontsPop_Open(PopupMenu* list);
    void FontsPop_Change(PopupMenu* list);
    void SizePop_Change(PopupMenu* list);
    void PopupMenu1_Change(PopupMenu* list);
    void Slider1_ValueChanged(Slider* slider);
    void ColorButton_Action(PushButton* button);
    void Rectangle1_MouseUp(Rectangle* swatch, int x, int y);
    bool Rectangle1_MouseDown(Rectangle* swatch, int x, int y);
    void Slider3_ValueChanged(Slider* slider);
    void BoldBox_Action(BevelButton* button);
    void ItalicBox_Action(BevelButton* button);
    void UnderlineBox_Action(BevelButton* button);
    void PushButton6_Action(PushButton* button);
    void CopyrightButton1_Action(BevelButton* button);
    void RectangleBevel1_MouseUp(Rectangle* swatch, int x, int y);
    bool RectangleBevel1_MouseDown(Rectangle* swatch, int x, int y);
    void w1TileBox_Action(CheckBox* box);
    void ScalePop1_Change(PopupMenu* list);
    void w1specialPop_Change(PopupMenu* list);
    // Image Borders tab
    void BorderTopBox_Action(CheckBox* box);
    void BorderTopHeighttext_TextChange(TextField* field);
    void BorderTopColorBoxbutton_Action(PushButton* button);
    void BorderLeftBox_Action(CheckBox* box);
    void BorderLeftHeighttext_TextChange(TextField* field);
    void BorderLeftColorBoxbutton_Action(PushButton* button);
    void BorderRightBox_Action(CheckBox* box);
    void BorderRightHeighttext_TextChange(TextField* field);
    void BorderRightColorBoxbutton_Action(PushButton* button);
    void BorderBottomBox_Action(CheckBox* box);
    void BorderBottomHeighttext_TextChange(TextField* field);
    void BorderBottomColorBoxbutton_Action(PushButton* button);
    // Image 1 tab
    void imgSelectButton_Action(PushButton* button);
    void ImgPosPop_Change(PopupMenu* list);
    void CustomBox3_Action(CheckBox* box);
    void PushButton5_Action(PushButton* button);
    void ImgScale_Action(CheckBox* box);
    void ImgScalePop_Change(PopupMenu* list);
    void wiTileBox_Action(CheckBox* box);
    // Nonvisual tab
    void fNonvisual_created_LostFocus(TextField* field);
    void fNonvisual_modified_LostFocus(TextField* field);
    void fNonvisual_commentsbox_Open(CheckBox* box);
    void fNonvisual_comments_Open(TextArea* area);
    void StaticText16_Open(Label* label);
    void fNonvisual_commentsTextextra_Open(Label* label);
    void fNonvisual_createdbutton_Action(PushButton* button);
    void fNonvisual_modifiedbutton_Action(PushButton* button);
    // Frames tab
    void bWidthSlider1_ValueChanged(Slider* slider);
    void ShowFrameBox_Action(CheckBox* box);
    void FrameTypeRadio_Action(RadioButton* member);
    void BorderColorButton_Action(PushButton* button);
    void borderRect_MouseUp(Rectangle* swatch, int x, int y);
    bool borderRect_MouseDown(Rectangle* swatch, int x, int y);
    void bTransSlider_ValueChanged(Slider* slider);
    void singleImageButton_Action(PushButton* button);
    void SingleImagePopup_Open(PopupMenu* list);
    void SingleImagePopup_Change(PopupMenu* list);
    void MatteWidthSlider11_ValueChanged(Slider* slider);
    void MatteColorButton1_Action(PushButton* button);
    void MatteFillRect_MouseUp(Rectangle* swatch, int x, int y);
    bool MatteFillRect_MouseDown(Rectangle* swatch, int x, int y);
    void singleImageScaleRadio1_Action(RadioButton* radio);
    void singleImageTileRadio1_Action(RadioButton* radio);
    // Text 2 tab
    void ScalePop2_Change(PopupMenu* list);
    void PopupMenu2_Change(PopupMenu* list);
    void BevelButton1_Action(BevelButton* button);
    void Slider2_ValueChanged(Slider* slider);
    void RotationText2_LostFocus(TextField* field);
    bool RotationText2_KeyDown(TextField* field, const QString& key);
    void FontsPop2_Open(PopupMenu* list);
    void FontsPop2_Change(PopupMenu* list);
    void SizePop2_Change(PopupMenu* list);
    void BoldBox2_Action(BevelButton* button);
    void ItalicBox2_Action(BevelButton* button);
    void UnderlineBox2_Action(BevelButton* button);
    void WaterField2_TextChange(TextField* field);
    void PushButton7_Action(PushButton* button);
    void ColorButton2_Action(PushButton* button);
    void Slider4_ValueChanged(Slider* slider);
    void w2specialPop_Change(PopupMenu* list);
    void RectangleBevel2_MouseUp(Rectangle* swatch, int x, int y);
    bool RectangleBevel2_MouseDown(Rectangle* swatch, int x, int y);
    void Rectangle2_MouseUp(Rectangle* swatch, int x, int y);
    bool Rectangle2_MouseDown(Rectangle* swatch, int x, int y);
    void TransField2_LostFocus(TextField* field);
    bool TransField2_KeyDown(TextField* field, const QString& key);
    void w2TileBox_Action(CheckBox* box);
    // the rest of the Image 1 tab
    void wiInvertBox_Action(CheckBox* box);
    void ImgTranSlider_ValueChanged(Slider* slider);
    // Saved-setup bar, window buttons and the preview's groups
    void WatermarkListPop_Open(PopupMenu* list);
    void NewBevelbutton_Action(BevelButton* button);
    void NewBevelbutton_Open(BevelButton* button);
    void BevelButton4_Action(BevelButton* button);
    void BevelButton4_Open(BevelButton* button);
    void BevelButton5_Action(BevelButton* button);
    void BevelButton5_Open(BevelButton* button);
    void SaveBevelButton_Action(BevelButton* button);
    void SaveBevelButton_Open(BevelButton* button);
    void CancelButton1_Action(PushButton* button);
    void SaveButton1_Action(PushButton* button);
    void Text1X_LostFocus(TextField* field);
    bool Text1X_KeyDown(TextField* field, const QString& key);
    bool Text1Y_KeyDown(TextField* field, const QString& key);
    void Text1Y_LostFocus(TextField* field);
    void CustomBox1_Action(CheckBox* box);
    bool Text2X_KeyDown(TextField* field, const QString& key);
    void Text2X_LostFocus(TextField* field);
    bool Text2Y_KeyDown(TextField* field, const QString& key);
    void Text2Y_LostFocus(TextField* field);
    void CustomBox2_Action(CheckBox* box);
    void CustomCanvas_Action(CheckBox* box);
    void CanvasColorButton_Action(PushButton* button);
    void RadioButton3_Action(RadioButton* radio);
    void RadioButton4_Action(RadioButton* radio);

    // Methods.
    void updatecanvas();
    // The setup the preview renders: the model with the controls applied.
    settings::Setup previewCopy() const;
    void updateControls();
    void LoadWatermarkFiles();
    // The window's Save: the controls become the setup, written into the
    // saved setup the editor shows (see saveSetup). False, with the setup
    // and every file as they were, when nothing was saved: a ticked date of
    // the Nonvisual tab the pipeline could not read, a text no setup file
    // can hold, a cancelled name, a failed write, or "Error in Save Button
    // in watermark".
    bool SaveAllControls();

    // The picture mark being edited; null when there is none.
    platform::PicturePtr iWipicture;
    // The frame image the Frames tab has chosen, and its file; the setup
    // gets them only when saved.
    platform::PicturePtr frameImage;
    platform::FolderItem frameImagePath;

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Resized() override;
    void Event_Open() override;

    void LoadControls();

    // The preview picture that Canvas1 shows.
    platform::PicturePtr TempPic;
    // True from construction until the open step has ended, and while the
    // controls are filled from the setup: change handlers then do nothing.
    bool WindowOpening = true;
    // The saved setup the editor shows: the current setup file when it
    // opened, or the one its bar last loaded or saved. Save writes there
    // without asking while it is still the current setup file.
    settings::SaveTarget PathToWatermark;

private:
    template <class T>
    T* get(const char* name, qint32 index = platform::kNoIndex) const
    {
        return control<T>(QLatin1String(name), index);
    }

    // The table's controls: read in its order, set from one row's value.
    std::vector<engine::ControlValue> controlValues() const;
    void setControl(const engine::EditorRow& row, const engine::ControlValue& value);
    engine::EditorPictures pictures() const { return {iWipicture, frameImage, frameImagePath}; }
    void showFrameImageRow();
    // Rewrites the frame read-outs from their sliders.
    void showSliderReadOuts();
    // The strength sliders' values as the per cent the mode gives them.
    void showStrengthPercents();

    // Saving. The controls as a setup, the model untouched; nothing, after
    // a message, when a ticked date is no date.
    std::optional<settings::Setup> setupFromControls();
    // Where a save goes: always under a name asked for (New); into the
    // editor's saved setup, else under a name asked for (the bar's Save);
    // the same, but only into the model while no setup file is in play
    // (the window's Save).
    enum class SaveWay { AskName, OwnFileOrAsk, OwnFileOrAskOrModel };
    // The model takes the setup only when it is saved: a text no setup file
    // can hold, a cancelled name or a failed write leave the model and
    // every file as they were. False then.
    bool saveSetup(const settings::Setup& setup, SaveWay way);

    // The saved-setup bar: the setups its list shows, and the controls and
    // preview filled from the setup again.
    std::vector<settings::SavedSetup> listedSetups_;
    void showSetupAgain();
    // Selects the list's row of the setup the editor shows; none when it
    // shows none, or one the list no longer holds.
    void nameShownSetup();
    // The Nonvisual tab's dates: a field's own check, the check before a
    // save, and the calendar for a field.
    void checkDateField(TextField* field, const QString& refusal);
    bool fileFactDatesReadable();
    void pickDate(TextField* field);

    // Runs the colour dialog for a swatch; true when a colour was chosen.
    bool pickColor(Rectangle* swatch);
    // Moves a number typed in a field to its slider (the slider holds
    // number + offset) and shows the slider's value in the field again.
    void fieldToSlider(TextField* field, Slider* slider, int offset);
    void sliderToField(Slider* slider, TextField* field, int offset);
    void switchBorderRow(const QString& side, bool on);
    void chooseFrameImage(PopupMenu* list);

    // The text positions of the last preview: PicX, PicY, PicX2, PicY2.
    int32_t shownPositions_[4] = {0, 0, 0, 0};
    // The frame image list's row that matches frameImage.
    int frameRow_ = 0;
    bool restoringFrameRow_ = false;
    // The mark the preview draws, prepared once for many previews.
    engine::PreparedMark previewMark_;

    // Binds a control's event to the handler of that name, which must be
    // the control's name, an underscore and the event's.
    template <class E, class M>
    void bindHandler(E& event, M method, const char* handlerName);

    // The six creation steps, in creation order.
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void _CreateControls3();
    void _CreateControls4();
    void _CreateControls5();
    // The runs of controls the steps are made of.
    void createCanvasAndTabs();
    void createText1Page();
    void createBordersPage();
    void createImagePage();
    void createTipsPage();
    void createImageTileAndNote();
    void createNonvisualPage();
    void createFramesPage();
    void createText2Page();
    void createImageInvertAndLevel();
    void createPagePanel();
    void createWindowButtons();
    void createPositionGroups();
    void createCanvasGroups();
};

// Sets the shell's "show the setup editor" hook: the editor opens without waiting.
void installSetupEditor();

} // namespace editor
