// The setup editor between the setup and its controls: the load and the
// save walk one table; Cancel and every other way of closing keep the setup
// as the last load or save left it; a failed save keeps the window open.
#include "setup_editor_fixture.h"

#include "app/service_hooks.h"
#include "editor/behaviour/saved_setup_save.h"
#include "platform/ui/controls.h"
#include "settings/app_core.h"
#include "settings/picture_files.h"
#include "settings/setup_ranges.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QTest>
#include <QRegularExpression>

using namespace platform;
using namespace platform::ui;
using editor::watermark;

namespace {

// An installed family that is not the default font, and its row.
QString otherFont(int* row)
{
    const QStringList families = QFontDatabase::families();
    *row = families.size() > 2 ? 2 : families.size() - 1;
    return families.value(*row);
}

} // namespace

class SetupEditorLoadSave : public EditorBehaviourTest {
protected:
    // A saved setup in the library, as a current setup file is.
    QString librarySetup(const QString& fileName)
    {
        const QString path = dataFolder + QStringLiteral("/watermark/") + fileName;
        QDir().mkpath(dataFolder + QStringLiteral("/watermark"));
        testing_support::writeAll(path, "<W1Text>as saved</W1Text>\r");
        return path;
    }
    // Every setting of the editor's table away from its factory value.
    void setEverySettingAway()
    {
        using namespace WaterVars;
        int fontRow = 0;
        W1Text = QStringLiteral("First line ©");
        W1SizeList = 14; // "48"
        W1Size = 48;
        W1FontName = otherFont(&fontRow);
        W1Font = fontRow;
        W1Bold = W1Underline = W1Italic = true;
        W1Color = settings::Color{0x123456};
        W1Position = 7;
        W1Rotation = -30;
        W1Transparency = 200;
        W1PicX = QStringLiteral("12");
        W1PicY = QStringLiteral("34");
        W1Custom = true;
        W1Type = true;
        W1ScalePop = 3;
        W1Scale = true;
        w1Shadow = false;
        W1Bevel = true;
        W1Emboss = false;
        w1BevelColor = settings::Color{0x654321};
        w1tile = true;

        W2Text = QStringLiteral("Second line");
        W2SizeList = 3; // "8"
        W2Size = 8;
        W2FontName = W1FontName;
        W2Font = fontRow;
        W2Bold = W2Underline = W2Italic = true;
        W2Color = settings::Color{0x00FF80};
        W2Position = 2;
        W2Rotation = 45;
        W2Transparency = 17;
        W2PicX = QStringLiteral("5");
        W2PicY = QStringLiteral("6");
        W2Custom = true;
        W2ScalePop = 0;
        W2Scale = false;
        w2Shadow = true;
        w2bevelcolor = settings::Color{0x0000EE};
        w2tile = true;

        WiPath = pictureFile("mark.png");
        WIpicture = settings::openPictureAnyKind(FolderItem(WiPath));
        WIposition = 8;
        WICustom = true;
        WIPicX = QStringLiteral("7");
        WIPicY = QStringLiteral("9");
        WiScale = true;
        WiScalePop = 2;
        wiInvert = true;
        witile = true;

        BorderTop = BorderRight = BorderLeft = BorderBottom = true;
        BorderTopColor = settings::Color{0x111111};
        BorderRightColor = settings::Color{0x222222};
        BorderLeftColor = settings::Color{0x333333};
        BorderBottomColor = settings::Color{0x444444};
        BorderTopHeight = 11;
        BorderRightHeight = 12;
        BorderLeftHeight = 13;
        BorderBottomHeight = 14;

        nonvisual_comment = QStringLiteral("a note");
        nonvisual_commentbox = nonvisual_createdbox = nonvisual_modifiedbox = nonvisual_only = true;
        nonvisual_created = QStringLiteral("2001-02-03 04:05:06");
        nonvisual_modified = QStringLiteral("2002-03-04 05:06:07");

        ShowFrame = true;
        FrameVars::Frame_transparency = 40;
        FrameVars::Frame_border_color = settings::Color{0xABCDEF};
        FrameVars::Frame_border_width = 7;
        FrameVars::Matte_width = 9;
        FrameVars::Matte_color = settings::Color{0x010203};
        FrameVars::single_image_scaleup = true;
        FrameVars::Frame_Type = 1;
        FrameVars::Single_image_frame_path = FolderItem(pictureFile("frame.jpg"));
        FrameVars::Single_image_frame = settings::openPictureAnyKind(FrameVars::Single_image_frame_path);
    }
};

