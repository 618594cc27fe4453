/*
 * Builds the Preferences dialog in code, fills it from the WaterVars and Prefs values, and writes
 * them back on Save. Controls are created first, because the opening step and the handlers reach
 * them through accessors. While the dialog is open, edits stay in the controls, apart from the
 * quality, which is also kept in chosenQuality_. Save first checks the number fields in use, then
 * copies the values, runs the settings save and closes; Cancel just closes. Check boxes switch the
 * fields that depend on them on and off.
 */
#include "app/options_window.h"

#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "settings/app_core.h"
#include "settings/get_folder_item_module.h"
#include "settings/model.h"
#include "settings/output_format.h"
#include "settings/output_options.h"

#include <cmath>
#include <limits>

namespace app {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

// Shared by instance and current, so both speak of the same dialog.
SingleInstance<OptionsWindow>& openDialog()
{
    static SingleInstance<OptionsWindow> dialog;
    return dialog;
}

// Every control of the dialog takes TabStop, also the kinds whose sets
// usually leave it out.
ControlSet set(K kind, const char* name, int left, int top, int width, int height, int tab, qint32 index = kNoIndex)
{
    return ControlSet(kind, QString::fromLatin1(name), index).at(left, top, width, height).tab(tab).with("TabStop", true);
}

// One of the three group boxes of the control array GroupBoxX.
ControlSet group(int index, int top, int height, const char* caption, int tab)
{
    // The fixed left edge and width leave equal margins in the 575 wide window: 20 on the left,
    // and 575 - (20 + 535) = 20 on the right.
    return set(K::GroupBox, "GroupBoxX", 20, top, 535, height, tab, index).caption(QString::fromLatin1(caption)).size(12);
}

// Positions are given in window coordinates, not relative to the group box: the path field of
// group 2 is at top 422, inside a box that runs from 320 to 452. Moving a box therefore means
// moving its members' numbers too. The tab numbers, by contrast, start again from 0 in each group.
ControlSet member(K kind, const char* name, int group, int left, int top, int width, int height, int tab)
{
    return set(kind, name, left, top, width, height, tab).in(QStringLiteral("GroupBoxX"), group);
}

// A stored row outside the list shows no row instead of failing the opening.
void selectRow(PopupMenu* popup, int32_t row)
{
    // With six rows, 0 to 5 are selected as they are, while 6 or a negative number becomes -1.
    popup->setListIndex(row >= 0 && row < popup->ListCount() ? row : -1);
}

QString decimal(int32_t value) { return QString::number(value); }

// Where the default-image chooser starts: the named item, else its folder.
QString chooserStart(const QString& path)
{
    // An empty result means that the path gave no item, and the chooser then gets no starting
    // folder. For a file that has since been deleted, the folder that held it is used.
    const FolderItem item = GetFolderItemModule::GetFolderItemFromAbsolutePath(path);
    if (item.isNull())
        return {};
    return item.Exists() ? item.path() : item.Parent().path();
}

} // namespace

OptionsWindow::OptionsWindow(QWidget* parent) : SheetWindow(parent) {}

OptionsWindow* OptionsWindow::instance(QWidget* parent) { return openDialog().get(parent); }

OptionsWindow* OptionsWindow::current() { return openDialog().current(); }

// The minimum size equals the normal size, as the controls sit at fixed positions and the lowest
// buttons end at 622 + 20 = 642, close to the bottom edge of 660.
void OptionsWindow::Layout()
{
    // The rest of the set keeps its common values.
    applyWindowSet(WindowSet{.Width = 575,
                             .Height = 660,
                             .MinWidth = 575,
                             .MinHeight = 660,
                             .Frame = 8,
                             .Title = QStringLiteral("Preferences"),
                             .LiveResize = false});
}

// Each bind ties an event of the control just created to a method of this class. The handlers look
// controls up when they run, so a handler may use controls that are created further down.
void OptionsWindow::CreateControls()
{
    bind(create<PushButton>(set(K::PushButton, "CancelButton", 20, 622, 69, 20, 0).caption(QStringLiteral("Cancel")).with("Cancel", true).size(12))->Action,
         &OptionsWindow::CancelButton_Action);
    bind(create<PushButton>(set(K::PushButton, "SaveButton", 486, 621, 69, 20, 1).caption(QStringLiteral("Save")).size(12))->Action,
         &OptionsWindow::SaveButton_Action);
    createScaleGroups();
    createMiddle();
    createRenaming();
    createFormat();
}

