// The interactive preview as a value: the conversion between preview and
// full-image pixels, the setup copy it draws, the mark scaled for it, its
// read-out, a failed render, placeholders filled once per window, and the
// preview as the full render reduced.
#include "engine/picture_mark.h"
#include "engine/preview.h"
#include "engine/renderer.h"
#include "engine/scale_rotate.h"
#include "kit/kit.h"
#include "metadata/placeholders.h"
#include "platform/numbers.h"
#include "pipeline_test_support.h"
#include "settings/model.h"
#include "support/picture_difference.h"
#include "support/test_support.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <functional>

using namespace pipeline_test;
using engine::PreviewPlace;
using platform::FolderItem;
using platform::Picture;

TEST(PreviewPositions, FullImageTextsBecomePreviewPixelsAndBackWithoutDrift)
{
    // The text is multiplied by the scale and cut towards zero: 1000 * 0.46875 = 468.75 gives 468.
    // Text that is no number counts as 0, and negative values are kept.
    const struct {
        const char* text;
        double scale;
        int32_t preview;
    } cases[] = {
        {"1000", 0.46875, 468}, {"500.9", 0.46875, 234}, {"", 0.5, 0}, {"-40", 0.5, -20}, {"abc", 0.5, 0}, {"333", 1, 333},
    };
    for (const auto& c : cases) {
        // The last argument of fullImageText is the text the mark had before. It is returned as it
        // stands while it still maps to the same preview pixel; otherwise 468 would be written as
        // 468 / 0.46875 = 998.4 and the mark would creep with each save.
        EXPECT_EQ(engine::previewCoordinate(QLatin1String(c.text), c.scale), c.preview) << c.text;
        // A mark not moved keeps its text exactly.
        EXPECT_EQ(engine::fullImageText(c.preview, c.scale, QLatin1String(c.text)), QLatin1String(c.text)) << c.text;
    }
    // A moved one is written in full-image pixels.
    // "1000.533" would read back as 468.99...: the text carries the digits it needs.
    EXPECT_EQ(engine::fullImageText(469, 0.46875, QStringLiteral("1000")), QStringLiteral("1000.5333333333334"));
    // "1000" would be preview pixel 500, not 100, so the old text is dropped and 100 / 0.5 is
    // written.
    EXPECT_EQ(engine::fullImageText(100, 0.5, QStringLiteral("1000")), QStringLiteral("200"));
    // Every preview pixel written comes back as itself.
    for (double scale : {0.46875, 0.1, 1.0 / 3.0, 0.61, 2.0 / 3.0})
        for (int32_t preview : {-7, 1, 67, 123, 999})
            EXPECT_EQ(engine::previewCoordinate(engine::fullImageText(preview, scale, QString()), scale), preview)
                << scale << " " << preview;
    // The read-out rounds where coordinates are cut: 46.875 becomes 47, and 0.4 becomes 0.
    EXPECT_EQ(engine::scaleReadout(0.46875), QStringLiteral("47%"));
    EXPECT_EQ(engine::scaleReadout(1.0), QStringLiteral("100%"));
    EXPECT_EQ(engine::scaleReadout(0.004), QStringLiteral("0%"));
}

TEST(PreviewMark, ScaledByThePreviewAndNeverBelowOnePixel)
{
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Only the left 50 columns are painted, so the mark has an opaque and a see-through half.
    QPainter(&image).fillRect(QRect(0, 0, 50, 40), Qt::blue);
    const platform::PicturePtr mark = Picture::fromImage(image);
    const struct {
        double scale;
        QSize size;
    } cases[] = {{0.25, {25, 10}}, {0.001, {1, 1}}, {0.333, {33, 13}}, {0.376, {38, 15}}};
    // Sides are rounded to the nearest pixel: at 0.376 they are 37.6 and 15.04, giving 38 x 15. At
    // 0.001 both would round to 0, and the lower limit of one pixel applies.
    for (const auto& c : cases) {
        const platform::PicturePtr scaled = engine::previewMark(mark, c.scale);
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(QSize(scaled->Width(), scaled->Height()), c.size) << c.scale;
    }
    // The see-through half stays see-through: white in the mask hides.
    const platform::PicturePtr quarter = engine::previewMark(mark, 0.25);
    // In the 25 x 10 result the halves meet near column 12. Column 20 lies well inside the
    // see-through half and column 3 well inside the blue one, so smoothing at the seam does not
    // reach the pixels checked here.
    ASSERT_TRUE(quarter->hasMask());
    EXPECT_GT(qGray(quarter->maskOrNull()->image().pixel(20, 5)), 200);
    EXPECT_LT(qGray(quarter->maskOrNull()->image().pixel(3, 5)), 50);
    EXPECT_EQ(engine::previewMark(mark, 1.0), mark); // kept, not redrawn
    EXPECT_EQ(engine::previewMark(nullptr, 0.5), nullptr);
    // The scaled marks are new pictures; the one passed in keeps its size.
    EXPECT_EQ(QSize(mark->Width(), mark->Height()), QSize(100, 40));
}

