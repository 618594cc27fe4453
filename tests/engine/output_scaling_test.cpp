// The output scaling and the thumbnails make photos smaller, never larger.
#include "engine/pipeline.h"
#include "kit/kit.h"
#include "pipeline_test_support.h"
#include "settings/water_vars.h"

#include <QDir>
#include <QFileInfo>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

class OutputScaling : public PipelineTest {
protected:
    OutputScaling() { simpleSetup(); }
};

// Reads the header without decoding the picture. A file that is missing or unreadable gives an
// invalid size, which equals none of the expected ones, so the comparison fails instead of the
// test crashing.
QSize jpegSize(const QString& file)
{
    const std::optional<kit::JpegHeader> header = kit::ReadJPEGHeader(file);
    return header ? QSize(header->width, header->height) : QSize();
}

TEST_F(OutputScaling, APhotoAlreadyAtTheSizeOrSmallerKeepsItsSizeAndItsThumbnailIsNeverLarger)
{
    WaterVars::SWLScale = true;
    WaterVars::SWLThumbs = true;
    WaterVars::SWLThumbsSize = 80;
    WaterVars::SWLThumbsSide = 0;
    enum Source { Small, LargePng, LargeJpeg }; // large ones are pre-scaled in memory
    // The side that was not asked for follows the proportions, with its fraction dropped: 101 x 68
    // at 100 gives 67.3 and so 67, and its thumbnail at 80 gives 53.6 and so 53. Only the chosen
    // side is compared with the limit: 150 x 90 with a height of 100 stays as it is, although its
    // width is larger.
    const struct {
        QSize photo;
        int size, side; // 0 long side, 1 height, 2 width
        Source source;
        QSize output, thumbnail;
    } cases[] = {
        {{60, 40}, 100, 0, Small, {60, 40}, {60, 40}},
        {{99, 67}, 100, 0, Small, {99, 67}, {80, 54}},
        {{100, 68}, 100, 0, Small, {100, 68}, {80, 54}},
        {{101, 68}, 100, 0, Small, {100, 67}, {80, 53}},
        {{68, 101}, 100, 0, Small, {67, 100}, {53, 80}},
        {{300, 204}, 100, 0, Small, {100, 68}, {80, 54}},
        {{150, 90}, 100, 1, Small, {150, 90}, {80, 48}},
        {{90, 150}, 100, 1, Small, {60, 100}, {48, 80}},
        {{90, 150}, 100, 2, Small, {90, 150}, {48, 80}},
        {{150, 90}, 100, 2, Small, {100, 60}, {80, 48}},
        {{1200, 1100}, 1500, 0, LargePng, {1200, 1100}, {80, 73}},
        {{1496, 1496}, 1500, 0, LargeJpeg, {1496, 1496}, {80, 80}},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.photo.width() << " x " << c.photo.height() << " to " << c.size
                                        << " on side " << c.side);
        WaterVars::SWLscaleSize = c.size;
        WaterVars::SWLScaleSide = c.side;
        // A folder for each case keeps its thumbnail apart; with a shared one, a case that wrote
        // nothing could pass on the thumbnail of the case before it.
        const QString folder = path(QStringLiteral("case%1").arg(++run));
        QDir().mkpath(folder);
        QString photo = folder + QStringLiteral("/photo.jpg");
        if (c.source == Small) {
            writeJpeg(uprightPhoto(c.photo.width(), c.photo.height()), photo);
        } else if (c.source == LargePng) {
            photo = folder + QStringLiteral("/photo.png");
            ASSERT_TRUE(noisyImage(c.photo.width(), c.photo.height(), run).save(photo));
        } else {
            // Noise hardly compresses, and at quality 100 even less, which is what makes the file
            // large enough at under 1500 pixels a side.
            kit::JpegExportOptions options;
            options.quality = 100;
            const QImage noise = noisyImage(c.photo.width(), c.photo.height(), run);
            ASSERT_TRUE(kit::SaveAsJPEG(*platform::Picture::fromImage(noise), photo, options));
        }
        // Guards the large cases: were the file smaller, it would no longer be the large source
        // the case is meant to try, and the test could pass without covering it. Both are below
        // the target of 1500, so scaling in memory must not enlarge them either.
        if (c.source != Small) {
            ASSERT_GT(QFileInfo(photo).size(), 3500000);
        }
        const QString out = folder + QStringLiteral("/out.jpg");
        WaterVars::MarkImg(FolderItem(photo), FolderItem(out), false);
        EXPECT_EQ(jpegSize(out), c.output);
        EXPECT_EQ(jpegSize(folder + QStringLiteral("/thumbnails/t_out.jpg")), c.thumbnail);
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();

    // Without the output scaling, a thumbnail larger than the photo is the photo's size.
    WaterVars::SWLScale = false;
    // 300 is more than the photo's long side of 100, so the limit has to come from the photo
    // itself, with no output scaling before it.
    WaterVars::SWLThumbsSize = 300;
    const QString photo = path(QStringLiteral("small.jpg"));
    writeJpeg(uprightPhoto(100, 68), photo);
    WaterVars::MarkImg(FolderItem(photo), FolderItem(path(QStringLiteral("small-out.jpg"))), false);
    EXPECT_EQ(jpegSize(path(QStringLiteral("thumbnails/t_small-out.jpg"))), QSize(100, 68));
}

} // namespace