TEST_F(SetupEditorLoadSave, EverySettingRoundTripsThroughTheControls)
{
    setEverySettingAway();
    settings::appCore().WMName = QStringLiteral("Holiday.swlss");
    settings::appCore().WMfilePath = librarySetup(QStringLiteral("Holiday.swlss"));
    WaterVars::WMNotEmpty = false;
    const settings::Setup before = settings::currentSetup();

    watermark* w = openQuietly();
    // A few controls as the load set them.
    EXPECT_EQ(w->RotationText()->Text(), QStringLiteral("-30"));
    EXPECT_EQ(w->Slider1()->Value(), 60);
    EXPECT_EQ(w->Slider3()->Value(), 200);
    EXPECT_EQ(w->SizePop()->Text(), QStringLiteral("48"));
    EXPECT_EQ(w->FontsPop()->Text(), WaterVars::W1FontName);
    EXPECT_EQ(w->w1specialPop()->Text(), QStringLiteral("Bevel"));
    EXPECT_EQ(w->w2specialPop()->Text(), QStringLiteral("Shadow"));
    EXPECT_TRUE(w->RadioButton3()->Value());
    EXPECT_FALSE(w->RadioButton4()->Value());
    EXPECT_TRUE(w->FrameTypeRadio(1)->Value());
    EXPECT_FALSE(w->FrameTypeRadio(0)->Value());
    EXPECT_EQ(w->bWidthSliderText()->Text(), QStringLiteral("7"));
    EXPECT_EQ(w->MatteWidthSliderText()->Text(), QStringLiteral("9"));
    EXPECT_EQ(w->bTransSliderText()->Text(), QStringLiteral("40"));
    EXPECT_EQ(w->iWipicture, WaterVars::WIpicture);
    EXPECT_EQ(w->Canvas2()->Backdrop()->Width(), 120);
    EXPECT_EQ(w->PagePanel1()->Value(), 1);
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();

    userClick(w->SaveButton1());
    settle();
    EXPECT_EQ(watermark::current(), nullptr);
    settings::Setup after = settings::currentSetup();
    EXPECT_TRUE(after.water.WMNotEmpty);
    // The mark's corner of the last preview stays, as the positions of a render do.
    after.water.WMNotEmpty = before.water.WMNotEmpty;
    after.water.PicX3 = before.water.PicX3;
    after.water.PicY3 = before.water.PicY3;
    // The library's listing follows the file written.
    after.water.SavedSetupList = before.water.SavedSetupList;
    after.water.SavedSetupFiles = before.water.SavedSetupFiles;
    EXPECT_EQ(setupChanges(before, after), QStringList());
    // The current setup file, though not the default one, is written.
    const QByteArray file = testing_support::readAll(settings::appCore().WMfilePath);
    EXPECT_TRUE(file.contains("First line")) << file.left(200).toStdString();
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
}