TEST(PreviewReadout, NamesEachCustomMarkInOrder)
{
    // The place in the array gives the name: 0 is Text 1, 1 is Text 2 and 2 is Image 1. Places
    // that are not custom are skipped without renumbering the rest, and each entry ends with a
    // space, the last one too.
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

// The first fit and every turn: the rendered preview, frame and matte drawn
// at the preview's scale, is as long as the room allows and no longer.
TEST_F(PreviewRender, TheFitLeavesRoomForTheFrame)
{
    // The frame counts twice: 600 + 2 * (60 + 100) = 920. At 750 a plain ratio would give 489, but
    // the scaled border and matte are rounded one by one: at 489 they are 49 and 82, and 489 + 2 *
    // 131 = 751 is too long. At 488 they are 49 and 81, which gives 748.
    const struct {
        const char* name;
        bool show;
        int32_t border, matte, side, room, fitted;
    } cases[] = {
        {"no frame, photo taller than the room", false, 60, 100, 3000, 750, 750},
        {"no frame, photo smaller than the room", false, 60, 100, 600, 750, 600},
        {"frame, written 920 into 750", true, 60, 100, 600, 750, 488},
        {"frame, written 920 into 920", true, 60, 100, 600, 920, 600},
        {"frame, written 920 into 919", true, 60, 100, 600, 919, 599},
        {"frame, the photo's long side turned upright", true, 60, 100, 800, 748, 534},
        {"frame far wider than the photo", true, 5000, 0, 100, 400, 3},
        {"hand-edited negative widths", true, -60, -100, 600, 750, 600},
        {"no room", true, 60, 100, 600, 0, 0},
        {"a frame alone fills the room", true, 400, 0, 600, 1, 0},
    };
    QImage ground(3000, 3000, QImage::Format_RGB32);
    ground.fill(Qt::gray);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings::Setup setup = settings::currentSetup();
        // Texts are taken out so that only the photo and its frame make up the height.
        setup.water.W1Text.clear();
        setup.water.W2Text.clear();
        setup.water.ShowFrame = c.show;
        setup.frame.Frame_border_width = c.border;
        setup.frame.Matte_width = c.matte;
        const int32_t fitted = engine::fittedPreviewLength(setup, c.side, c.room);
        EXPECT_EQ(fitted, c.fitted);
        // What the renderer draws at that length and at one pixel more.
        const auto rendered = [&](int32_t length) {
            engine::PreviewState state;
            // The scale follows from the length under test, so the frame shrinks with the photo
            // just as it would in the window.
            state.scale = double(length) / c.side;
            engine::PlaceholderCache texts;
            // A strip ten pixels wide is enough, as only the height is compared.
            const platform::PicturePtr base = Picture::fromImage(ground.copy(0, 0, 10, length));
            const engine::Preview preview = engine::renderPreview(base, setup, state, texts);
            return preview.picture ? preview.picture->Height() : -1;
        };
        // A length of 0 leaves no picture to draw.
        if (fitted > 0) {
            EXPECT_LE(rendered(fitted), c.room);
        }
        // When the whole photo fits, as 600 does in 750 without a frame, the preview stops at the
        // photo's own size although there is room left. One pixel more would then not have to
        // overflow.
        if (fitted < c.side) {
            EXPECT_GT(rendered(fitted + 1), c.room);
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}

TEST_F(PreviewRender, TheCopyCarriesTheWindowsPlacementAndTheModelStays)
{
    // The size and rotation set here differ from those expected in the copy, so the checks can
    // tell a value taken from the window from one left over from the model.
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
    // Places are given in the order first text, second text, picture mark. Only the first is
    // custom, so its 50 and 60 are preview pixels that the copy has to carry as texts; the other
    // two count by their position codes alone.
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
    // The window turns the picture before it is rendered, so a rotation left in the copy would
    // turn it a second time.
    EXPECT_EQ(copy.water.WRotation, 0);
    EXPECT_EQ(copy.water.W1Text, QStringLiteral("Name photo.jpg"));
    EXPECT_EQ(copy.water.WIpicture, model.water.WIpicture); // reduced by the render, not in the copy

    const engine::Preview preview = engine::renderPreview(Picture::fromImage(ground), model, state, texts);
    ASSERT_NE(preview.picture, nullptr);
    // The mark is drawn at the preview's scale.
    QRect green;
    // The box grows around each pure green pixel. The comparison can be exact because the ground
    // is grey and the text is not green, and the box then gives the drawn mark's size: 80 x 40 at
    // 0.5 is 40 x 20.
    const QImage shown = preview.picture->image();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) == 0x00FF00)
                green |= QRect(x, y, 1, 1);
    EXPECT_EQ(green.size(), QSize(40, 20));
    // The corner comes back in preview pixels, not in those of the full photo, so it equals the
    // place that was passed in.
    EXPECT_EQ(preview.places[engine::Text1].x, 50);
    EXPECT_EQ(preview.places[engine::Text1].y, 60);
    EXPECT_EQ(preview.readout, QStringLiteral("Text 1 Custom (50,60) "));
    // The render worked on a copy: the model must be equal to the snapshot after a success and,
    // further down, after a failure as well.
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
    // The file exists but cannot be decoded, so the width placeholder is filled with nothing.
    // Three calls with a single message show that the failed attempt is remembered too.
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
    // The photo is overwritten under the same name with another width. Reading it again would give
    // 50.
    writeJpeg(wider, photo);
    EXPECT_EQ(other.expand(text), QStringLiteral("w=30"));
}

