// The picture sizes the metadata copy leaves in an output: the output's own,
// with the real exiftool, in single runs and in the batch's session.
#include "engine/metadata_copy.h"
#include "engine/pipeline.h"
#include "kit/kit.h"
#include "pipeline_test_support.h"
#include "settings/frame_vars.h"
#include "settings/water_vars.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

// Every width and height tag in the file's metadata but the file's own
// header ("[IFD0] ExifImageWidth" form, the value in numbers).
QStringList sizeTags(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-s"),
                                         QStringLiteral("-n"), QStringLiteral("--File:all"),
                                         QStringLiteral("--Composite:all"), file});
    p.waitForFinished(-1);
    static const QRegularExpression size(QStringLiteral("Width|Height|Dimension|ImageLength"));
    QStringList found;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.contains(size) && !line.startsWith(QLatin1String("[File]")))
            found << line.simplified().replace(QStringLiteral(" : "), QStringLiteral(" = "));
    }
    return found;
}

// The sizes of cameraPhoto, EXIF's and XMP's, saying w x h.
QStringList expectedTags(int w, int h)
{
    return {QStringLiteral("[ExifIFD] ExifImageWidth = %1").arg(w),
            QStringLiteral("[ExifIFD] ExifImageHeight = %1").arg(h),
            QStringLiteral("[XMP-exif] ExifImageWidth = %1").arg(w),
            QStringLiteral("[XMP-exif] ExifImageHeight = %1").arg(h)};
}

class CopiedSizes : public PipelineTest {
protected:
    CopiedSizes() { simpleSetup(); }

    // A camera-like JPEG whose EXIF and XMP both give its size.
    QString cameraPhoto(const QString& file, int w, int h)
    {
        writeJpeg(uprightPhoto(w, h), file);
        exiftool({QStringLiteral("-Make=Stampwell Camera"), QStringLiteral("-ExifImageWidth=%1").arg(w),
                  QStringLiteral("-ExifImageHeight=%1").arg(h), QStringLiteral("-XMP-exif:ExifImageWidth=%1").arg(w),
                  QStringLiteral("-XMP-exif:ExifImageHeight=%1").arg(h), file});
        return file;
    }
};

TEST(MetadataCopyArguments, AnOutputSizeGoesOnTheSameLine)
{
    for (const engine::CopyForm form : {engine::CopyForm::Blocks, engine::CopyForm::TagByTag}) {
        const QStringList plain =
            engine::metadataCopyArguments(form, QStringLiteral("/s.jpg"), QStringLiteral("/d.jpg"), true);
        const QStringList sized = engine::metadataCopyArguments(form, QStringLiteral("/s.jpg"), QStringLiteral("/d.jpg"),
                                                                true, QSize(640, 427));
        // The same copy, with the sizes last before the destination.
        EXPECT_EQ(sized.mid(0, plain.size() - 1), plain.mid(0, plain.size() - 1));
        const QStringList sizes = sized.mid(plain.size() - 1);
        const QStringList targets{"-ExifIFD:ExifImageWidth<", "-ExifIFD:ExifImageHeight<", "-XMP-exif:ExifImageWidth<",
                                  "-XMP-exif:ExifImageHeight<", "-XMP-tiff:ImageWidth<", "-XMP-tiff:ImageHeight<"};
        ASSERT_EQ(sizes.size(), targets.size() + 1);
        for (qsizetype i = 0; i < targets.size(); ++i) {
            EXPECT_TRUE(sizes[i].startsWith(targets[i])) << sizes[i].toStdString();
            EXPECT_TRUE(sizes[i].contains(i % 2 ? QStringLiteral("427") : QStringLiteral("640")))
                << sizes[i].toStdString();
        }
        EXPECT_EQ(sizes.last(), QStringLiteral("/d.jpg"));
    }
}

TEST_F(CopiedSizes, ScaledAndFramedSingleRunsCarryTheOutputsSize)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int w, h;
    };
    const Case cases[] = {
        {"scaled", [] { WaterVars::SWLScale = true; WaterVars::SWLscaleSize = 90; WaterVars::SWLScaleSide = 0; }, 90, 60},
        {"framed", [] { WaterVars::ShowFrame = true; }, 120 + 14, 80 + 14},
        {"as it is", [] {}, 120, 80},
    };
    const QString source = cameraPhoto(path(QStringLiteral("camera.jpg")), 120, 80);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaterVars::SWLScale = WaterVars::ShowFrame = false;
        c.setUp();
        const QString out = path(QStringLiteral("out%1.jpg").arg(n++));
        WaterVars::MarkImg(FolderItem(source), FolderItem(out), false);
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
        const std::optional<kit::JpegHeader> header = kit::ReadJPEGHeader(out);
        ASSERT_TRUE(header);
        ASSERT_EQ(header->width, c.w);
        ASSERT_EQ(header->height, c.h);
        EXPECT_EQ(sizeTags(out), expectedTags(c.w, c.h));
        EXPECT_EQ(tagValue(out, QStringLiteral("Make")), QStringLiteral("Stampwell Camera"));
    }
}

TEST_F(CopiedSizes, TheBatchSessionWritesTheSameAndAddsNoExifWhereThereWasNone)
{
    WaterVars::SWLScale = true;
    WaterVars::SWLscaleSize = 50;
    WaterVars::SWLScaleSide = 2; // the width
    const QString photos = path(QStringLiteral("photos"));
    const QString outputs = path(QStringLiteral("outputs"));
    QDir().mkpath(photos);
    QDir().mkpath(outputs);
    cameraPhoto(photos + QStringLiteral("/a.jpg"), 100, 60);
    ASSERT_TRUE(uprightPhoto(80, 100).save(photos + QStringLiteral("/b.png")));
    WaterVars::Markfld(FolderItem(photos), FolderItem(outputs));

    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sizeTags(outputs + QStringLiteral("/a.jpg")), expectedTags(50, 30));
    // The PNG had no EXIF and no XMP: neither is made for the sizes.
    EXPECT_EQ(sizeTags(outputs + QStringLiteral("/b.png.jpeg")), QStringList());
    EXPECT_TRUE(tagValue(outputs + QStringLiteral("/b.png.jpeg"), QStringLiteral("ExifVersion")).isEmpty());

    // A single run of the same file writes the same metadata.
    const QString single = path(QStringLiteral("single.jpg"));
    WaterVars::MarkImg(FolderItem(photos + QStringLiteral("/a.jpg")), FolderItem(single), false);
    EXPECT_EQ(sizeTags(single), sizeTags(outputs + QStringLiteral("/a.jpg")));
}

} // namespace
