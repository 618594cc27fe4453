// The interactive preview as a value: the conversion between preview and
// full-image pixels, the setup copy it draws, the mark scaled for it, its
// read-out, a failed render, and placeholders filled once per window.
#include "engine/preview.h"
#include "metadata/placeholders.h"
#include "pipeline_test_support.h"
#include "settings/model.h"
#include "support/test_support.h"

#include <QFile>
#include <QPainter>

using namespace pipeline_test;
using engine::PreviewPlace;
using platform::FolderItem;
using platform::Picture;

TEST(PreviewPositions, FullImageTextsBecomePreviewPixelsAndBackWithoutDrift)
{
    const struct {
        const char* text;
        double scale;
        int32_t preview;
    } cases[] = {
        {"1000", 0.46875, 468}, {"500.9", 0.46875, 234}, {"", 0.5, 0}, {"-40", 0.5, -20}, {"abc", 0.5, 0}, {"333", 1, 333},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::previewCoordinate(QLatin1String(c.text), c.scale), c.preview) << c.text;
        // A mark not moved keeps its text exactly.
        EXPECT_EQ(engine::fullImageText(c.preview, c.scale, QLatin1String(c.text)), QLatin1String(c.text)) << c.text;
    }
    // A moved one is written in full-image pixels.
    // "1000.533" would read back as 468.99...: the text carries the digits it needs.
    EXPECT_EQ(engine::fullImageText(469, 0.46875, QStringLiteral("1000")), QStringLiteral("1000.5333333333334"));
    EXPECT_EQ(engine::fullImageText(100, 0.5, QStringLiteral("1000")), QStringLiteral("200"));
    // Every preview pixel written comes back as itself.
    for (double scale : {0.46875, 0.1, 1.0 / 3.0, 0.61, 2.0 / 3.0})
        for (int32_t preview : {-7, 1, 67, 123, 999})
            EXPECT_EQ(engine::previewCoordinate(engine::fullImageText(preview, scale, QString()), scale), preview)
                << scale << " " << preview;
    EXPECT_EQ(engine::scaleReadout(0.46875), QStringLiteral("47%"));
    EXPECT_EQ(engine::scaleReadout(1.0), QStringLiteral("100%"));
    EXPECT_EQ(engine::scaleReadout(0.004), QStringLiteral("0%"));
}

TEST(PreviewMark, ScaledByThePreviewAndNeverBelowOnePixel)
{
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(QRect(0, 0, 50, 40), Qt::blue);
    const platform::PicturePtr mark = Picture::fromImage(image);
    const struct {
        double scale;
        QSize size;
    } cases[] = {{0.25, {25, 10}}, {0.001, {1, 1}}, {0.333, {33, 13}}};
    for (const auto& c : cases) {
        const platform::PicturePtr scaled = engine::previewMark(mark, c.scale);
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(QSize(scaled->Width(), scaled->Height()), c.size) << c.scale;
    }
    // The see-through half stays see-through: white in the mask hides.
    const platform::PicturePtr quarter = engine::previewMark(mark, 0.25);
    ASSERT_TRUE(quarter->hasMask());
    EXPECT_GT(qGray(quarter->maskOrNull()->image().pixel(20, 5)), 200);
    EXPECT_LT(qGray(quarter->maskOrNull()->image().pixel(3, 5)), 50);
    EXPECT_EQ(engine::previewMark(mark, 1.0), mark); // kept, not redrawn
    EXPECT_EQ(engine::previewMark(nullptr, 0.5), nullptr);
    EXPECT_EQ(QSize(mark->Width(), mark->Height()), QSize(100, 40));
}