TEST_F(PreviewRender, RawFilesGiveTheirSizeToThePlaceholders)
{
    // All three are copies of one DNG, so only the name differs. The last has a second dot and
    // capital letters, and its type must still be found.
    for (const char* name : {"tiny.dng", "tiny.nef", "tiny.2008.NEF"}) {
        const QString copy = path(QLatin1String(name));
        ASSERT_TRUE(QFile::copy(testing_support::fixture(QStringLiteral("tiny.dng")), copy));
        EXPECT_EQ(metadata::decodedPictureSize(FolderItem(copy)), QSize(32, 24)) << name;
        // Goes through the placeholder text as well, so both sides have to arrive in the right
        // order.
        EXPECT_EQ(Prefs::CreateNewDesc(FolderItem(copy), QStringLiteral("<!--BriskoImgWidth-->x<!--BriskoImgHeight-->")),
                  QStringLiteral("32x24"))
            << name;
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}

namespace {

// A photo of coloured blocks, each side a multiple of block.
QImage blockPhoto(QSize size, int block)
{
    QImage photo(size, QImage::Format_RGB32);
    QPainter painter(&photo);
    // Red depends on the column alone and green on the row alone. Dividing before multiplying
    // keeps the colour constant within a block, and the remainders keep red below 220 and green
    // below 220, so nothing overflows.
    for (int y = 0; y < photo.height(); y += block)
        for (int x = 0; x < photo.width(); x += block)
            painter.fillRect(x, y, block, block,
                             QColor(80 + (x / block * 37) % 140, 100 + (y / block * 53) % 120, 160));
    return photo;
}

// The window's fit of a photo into a canvas room tall, turned by turn
// quarter turns: the preview's size before the turn and its scale.
std::pair<QSize, double> windowFit(QSize photo, int turn, int room)
{
    // The height is fitted first, and the smaller of the two lengths is taken so that a small
    // photo is not enlarged. 6000 x 4000 in 826 gives 1239 x 826 at 0.2065.
    int h = std::min(room, photo.height());
    int w = platform::toInt32(qint64(photo.width()) * h / photo.height());
    double scale = double(h) / photo.height();
    // After an odd number of quarter turns the width stands upright, so it is the side that has to
    // fit. The same photo then becomes 826 x 550 before the turn, at 826 / 6000 = 0.1377. A half
    // turn keeps the first fit.
    if (turn % 2 == 1 && w >= std::min(room, photo.width())) {
        w = std::min(room, photo.width());
        h = platform::toInt32(qint64(photo.height()) * w / photo.width());
        scale = double(w) / photo.width();
    }
    return {QSize(w, h), scale};
}

} // namespace

TEST_F(PreviewRender, ThePreviewIsTheFullRenderReduced)
{
    // Twelve blocks by eight; the large photos below use a twelfth of their width and get the same
    // pattern.
    const QImage photo = blockPhoto({1500, 1000}, 125);
    QImage markImage(120, 80, QImage::Format_RGB32);
    markImage.fill(qRgb(20, 160, 40));
    const platform::PicturePtr mark = Picture::fromImage(markImage);
    // A mark whose reduced sides are no whole pixels (38.1 x 24.9), its gap neither
    // (1.5); near the photo's colours, so a gap of one or two pixels stays close.
    QImage oddImage(127, 83, QImage::Format_RGB32);
    oddImage.fill(qRgb(150, 150, 160));
    QPainter(&oddImage).fillRect(0, 0, 60, 40, qRgb(30, 30, 30));
    const platform::PicturePtr oddMark = Picture::fromImage(oddImage);
    // A frame image whose nine pieces all differ.
    QImage frameImage(90, 90, QImage::Format_RGB32);
    // Red rises with the column, green falls with the row and blue forms a chequerboard, so a
    // piece that is swapped or turned shows up. The values stay between 20 and 230.
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x)
            frameImage.setPixel(x, y, qRgb(40 + x * 2, 200 - y * 2, (x / 10 + y / 10) % 2 ? 230 : 20));
    const platform::PicturePtr frameMark = Picture::fromImage(frameImage);
    // A logo of 400 x 200 with a light corner, so a tile out of step shows.
    QImage logoImage(400, 200, QImage::Format_RGB32);
    logoImage.fill(qRgb(20, 160, 40));
    QPainter(&logoImage).fillRect(0, 0, 150, 90, qRgb(240, 240, 240));
    const platform::PicturePtr logo = Picture::fromImage(logoImage);
    const platform::PicturePtr small = Picture::fromImage(photo);
    // Photos of 24 and 6 megapixels, in a room as tall as a full-HD screen's canvas.
    const QSize large(6000, 4000), medium(3000, 2000);
    const int room = 826;
    // The long side becomes a quarter of the picture's width: 1500 pixels on 6000, but 1000 once
    // the photo is turned and only 4000 wide. Rounding errors in the tile size add up from tile to
    // tile, which is why the large photos are tried.
    const auto scaledLogo = [&](settings::WaterSetup& w, settings::FrameSetup&) {
        w.WIpicture = logo;
        w.WiScale = true;
        w.WiScalePop = 1;
        w.witile = true;
    };
    const auto scaledText = [](settings::WaterSetup& w, settings::FrameSetup&) {
        w.W1Type = true;
        w.W1Text = QStringLiteral("Proof");
        w.W1Size = 12;
        w.W1ScalePop = 1;
        w.W1Scale = true;
        w.W1Transparency = 128;
        w.w1tile = true;
    };

    // Each entry changes only what it needs in a setup of its own. A size left empty selects the
    // small photo at 0.3, and turn is then not looked at.
    const struct {
        const char* name;
        std::function<void(settings::WaterSetup&, settings::FrameSetup&)> set;
        // The 1500 x 1000 photo at 0.3 unless a size is given: that photo,
        // turned on screen by turn, fitted into room as the window fits it.
        QSize photo = {};
        int turn = 0;
    } cases[] = {
        {"texts at corners with a shadow, two bands and a frame",
         [](settings::WaterSetup& w, settings::FrameSetup& f) {
             w.W1Text = QStringLiteral("Lower right");
             w.W1Size = 90;
             w.W1Position = 8;
             w.W1Color = settings::Color::RGB(250, 250, 40);
             w.w1Shadow = true;
             w.W2Text = QStringLiteral("Upper left");
             w.W2Size = 70;
             w.W2Position = 0;
             w.BorderTop = w.BorderRight = true;
             w.BorderTopHeight = 100;
             w.BorderRightHeight = 60;
             w.BorderTopColor = settings::Color::RGB(30, 60, 200);
             w.BorderRightColor = settings::Color::RGB(200, 40, 40);
             w.ShowFrame = true;
             f.Frame_Type = 0;
             f.Frame_border_width = 50;
             f.Frame_transparency = 100;
             f.Frame_border_color = settings::Color::RGB(10, 10, 10);
             f.Matte_width = 40;
             f.Matte_color = settings::Color::RGB(240, 240, 230);
         }},
        {"transparency mode: a turned, bevelled text stacked with another and the mark at a corner",
         [&](settings::WaterSetup& w, settings::FrameSetup&) {
             w.W1Type = true;
             w.W1Text = QStringLiteral("Stacked");
             w.W1Size = 80;
             w.W1Position = 2;
             w.W1Rotation = 20;
             w.W1Bevel = true;
             w.W2Text = QStringLiteral("Below");
             w.W2Size = 60;
             // The same code as the first text, so the two have to share one corner. Their
             // distance must shrink with the preview, as must the margin.
             w.W2Position = 2;
             w.WIpicture = mark;
             w.WIposition = 6;
             w.BorderBottom = true;
             w.BorderBottomHeight = 80;
         }},
        {"a tiled text at its point size", [](settings::WaterSetup& w, settings::FrameSetup&) {
             w.W1Text = QStringLiteral("Proof copy");
             w.W1Size = 90;
             w.W1Color = settings::Color::RGB(250, 250, 40);
             w.W1Transparency = 255;
             w.w1tile = true;
         }},
        {"a tiled text scaled to the picture", [](settings::WaterSetup& w, settings::FrameSetup&) {
             // A short text at a small size, so the result depends on the scaling to the picture
             // and not on W2Size.
             w.W2Text = QStringLiteral("x");
             w.W2Size = 12;
             w.W2ScalePop = 1;
             w.W2Scale = true;
             w.W2Color = settings::Color::RGB(20, 20, 120);
             w.W2Transparency = 255;
             w.w2tile = true;
         }},
        {"a tiled picture mark at its own size", [&](settings::WaterSetup& w, settings::FrameSetup&) {
             w.WIpicture = oddMark;
             w.witile = true;
         }},
        {"transparency mode: a tiled picture mark scaled to the picture",
         [&](settings::WaterSetup& w, settings::FrameSetup&) {
             w.W1Type = true;
             w.WIpicture = mark;
             w.WiScale = true;
             w.WiScalePop = 1;
             w.witile = true;
         }},
        {"a frame built from an image", [&](settings::WaterSetup& w, settings::FrameSetup& f) {
             w.ShowFrame = true;
             // With this type the border is drawn from Single_image_frame rather than from a plain
             // colour.
             f.Frame_Type = 1;
             f.Single_image_frame = frameMark;
             f.single_image_scaleup = false;
             f.Frame_border_width = 40;
             f.Matte_width = 30;
         }},
        {"a tiled picture mark scaled to 25 % on 24 MP", scaledLogo, large},
        {"a tiled picture mark scaled to 25 % on 24 MP, turned", scaledLogo, large, 1},
        {"transparency mode: a tiled text at half strength scaled to 25 % on 24 MP, turned", scaledText, large, 3},
        {"transparency mode: a tiled text at half strength scaled to 25 % on 6 MP, turned", scaledText, medium, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings::Setup setup = settings::currentSetup();
        // Cases without a mark rely on this being null; the loop over the marks at the end looks
        // at it too.
        setup.water.WIpicture = nullptr;
        c.set(setup.water, setup.frame);
        platform::PicturePtr full = small;
        // 1500 x 1000 at 0.3 is exactly 450 x 300, so no rounding enters the small cases.
        platform::PicturePtr base = kit::Scale(*small, 450, 300);
        double scale = 0.3;
        if (!c.photo.isEmpty()) {
            const platform::PicturePtr stored = Picture::fromImage(blockPhoto(c.photo, c.photo.width() / 12));
            const auto [fitted, fitScale] = windowFit(c.photo, c.turn, room);
            // The full photo is turned before it is rendered, so marks that take a share of the
            // width see the turned width on both sides of the comparison.
            full = c.turn ? engine::quarterTurn(*stored, c.turn) : stored;
            // Scaled first, then turned, as the window makes it.
            base = kit::Scale(*stored, fitted.width(), fitted.height());
            if (c.turn)
                base = engine::quarterTurn(*base, c.turn);
            scale = fitScale;
        }
        // The reference: the whole setup drawn at full size, then reduced below to the size of the
        // preview.
        const engine::Rendered written = engine::renderSetup(full, setup, {}, 1);
        ASSERT_NE(written.picture, nullptr);

        engine::PreviewState state;
        // The preview takes positions from the state and not from the setup, so the codes have to
        // be repeated here or the marks would stand elsewhere.
        state.places = {PreviewPlace{setup.water.W1Position, 0, 0, false}, PreviewPlace{setup.water.W2Position, 0, 0, false},
                        PreviewPlace{setup.water.WIposition, 0, 0, false}};
        state.scale = scale;
        // The size after the turn: 4000 x 6000 for a large photo turned once. The reduced base
        // alone does not give it exactly, since its sides were cut to whole pixels.
        state.photo = QSize(full->Width(), full->Height());
        engine::PlaceholderCache texts;
        const engine::Preview preview = engine::renderPreview(base, setup, state, texts);
        ASSERT_NE(preview.picture, nullptr);
        const QImage shown = preview.picture->image().convertToFormat(QImage::Format_RGB32);
        // One pixel of tolerance, because photo, bands and frame are each brought to whole pixels.
        EXPECT_NEAR(written.picture->Width() * scale, shown.width(), 1);
        EXPECT_NEAR(written.picture->Height() * scale, shown.height(), 1);
        // The two sizes may differ by that one pixel, so the aspect ratio is given up to get
        // images that can be compared point by point.
        const QImage reduced = written.picture->image().convertToFormat(QImage::Format_RGB32).scaled(
            shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const testing_support::Difference d = testing_support::differenceOf(reduced, shown);
        // Resampling softens edges; a mark of another size or place moves blocks of pixels.
        EXPECT_LT(d.farShare, 0.02);
        EXPECT_LT(d.mean, 3.0);
        // The marks stand where the written photo has them, at the preview's scale.
        for (int m = 0; m < (setup.water.WIpicture ? 3 : 2); ++m) {
            const int32_t fullX[] = {written.positions.PicX, written.positions.PicX2, written.positions.PicX3};
            const int32_t fullY[] = {written.positions.PicY, written.positions.PicY2, written.positions.PicY3};
            // Two pixels of tolerance: the corner depends on the mark's size and on the margin,
            // and each is rounded at the preview's scale.
            EXPECT_NEAR(preview.places[m].x, fullX[m] * scale, 2) << m;
            EXPECT_NEAR(preview.places[m].y, fullY[m] * scale, 2) << m;
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}

// A mark that the written photo would leave off is told when the photo is
// written; its preview says nothing and changes nothing.
TEST_F(PreviewRender, AMarkOffThePreviewSaysNothing)
{
    WaterVars::W1Text = QStringLiteral("Name");
    WaterVars::WIpicture = Picture::create(80, 40);
    WaterVars::WICustom = true;
    WaterVars::WIPicX = QStringLiteral("2759");
    WaterVars::WIPicY = QStringLiteral("2080");
    WaterVars::BorderTop = true;
    // At 0.5 the band would be 50000 pixels high on a preview of 100.
    WaterVars::BorderTopHeight = 100000;
    const settings::Setup model = settings::currentSetup();
    engine::PreviewState state;
    // The mark's corner at (1380, 1040) lies far outside the 200 x 100 preview, so no part of it
    // can be drawn.
    state.places = {PreviewPlace{4, 0, 0, false}, PreviewPlace{0, 0, 0, false}, PreviewPlace{9, 1380, 1040, true}};
    state.scale = 0.5;
    engine::PlaceholderCache texts;
    const engine::Preview preview = engine::renderPreview(Picture::create(200, 100), model, state, texts);
    // A picture must still come back: the mark that falls outside does not make the render fail.
    ASSERT_NE(preview.picture, nullptr);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
    EXPECT_TRUE(settings::currentSetup() == model);
}