// Stored rows the lists lack show no row, and the setup keeps them; a font
// is chosen by name, never by its row.
TEST_F(SetupEditorLoadSave, RowsTheListsLackAreKept)
{
    int fontRow = 0;
    const QString font = otherFont(&fontRow);
    WaterVars::W1FontName = QStringLiteral("No Such Font Family");
    WaterVars::W1Font = fontRow; // a row that names another font here
    WaterVars::W2FontName = font.toUpper();
    WaterVars::W2Font = 0;
    WaterVars::W1SizeList = 99;
    WaterVars::W1Size = 31;
    WaterVars::W1Position = 9; // the lists' tenth, empty row
    WaterVars::W2Position = 12;
    WaterVars::W1ScalePop = 40;
    WaterVars::WIposition = -1;
    WaterVars::WiScalePop = 6;
    FrameVars::Frame_Type = 2;

    watermark* w = openQuietly();
    EXPECT_EQ(w->FontsPop()->ListIndex(), -1);
    EXPECT_EQ(w->FontsPop2()->Text(), font);
    EXPECT_EQ(w->SizePop()->ListIndex(), -1);
    EXPECT_EQ(w->PopupMenu1()->ListIndex(), 9);
    EXPECT_EQ(w->PopupMenu2()->ListIndex(), -1);
    EXPECT_EQ(w->ScalePop1()->ListIndex(), -1);
    EXPECT_EQ(w->ImgPosPop()->ListIndex(), -1);
    EXPECT_EQ(w->ImgScalePop()->ListIndex(), -1);
    EXPECT_TRUE(w->FrameTypeRadio(0)->Value()); // as the layout made it

    ASSERT_TRUE(w->SaveAllControls());
    EXPECT_EQ(WaterVars::W1FontName, QStringLiteral("No Such Font Family"));
    EXPECT_EQ(WaterVars::W1Font, fontRow);
    EXPECT_EQ(WaterVars::W2FontName, font);
    EXPECT_EQ(WaterVars::W2Font, w->FontsPop2()->ListIndex());
    EXPECT_EQ(WaterVars::W1SizeList, 99);
    EXPECT_EQ(WaterVars::W1Size, 31);
    EXPECT_EQ(WaterVars::W1Position, 9);
    EXPECT_EQ(WaterVars::W2Position, 12);
    EXPECT_EQ(WaterVars::W1ScalePop, 40);
    EXPECT_TRUE(WaterVars::W1Scale);
    EXPECT_EQ(WaterVars::WIposition, -1);
    EXPECT_EQ(WaterVars::WiScalePop, 6);
    EXPECT_EQ(FrameVars::Frame_Type, 0);
}

// Rotation and strength are saved from their fields, kept in range; the
// scale switch follows the scale list; sizes come from the row's text.
TEST_F(SetupEditorLoadSave, FieldsAreSavedInRange)
{
    watermark* w = openQuietly();
    const struct {
        const char* rotation;
        const char* strength;
        int32_t savedRotation;
        int32_t savedStrength;
    } cases[] = {
        {"120", "-5", 90, 0},
        {"-91", "256", -90, 255},
        {"12.7", "3abc", 12, 3},
        {"", "", 0, 0},
    };
    for (const auto& c : cases) {
        w->RotationText()->setText(QString::fromLatin1(c.rotation));
        w->TransField()->setText(QString::fromLatin1(c.strength));
        ASSERT_TRUE(w->SaveAllControls());
        EXPECT_EQ(WaterVars::W1Rotation, c.savedRotation) << c.rotation;
        EXPECT_EQ(WaterVars::W1Transparency, c.savedStrength) << c.strength;
    }
    w->SizePop2()->setListIndex(13); // "36"
    w->ScalePop1()->setListIndex(0);
    w->ScalePop2()->setListIndex(5);
    w->BorderLeftHeighttext()->setText(QString());
    ASSERT_TRUE(w->SaveAllControls());
    EXPECT_EQ(WaterVars::W2Size, 36);
    EXPECT_EQ(WaterVars::W2SizeList, 13);
    EXPECT_FALSE(WaterVars::W1Scale);
    EXPECT_TRUE(WaterVars::W2Scale);
    EXPECT_EQ(WaterVars::BorderLeftHeight, 0);
}

