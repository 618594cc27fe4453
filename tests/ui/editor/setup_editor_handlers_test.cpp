// The handlers of the text, image, border and frame tabs: sliders and their
// fields, the colour dialogs, the text editor, the picture mark and the
// frame image.
#include "setup_editor_fixture.h"

#include "app/service_hooks.h"
#include "metadata/ui/edit_text_win.h"
#include "platform/ui/controls.h"
#include "settings/app_core.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace platform;
using namespace platform::ui;
using editor::watermark;

// All rows run on one window, so a row starts from the slider position the row before it left.
// That is how the "45.4" row meets a slider already at 135 and still has to rewrite the field.
TEST_F(EditorBehaviourTest, ANumberFieldSetsItsSliderAndShowsItsValue)
{
    watermark* w = openQuietly();
    const struct {
        TextField* field;
        Slider* slider;
        const char* typed;
        // A rotation slider runs from 0 to 180 and stands 90 above the angle: 45 gives 135, while
        // -200 is first held at -90 and gives 0. A strength slider uses the typed number itself,
        // held within 0 to 255.
        int slider_;
        // The field's text after Return, rewritten from the value that was accepted: "999" becomes
        // "255", and "x", which is no number, becomes "0".
        const char* shown;
    } cases[] = {
        {w->RotationText(), w->Slider1(), "45", 135, "45"},
        {w->RotationText(), w->Slider1(), "45.4", 135, "45"}, // the slider did not move
        {w->RotationText(), w->Slider1(), "300", 180, "90"},
        {w->RotationText(), w->Slider1(), "-30", 60, "-30"},
        {w->RotationText2(), w->Slider2(), "-200", 0, "-90"},
        {w->TransField(), w->Slider3(), "128", 128, "128"},
        {w->TransField(), w->Slider3(), "999", 255, "255"},
        {w->TransField2(), w->Slider4(), "x", 0, "0"},
    };
    for (const auto& c : cases) {
        c.field->setText(QString::fromLatin1(c.typed));
        userKey(c.field, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(c.slider->Value(), c.slider_) << c.field->Name().toStdString() << " " << c.typed;
        EXPECT_EQ(c.field->Text(), QLatin1String(c.shown)) << c.field->Name().toStdString() << " " << c.typed;
    }
    // Leaving the field does the same; other keys only type.
    w->RotationText()->setText(QStringLiteral("10"));
    // The handler is called directly, so the check does not depend on whether the test's window
    // can really take and lose focus. 10 + 90 puts the slider at 100.
    w->RotationText_LostFocus(w->RotationText());
    EXPECT_EQ(w->Slider1()->Value(), 100);
    userKey(w->RotationText(), Qt::Key_5, QStringLiteral("5"));
    // The field's text has just been added to, but the slider stays at 100 until the text is
    // committed by Return or by leaving the field.
    EXPECT_EQ(w->Slider1()->Value(), 100);
    // Numbers out of range and text that is no number are corrected silently, without a message.
    EXPECT_TRUE(messages->messages.isEmpty());
}

// Beside each strength, what it gives the photo in per cent: it follows the
// slider, dragged or set from its field, and the mode; the slider and the
// saved strength keep their values.
TEST_F(EditorBehaviourTest, EachStrengthShowsItsPerCent)
{
    const QString file = dataFolder + QStringLiteral("/watermark/Soft.swlss");
    QDir().mkpath(dataFolder + QStringLiteral("/watermark"));
    testing_support::writeAll(file, "");
    // Name and path are set before the editor opens, so that SaveAllControls has a file to write.
    // The start-up setup's name without a file would make it ask for a name instead.
    settings::appCore().WMName = QStringLiteral("Soft.swlss");
    settings::appCore().WMfilePath = file;
    // In this mode the per cent falls as the strength rises: (255 - 178) / 255 is 30.2, shown as
    // "30 %", and 255 gives "0 %".
    WaterVars::W1Type = true;
    WaterVars::W1Transparency = 178;
    WaterVars::W2Transparency = 255;
    watermark* w = openQuietly();
    EXPECT_EQ(w->TransPercentText()->Text(), QStringLiteral("30 %"));
    EXPECT_EQ(w->TransPercentText2()->Text(), QStringLiteral("0 %"));

    // Dragged: the read-out follows each value on the way.
    userDrag(w->Slider3()->widget(), {150, 128}, [w](int value) {
        // The check runs for each position of the drag, not just the last: 105 / 255 is 41.2 and
        // 127 / 255 is 49.8, so the read-out has to round and not cut off.
        EXPECT_EQ(w->TransPercentText()->Text(), value == 150 ? QStringLiteral("41 %") : QStringLiteral("50 %"));
    });
    // The field beside the slider keeps the raw strength; the per cent is an extra read-out.
    EXPECT_EQ(w->TransField()->Text(), QStringLiteral("128"));
    // Typed into the field.
    w->TransField2()->setText(QStringLiteral("77"));
    userKey(w->TransField2(), Qt::Key_Return, QStringLiteral("\r"));
    // (255 - 77) / 255 is 69.8, which rounds to 70.
    EXPECT_EQ(w->TransPercentText2()->Text(), QStringLiteral("70 %"));
    // The other mode reads the same values its own way.
    userClick(w->RadioButton4());
    // 128 lies so near the middle that both modes show 50. The second text is what tells them
    // apart: 77 / 255 is 30.2 here, against 70 in the other mode.
    EXPECT_EQ(w->TransPercentText()->Text(), QStringLiteral("50 %"));
    EXPECT_EQ(w->TransPercentText2()->Text(), QStringLiteral("30 %"));
    userClick(w->RadioButton3());
    // Going back gives 70 again, so switching the mode did not alter the strength underneath.
    EXPECT_EQ(w->TransPercentText2()->Text(), QStringLiteral("70 %"));

    ASSERT_TRUE(w->SaveAllControls());
    EXPECT_EQ(WaterVars::W1Transparency, 128);
    EXPECT_EQ(WaterVars::W2Transparency, 77);
    // The file is checked as well as the variables: both must hold the raw strengths 128 and 77,
    // not the per cents shown.
    const QByteArray saved = testing_support::readAll(file);
    EXPECT_TRUE(saved.contains("<W1Transparency>128</W1Transparency>")) << saved.constData();
    EXPECT_TRUE(saved.contains("<W2Transparency>77</W2Transparency>"));
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
}

TEST_F(EditorBehaviourTest, ColourDialogsStartFromTheSwatchAndCancelKeepsIt)
{
    watermark* w = openQuietly();
    // Each row pairs what is clicked with the swatch that must change. Where both are the same
    // control, the swatch opens the dialog itself.
    const struct {
        Control* clicked;
        Rectangle* swatch;
    } cases[] = {
        {w->ColorButton(), w->Rectangle1()},
        {w->Rectangle1(), w->Rectangle1()},
        {w->Rectangle2(), w->Rectangle2()},
        {w->RectangleBevel1(), w->RectangleBevel1()},
        {w->RectangleBevel2(), w->RectangleBevel2()},
        {w->BorderTopColorBoxbutton(), w->BorderTopColorBox()},
        {w->BorderLeftColorBoxbutton(), w->BorderLeftColorBox()},
        {w->BorderRightColorBoxbutton(), w->BorderRightColorBox()},
        {w->BorderBottomColorBoxbutton(), w->BorderBottomColorBox()},
        {w->borderRect(), w->borderRect()},
        {w->MatteColorButton1(), w->MatteFillRect()},
        {w->CanvasColorButton(), w->Rectangle3()},
    };
    // The border and frame colour controls are disabled until their boxes are ticked, so the
    // clicks below would do nothing without this. The cast is unchecked: whatever is added to this
    // list must be a CheckBox.
    for (Control* c : std::initializer_list<Control*>{w->BorderTopBox(), w->BorderLeftBox(), w->BorderRightBox(),
                                                      w->BorderBottomBox(), w->ShowFrameBox()})
        static_cast<CheckBox*>(c)->setValue(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked->Name().toStdString());
        // The colour is set anew for each row because rows can share a swatch: the first two both
        // use Rectangle1, which the first one leaves at 0x010203.
        c.swatch->setFillColor(Colour(0x336699));
        colorRequests.clear();
        // The false marks the answer as cancelled although it carries a colour, so the test would
        // notice if that colour were used anyway.
        colorAnswers = {{QColor(1, 2, 3), false}};
        userClick(c.clicked->widget());
        // An assertion that stops the test, because the next lines read the first request and
        // there must be one.
        ASSERT_EQ(colorRequests.size(), 1u);
        EXPECT_EQ(colorRequests[0].start, QColor(0x33, 0x66, 0x99));
        EXPECT_EQ(colorRequests[0].prompt, QStringLiteral("Select a Color"));
        EXPECT_EQ(c.swatch->FillColor(), Colour(0x336699));
        colorAnswers = {{QColor(1, 2, 3), true}};
        userClick(c.clicked->widget());
        EXPECT_EQ(c.swatch->FillColor(), Colour(0x010203));
    }
    // The rows above changed Rectangle1 twice, yet the setup still has its starting colour: the
    // dialogs write to the window's swatches alone.
    EXPECT_EQ(WaterVars::W1Color, settings::Color{0}); // until saved
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
}