void OptionsWindow::createScaleGroups()
{
    // The shared look of the explanatory lines in the first two groups; just the name, group, top,
    // width, text and tab number differ.
    const auto note = [](const char* name, int group, int top, int width, const char* text, int tab) {
        return member(K::Label, name, group, 36, top, width, 20, tab)
            .text(QString::fromLatin1(text))
            .with("TextFont", "Arial")
            .with("Bold", true)
            .with("Italic", true)
            .size(12);
    };

    create(group(0, 16, 83, "Scale Images", 2));
    // The caption is more than a label: fieldsUsable passes it to the refusal message for the size
    // field, so rewording it changes that message too. The same holds for ThumbBox and
    // RenameImageNumberingBox1.
    bind(create<CheckBox>(member(K::CheckBox, "ScaleBox1", 0, 36, 68, 113, 20, 0).caption(QStringLiteral("Scale images to ")).size(12))->Action,
         &OptionsWindow::ScaleBox1_Action);
    create(member(K::TextField, "ScaleField1", 0, 161, 68, 40, 22, 1).size(12));
    create(member(K::Label, "ScaleBox1text", 0, 214, 69, 71, 20, 2).text(QStringLiteral("Pixels on")).size(12));
    // The row number is what gets stored, in SWLScaleSide here and in SWLThumbsSide for the
    // thumbnails. Reordering the names in sideNames would change the meaning of settings already
    // saved.
    create(member(K::PopupMenu, "ScalePop", 0, 281, 70, 110, 20, 3)
               .rows(settings::sideNames())
               .with("ListIndex", 0)
               .size(12));
    create(note("StaticText23", 0, 41, 472, "Resize your photographs as you watermark them", 4));

    create(group(1, 111, 100, "Create Thumbnails", 3));
    bind(create<CheckBox>(member(K::CheckBox, "ThumbBox", 1, 36, 157, 158, 20, 0).caption(QStringLiteral("Create Thumbnails")).size(12))->Action,
         &OptionsWindow::ThumbBox_Action);
    create(member(K::TextField, "ThumbField", 1, 81, 180, 40, 22, 1).size(12));
    create(member(K::Label, "ThumbBoxtext2", 1, 134, 180, 60, 20, 2).text(QStringLiteral("Pixels on")).size(12));
    create(member(K::PopupMenu, "ThumbPop", 1, 201, 181, 110, 20, 3)
               .rows(settings::sideNames())
               .with("ListIndex", 0)
               .size(12));
    create(member(K::Label, "ThumbBoxtext1", 1, 201, 157, 333, 18, 4)
               .text(QStringLiteral("Thumbnails will be in a sub folder called thumbnails."))
               .size(12));
    create(note("StaticText25", 1, 134, 518, "Make a smaller copy of your photo as you watermark them", 5));
}

void OptionsWindow::createMiddle()
{
    create(set(K::CheckBox, "PreviewBox", 20, 221, 522, 20, 4)
               .caption(QStringLiteral("Preview image after creation (will open in default program for image type)"))
               .size(12));
    create(set(K::Label, "StaticText22", 20, 245, 102, 20, 5).text(QStringLiteral("Image Quality:")).size(12));
    // The row number is saved as ImgQualPop and is also turned into a quality by
    // Prefs::QualityForIndex. The rows must therefore stay in step with that function; a row
    // inserted in the middle would shift the meaning of those after it.
    bind(create<PopupMenu>(set(K::PopupMenu, "fImgQualPop", 134, 245, 174, 21, 6)
                               .rows({QStringLiteral("Min Quality (25%)"), QStringLiteral("Low Quality (35%)"),
                                      QStringLiteral("Normal Quality (60%)"), QStringLiteral("High Quality (75%)"),
                                      QStringLiteral("High (85%)"), QStringLiteral("Highest (100%)")})
                               .with("ListIndex", 2)
                               .with("TextFont", "SmallSystem")
                               .help(QStringLiteral("Select the image quality for each image")))
             ->Change,
         &OptionsWindow::fImgQualPop_Change);
    create(set(K::CheckBox, "DPIbox", 20, 295, 522, 20, 7)
               .caption(QStringLiteral("Keep the image dpi settings (otherwise it will default to 72 dpi)"))
               .size(12));

    create(group(2, 320, 132, "Default Image for meta tags", 8));
    create(member(K::TextField, "fDefaultImagePath", 2, 81, 422, 377, 21, 0).with("TextFont", "SmallSystem"));
    // The path field beside this button can also be typed into, so the stored path need not come
    // from the chooser.
    bind(create<PushButton>(member(K::PushButton, "fDefaultImageButton", 2, 470, 422, 69, 20, 1).caption(QStringLiteral("Select")).size(12))->Action,
         &OptionsWindow::fDefaultImageButton_Action);
    create(member(K::Label, "StaticText4", 2, 28, 343, 519, 73, 2)
               .text(QStringLiteral(
                   "Each image has different meta tags (either IPTC or EXIF) that tell different things about your "
                   "photographs. Your camera automatically adds these tags. Here you can specify a default image, "
                   "which lets you see what meta tags your images will have (each camera has unique tags). This "
                   "gives you a preview of available before you load them.\r"))
               .with("Multiline", true)
               .size(12));
    create(member(K::Label, "StaticText6", 2, 36, 421, 41, 20, 3).text(QStringLiteral("Path")).size(12));
    // Above the content: created, never seen.
    create(set(K::Label, "StaticText24", 47, -175, 472, 20, 9)
               .text(QStringLiteral("Scaling your images lets you resize them as you watermark them"))
               .with("Italic", true)
               .size(12));
}