TEST_F(SetupEditorLoadSave, EveryWayOfClosingWithoutSaveKeepsTheSetup)
{
    setEverySettingAway();
    const struct {
        const char* way;
        std::function<void(watermark*)> close;
    } ways[] = {
        {"Cancel", [](watermark* w) { userClick(w->CancelButton1()); }},
        {"Ctrl+W", [](watermark* w) {
             activate(w); // the key goes to the window the user works in
             QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_W, Qt::ControlModifier);
         }},
        {"the close box", [](watermark* w) { w->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        const settings::Setup before = settings::currentSetup();
        watermark* w = openQuietly();
        // Edits on every kind of tab, the frame and its image included.
        w->WaterField()->setText(QStringLiteral("edited"));
        w->Slider1()->setValue(10);
        w->BorderTopBox()->setValue(false);
        w->bWidthSlider1()->setValue(30);
        w->ShowFrameBox()->setValue(false);
        w->FrameTypeRadio(0)->setValue(true);
        w->SingleImagePopup()->setListIndex(0);
        userClick(w->PushButton5()); // Remove Image
        w->fNonvisual_comments()->setText(QStringLiteral("changed"));
        way.close(w);
        settle();
        EXPECT_EQ(watermark::current(), nullptr);
        settings::Setup after = settings::currentSetup();
        after.water.PicX3 = before.water.PicX3;
        after.water.PicY3 = before.water.PicY3;
        EXPECT_EQ(setupChanges(before, after), QStringList());
        // The next opening shows the setup again.
        w = openQuietly();
        EXPECT_EQ(w->WaterField()->Text(), WaterVars::W1Text);
        EXPECT_EQ(w->bWidthSlider1()->Value(), 7);
        delete w;
        settle();
    }
    // A "w" without Ctrl is typed, not a close.
    watermark* w = openQuietly();
    QTest::keyClick(w, Qt::Key_W);
    settle();
    EXPECT_EQ(watermark::current(), w);
}

// The load's own writes: empty dates become now, a setup without a mark
// path has no mark picture. They stay after Cancel.
TEST_F(SetupEditorLoadSave, OpeningFillsEmptyDatesAndDropsAPathlessMark)
{
    WaterVars::nonvisual_created.clear();
    WaterVars::nonvisual_modified = QStringLiteral("2010-01-01 00:00:00");
    WaterVars::WiPath.clear();
    WaterVars::WIpicture = Picture::create(30, 30);
    watermark* w = openQuietly();
    EXPECT_EQ(w->fNonvisual_created()->Text(), fixedNowText());
    EXPECT_EQ(w->fNonvisual_modified()->Text(), QStringLiteral("2010-01-01 00:00:00"));
    EXPECT_EQ(w->iWipicture, nullptr);
    EXPECT_EQ(w->Canvas2()->Backdrop(), nullptr);
    userClick(w->CancelButton1());
    EXPECT_EQ(WaterVars::nonvisual_created, fixedNowText());
    EXPECT_EQ(WaterVars::WIpicture, nullptr);
}

// A write that fails (a full disk), or a failure that leaves the settings
// layer, keeps the editor open with its edits and the setup as it was.
TEST_F(SetupEditorLoadSave, AFailedSaveKeepsTheEditorOpenAndTheSetupAsItWas)
{
    const QString holiday = librarySetup(QStringLiteral("Holiday.swlss"));
    const QByteArray fileBefore = testing_support::readAll(holiday);
    for (const bool escapes : {false, true}) {
        SCOPED_TRACE(escapes ? "the failure leaves the settings layer" : "the write fails");
        settings::appCore().WMfilePath = holiday;
        const settings::Setup before = settings::currentSetup();
        watermark* w = openQuietly();
        w->WaterField()->setText(QStringLiteral("kept in the window"));
        MsgSink previous = setMsgSink([this, escapes](const QString& text) {
            messages->messages << text;
            if (escapes && text != QLatin1String("Error in Save Button in watermark"))
                throw std::runtime_error("the message box failed");
        });
        {
            FileSizeLimit full(100);
            userClick(w->SaveButton1());
        }
        settle();
        setMsgSink(previous);

        EXPECT_EQ(watermark::current(), w);
        EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("kept in the window"));
        ASSERT_FALSE(messages->messages.isEmpty());
        EXPECT_EQ(messages->messages.first(), QStringLiteral("unable to write watermarksaved setup"));
        EXPECT_EQ(messages->messages.count(QStringLiteral("Error in Save Button in watermark")), escapes ? 1 : 0);
        // The library's listing may name the file it tried.
        const QStringList changes = changesBesideTheEditorsOwn(before).filter(QRegularExpression(QStringLiteral("^(?!SavedSetup)")));
        EXPECT_EQ(changes, QStringList());
        EXPECT_EQ(testing_support::readAll(holiday), fileBefore);
        delete w;
        settle();
    }
}