TEST_F(EditorBehaviourTest, TheCopyrightSignAndTheTextEditor)
{
    WaterVars::W1Text = QStringLiteral("Photo");
    watermark* w = openQuietly();
    // With the cursor at the start, signs put in at the cursor would give "©©Photo". The expected
    // text shows that they are added at the end.
    w->WaterField()->setCursorPosition(0);
    userClick(w->CopyrightButton1());
    userClick(w->CopyrightButton1());
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("Photo©©"));
    userClick(w->BevelButton1());
    EXPECT_EQ(w->WaterField2()->Text(), WaterVars::W2Text + QChar(0xA9));

    // "Save && Close" gives the edit back, "Close" the text as it was.
    modalSteps = {[] {
        EditTextWin* e = EditTextWin::current();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->EditField1()->Text(), QStringLiteral("Photo©©"));
        e->EditField1()->setText(QStringLiteral("edited"));
        userClick(e->PushButton1());
    }};
    // The steps must be queued before this click, since the text editor is modal and they run
    // while it is open. The field is checked once the click has returned.
    userClick(w->PushButton6());
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("edited"));
    modalSteps = {[] {
        EditTextWin* e = EditTextWin::current();
        e->EditField1()->setText(QStringLiteral("dropped"));
        userClick(e->PushButton2());
    }};
    userClick(w->PushButton7());
    EXPECT_EQ(w->WaterField2()->Text(), WaterVars::W2Text + QChar(0xA9));
    EXPECT_EQ(modalRuns, 2);
    // Even an edit that was accepted stops at the window's field; the setup's text changes when
    // the editor itself is saved.
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("Photo"));
}

