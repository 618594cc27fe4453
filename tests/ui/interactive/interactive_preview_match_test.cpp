// The preview is the written photo reduced to the preview's size: marks
// measured in pixels (an unscaled text, a corner preset's margins, an edge
// band, a frame with its matte) are drawn at the preview's scale.
#include "interactive_fixture.h"

#include "settings/model.h"
#include "support/orientation_fixtures.h"
#include "support/picture_difference.h"

#include <QDir>
#include <QPainter>

using namespace platform;
using namespace platform::ui;
using interactive::InterActiveWin;

namespace {

// A photo with detail in every part: a grid of soft colour steps.
QImage steppedPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    const int cell = 200;
    for (int y = 0; y < height; y += cell)
        for (int x = 0; x < width; x += cell)
            p.fillRect(x, y, cell, cell, QColor(90 + (x / cell * 37) % 120, 110 + (y / cell * 53) % 100, 150));
    return image;
}

class PreviewMatchTest : public InteractiveTest {
protected:
    void SetUp() override
    {
        InteractiveTest::SetUp();
        output = folder + QStringLiteral("/out/written.jpg");
        QDir().mkpath(folder + QStringLiteral("/out"));
        runners = std::make_unique<ScopedDialogs>([this] {
            DialogRunners r = platform::dialogs();
            r.saveFile = [this](const SaveFileRequest&) { return output; };
            return r;
        }());
    }
    void TearDown() override
    {
        runners.reset();
        InteractiveTest::TearDown();
    }

    // WaterMark, then the written photo, upright, reduced to the preview's
    // size against the preview it wrote; its framed sizes agree with the
    // preview's to the pixel the reduction rounds to.
    testing_support::Difference writtenAgainstPreview(InterActiveWin* w)
    {
        // WaterMark closes the window: what is needed of it is read first.
        const double scale = WindowState::CurrentScaleOf(w);
        const QImage preview = WindowState::InterActivePic2Of(w)->image().convertToFormat(QImage::Format_RGB32);
        userClick(w->MarkButton());
        settle();
        EXPECT_TRUE(QFileInfo::exists(output)) << messages->messages.join(u'|').toStdString();
        const QImage written = testing_support::shownUpright(output);
        EXPECT_NEAR(written.width() * scale, preview.width(), 2);
        EXPECT_NEAR(written.height() * scale, preview.height(), 2);
        const QImage reduced = written.scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QFile::remove(output);
        return testing_support::differenceOf(reduced, preview);
    }

    QString output;
    std::unique_ptr<ScopedDialogs> runners;
};

} // namespace

TEST_F(PreviewMatchTest, ThePreviewIsTheWrittenPhotoReduced)
{
    // An unscaled text at a corner preset, a second at another, a band and a
    // frame with its matte: every length of them is a pixel length.
    WaterVars::W1Text = QStringLiteral("Evening light");
    WaterVars::W1Size = 150;
    WaterVars::W1SizeList = 22;
    WaterVars::W1ScalePop = 0;
    WaterVars::W1Position = 8;
    WaterVars::W1Color = settings::Color::RGB(250, 250, 40);
    WaterVars::w1Shadow = true;
    WaterVars::W2Text = QStringLiteral("North");
    WaterVars::W2Size = 100;
    WaterVars::W2SizeList = 20;
    WaterVars::W2ScalePop = 0;
    WaterVars::W2Position = 0;
    WaterVars::W2Color = settings::Color::RGB(20, 20, 20);
    WaterVars::BorderBottom = true;
    WaterVars::BorderBottomHeight = 120;
    WaterVars::BorderBottomColor = settings::Color::RGB(30, 60, 200);
    WaterVars::BorderLeft = true;
    WaterVars::BorderLeftHeight = 90;
    WaterVars::BorderLeftColor = settings::Color::RGB(200, 40, 40);
    WaterVars::ShowFrame = true;
    FrameVars::Frame_Type = 0;
    FrameVars::Frame_border_width = 60;
    FrameVars::Frame_border_color = settings::Color::RGB(10, 10, 10);
    FrameVars::Frame_transparency = 100;
    FrameVars::Matte_width = 45;
    FrameVars::Matte_color = settings::Color::RGB(240, 240, 230);

    const struct {
        const char* name;
        int width, height, orientation;
    } photos[] = {{"landscape", 3000, 2000, 1},
                  {"portrait", 1800, 2700, 6},
                  {"portrait stored mirrored and turned", 1800, 2700, 5},
                  {"landscape stored mirrored and turned", 3000, 2000, 7}};
    for (const auto& photo : photos) {
        SCOPED_TRACE(photo.name);
        const QImage scene = steppedPhoto(photo.width, photo.height);
        InterActiveWin* w = openFor(writePhoto(QStringLiteral("%1.jpg").arg(QLatin1String(photo.name)), scene,
                                               photo.orientation));
        // The window shows the photo upright.
        ASSERT_EQ(w->FullPic->image().size(), scene.size());
        EXPECT_LT(testing_support::differenceOf(w->FullPic->image(), scene).mean, 2.0);
        ASSERT_LT(WindowState::CurrentScaleOf(w), 0.5);
        const testing_support::Difference d = writtenAgainstPreview(w);
        // Resampling softens edges and the text's outline; a mark out of place
        // or of another size moves whole blocks of pixels.
        EXPECT_LT(d.mean, 3.0);
        EXPECT_LT(d.farShare, 0.03);
    }
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(PreviewMatchTest, MarksScaledToThePictureStepAsWrittenAfterATurn)
{
    // A tiled logo and a tiled text, each a quarter of the picture: their
    // sizes and steps are the written photo's, turned as on screen.
    QImage logo(400, 200, QImage::Format_RGB32);
    logo.fill(qRgb(20, 160, 40));
    QPainter(&logo).fillRect(0, 0, 150, 90, qRgb(240, 240, 240));
    WaterVars::WIpicture = Picture::fromImage(logo);
    WaterVars::WiPath = QStringLiteral("logo.png");
    WaterVars::WiScale = true;
    WaterVars::WiScalePop = 1;
    WaterVars::witile = true;
    WaterVars::W1Type = true;
    WaterVars::W1Text = QStringLiteral("Proof");
    WaterVars::W1Size = 12;
    WaterVars::W1ScalePop = 1;
    WaterVars::W1Scale = true;
    WaterVars::W1Transparency = 128;
    WaterVars::w1tile = true;
    WaterVars::W2Text.clear();

    InterActiveWin* w = openFor(writePhoto(QStringLiteral("wide.jpg"), steppedPhoto(6000, 4000)));
    userClick(w->ROTBevel(1));
    settle();
    const platform::PicturePtr turned = WindowState::InterActivePic2Of(w);
    ASSERT_GT(turned->Height(), turned->Width());
    EXPECT_LT(writtenAgainstPreview(w).farShare, 0.02);
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}
