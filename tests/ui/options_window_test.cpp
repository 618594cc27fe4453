// The options dialog: its layout, loading the preferences, Save, Cancel and
// the handlers of its boxes, quality list, chooser and numbering field.
#include "gui_runner_support.h"
#include "shell_window_support.h"

#include "app/options_window.h"
#include "app/sheet_and_options.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/ui/controls.h"
#include "settings/output_options.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace platform;
using namespace platform::ui;
using app::OptionsWindow;

namespace {

// Every preference the dialog may touch, for comparing before and after.
QStringList optionValues()
{
    // The order is part of the contract: the Save test compares this list by position with 21
    // literal strings. A preference added here needs its value at the same place there. Booleans
    // come out as 1 or 0.
    return {QString::number(WaterVars::SWLScale),     QString::number(WaterVars::SWLscaleSize),
            QString::number(WaterVars::SWLScaleSide), QString::number(WaterVars::SWLThumbs),
            QString::number(WaterVars::SWLThumbsSize), QString::number(WaterVars::SWLThumbsSide),
            QString::number(Prefs::PreviewAfterCreation), QString::number(Prefs::ImgQualPop),
            QString::number(Prefs::ImageQuality),     QString::number(Prefs::OrginalDPI),
            Prefs::defaultImagePath,                  QString::number(Prefs::renameimage),
            Prefs::renameImageBefore,                 Prefs::renameimageafter,
            QString::number(Prefs::renameimagenumbering), QString::number(Prefs::renameimagenumber),
            QString::number(Prefs::KeepOrginals),     QString::number(WaterVars::DoNotCopyMetadata),
            QString::number(Prefs::InteractiveMode),  QString::number(Prefs::OutputFormat),
            QString::number(Prefs::IncludeSubfolders)};
}

// Opens the real dialog on the model the base fixture prepares. Tests set preferences before
// openDialog, because the controls are filled at opening, and read them back through optionValues.
class OptionsTest : public ShellWindowTest {
protected:
    void TearDown() override
    {
        // Tests that leave the dialog open rely on this. It goes before the base teardown, while
        // the rest of the fixture still stands.
        delete OptionsWindow::current();
        ShellWindowTest::TearDown();
    }
    OptionsWindow* openDialog()
    {
        // The dialog is fetched through current() after the call, the same pointer dialogClosed
        // later tests for null.
        app::showOptionsDialog(nullptr);
        return OptionsWindow::current();
    }
    bool dialogClosed()
    {
        // Pending events run first, so a window whose deletion waits for the event loop counts as
        // gone. The answer is about the window's existence, not its visibility.
        settle();
        return OptionsWindow::current() == nullptr;
    }
    // The user's edit of every control, each away from the factory values.
    static void editEverything(OptionsWindow* d)
    {
        // Clicks toggle, so the outcome depends on the starting values. From the factory ones the
        // preview box ends off and the other boxes end on. Running this on a dialog opened with
        // other preferences gives other results.
        userClick(d->ScaleBox1());
        d->ScaleField1()->setText(QStringLiteral("1024"));
        d->ScalePop()->setListIndex(2);
        userClick(d->ThumbBox());
        // The blanks are deliberate: Save must still store 160.
        d->ThumbField()->setText(QStringLiteral(" 160 "));
        d->ThumbPop()->setListIndex(1);
        userClick(d->PreviewBox());
        d->fImgQualPop()->setListIndex(5);
        userClick(d->DPIbox());
        d->fDefaultImagePath()->setText(QStringLiteral("/photos/sample.jpg"));
        // Has to come before the numbering box is clicked, because that box is disabled while
        // renaming is off and would ignore the click.
        userClick(d->RenameImageBox());
        d->RenameImageBeforefield()->setText(QStringLiteral("pre-"));
        d->renameimageafterfield()->setText(QStringLiteral("-post"));
        userClick(d->RenameImageNumberingBox1());
        // Stored as the number 42; the leading zeros do not survive in the model.
        d->renameimagenumberingField()->setText(QStringLiteral("0042"));
        userClick(d->KeepOrginalsBox());
        userClick(d->DoNotCopyMetaBox());
        d->fFormatPop()->setListIndex(1);
        userClick(d->IncludeSubfoldersBox());
    }
};

// One expected control. BuiltFromItsSets compares row i with the control created i-th, so rows
// have to stay in creation order, not in order of position or tab.
struct Row {
    const char* name;
    ControlKind kind;
    int parent; // member of GroupBoxX(parent); -1 the window
    // Measured from the window even for controls inside a group box: the path field has y 422,
    // while its group starts at 320 and is 132 high.
    QRect place;
    // Counted within the parent, so it starts again at 0 in each group box. Numbers may repeat:
    // the quality list, the format label and the format list all have 6.
    int tab;
    const char* text; // caption, text or first row
};

// The dialog's 37 controls in creation order.
const Row kLayout[] = {
    {"CancelButton", ControlKind::PushButton, -1, {20, 622, 69, 20}, 0, "Cancel"},
    {"SaveButton", ControlKind::PushButton, -1, {486, 621, 69, 20}, 1, "Save"},
    {"GroupBoxX", ControlKind::GroupBox, -1, {20, 16, 535, 83}, 2, "Scale Images"},
    {"ScaleBox1", ControlKind::CheckBox, 0, {36, 68, 113, 20}, 0, "Scale images to "},
    {"ScaleField1", ControlKind::TextField, 0, {161, 68, 40, 22}, 1, ""},
    {"ScaleBox1text", ControlKind::Label, 0, {214, 69, 71, 20}, 2, "Pixels on"},
    {"ScalePop", ControlKind::PopupMenu, 0, {281, 70, 110, 20}, 3, "Long Side"},
    {"StaticText23", ControlKind::Label, 0, {36, 41, 472, 20}, 4, "Resize your photographs as you watermark them"},
    {"GroupBoxX", ControlKind::GroupBox, -1, {20, 111, 535, 100}, 3, "Create Thumbnails"},
    {"ThumbBox", ControlKind::CheckBox, 1, {36, 157, 158, 20}, 0, "Create Thumbnails"},
    {"ThumbField", ControlKind::TextField, 1, {81, 180, 40, 22}, 1, ""},
    {"ThumbBoxtext2", ControlKind::Label, 1, {134, 180, 60, 20}, 2, "Pixels on"},
    {"ThumbPop", ControlKind::PopupMenu, 1, {201, 181, 110, 20}, 3, "Long Side"},
    {"ThumbBoxtext1", ControlKind::Label, 1, {201, 157, 333, 18}, 4, "Thumbnails will be in a sub folder called thumbnails."},
    {"StaticText25", ControlKind::Label, 1, {36, 134, 518, 20}, 5, "Make a smaller copy of your photo as you watermark them"},
    {"PreviewBox", ControlKind::CheckBox, -1, {20, 221, 522, 20}, 4,
     "Preview image after creation (will open in default program for image type)"},
    {"StaticText22", ControlKind::Label, -1, {20, 245, 102, 20}, 5, "Image Quality:"},
    {"fImgQualPop", ControlKind::PopupMenu, -1, {134, 245, 174, 21}, 6, "Min Quality (25%)"},
    {"DPIbox", ControlKind::CheckBox, -1, {20, 295, 522, 20}, 7,
     "Keep the image dpi settings (otherwise it will default to 72 dpi)"},
    {"GroupBoxX", ControlKind::GroupBox, -1, {20, 320, 535, 132}, 8, "Default Image for meta tags"},
    {"fDefaultImagePath", ControlKind::TextField, 2, {81, 422, 377, 21}, 0, ""},
    {"fDefaultImageButton", ControlKind::PushButton, 2, {470, 422, 69, 20}, 1, "Select"},
    {"StaticText4", ControlKind::Label, 2, {28, 343, 519, 73}, 2, "Each image has different meta tags"},
    {"StaticText6", ControlKind::Label, 2, {36, 421, 41, 20}, 3, "Path"},
    {"StaticText24", ControlKind::Label, -1, {47, -175, 472, 20}, 9,
     "Scaling your images lets you resize them as you watermark them"},
    {"RenameImageBox", ControlKind::CheckBox, -1, {20, 459, 522, 20}, 10, "Rename final images"},
    {"RenameImageBeforefield", ControlKind::TextField, -1, {234, 485, 224, 22}, 11, ""},
    {"renameimageafterfield", ControlKind::TextField, -1, {234, 516, 224, 22}, 12, ""},
    {"rename1", ControlKind::Label, -1, {44, 485, 168, 16}, 13, "Add before image name"},
    {"rename2", ControlKind::Label, -1, {44, 516, 168, 16}, 14, "Add after image name"},
    {"KeepOrginalsBox", ControlKind::CheckBox, -1, {20, 571, 522, 20}, 15,
     "Make and store a copy of original images in watermark folder (in a new source folder)"},
    {"RenameImageNumberingBox1", ControlKind::CheckBox, -1, {39, 545, 395, 20}, 16,
     "Rename replace name with auto numbering starting with"},
    {"renameimagenumberingField", ControlKind::TextField, -1, {446, 543, 108, 22}, 17, ""},
    {"DoNotCopyMetaBox", ControlKind::CheckBox, -1, {20, 269, 522, 20}, 18,
     "Do not copy metadata (will make final images smaller)"},
    {"IncludeSubfoldersBox", ControlKind::CheckBox, -1, {20, 596, 522, 20}, 19, "Include subfolders"},
    // Beside the quality, after it in the tab order.
    {"FormatLabel", ControlKind::Label, -1, {330, 245, 98, 20}, 6, "Output Format:"},
    {"fFormatPop", ControlKind::PopupMenu, -1, {434, 245, 108, 21}, 6, "JPEG"},
};

// Gives the text a layout row is compared with, asking each control type in turn. A popup answers
// with its first row, not the chosen one. Text fields match none of the casts and reach the last
// return, so their contents are not compared.
QString shownText(Control* c)
{
    if (auto* b = dynamic_cast<PushButton*>(c))
        return b->Caption();
    if (auto* b = dynamic_cast<CheckBox*>(c))
        return b->Caption();
    if (auto* g = dynamic_cast<GroupBox*>(c))
        return g->Caption();
    if (auto* l = dynamic_cast<Label*>(c))
        return l->Text();
    if (auto* p = dynamic_cast<PopupMenu*>(c))
        return p->List(0);
    return QStringLiteral("");
}

} // namespace

