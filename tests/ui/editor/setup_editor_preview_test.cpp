// The live preview: rendered from a copy of the setup with the controls'
// values, never written into the setup; its picture fits the canvas inside
// the frame; its read-outs come from the last preview.
#include "setup_editor_fixture.h"

#include "../shell_fixture.h"
#include "platform/ui/controls.h"

using namespace platform;
using namespace platform::ui;
using editor::watermark;

namespace {

QColor pixel(const PicturePtr& p, int x, int y) { return p->image().pixelColor(x, y); }

} // namespace

TEST_F(EditorBehaviourTest, ThePreviewFitsTheCanvasInsideTheFrame)
{
    const struct {
        bool frame;
        int border, matte;
        QSize canvas, result;
    } cases[] = {
        {false, 50, 50, {400, 200}, {400, 200}},
        {true, 2, 5, {400, 200}, {400, 200}},
        {true, 2, 5, {400, 190}, {400, 190}},
        {true, 250, 250, {400, 200}, {1010, 1010}}, // too small a canvas: 10 x 10 inside
        {true, 50, 50, {400, 200}, {210, 210}},     // nothing left of the height
    };
    watermark* w = openQuietly();
    for (const auto& c : cases) {
        w->Canvas1()->setHeight(c.canvas.height());
        w->bWidthSlider1()->setValue(c.border);
        w->MatteWidthSlider11()->setValue(c.matte);
        w->ShowFrameBox()->setValue(c.frame);
        w->updatecanvas();
        const PicturePtr shown = PreviewPicture::of(w);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(QSize(shown->Width(), shown->Height()), c.result) << c.frame << " " << c.border << " " << c.matte;
    }
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
}

TEST_F(EditorBehaviourTest, APreviewNeverWritesTheSetup)
{
    WaterVars::W1Text = QStringLiteral("<!--BriskoImgWidth--> px");
    WaterVars::W2Text = QStringLiteral("two");
    WaterVars::WRotation = 1; // the last marked photo was turned
    const QString sample = pictureFile("sample.png");
    Prefs::defaultImagePath = sample;
    const settings::Setup before = settings::currentSetup();
    watermark* w = openQuietly();
    w->Slider1()->setValue(120);
    w->ScalePop1()->setListIndex(0);
    w->RadioButton3()->setValue(true);
    w->bWidthSlider1()->setValue(12);
    userClick(w->ShowFrameBox());
    w->BorderTopBox()->setValue(true);
    w->WaterField2()->setText(QStringLiteral("changed"));

    EXPECT_EQ(changesBesideTheEditorsOwn(before), QStringList());
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
    // Upright, whatever the last photo's turn: the canvas keeps its shape.
    const PicturePtr shown = PreviewPicture::of(w);
    EXPECT_EQ(QSize(shown->Width(), shown->Height()), QSize(400, 200));
}

// One preview when the window opens, one per change after that: a sample
// file no decoder reads says so once per preview.
TEST_F(EditorBehaviourTest, OpeningRendersOnePreviewAndEachChangeOneMore)
{
    Prefs::defaultImagePath = pictureFile("unreadable.jpg.txt");
    WaterVars::W1Text = QStringLiteral("<!--BriskoImgWidth-->");
    watermark* w = openEditor();
    EXPECT_EQ(messages->messages, QStringList{QStringLiteral("unable to open picture")});
    messages->messages.clear();
    w->Slider1()->setValue(w->Slider1()->Value() + 1);
    EXPECT_EQ(messages->messages, QStringList{QStringLiteral("unable to open picture")});
    EXPECT_EQ(w->RotationText()->Text(), QString::number(w->Slider1()->Value() - 90));
}

TEST_F(EditorBehaviourTest, ReadOutsComeFromTheLastPreview)
{
    WaterVars::W1Text = QStringLiteral("Stampwell");
    WaterVars::W1Position = 8;
    WaterVars::W2Text = QStringLiteral("Two");
    watermark* w = openQuietly();
    settle();
    const QString x1 = w->Text1X()->Text();
    const QString y2 = w->Text2Y()->Text();
    EXPECT_NE(x1, QStringLiteral("0"));
    // A repaint at any later time shows the same numbers.
    w->Text1X()->setText(QStringLiteral("999"));
    w->Text2Y()->setText(QStringLiteral("999"));
    w->Canvas1()->repaint();
    EXPECT_EQ(w->Text1X()->Text(), x1);
    EXPECT_EQ(w->Text2Y()->Text(), y2);

    // A custom position is drawn at its whole number, which the field then shows.
    userClick(w->CustomBox1());
    w->Text1X()->setText(QStringLiteral("12.5"));
    w->Text1Y()->setText(QStringLiteral("40"));
    userKey(w->Text1X(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(w->Text1X()->Text(), QStringLiteral("12"));
    EXPECT_EQ(w->Text1Y()->Text(), QStringLiteral("40"));
    w->Canvas1()->repaint();
    EXPECT_EQ(w->Text1X()->Text(), QStringLiteral("12"));
}

TEST_F(EditorBehaviourTest, ThePreviewShowsTheMarksAndItsCanvasColour)
{
    openFileAnswers = {pictureFile("mark.png")};
    watermark* w = openQuietly();
    userClick(w->imgSelectButton());
    w->ImgPosPop()->setListIndex(0);
    const PicturePtr shown = PreviewPicture::of(w);
    const int x = w->Text3X()->Text().toInt();
    const int y = w->Text3Y()->Text().toInt();
    EXPECT_GT(x, 0);
    EXPECT_EQ(WaterVars::PicX3, x); // the mark's corner stays in the setup
    EXPECT_EQ(pixel(shown, x + 5, y + 5), QColor(20, 20, 220));
    EXPECT_EQ(pixel(shown, 399, 199), QColor(147, 147, 147));

    colorAnswers = {{QColor(10, 200, 30), true}};
    userClick(w->CanvasColorButton());
    EXPECT_EQ(pixel(PreviewPicture::of(w), 399, 199), QColor(10, 200, 30));
    EXPECT_EQ(colorRequests.back().start, QColor(147, 147, 147));
}

TEST_F(EditorBehaviourTest, ResizingFitsTheCanvasToTheWindow)
{
    watermark* w = openQuietly();
    w->setSize(1000, 700);
    EXPECT_EQ(w->Canvas1()->bounds(), QRect(100, 235, 800, 420));
    EXPECT_EQ(w->CanvasX()->Text(), QStringLiteral("800"));
    EXPECT_EQ(w->CanvasY()->Text(), QStringLiteral("420"));
    EXPECT_EQ(PreviewPicture::of(w)->Width(), 800);
    w->setSize(600, 470);
    EXPECT_EQ(w->CanvasY()->Text(), QStringLiteral("190"));
    EXPECT_EQ(PreviewPicture::of(w)->Height(), 190);
}