// The window's Save writes the saved setup the editor shows; with none, the
// start-up setup asks for a name in "Save Watermark Setup", and another
// setup without a file is saved for the next photos only.
TEST_F(SetupEditorLoadSave, SaveWritesTheCurrentSetupFile)
{
    const struct {
        const char* name;
        const char* file;
        bool asks;
    } cases[] = {
        {"defaultwatermark.SWLSS", "", true},
        {"Other.swlss", "", false},
        {"Other.swlss", "Other.swlss", false},
        {"DefaultWatermark.swlss", "DefaultWatermark.swlss", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = *c.file ? librarySetup(QLatin1String(c.file)) : QString();
        settings::appCore().WMName = QLatin1String(c.name);
        settings::appCore().WMfilePath = path;
        WaterVars::WMNotEmpty = false;
        const int asked = modalRuns;
        watermark* w = openQuietly();
        w->WaterField()->setText(QStringLiteral("saved"));
        // No answer in the name window: nothing is saved.
        EXPECT_EQ(w->SaveAllControls(), !c.asks);
        EXPECT_EQ(modalRuns, asked + (c.asks ? 1 : 0));
        if (!path.isEmpty()) {
            EXPECT_TRUE(testing_support::readAll(path).contains("<W1Text>saved</W1Text>"));
        }
        EXPECT_EQ(WaterVars::WMNotEmpty, !c.asks);
        EXPECT_EQ(WaterVars::W1Text == QStringLiteral("saved"), !c.asks);
        delete editor::SavedSetupSave::current();
        delete w;
        settle();
    }
}

TEST_F(SetupEditorLoadSave, TransparencyModeDisablesTheTextColours)
{
    WaterVars::W1Type = true;
    watermark* w = openQuietly();
    for (Control* c : std::initializer_list<Control*>{w->Rectangle1(), w->Rectangle2(), w->ColorButton(), w->ColorButton2()})
        EXPECT_FALSE(c->widget()->isEnabled()) << c->Name().toStdString();
    EXPECT_TRUE(w->RectangleBevel1()->isEnabled());
    EXPECT_EQ(w->TransTextField()->Text(), QStringLiteral("Transparency : "));
    EXPECT_EQ(w->TransText2Field()->Text(), QStringLiteral("Transparency : "));
    userClick(w->RadioButton4());
    EXPECT_TRUE(w->ColorButton()->isEnabled());
    EXPECT_EQ(w->TransTextField()->Text(), QStringLiteral("Brightness : "));
    EXPECT_TRUE(WaterVars::W1Type); // until saved
}

// The enabled state of the band rows, the frame controls and the custom
// fields follows their boxes from the load on.
TEST_F(SetupEditorLoadSave, SwitchedControlsFollowTheirBoxes)
{
    WaterVars::BorderLeft = true;
    WaterVars::W2Custom = true;
    watermark* w = openQuietly();
    EXPECT_TRUE(w->BorderLeftColorBoxbutton()->isEnabled());
    EXPECT_FALSE(w->BorderTopColorBoxbutton()->isEnabled());
    EXPECT_FALSE(w->BorderTopHeighttext()->isEnabled());
    EXPECT_FALSE(w->Text1X()->isEnabled());
    EXPECT_TRUE(w->Text2Y()->isEnabled());
    EXPECT_FALSE(w->singleImageTileRadio1()->isEnabled());
    EXPECT_FALSE(w->SingleImagePopup()->isEnabled());
    EXPECT_TRUE(w->bWidthSliderText()->isEnabled()); // the read-outs stay

    userClick(w->ShowFrameBox());
    for (Control* c : std::initializer_list<Control*>{w->singleImageTileRadio1(), w->frameGroupbox(), w->framestatic(3),
                                                      w->MatteColorButton1(), w->SingleImagePopup(), w->bTransSlider()})
        EXPECT_TRUE(c->widget()->isEnabled()) << c->Name().toStdString();
    userClick(w->BorderLeftBox());
    for (Control* c : std::initializer_list<Control*>{w->BorderLeftBoxtext1(), w->BorderLeftBoxtext2(), w->BorderLeftBoxtext3(),
                                                      w->BorderLeftColorBox(), w->BorderLeftColorBoxbutton(), w->BorderLeftHeighttext()})
        EXPECT_FALSE(c->widget()->isEnabled()) << c->Name().toStdString();
    EXPECT_TRUE(w->BorderLeftBox()->isEnabled());
}

// A setup file's numbers are read into the ranges the editor's controls
// give them; the two must not drift apart, and a setup at the ends of every
// range goes through the editor's save unchanged.
TEST_F(SetupEditorLoadSave, TheSetupFilesRangesAreTheControlsRanges)
{
    watermark* w = openQuietly();
    const auto span = [](const settings::SetupRange& r) { return r.highest - r.lowest; };
    for (Slider* rotation : {w->Slider1(), w->Slider2()}) {
        EXPECT_EQ(rotation->Minimum(), 0);
        EXPECT_EQ(rotation->Maximum(), span(settings::kRotationRange)); // shown + 90
    }
    for (Slider* strength : {w->Slider3(), w->Slider4()})
        EXPECT_EQ(strength->Maximum(), settings::kStrengthRange.highest);
    EXPECT_EQ(w->bWidthSlider1()->Maximum(), settings::kFrameWidthRange.highest);
    EXPECT_EQ(w->MatteWidthSlider11()->Maximum(), settings::kFrameWidthRange.highest);
    EXPECT_EQ(w->bTransSlider()->Maximum(), settings::kFrameTransparencyRange.highest);
    EXPECT_EQ(w->SizePop()->List(w->SizePop()->ListCount() - 1).toInt(), settings::kTextSizeRange.highest);
    delete w;

    using namespace WaterVars;
    for (const bool highest : {false, true}) {
        SCOPED_TRACE(highest ? "highest" : "lowest");
        const auto end = [highest](const settings::SetupRange& r) { return highest ? r.highest : r.lowest; };
        W1Rotation = W2Rotation = end(settings::kRotationRange);
        W1Transparency = W2Transparency = end(settings::kStrengthRange);
        FrameVars::Frame_border_width = FrameVars::Matte_width = end(settings::kFrameWidthRange);
        FrameVars::Frame_transparency = end(settings::kFrameTransparencyRange);
        settings::appCore().WMfilePath = librarySetup(QStringLiteral("Ends.swlss"));
        watermark* e = openQuietly();
        userClick(e->SaveButton1());
        settle();
        EXPECT_EQ(watermark::current(), nullptr);
        EXPECT_EQ(W1Rotation, end(settings::kRotationRange));
        EXPECT_EQ(W2Rotation, end(settings::kRotationRange));
        EXPECT_EQ(W1Transparency, end(settings::kStrengthRange));
        EXPECT_EQ(W2Transparency, end(settings::kStrengthRange));
        EXPECT_EQ(FrameVars::Frame_border_width, end(settings::kFrameWidthRange));
        EXPECT_EQ(FrameVars::Matte_width, end(settings::kFrameWidthRange));
        EXPECT_EQ(FrameVars::Frame_transparency, end(settings::kFrameTransparencyRange));
    }
}