TEST_F(EditorBehaviourTest, CustomBoxesSwitchTheirFieldsWithoutARedraw)
{
    watermark* w = openQuietly();
    // 77 serves as a marker: a preview drawn after the click would write the text's own position
    // over it.
    w->Text1X()->setText(QStringLiteral("77"));
    userClick(w->CustomBox1());
    EXPECT_TRUE(w->Text1X()->isEnabled());
    EXPECT_TRUE(w->CustomBox1text()->isEnabled());
    EXPECT_EQ(w->Text1X()->Text(), QStringLiteral("77")); // no preview rewrote it
    userClick(w->CustomBox1());
    EXPECT_FALSE(w->Text1Y()->isEnabled());
    EXPECT_EQ(w->Text1X()->Text(), QStringLiteral("77"));
}

// A picture of any kind the decoders read becomes the mark; a file none
// reads changes nothing.
TEST_F(EditorBehaviourTest, ChoosingThePictureMark)
{
    watermark* w = openQuietly();
    const QString tiff = dataFolder + QStringLiteral("/mark.tif");
    QFile::copy(testing_support::fixture(QStringLiteral("alpha_cm.tif")), tiff);
    // The TIFF comes last on purpose: the checks after the loop expect its picture, thumbnail and
    // path to be the ones kept.
    for (const QString& path : {pictureFile("mark.jpg"), pictureFile("mark.png"), tiff}) {
        SCOPED_TRACE(path.toStdString());
        openFileAnswers = {path};
        userClick(w->imgSelectButton());
        ASSERT_NE(w->iWipicture, nullptr);
        const int longer = std::max(w->iWipicture->Width(), w->iWipicture->Height());
        const PicturePtr thumbnail = w->Canvas2()->Backdrop();
        // The thumbnail's longer side is 120 whatever the picture's size; a mark of 240 by 120
        // would be shown as 120 by 60. The size streamed here only helps to read a failure.
        EXPECT_EQ(std::max(thumbnail->Width(), thumbnail->Height()), 120) << longer;
        EXPECT_EQ(w->wiPathText()->Text().toStdString(), path.toStdString());
        EXPECT_EQ(fileRequests.back().fileTypes, QStringList{QStringLiteral("anytype")});
    }
    const PicturePtr kept = w->iWipicture;
    const PicturePtr thumbnail = w->Canvas2()->Backdrop();
    openFileAnswers = {pictureFile("notes.txt")};
    userClick(w->imgSelectButton());
    // Comparing the whole list proves two things: the unreadable file gave exactly one message,
    // and the three pictures before it gave none.
    EXPECT_EQ(messages->messages, QStringList{QStringLiteral("unable to open picture")});
    // The pointers are compared, so the mark must be the very same picture object and not an equal
    // one read again.
    EXPECT_EQ(w->iWipicture, kept);
    EXPECT_EQ(w->Canvas2()->Backdrop(), thumbnail);
    EXPECT_EQ(w->wiPathText()->Text(), tiff);
    // The click before used up the only queued answer, so this dialog ends without a choice.
    userClick(w->imgSelectButton()); // cancelled
    EXPECT_EQ(w->iWipicture, kept);

    userClick(w->PushButton5());
    // Removing the mark clears picture and thumbnail at once, while the setup's path and picture
    // follow with the save below.
    EXPECT_EQ(w->iWipicture, nullptr);
    EXPECT_EQ(w->Canvas2()->Backdrop(), nullptr);
    ASSERT_TRUE(w->SaveAllControls());
    EXPECT_EQ(WaterVars::WiPath, QString());
    EXPECT_EQ(WaterVars::WIpicture, nullptr);
}