void OptionsWindow::createRenaming()
{
    bind(create<CheckBox>(set(K::CheckBox, "RenameImageBox", 20, 459, 522, 20, 10).caption(QStringLiteral("Rename final images")).size(12))->Action,
         &OptionsWindow::RenameImageBox_Action);
    // The two text fields and their labels, like the numbering box and its field further down, are
    // usable only while RenameImageBox is on; setRenameDependantsEnabled switches all six
    // together.
    create(set(K::TextField, "RenameImageBeforefield", 234, 485, 224, 22, 11));
    create(set(K::TextField, "renameimageafterfield", 234, 516, 224, 22, 12));
    create(set(K::Label, "rename1", 44, 485, 168, 16, 13).text(QStringLiteral("Add before image name")));
    create(set(K::Label, "rename2", 44, 516, 168, 16, 14).text(QStringLiteral("Add after image name")));
    bind(create<CheckBox>(set(K::CheckBox, "KeepOrginalsBox", 20, 571, 522, 20, 15)
                              .caption(QStringLiteral(
                                  "Make and store a copy of original images in watermark folder (in a new source folder)"))
                              .size(12))
             ->Action,
         &OptionsWindow::KeepOrginalsBox_Action);
    bind(create<CheckBox>(set(K::CheckBox, "RenameImageNumberingBox1", 39, 545, 395, 20, 16)
                              .caption(QStringLiteral("Rename replace name with auto numbering starting with"))
                              .size(12))
             ->Action,
         &OptionsWindow::RenameImageNumberingBox1_Action);
    // The starting text has four digits, the width that the LostFocus handler pads to. Event_Open
    // replaces it with the stored number in plain decimal.
    bind(create<TextField>(set(K::TextField, "renameimagenumberingField", 446, 543, 108, 22, 17).text(QStringLiteral("0001")))->LostFocus,
         &OptionsWindow::renameimagenumberingField_LostFocus);
    // Creation order is not screen order: this box sits at top 269, between the quality row at 245
    // and the DPI box at 295, though it comes late in the tab order with 18.
    create(set(K::CheckBox, "DoNotCopyMetaBox", 20, 269, 522, 20, 18)
               .caption(QStringLiteral("Do not copy metadata (will make final images smaller)"))
               .size(12));
    create(set(K::CheckBox, "IncludeSubfoldersBox", 20, 596, 522, 20, 19)
               .caption(QStringLiteral("Include subfolders"))
               .help(QStringLiteral("A folder of images takes the photos of every folder inside it too, into the same "
                                    "folders inside the output folder"))
               .size(12));
}


// Beside the quality, and next after it in the tab order.
void OptionsWindow::createFormat()
{
    // Fits into the free space of the quality row: the quality popup ends at 134 + 174 = 308, this
    // label runs from 330 to 428 and the format popup from 434 to 542. Both controls take tab
    // number 6, the same as the quality popup, so the controls after them keep their numbers.
    create(set(K::Label, "FormatLabel", 330, 245, 98, 20, 6).text(QStringLiteral("Output Format:")).size(12));
    // The row number is stored as Prefs::OutputFormat, so the order of outputFormatNames is part
    // of the saved settings.
    create(set(K::PopupMenu, "fFormatPop", 434, 245, 108, 21, 6)
               .rows(settings::outputFormatNames())
               .with("ListIndex", 0)
               .with("TextFont", "SmallSystem")
               .help(QStringLiteral("Select the kind of file each watermarked image is written as")));
}

// Opening and closing ----------------------------------------------------------

