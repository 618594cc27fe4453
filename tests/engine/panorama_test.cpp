// Wide and tall sources: the pixel count decides whether one is opened, and
// a side past what can be drawn on, or written as a JPEG, is said as such.
#include "engine/pipeline.h"
#include "kit/kit.h"
#include "pipeline_test_support.h"
#include "platform/picture.h"
#include "settings/water_vars.h"
#include "support/test_support.h"

#include <QFile>
#include <QtEndian>
#include <tiffio.h>
#include <vector>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

// A grey RGB TIFF, deflated, in one strip.
void writeTiff(const QString& path, uint32_t width, uint32_t height)
{
    // An assertion that fails in here ends this function only, not the test that called it, which
    // goes on with a missing or incomplete file.
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_TRUE(tif);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
    // The width is widened before the multiplication, so three bytes a pixel cannot overflow 32
    // bits for a very wide picture.
    std::vector<uint8_t> row(size_t(width) * 3, 128);
    // A compressed strip can only be written from top to bottom, so the rows go out in order.
    for (uint32_t y = 0; y < height; ++y)
        ASSERT_GE(TIFFWriteScanline(tif, row.data(), y, 0), 0);
    // Closing writes out the last compressed data and the directory; without it the file could not
    // be read.
    TIFFClose(tif);
}

// A PNG whose header claims a size; its data is never reached.
void writePngHeader(const QString& path, quint32 width, quint32 height)
{
    // The PNG header chunk: width and height as big-endian numbers, then a bit depth of 8 and
    // colour type 2, which is RGB. The bytes left at zero are compression, filter and interlace.
    QByteArray ihdr(13, '\0');
    qToBigEndian(width, ihdr.data());
    qToBigEndian(height, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = 2;
    // A chunk is its data's length, its type, the data and a CRC. The length of 13 counts the data
    // alone, and the CRC is left at zero.
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(13), chunk.data());
    chunk += "IHDR" + ihdr + QByteArray(4, '\0');
    testing_support::writeAll(path, QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk);
}

// The metadata copy is switched off, since these tests are about size only. saveAnswer is the name
// the save dialog would return, so a file there would show that a refused source was written after
// all.
class Panorama : public PipelineTest {
protected:
    Panorama()
    {
        simpleSetup();
        WaterVars::DoNotCopyMetadata = true;
        saveAnswer = path(QStringLiteral("chosen.jpg"));
    }
    // Without a destination MarkImg gets an empty item and has to ask for a name. That lets a test
    // see whether the refusal comes before the question.
    void mark(const QString& source, const QString& destination = {})
    {
        WaterVars::MarkImg(FolderItem(source), destination.isEmpty() ? FolderItem() : FolderItem(destination), false);
    }
};

TEST_F(Panorama, AWidePanoramaUnderThePixelLimitIsMarked)
{
    // Both shapes have 31 million pixels. They share one output name, so the second size check
    // also shows that the first output was replaced.
    for (const QSize size : {QSize(31000, 1000), QSize(1000, 31000)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const QString source = path(QStringLiteral("pano.jpg"));
        writeJpeg(uprightPhoto(size.width(), size.height()), source);
        const QString out = path(QStringLiteral("pano-out.jpg"));
        mark(source, out);
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
        const std::optional<kit::JpegHeader> header = kit::ReadJPEGHeader(out);
        ASSERT_TRUE(header);
        EXPECT_EQ(QSize(header->width, header->height), size);
    }
}

TEST_F(Panorama, ASidePastTheDrawingLimitIsNamedNotCalledUnopenable)
{
    // One pixel past the limit, 8388608. The PNG needs no more than a header for that, while the
    // TIFF is complete but just two pixels wide, so it stays small.
    const int side = platform::kMaxPictureSide + 1;
    const QString wide = path(QStringLiteral("wide.png"));
    writePngHeader(wide, side, 1);
    const QString tall = path(QStringLiteral("tall.tif"));
    writeTiff(tall, 2, side);
    mark(wide);
    mark(tall);
    EXPECT_EQ(messages.messages,
              QStringList({QStringLiteral("\"%1\" is 8388608 x 1 pixels: Stampwell can draw on pictures of at most "
                                          "8388607 pixels a side.").arg(wide),
                           QStringLiteral("\"%1\" is 2 x 8388608 pixels: Stampwell can draw on pictures of at most "
                                          "8388607 pixels a side.").arg(tall)}));
    // No name was offered, so the size is checked before the save dialog and the user does not
    // choose a name for nothing.
    EXPECT_TRUE(saveSuggestions.isEmpty());
    EXPECT_FALSE(QFile::exists(saveAnswer));
}

TEST_F(Panorama, AtTheDrawingLimitTheSourceIsDrawnAndTheJpegLimitIsSaid)
{
    const QString source = path(QStringLiteral("limit.tif"));
    // Exactly at the drawing limit the source is accepted, so the message that follows has to be
    // about the JPEG's limit of 65500 and not about drawing.
    writeTiff(source, platform::kMaxPictureSide, 1);
    mark(source);
    EXPECT_EQ(messages.messages,
              QStringList{QStringLiteral("\"%1\" would make a JPEG of 8388607 x 1 pixels: a JPEG can be at most 65500 "
                                         "pixels a side. Use the output scaling to make it smaller.")
                              .arg(source)});
    EXPECT_TRUE(saveSuggestions.isEmpty()) << "no name is asked for";
    EXPECT_FALSE(QFile::exists(saveAnswer));
}

TEST_F(Panorama, PastTheJpegLimitTheOutputScalingMakesItWritable)
{
    const QString source = path(QStringLiteral("strip.png"));
    // 70000 lies between the two limits: the picture can be drawn on, but not written as a JPEG at
    // its full size.
    ASSERT_TRUE(uprightPhoto(70000, 100).save(source));
    const QString out = path(QStringLiteral("strip-out.jpg"));
    mark(source, out);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages.first().startsWith(QStringLiteral("\"%1\" would make a JPEG of 70000 x 100 pixels").arg(source)));
    EXPECT_FALSE(QFile::exists(out));

    // The messages add up over the calls, so the refusal has to go before the second run can be
    // checked for having none.
    messages.messages.clear();
    WaterVars::SWLScale = true;
    WaterVars::SWLscaleSize = 7000;
    WaterVars::SWLScaleSide = 0;
    mark(source, out);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    const std::optional<kit::JpegHeader> header = kit::ReadJPEGHeader(out);
    ASSERT_TRUE(header);
    // The limit applies to the size that is written, not to the source's. Scaling the long side
    // from 70000 to 7000 divides both sides by ten, so 100 becomes 10.
    EXPECT_EQ(QSize(header->width, header->height), QSize(7000, 10));
}

} // namespace