// The mark's scale list and "Scale to Full Image" show one choice: a size
// chosen in the list ticks the box, "No Scale" unticks it and a tick over
// "No Scale" takes the first size; unticked, the list keeps the size the next
// tick uses. The preview and the saved setup hold what they show.
TEST_F(EditorBehaviourTest, TheMarksScaleListAndItsBoxShowOneChoice)
{
    // The width of 160 differs from every scaled width expected below (100, 200 and 300), so an
    // unscaled mark can't be taken for a scaled one.
    QImage blue(160, 80, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    const QString mark = dataFolder + QStringLiteral("/blue.png");
    ASSERT_TRUE(blue.save(mark));
    const QString file = dataFolder + QStringLiteral("/watermark/Logo.swlss");
    QDir().mkpath(dataFolder + QStringLiteral("/watermark"));
    testing_support::writeAll(file, "");
    settings::appCore().WMName = QStringLiteral("Logo.swlss");
    settings::appCore().WMfilePath = file;
    // Without the two texts, the mark is all that is drawn over the photo, and no letter can cover
    // part of the row of pixels that is counted.
    WaterVars::W1Text.clear();
    WaterVars::W2Text.clear();
    WaterVars::WiPath = mark;
    WaterVars::WIpicture = Picture::fromImage(blue);
    WaterVars::WIposition = 4;
    WaterVars::WiScale = false;
    WaterVars::WiScalePop = 3; // kept for the next tick
    watermark* w = openQuietly();
    // Filling the window ticks nothing.
    EXPECT_FALSE(w->ImgScale()->Value());
    EXPECT_EQ(w->ImgScalePop()->ListIndex(), 3);

    // The steps set the Qt combo box itself, whose change signal is sent only when the row really
    // changes. Each "choose" step therefore picks a row other than the current one.
    auto* list = static_cast<QComboBox*>(w->ImgScalePop()->widget());
    // The mark's width in the 400-pixel preview.
    const auto shownWidth = [w] {
        // The image is fetched again on each call, so the count is taken from the preview as the
        // latest step left it.
        const QImage shown = PreviewPicture::of(w)->image();
        int width = 0;
        // Counts the pure blue pixels along the middle row. This equals the mark's width only
        // while the mark is one solid colour, crosses that row and the photo has no such blue
        // there.
        for (int x = 0; x < shown.width(); ++x)
            width += shown.pixel(x, shown.height() / 2) == qRgb(0, 0, 255);
        return width;
    };
    // The steps build on each other and can't be reordered. Rows 1, 2 and 3 stand for 25, 50 and
    // 75 per cent of the 400-pixel preview, so 100, 200 and 300 pixels; an unticked box gives the
    // mark's own 160.
    const struct {
        const char* step;
        std::function<void()> act;
        bool ticked;
        int row, width;
    } steps[] = {
        {"tick the box", [&] { userClick(w->ImgScale()); }, true, 3, 300},
        {"choose 25%", [&] { list->setCurrentIndex(1); }, true, 1, 100},
        {"untick the box", [&] { userClick(w->ImgScale()); }, false, 1, 160},
        {"choose 50% unticked", [&] { list->setCurrentIndex(2); }, true, 2, 200},
        {"choose No Scale", [&] { list->setCurrentIndex(0); }, false, 0, 160},
        {"tick over No Scale", [&] { userClick(w->ImgScale()); }, true, 1, 100},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(w->ImgScale()->Value(), s.ticked);
        EXPECT_EQ(w->ImgScalePop()->ListIndex(), s.row);
        EXPECT_EQ(shownWidth(), s.width);
        ASSERT_TRUE(w->SaveAllControls());
        const QByteArray saved = testing_support::readAll(file);
        // Box and row are saved separately. After "untick the box" the file holds false together
        // with row 1, which is how the size survives for the next tick.
        EXPECT_TRUE(saved.contains("<WaterVars.wiscale>" + QByteArray(s.ticked ? "true" : "false") + "</")) << saved.constData();
        EXPECT_TRUE(saved.contains("<WaterVars.WiScalePop>" + QByteArray::number(s.row) + "</"));
    }
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
}

// Fills the frame image folder before a test opens the editor, with one good picture and the
// awkward cases: a subfolder, a hidden file, a file named like the "None" row, and a text file
// with a picture's extension.
class FrameImagesTest : public EditorBehaviourTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, because the paths below are built on its data folder.
        EditorBehaviourTest::SetUp();
        folder = dataFolder + QStringLiteral("/Frame images");
        QDir().mkpath(folder + QStringLiteral("/a folder"));
        QFile::copy(pictureFile("frame.png"), folder + QStringLiteral("/b.png"));
        QFile::copy(pictureFile("frame.png"), folder + QStringLiteral("/none"));
        QFile::copy(pictureFile("frame.png"), folder + QStringLiteral("/.hidden.png"));
        QFile::copy(pictureFile("broken.txt"), folder + QStringLiteral("/broken.png"));
    }
    static QStringList rows(PopupMenu* list)
    {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i)
            out << list->List(i);
        return out;
    }
    QString folder;
};