void OptionsWindow::Event_Open()
{
    // Reads the settings into the controls and changes none of them. A setting added to the dialog
    // needs a line here and a matching one in SaveButton_Action, or the dialog would show or store
    // the wrong value.
    ScaleBox1()->setValue(WaterVars::SWLScale);
    ScaleField1()->setText(decimal(WaterVars::SWLscaleSize));
    selectRow(ScalePop(), WaterVars::SWLScaleSide);

    ThumbBox()->setValue(WaterVars::SWLThumbs);
    ThumbField()->setText(decimal(WaterVars::SWLThumbsSize));
    selectRow(ThumbPop(), WaterVars::SWLThumbsSide);

    PreviewBox()->setValue(Prefs::PreviewAfterCreation);
    // The three stored row numbers in this block and the one above come from the options, which
    // may hold a row that the list lacks, hence selectRow rather than a direct setListIndex.
    selectRow(fImgQualPop(), Prefs::ImgQualPop);
    selectRow(fFormatPop(), Prefs::OutputFormat);
    DPIbox()->setValue(Prefs::OrginalDPI);
    fDefaultImagePath()->setText(Prefs::defaultImagePath);

    // Called directly, so the rename fields have the right state even if setting the box to the
    // value it already has raises no action.
    setRenameDependantsEnabled(Prefs::renameimage);
    RenameImageBox()->setValue(Prefs::renameimage);

    RenameImageBeforefield()->setText(Prefs::renameImageBefore);
    renameimageafterfield()->setText(Prefs::renameimageafter);
    renameimagenumberingField()->setText(decimal(Prefs::renameimagenumber));

    RenameImageNumberingBox1()->setValue(Prefs::renameimagenumbering);
    DoNotCopyMetaBox()->setValue(WaterVars::DoNotCopyMetadata);
    KeepOrginalsBox()->setValue(Prefs::KeepOrginals);
    IncludeSubfoldersBox()->setValue(Prefs::IncludeSubfolders);
}

// The number fields in use must hold what the pipeline can work with; the
// first that does not is named, and gets the focus.
bool OptionsWindow::fieldsUsable()
{
    // Returns false so that each check below can report, move the focus and leave in one
    // statement. Selecting the whole text lets the user type over the refused value.
    const auto refuse = [](TextField* field, const QString& message) {
        MsgBox(message);
        field->setFocus();
        field->selectAll();
        return false;
    };
    // The same lower limit goes to the check and to the message, so the two cannot disagree. The
    // thumbnail check leaves it out in both places and takes the default. A size whose box is off
    // is not checked.
    if (ScaleBox1()->Value() && !settings::outputSizeFromText(ScaleField1()->Text(), settings::kSmallestScaleSize))
        return refuse(ScaleField1(), settings::outputSizeRefusal(ScaleBox1()->Caption(), settings::kSmallestScaleSize));
    if (ThumbBox()->Value() && !settings::outputSizeFromText(ThumbField()->Text()))
        return refuse(ThumbField(), settings::outputSizeRefusal(ThumbBox()->Caption()));
    // Depends on the rename box and not on the numbering box, because the field can be edited
    // whenever renaming is on. The message uses the numbering box's caption, since that text
    // stands before the field as its label.
    if (RenameImageBox()->Value() && !settings::runningNumberFromText(renameimagenumberingField()->Text()))
        return refuse(renameimagenumberingField(), settings::runningNumberRefusal(RenameImageNumberingBox1()->Caption()));
    return true;
}

void OptionsWindow::SaveButton_Action()
{
    // The check comes before the first assignment, so a refused Save leaves the settings as they
    // were and the dialog open.
    if (!fieldsUsable())
        return;
    WaterVars::SWLScale = ScaleBox1()->Value();
    WaterVars::SWLscaleSize = ValInt(ScaleField1()->Text());
    WaterVars::SWLScaleSide = ScalePop()->ListIndex();

    WaterVars::SWLThumbs = ThumbBox()->Value();
    WaterVars::SWLThumbsSize = ValInt(ThumbField()->Text());
    WaterVars::SWLThumbsSide = ThumbPop()->ListIndex();

    Prefs::PreviewAfterCreation = PreviewBox()->Value();
    // Two settings describe one choice: ImgQualPop is the row to show next time, ImageQuality the
    // value derived from it in fImgQualPop_Change. They are stored together so that they stay in
    // step.
    Prefs::ImgQualPop = fImgQualPop()->ListIndex();
    Prefs::ImageQuality = chosenQuality_;
    Prefs::OutputFormat = fFormatPop()->ListIndex();
    Prefs::OrginalDPI = DPIbox()->Value();
    Prefs::defaultImagePath = fDefaultImagePath()->Text();

    Prefs::renameimage = RenameImageBox()->Value();
    Prefs::renameImageBefore = RenameImageBeforefield()->Text();
    Prefs::renameimageafter = renameimageafterfield()->Text();
    Prefs::renameimagenumber = ValInt(renameimagenumberingField()->Text());
    Prefs::renameimagenumbering = RenameImageNumberingBox1()->Value();

    Prefs::KeepOrginals = KeepOrginalsBox()->Value();
    Prefs::IncludeSubfolders = IncludeSubfoldersBox()->Value();
    WaterVars::DoNotCopyMetadata = DoNotCopyMetaBox()->Value();

    // Runs after the last assignment, so that the save sees the complete set of new values, and
    // before close, so that the dialog stays open if the save throws.
    settings::appCore().PREFSPrefssaveallxml1();
    close();
}