// Walks the layout table and the dialog's controls side by side, then checks what the table leaves
// out: the popup rows, the starting values of the sets, fonts, resizing and clipped captions.
TEST_F(OptionsTest, BuiltFromItsSets)
{
    OptionsWindow* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Title(), QStringLiteral("Preferences"));
    EXPECT_EQ(QSize(d->Width(), d->Height()), QSize(575, 660));
    EXPECT_EQ(d->minimumContentSize(), QSize(575, 660));
    EXPECT_TRUE(d->Resizeable());

    // Has to stop the test on a mismatch, since the loop below indexes controls() by table row and
    // would run past the end of a shorter list.
    ASSERT_EQ(d->controls().size(), 37u);
    int groups = 0;
    for (size_t i = 0; i < std::size(kLayout); ++i) {
        const Row& row = kLayout[i];
        Control* c = d->controls()[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(c->Name(), QString::fromLatin1(row.name));
        EXPECT_EQ(c->kind(), row.kind);
        // The counter moves on only at a group box, so the three groups must carry 0, 1 and 2 in
        // creation order. These are the numbers the parent column refers to; other controls have
        // no index.
        EXPECT_EQ(c->Index(), row.kind == ControlKind::GroupBox ? groups++ : kNoIndex);
        EXPECT_EQ(c->parentControl(), row.parent < 0 ? nullptr : d->GroupBoxX(row.parent));
        EXPECT_EQ(c->bounds(), row.place);
        EXPECT_EQ(c->TabIndex(), row.tab);
        // A prefix is enough because the table holds just the beginning of the longer texts. The
        // end of StaticText4 is checked separately further down.
        EXPECT_TRUE(shownText(c).startsWith(QString::fromLatin1(row.text)));
        if (auto* b = dynamic_cast<PushButton*>(c)) {
            // Return presses no button; Escape presses Cancel.
            EXPECT_FALSE(b->Default());
            EXPECT_EQ(b->Cancel(), b->Name() == QLatin1String("CancelButton"));
        }
    }
    const QStringList sides{QStringLiteral("Long Side"), QStringLiteral("Height"), QStringLiteral("Width")};
    for (PopupMenu* p : {d->ScalePop(), d->ThumbPop()}) {
        ASSERT_EQ(p->ListCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(p->List(i), sides[i]);
    }
    const QStringList qualities{QStringLiteral("Min Quality (25%)"),    QStringLiteral("Low Quality (35%)"),
                                QStringLiteral("Normal Quality (60%)"), QStringLiteral("High Quality (75%)"),
                                QStringLiteral("High (85%)"),          QStringLiteral("Highest (100%)")};
    ASSERT_EQ(d->fImgQualPop()->ListCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d->fImgQualPop()->List(i), qualities[i]);
    EXPECT_EQ(d->fImgQualPop()->HelpTag(), QStringLiteral("Select the image quality for each image"));
    ASSERT_EQ(d->fFormatPop()->ListCount(), 2);
    EXPECT_EQ(d->fFormatPop()->List(1), QStringLiteral("WebP"));
    EXPECT_EQ(d->fFormatPop()->ListIndex(), 0); // JPEG, as every output before
    // Tab goes from the quality to the format, then on down the window.
    EXPECT_EQ(d->fImgQualPop()->widget()->nextInFocusChain(), d->fFormatPop()->widget());
    // What the sets start with, before the opening replaced it.
    EXPECT_EQ(std::get<qint32>(*d->fImgQualPop()->layoutValue("ListIndex")), 2);
    // Asks the layout set, not the field, whose text was replaced when the preferences were
    // loaded. std::get also fails the test if the value has another type.
    EXPECT_EQ(std::get<QString>(*d->renameimagenumberingField()->layoutValue("Text")), QStringLiteral("0001"));
    EXPECT_TRUE(d->StaticText4()->Text().endsWith(QStringLiteral("before you load them.\r")));
    EXPECT_TRUE(d->StaticText23()->font().bold() && d->StaticText23()->font().italic());
    EXPECT_TRUE(d->StaticText24()->font().italic());

    // Nothing moves when the window grows; it does not shrink below its size.
    d->setSize(700, 800);
    EXPECT_EQ(d->SaveButton()->bounds(), QRect(486, 621, 69, 20));
    d->setSize(400, 400);
    // The request for 400 by 400 is raised to the minimum content size checked at the top.
    EXPECT_EQ(QSize(d->Width(), d->Height()), QSize(575, 660));

    // Measured after the window has come back to its minimum, the size at which the captions have
    // the least room.
    EXPECT_TRUE(clippedCaptions(*d).isEmpty()) << clippedCaptions(*d).join(u' ').toStdString();
    saveScreenshot(d, QStringLiteral("options_window"));
}

// Sets the model first, opens the dialog and compares each control, then clicks the three
// governing boxes to see which widgets follow them. Thumbnails and renaming are left off on
// purpose, so both states are seen at opening.
TEST_F(OptionsTest, OpensWithTheCurrentPreferences)
{
    WaterVars::SWLScale = true;
    WaterVars::SWLscaleSize = 1024;
    WaterVars::SWLScaleSide = 2;
    // Size and side are set while thumbnails stay off: the controls must show stored values even
    // when their box is not ticked.
    WaterVars::SWLThumbsSize = 160;
    WaterVars::SWLThumbsSide = 1;
    Prefs::PreviewAfterCreation = false;
    Prefs::ImgQualPop = 1;
    Prefs::OrginalDPI = true;
    Prefs::defaultImagePath = QStringLiteral("/photos/sample.jpg");
    Prefs::renameImageBefore = QStringLiteral("pre-");
    Prefs::renameimageafter = QStringLiteral("-post");
    Prefs::renameimagenumbering = true;
    Prefs::renameimagenumber = 7;
    Prefs::KeepOrginals = true;
    WaterVars::DoNotCopyMetadata = true;
    Prefs::OutputFormat = 1;
    Prefs::IncludeSubfolders = true;
    // Taken before opening, because filling the quality list selects a row and that selection must
    // not reach the stored quality.
    const int quality = Prefs::ImageQuality;

    OptionsWindow* d = openDialog();
    EXPECT_TRUE(d->ScaleBox1()->Value());
    EXPECT_EQ(d->ScaleField1()->Text(), QStringLiteral("1024"));
    EXPECT_EQ(d->ScalePop()->ListIndex(), 2);
    EXPECT_FALSE(d->ThumbBox()->Value());
    EXPECT_EQ(d->ThumbField()->Text(), QStringLiteral("160"));
    EXPECT_EQ(d->ThumbPop()->ListIndex(), 1);
    EXPECT_FALSE(d->PreviewBox()->Value());
    EXPECT_EQ(d->fImgQualPop()->ListIndex(), 1);
    EXPECT_TRUE(d->DPIbox()->Value());
    EXPECT_EQ(d->fDefaultImagePath()->Text(), QStringLiteral("/photos/sample.jpg"));
    EXPECT_FALSE(d->RenameImageBox()->Value());
    EXPECT_EQ(d->RenameImageBeforefield()->Text(), QStringLiteral("pre-"));
    EXPECT_EQ(d->renameimageafterfield()->Text(), QStringLiteral("-post"));
    // Loaded as it is, without padding. Four digits appear when the focus leaves the field, as the
    // numbering test shows.
    EXPECT_EQ(d->renameimagenumberingField()->Text(), QStringLiteral("7"));
    EXPECT_TRUE(d->RenameImageNumberingBox1()->Value());
    EXPECT_TRUE(d->KeepOrginalsBox()->Value());
    EXPECT_TRUE(d->DoNotCopyMetaBox()->Value());
    EXPECT_EQ(d->fFormatPop()->ListIndex(), 1);
    EXPECT_TRUE(d->IncludeSubfoldersBox()->Value());
    // Opening chose a quality row, but the quality itself waits for Save.
    EXPECT_EQ(Prefs::ImageQuality, quality);

    // Each box enables exactly its dependants, at opening and on every click.
    const auto enabled = [](std::initializer_list<QWidget*> ws) {
        // Gives one digit per widget in the order passed, so a failed comparison names the
        // culprit: 110 means the third is disabled. A widget also counts as disabled when one of
        // its parents is.
        QString states;
        for (QWidget* w : ws)
            states += w->isEnabled() ? u'1' : u'0';
        return states;
    };
    // The three helpers read the states anew on each call, so the same one serves before and after
    // a click.
    const auto scale = [&] { return enabled({d->ScaleBox1text(), d->ScaleField1(), d->ScalePop()}); };
    const auto thumbs = [&] { return enabled({d->ThumbBoxtext1(), d->ThumbBoxtext2(), d->ThumbField(), d->ThumbPop()}); };
    // The numbering box and its field belong to this group: both follow the rename box.
    const auto rename = [&] {
        return enabled({d->rename1(), d->rename2(), d->renameimageafterfield(), d->RenameImageBeforefield(),
                        d->RenameImageNumberingBox1(), d->renameimagenumberingField()});
    };
    // Scaling was stored on, thumbnails and renaming off, which gives all ones for the first and
    // zeros for the others.
    EXPECT_EQ(scale(), QStringLiteral("111"));
    EXPECT_EQ(thumbs(), QStringLiteral("0000"));
    EXPECT_EQ(rename(), QStringLiteral("000000"));
    // A disabled label and field look it: their colours are the style's greyed ones.
    for (QWidget* w : {static_cast<QWidget*>(d->rename1()), static_cast<QWidget*>(d->RenameImageBeforefield())}) {
        const QPalette p = w->palette();
        EXPECT_NE(p.color(QPalette::Disabled, QPalette::WindowText), p.color(QPalette::Active, QPalette::WindowText));
        EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
    }
    // Each click reverses its group: scaling goes off, thumbnails and renaming come on.
    userClick(d->ScaleBox1());
    userClick(d->ThumbBox());
    userClick(d->RenameImageBox());
    EXPECT_EQ(scale(), QStringLiteral("000"));
    EXPECT_EQ(thumbs(), QStringLiteral("1111"));
    EXPECT_EQ(rename(), QStringLiteral("111111"));
    // Numbering was loaded as on, so this turns it off. The group still reads 111111 afterwards:
    // the numbering field depends on the rename box, not on its own box.
    userClick(d->RenameImageNumberingBox1());
    userClick(d->KeepOrginalsBox());
    EXPECT_EQ(rename(), QStringLiteral("111111"));
    userClick(d->RenameImageBox());
    EXPECT_EQ(rename(), QStringLiteral("000000"));
    // Switching the groups off must not reach the window or the governing box, or the user could
    // not switch them on again.
    EXPECT_TRUE(d->isEnabled() && d->ScaleBox1()->isEnabled());
}

// Follows the values all the way: from the controls into the model, from the model into the file,
// and from the file into a reset model. The same expected list is used at both ends.
TEST_F(OptionsTest, SaveStoresEveryControlAndWritesTheOptionsFile)
{
    Prefs::InteractiveMode = true; // not shown, but written with the rest
    OptionsWindow* d = openDialog();
    editEverything(d);
    // A disabled field is stored all the same.
    userClick(d->RenameImageBox());
    // The second click on the rename box took renaming back to off. Without this state the test
    // would not show that disabled fields are stored too.
    ASSERT_FALSE(d->RenameImageBeforefield()->isEnabled());
    // Has to exist before the click on Save, so that a refusal is collected here and can be
    // reported.
    MsgCapture messages;
    userClick(d->SaveButton());
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_TRUE(dialogClosed());

    const QStringList saved = optionValues();
    // In the order of optionValues. Quality row 5 shows up twice, as the row and as 100 percent;
    // the 0 after the path is renaming, switched off again. The last five are originals, metadata,
    // interactive mode, format and subfolders.
    const QStringList expected{"1", "1024", "2", "1", "160", "1", "0", "5", "100", "1", "/photos/sample.jpg",
                               "0", "pre-", "-post", "1", "42", "1", "1", "1", "1", "1"};
    EXPECT_EQ(saved.join(u'|'), expected.join(u'|'));

    // The file holds them: reading it back into a fresh model gives the same.
    const QByteArray file = testing_support::readAll(optionsPath());
    // Each element is matched together with the carriage return that ends its line, so a change of
    // line ending fails here too.
    EXPECT_TRUE(file.contains("<ImgQualPop>5</ImgQualPop>\r"));
    EXPECT_TRUE(file.contains("<renameimagenumber>42</renameimagenumber>\r"));
    EXPECT_TRUE(file.contains("<interactivemode>true</interactivemode>\r"));
    EXPECT_TRUE(file.contains("<OutputFormat>1</OutputFormat>\r"));
    EXPECT_TRUE(file.contains("<IncludeSubfolders>true</IncludeSubfolders>\r"));
    settings::resetModel();
    // After the reset the line ending and the options folder are given again before loading, so
    // that the load reads the file Save has just written.
    settings::appCore().KCr = QStringLiteral("\r");
    Prefs::appStoreFolder = FolderItem(dataFolder);
    settings::appCore().PREFprefsLoadAllXML1();
    EXPECT_EQ(optionValues().join(u'|'), expected.join(u'|'));
}

// Edits everything, leaves without saving in two ways, and compares both the model and the bytes
// of the file with their state beforehand.
TEST_F(OptionsTest, CancelLeavesTheModelAndTheFile)
{
    Prefs::defaultImagePath = QStringLiteral("/photos/old.jpg");
    // Writes a file first, so that there are bytes to compare. A missing file would not show
    // whether Cancel rewrites an existing one.
    settings::appCore().PREFSPrefssaveallxml1();
    const QByteArray fileBefore = testing_support::readAll(optionsPath());
    const QStringList before = optionValues();

    // The picture itself is not created: the runner below just hands back its path, and the dialog
    // puts that in the field.
    const QString chosen = testing_support::freshFolder(QStringLiteral("img")) + QStringLiteral("/new.jpg");
    DialogRunners runners;
    runners.openFile = [&](const OpenFileRequest&) { return chosen; };
    ScopedDialogs dialogs(std::move(runners));

    // Cancel, and closing the window any other way.
    for (bool byButton : {true, false}) {
        // The second round needs the model untouched by the first, because editEverything toggles
        // the boxes. Values leaking from the first round would also turn its edits around.
        OptionsWindow* d = openDialog();
        editEverything(d);
        userClick(d->fDefaultImageButton());
        // Confirms that the chooser did change the field, so the comparison after closing has
        // something to lose.
        EXPECT_EQ(d->fDefaultImagePath()->Text(), chosen);
        if (byButton)
            userClick(d->CancelButton());
        else
            d->close();
        EXPECT_TRUE(dialogClosed());
        EXPECT_EQ(optionValues().join(u'|'), before.join(u'|')); // the quality too, though Highest was chosen
        EXPECT_EQ(testing_support::readAll(optionsPath()), fileBefore);
    }
}

// The keyboard starts in a field; Escape is Cancel.
TEST_F(OptionsTest, EscapeCancels)
{
    const QStringList before = optionValues();
    OptionsWindow* d = openDialog();
    // The window has to be active for the focus checks and for the key press to mean what they do
    // for a user.
    activate(d);
    ASSERT_NE(d->focusWidget(), nullptr);
    EXPECT_TRUE(d->focusWidget()->inherits("QLineEdit"));
    editEverything(d);
    // Goes to whichever widget has the focus after the edits, so the key must take effect from
    // inside the dialog, not just on the window itself.
    QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(dialogClosed());
    EXPECT_EQ(optionValues().join(u'|'), before.join(u'|'));
}

// Each case clicks the button twice, first cancelling and then choosing, and checks the folder the
// chooser was asked to start in, the field's text and the untouched preference.
TEST_F(OptionsTest, TheChooserStartsAtThePathAndOnlyFillsTheField)
{
    const QString folder = testing_support::freshFolder(QStringLiteral("img"));
    testing_support::writeAll(folder + QStringLiteral("/old.jpg"), "x");
    struct Case {
        QString field;
        QString start;
    };
    // An existing file is passed as the start itself; a missing file in an existing folder gives
    // the folder. With no path, or one whose folder does not exist either, the start is left
    // empty.
    const Case cases[] = {
        {folder + QStringLiteral("/old.jpg"), folder + QStringLiteral("/old.jpg")},
        {folder + QStringLiteral("/gone.jpg"), folder},
        {QString(), QString()},
        {QStringLiteral("/no/such/folder/x.jpg"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        OpenFileRequest seen;
        QString answer;
        DialogRunners runners;
        // Captures by reference: the request is kept for the checks, and the answer is read at
        // each click. An empty answer plays the cancelled chooser; setting it later makes the same
        // runner choose a file.
        runners.openFile = [&](const OpenFileRequest& r) {
            seen = r;
            return answer;
        };
        ScopedDialogs dialogs(std::move(runners));
        OptionsWindow* d = openDialog();
        d->fDefaultImagePath()->setText(c.field);
        userClick(d->fDefaultImageButton()); // cancelled: nothing changes
        EXPECT_EQ(seen.title, QStringLiteral("Select the default image file"));
        // Its EXIF is what the placeholders read: a phone's or a web picture's too.
        EXPECT_EQ(seen.fileTypes, QStringList({"image/jpeg", "image/heic", "image/heif", "image/avif", "image/webp"}));
        EXPECT_EQ(seen.initialFolder, c.start);
        EXPECT_EQ(d->fDefaultImagePath()->Text(), c.field);
        // The path has a detour on purpose. The field must show it tidied, with "sub/.." removed,
        // though neither the subfolder nor the picture was created.
        answer = folder + QStringLiteral("/sub/../new.jpg");
        userClick(d->fDefaultImageButton());
        EXPECT_EQ(d->fDefaultImagePath()->Text(), folder + QStringLiteral("/new.jpg"));
        // The field is filled but the model is not: the path waits for Save like the other
        // controls.
        EXPECT_TRUE(Prefs::defaultImagePath.isEmpty());
        // Closed by hand so that the next case opens a fresh dialog under its own runners.
        delete d;
    }
}

TEST_F(OptionsTest, NumberingFieldTakesFourDigitsWhenFocusMovesOn)
{
    // The numbering field is disabled while renaming is off, and a disabled field could not take
    // the focus this test moves about.
    Prefs::renameimage = true;
    OptionsWindow* d = openDialog();
    activate(d);
    TextField* field = d->renameimagenumberingField();
    // Numbers are padded to at least four digits, never cut: 7 gives 0007 and 12345 stays. Text
    // without a number counts as 0, 41.8 loses its fraction, and -3 keeps its sign in front of
    // four digits.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"7", "0007"}, {"12345", "12345"}, {"no number", "0000"}, {"", "0000"}, {"41.8", "0041"}, {"-3", "-0003"},
                   // Past the int32 range it stays as typed, for Save to refuse.
                   {"99999999999", "99999999999"}};
    for (const auto& c : cases) {
        // The previous round ended in another field, so the focus has to come back first;
        // otherwise there would be no leaving to trigger the padding.
        field->setFocus();
        field->setText(QString::fromLatin1(c.typed));
        d->RenameImageBeforefield()->setFocus();
        EXPECT_EQ(field->Text(), QString::fromLatin1(c.shown)) << c.typed;
    }

    // Another window taking the focus is no move within the dialog.
    field->setFocus();
    field->setText(QStringLiteral("9"));
    QWidget other;
    activate(&other);
    // Stops here if the focus did not really leave. The unpadded 9 would then prove nothing, since
    // no focus change had taken place.
    ASSERT_FALSE(field->hasFocus());
    EXPECT_EQ(field->Text(), QStringLiteral("9"));
}

// Types one unusable value per round and expects a single message, an open dialog with the focus
// in that field, and neither model nor file changed. The accepted extremes follow at the end.
TEST_F(OptionsTest, SaveRefusesSizesAndNumbersThePipelineCannotUse)
{
    // Taken from the settings so that the expected messages follow the program's own limit.
    const QString largest = QString::number(settings::largestOutputSize());
    const QString scale = QStringLiteral("\"Scale images to\" must be a whole number of pixels from 16 to ") + largest + u'.';
    const QString thumbs = QStringLiteral("\"Create Thumbnails\" must be a whole number of pixels from 1 to ") + largest + u'.';
    const QString number = QStringLiteral("\"Rename replace name with auto numbering starting with\" must be a number "
                                          "from 0 to 2147483647.");
    struct Case {
        // A pointer to the accessor, not to a field, because each round opens a new dialog and the
        // field exists only once that is done.
        TextField* (OptionsWindow::*field)() const;
        const char* typed;
        QString refusal;
    };
    // Covers each way to fail: no number, a fraction, below the minimum (15 against 16), above the
    // maximum, and past the int32 range. The minimum differs by field: 16 for scaling, 1 for
    // thumbnails, 0 for numbering.
    const Case cases[] = {
        {&OptionsWindow::ScaleField1, "abc", scale},    {&OptionsWindow::ScaleField1, "0", scale},
        {&OptionsWindow::ScaleField1, "1", scale},      {&OptionsWindow::ScaleField1, "15", scale},
        {&OptionsWindow::ScaleField1, "30000", scale},  {&OptionsWindow::ScaleField1, "99999", scale},
        {&OptionsWindow::ScaleField1, "600.5", scale},  {&OptionsWindow::ThumbField, "", thumbs},
        {&OptionsWindow::ThumbField, "99999999999", thumbs},
        {&OptionsWindow::renameimagenumberingField, "99999999999", number},
        {&OptionsWindow::renameimagenumberingField, "-5", number},
    };
    const QStringList before = optionValues();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OptionsWindow* d = openDialog();
        activate(d);
        // All three boxes are switched on, since a field whose box is off is not checked. The
        // other fields keep their loaded values, so the message can come just from the typed one.
        userClick(d->ScaleBox1());
        userClick(d->ThumbBox());
        userClick(d->RenameImageBox());
        TextField* field = (d->*c.field)();
        field->setText(QString::fromLatin1(c.typed));
        MsgCapture messages;
        userClick(d->SaveButton());
        // Compares the whole list, so a second message for the same Save would fail as well.
        EXPECT_EQ(messages.messages, QStringList{c.refusal});
        EXPECT_FALSE(dialogClosed());
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(optionValues().join(u'|'), before.join(u'|'));
        // No file has been written yet in this test, so its absence shows that the refusal came
        // before any writing.
        EXPECT_FALSE(QFile::exists(optionsPath()));
        // A refused dialog stays open. It is deleted here so that the next round loads its
        // controls from the unchanged model.
        delete d;
    }

    // The largest size and number go through; so does any text in a field
    // whose box is off, as it is not used.
    OptionsWindow* d = openDialog();
    userClick(d->ScaleBox1());
    d->ScaleField1()->setText(largest);
    // Accepted because the thumbnail box was not clicked in this dialog.
    d->ThumbField()->setText(QStringLiteral("abc"));
    userClick(d->RenameImageBox());
    // The largest int32 value, the upper end the refusal message names; it must be stored without
    // overflow.
    d->renameimagenumberingField()->setText(QStringLiteral("2147483647"));
    MsgCapture messages;
    userClick(d->SaveButton());
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_TRUE(dialogClosed());
    EXPECT_EQ(WaterVars::SWLscaleSize, settings::largestOutputSize());
    EXPECT_EQ(Prefs::renameimagenumber, 2147483647);
    EXPECT_TRUE(QFile::exists(optionsPath()));
}

// The refusal as the user meets it: the program's message box over the
// dialog, then the dialog again with the field to mend selected.
TEST_F(OptionsTest, ARefusalIsAMessageBoxAndTheFieldToMend)
{
    OptionsWindow* d = openDialog();
    activate(d);
    userClick(d->ScaleBox1());
    d->ScaleField1()->setText(QStringLiteral("99999"));
    // Used instead of MsgCapture, so that a real message box appears and can be read, photographed
    // and clicked.
    GuiRunners gui;
    QString shown;
    // Registered before the click on Save, because the box comes up during that click and has to
    // be answered there. The text is copied out for checking once the box is gone.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        saveScreenshot(box, QStringLiteral("options_size_refusal"));
        box->button(QMessageBox::Ok)->click();
    });
    userClick(d->SaveButton());
    // The smallest size is the 16 that the previous test spells out in its expected message.
    EXPECT_EQ(shown, settings::outputSizeRefusal(QStringLiteral("Scale images to"), settings::kSmallestScaleSize));
    EXPECT_FALSE(dialogClosed());
    // The refused text is selected as a whole, so the user's next typing replaces it.
    EXPECT_EQ(d->ScaleField1()->selectedText(), QStringLiteral("99999"));
    saveScreenshot(d, QStringLiteral("options_after_refusal"));
}