TEST_F(FrameImagesTest, TheListOffersTheFilesAndPickingOneReadsIt)
{
    watermark* w = openQuietly();
    PopupMenu* list = w->SingleImagePopup();
    // "None" leads, then come the files in order, without the subfolder and the hidden file.
    // "broken.png" is offered because listing does not decode; it fails only when picked.
    EXPECT_EQ(rows(list), (QStringList{"None", "b.png", "broken.png", "none"}));
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_TRUE(w->FrameTypeRadio(0)->Value());

    list->setListIndex(1);
    ASSERT_NE(w->frameImage, nullptr);
    EXPECT_EQ(w->frameImagePath.path(), folder + QStringLiteral("/b.png"));
    EXPECT_TRUE(w->FrameTypeRadio(1)->Value());
    EXPECT_EQ(FrameVars::Single_image_frame, nullptr); // until saved

    list->setListIndex(2); // no decoder reads it
    EXPECT_EQ(messages->messages, QStringList{QStringLiteral("unable to open picture")});
    // The failed pick puts the list back on the row of the image still in use, so list, path and
    // picture keep agreeing.
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(w->frameImagePath.path(), folder + QStringLiteral("/b.png"));

    // Rows 0 and 3 differ only in case, so "None" must be told apart by its row or exact spelling.
    list->setListIndex(3); // a file named "none" is a file
    EXPECT_EQ(w->frameImagePath.path(), folder + QStringLiteral("/none"));
    ASSERT_NE(w->frameImage, nullptr);

    // The earlier picks switched the type to 1. It is set back by hand so that the check after
    // picking "None" can show that this pick does not touch it.
    w->FrameTypeRadio(0)->setValue(true);
    list->setListIndex(0);
    EXPECT_EQ(w->frameImage, nullptr);
    EXPECT_TRUE(w->FrameTypeRadio(0)->Value()); // "None" leaves the type

    list->setListIndex(1);
    ASSERT_TRUE(w->SaveAllControls());
    EXPECT_EQ(FrameVars::Single_image_frame_path.path(), folder + QStringLiteral("/b.png"));
    EXPECT_EQ(FrameVars::Frame_Type, 1);
    // The old window must be gone before the next opening, so that the row comes from the saved
    // path and not from a list still in memory.
    delete w;
    settle();
    // The next opening shows the saved image's row.
    EXPECT_EQ(openQuietly()->SingleImagePopup()->ListIndex(), 1);
}