// Nothing has to be undone, as the settings are assigned only in SaveButton_Action.
void OptionsWindow::CancelButton_Action() { close(); }

// Controls -----------------------------------------------------------------

void OptionsWindow::ScaleBox1_Action()
{
    // Just the enabled states change. The size and side keep their values while the box is off, so
    // switching it on again brings them back.
    const bool on = ScaleBox1()->Value();
    ScaleBox1text()->setEnabled(on);
    ScaleField1()->setEnabled(on);
    ScalePop()->setEnabled(on);
}

void OptionsWindow::ThumbBox_Action()
{
    // Here the note about the thumbnails folder is greyed along with the size, its label and the
    // side.
    const bool on = ThumbBox()->Value();
    ThumbBoxtext1()->setEnabled(on);
    ThumbBoxtext2()->setEnabled(on);
    ThumbField()->setEnabled(on);
    ThumbPop()->setEnabled(on);
}

void OptionsWindow::RenameImageBox_Action() { setRenameDependantsEnabled(RenameImageBox()->Value()); }

// Used both on opening, with the stored setting, and on a click, with the value of the box. The
// numbering field stays usable even when the numbering box is off.
void OptionsWindow::setRenameDependantsEnabled(bool on)
{
    rename1()->setEnabled(on);
    rename2()->setEnabled(on);
    renameimageafterfield()->setEnabled(on);
    RenameImageBeforefield()->setEnabled(on);
    RenameImageNumberingBox1()->setEnabled(on);
    renameimagenumberingField()->setEnabled(on);
}

// The numbering field follows the rename box only.
void OptionsWindow::KeepOrginalsBox_Action() {}
void OptionsWindow::RenameImageNumberingBox1_Action() {}

// Keeps the quality that belongs to the chosen row until Save stores it, so cancelling leaves
// Prefs::ImageQuality alone.
void OptionsWindow::fImgQualPop_Change() { chosenQuality_ = Prefs::QualityForIndex(fImgQualPop()->ListIndex()); }

void OptionsWindow::fDefaultImageButton_Action()
{
    // The chooser starts from the path now in the field, which may be newer than the stored one.
    // The listed types are JPEG, HEIC, HEIF, AVIF and WebP.
    const QString chosen = openFileDialog(OpenFileRequest{.title = QStringLiteral("Select the default image file"),
                                                          .fileTypes = {QStringLiteral("image/jpeg"), QStringLiteral("image/heic"),
                                                                        QStringLiteral("image/heif"), QStringLiteral("image/avif"),
                                                                        QStringLiteral("image/webp")},
                                                          .initialFolder = chooserStart(fDefaultImagePath()->Text())});
    // An empty answer means that no file was chosen, and the old path stays. A chosen path goes
    // only into the field and waits there for Save.
    if (!chosen.isEmpty())
        fDefaultImagePath()->setText(FolderItem(chosen).path());
}

void OptionsWindow::renameimagenumberingField_LostFocus()
{
    // A number past the int32 range stays as typed, for Save to refuse it by
    // name rather than quietly becoming the largest one.
    TextField* field = renameimagenumberingField();
    // Fractions are cut off, not rounded, so "12.7" counts as 12 and is written back as "0012".
    // The range is tested while the number is still a double, which holds both int32 limits
    // exactly; converting a huge value such as 1e300 to qint64 first would be undefined.
    // "3000000000" is above 2147483647 and is left untouched.
    const double number = std::trunc(Val(field->Text()));
    if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
        field->setText(FormatZeros(qint64(number), 4));
}

} // namespace app