// Stored rows that no list contains must load as no selection, and such a dialog must still be
// able to save.
TEST_F(OptionsTest, StoredRowsOutsideTheListsShowNoRow)
{
    // The quality list has rows 0 to 5 and the side lists 0 to 2. The values try a row far past
    // the end, a negative one, and 3, the first one past the end.
    Prefs::ImgQualPop = 9;
    WaterVars::SWLScaleSide = -4;
    WaterVars::SWLThumbsSide = 3;
    OptionsWindow* d = openDialog();
    EXPECT_EQ(d->fImgQualPop()->ListIndex(), -1);
    EXPECT_EQ(d->ScalePop()->ListIndex(), -1);
    EXPECT_EQ(d->ThumbPop()->ListIndex(), -1);
    // The rest still loaded.
    EXPECT_TRUE(d->PreviewBox()->Value());
    // Scaling is off, so the emptied field is not refused.
    d->ScaleField1()->setText(QString());
    userClick(d->SaveButton());
    // The missing selection is stored as -1, replacing the 9, while the quality stands at 60, a
    // usable percentage.
    EXPECT_EQ(Prefs::ImgQualPop, -1);
    EXPECT_EQ(Prefs::ImageQuality, 60);
    EXPECT_EQ(WaterVars::SWLscaleSize, 0); // an empty size stores 0
}

// Differs from a refused value: the dialog closes in spite of the message, and the model keeps
// what the user chose.
TEST_F(OptionsTest, AFailedWriteStillClosesWithTheNewValuesInMemory)
{
    // Points to a folder that does not exist, so the options file cannot be created there.
    Prefs::appStoreFolder = FolderItem(dataFolder + QStringLiteral("/missing"));
    OptionsWindow* d = openDialog();
    d->fImgQualPop()->setListIndex(0);
    MsgCapture messages;
    userClick(d->SaveButton());
    // The message has to name the full path of the file and the system's reason, so the user can
    // tell what to put right.
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error in PREFSPrefssaveallxml1: the options file \"%1\" "
                                                           "cannot be written (No such file or directory)")
                                                .arg(dataFolder + QStringLiteral("/missing/swl_options"))});
    EXPECT_TRUE(dialogClosed());
    EXPECT_EQ(Prefs::ImgQualPop, 0);
    // Row 0 is the 25 percent entry. The percentage follows the row in memory although nothing
    // reached the disk.
    EXPECT_EQ(Prefs::ImageQuality, 25);
    EXPECT_FALSE(QFile::exists(optionsPath()));
}