TEST_F(FrameImagesTest, SelectImageReadsAnyFileAndLeavesListAndType)
{
    watermark* w = openQuietly();
    // The button is disabled until the frame is switched on.
    userClick(w->ShowFrameBox());
    openFileAnswers = {pictureFile("elsewhere.jpg")};
    userClick(w->singleImageButton());
    ASSERT_NE(w->frameImage, nullptr);
    EXPECT_EQ(w->frameImagePath.path(), pictureFile("elsewhere.jpg"));
    EXPECT_EQ(w->SingleImagePopup()->ListCount(), 4);
    // Unlike a pick from the list, which switches to type 1, this button leaves the type at 0.
    EXPECT_TRUE(w->FrameTypeRadio(0)->Value());
    const PicturePtr kept = w->frameImage;
    openFileAnswers = {pictureFile("notes.txt")};
    userClick(w->singleImageButton());
    EXPECT_EQ(messages->messages, QStringList{QStringLiteral("unable to open picture")});
    EXPECT_EQ(w->frameImage, kept);
    userClick(w->singleImageButton()); // cancelled
    EXPECT_EQ(w->frameImage, kept);
}

// The picture mark's and the frame picture's dialogs each start where the
// user last chose one, in this editor or a later one, or where the nearest
// folder of that choice is left; the home folder before any choice.
TEST_F(EditorBehaviourTest, ThePictureDialogsStartWhereTheLastPictureWasChosen)
{
    // The extra "logos" level matters at the end: once it is removed, its parent still exists for
    // the dialog to fall back to.
    const QString marks = testing_support::freshFolder(QStringLiteral("marks")) + QStringLiteral("/logos");
    const QString frames = testing_support::freshFolder(QStringLiteral("frames"));
    QDir().mkpath(marks);
    QFile::copy(pictureFile("mark.png"), marks + QStringLiteral("/mark.png"));
    QFile::copy(pictureFile("mark.jpg"), frames + QStringLiteral("/frame.jpg"));
    const struct {
        const char* what;
        // A pointer to the member function that returns the button, so one loop can drive both
        // dialogs on whichever window is open at the time.
        PushButton* (watermark::*button)() const;
        QString chosen;
    } dialogs[] = {
        {"picture mark", &watermark::imgSelectButton, marks + QStringLiteral("/mark.png")},
        {"frame picture", &watermark::singleImageButton, frames + QStringLiteral("/frame.jpg")},
    };
    // The frame picture's button works while a frame is on.
    const auto open = [this] {
        watermark* w = openQuietly();
        w->ShowFrameBox()->setValue(true);
        return w;
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.what);
        watermark* w = open();
        userClick((w->*d.button)()); // cancelled
        // For the second dialog this also proves that the two are remembered apart: the mark's
        // folder is already known by then, yet the frame picture still starts at home.
        EXPECT_EQ(fileRequests.back().initialFolder, QDir::homePath());
        openFileAnswers = {d.chosen};
        userClick((w->*d.button)());
        // The first click takes the queued answer; this one is cancelled and is there only to
        // record where the dialog now starts.
        userClick((w->*d.button)());
        EXPECT_EQ(fileRequests.back().initialFolder, QFileInfo(d.chosen).absolutePath());
        delete w;
        settle();
        w = open();
        userClick((w->*d.button)());
        // The window is a new one, so the folder must be kept somewhere that outlives the editor.
        EXPECT_EQ(fileRequests.back().initialFolder, QFileInfo(d.chosen).absolutePath());
        delete w;
        settle();
    }
    // A folder since removed: its parent.
    QDir(marks).removeRecursively();
    watermark* w = openQuietly();
    userClick(w->imgSelectButton());
    // The path has no trailing slash, so absolutePath treats "logos" as a file name and returns
    // the folder above it.
    EXPECT_EQ(fileRequests.back().initialFolder, QFileInfo(marks).absolutePath());
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
}