TEST(PreviewReadout, NamesEachCustomMarkInOrder)
{
    const struct {
        std::array<PreviewPlace, 3> places;
        const char* text;
    } cases[] = {
        {{PreviewPlace{0, 120, 45, true}, PreviewPlace{3, 1, 1, false}, PreviewPlace{0, 10, 300, true}},
         "Text 1 Custom (120,45) Image 1 Custom (10,300) "},
        {{PreviewPlace{}, PreviewPlace{0, 7, 9, true}, PreviewPlace{}}, "Text 2 Custom (7,9) "},
        {{PreviewPlace{}, PreviewPlace{}, PreviewPlace{}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::customReadout(c.places), QLatin1String(c.text));
}

class PreviewRender : public PipelineTest {};

TEST_F(PreviewRender, TheCopyCarriesTheWindowsPlacementAndTheModelStays)
{
    WaterVars::W1Text = QStringLiteral("Name <!--BriskoFileName-->");
    WaterVars::W1Size = 20;
    WaterVars::WRotation = 1;
    QImage markImage(80, 40, QImage::Format_RGB32);
    markImage.fill(Qt::green);
    WaterVars::WIpicture = Picture::fromImage(markImage);
    const settings::Setup model = settings::currentSetup();
    const QString photo = path(QStringLiteral("photo.jpg"));
    QImage ground(200, 100, QImage::Format_RGB32);
    ground.fill(Qt::gray);
    writeJpeg(ground, photo);

    engine::PreviewState state;
    state.places = {PreviewPlace{9, 50, 60, true}, PreviewPlace{4, 0, 0, false}, PreviewPlace{8, 0, 0, false}};
    state.size1 = 36;
    state.row1 = 13;
    state.scale = 0.5;
    engine::PlaceholderCache texts{FolderItem(photo)};
    const settings::Setup copy = engine::previewSetup(model, state, texts);
    EXPECT_EQ(copy.water.W1Position, 9);
    EXPECT_EQ(copy.water.W1PicX, QStringLiteral("50"));
    EXPECT_TRUE(copy.water.W1Custom);
    EXPECT_EQ(copy.water.W2Position, 4);
    EXPECT_EQ(copy.water.WIposition, 8);
    EXPECT_EQ(copy.water.W1Size, 36);
    EXPECT_EQ(copy.water.W1SizeList, 13);
    EXPECT_EQ(copy.water.W2Size, model.water.W2Size); // its list's row was unknown
    EXPECT_EQ(copy.water.WRotation, 0);
    EXPECT_EQ(copy.water.W1Text, QStringLiteral("Name photo.jpg"));
    EXPECT_EQ(QSize(copy.water.WIpicture->Width(), copy.water.WIpicture->Height()), QSize(40, 20));

    const engine::Preview preview = engine::renderPreview(Picture::fromImage(ground), model, state, texts);
    ASSERT_NE(preview.picture, nullptr);
    EXPECT_EQ(preview.places[engine::Text1].x, 50);
    EXPECT_EQ(preview.places[engine::Text1].y, 60);
    EXPECT_EQ(preview.readout, QStringLiteral("Text 1 Custom (50,60) "));
    EXPECT_TRUE(settings::currentSetup() == model);
    EXPECT_TRUE(messages.messages.isEmpty());

    // A failed render says so; there is nothing to put back.
    const engine::Preview failed = engine::renderPreview(nullptr, model, state, texts);
    EXPECT_EQ(failed.picture, nullptr);
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error in watermarkImg")});
    EXPECT_TRUE(settings::currentSetup() == model);
}

TEST_F(PreviewRender, EachTextIsFilledOncePerWindow)
{
    const QString junk = path(QStringLiteral("junk.jpg"));
    testing_support::writeAll(junk, "no picture");
    engine::PlaceholderCache texts{FolderItem(junk)};
    const QString text = QStringLiteral("w=<!--BriskoImgWidth-->");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(texts.expand(text), QStringLiteral("w="));
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("unable to open picture")});

    // The file is read once: a later change of it is not seen by this window.
    const QString photo = path(QStringLiteral("photo.jpg"));
    QImage ground(30, 20, QImage::Format_RGB32);
    ground.fill(Qt::gray);
    writeJpeg(ground, photo);
    engine::PlaceholderCache other{FolderItem(photo)};
    EXPECT_EQ(other.expand(text), QStringLiteral("w=30"));
    QImage wider(50, 20, QImage::Format_RGB32);
    wider.fill(Qt::gray);
    writeJpeg(wider, photo);
    EXPECT_EQ(other.expand(text), QStringLiteral("w=30"));
}

TEST_F(PreviewRender, RawFilesGiveTheirSizeToThePlaceholders)
{
    for (const char* name : {"tiny.dng", "tiny.nef", "tiny.2008.NEF"}) {
        const QString copy = path(QLatin1String(name));
        ASSERT_TRUE(QFile::copy(testing_support::fixture(QStringLiteral("tiny.dng")), copy));
        EXPECT_EQ(metadata::decodedPictureSize(FolderItem(copy)), QSize(32, 24)) << name;
        EXPECT_EQ(Prefs::CreateNewDesc(FolderItem(copy), QStringLiteral("<!--BriskoImgWidth-->x<!--BriskoImgHeight-->")),
                  QStringLiteral("32x24"))
            << name;
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}