// Every opener reaches the one window; the modal hook reloads an open one.
TEST_F(EditorBehaviourTest, TheHooksShowTheOneEditor)
{
    editor::installSetupEditor();
    app::callHook(app::serviceHooks().showSetupEditor);
    watermark* w = watermark::current();
    ASSERT_NE(w, nullptr);
    w->WaterField()->setText(QStringLiteral("unsaved"));
    app::callHook(app::serviceHooks().showSetupEditor);
    EXPECT_EQ(watermark::current(), w);
    // The unsaved text proves that the second call brought the window forward without loading the
    // setup into it again.
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("unsaved"));

    // The interactive window hands its setup over, then waits for the editor.
    WaterVars::W1Text = QStringLiteral("handed over");
    bool wasModal = false;
    modalSteps = {[&] {
        // Noted while the modal loop runs, because the step closes the window and it can't be
        // asked afterwards.
        wasModal = w->isVisible() && QApplication::activeModalWidget() == w;
        EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("handed over"));
        userClick(w->CancelButton1());
    }};
    app::callHook(app::serviceHooks().showSetupEditorModal);
    EXPECT_EQ(modalRuns, 1);
    EXPECT_TRUE(wasModal);
    // Closing leaves the window's removal to the event loop, so pending events must run before
    // current() can be null.
    settle();
    EXPECT_EQ(watermark::current(), nullptr);

    // Without an open editor the modal hook builds one.
    modalSteps = {[] { userClick(watermark::current()->SaveButton1()); }};
    app::callHook(app::serviceHooks().showSetupEditorModal);
    EXPECT_EQ(modalRuns, 2);
    settle();
    EXPECT_EQ(watermark::current(), nullptr);
    // The hooks are shared by the whole program; clearing them keeps this test's editor out of the
    // tests that follow.
    app::serviceHooks().showSetupEditor = nullptr;
    app::serviceHooks().showSetupEditorModal = nullptr;
}
