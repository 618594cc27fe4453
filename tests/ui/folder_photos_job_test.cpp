// The built program's folder job on a folder as a camera, a phone and a
// transfer leave it: every photo is written or named with its reason, and
// nothing that is no photo (a README, a subfolder) is counted or said.
#include "program_run.h"
#include "support/hostile_pictures.h"
#include "support/phone_pictures.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// An ISO media file's first box, as a phone writes it, and a little more:
// a phone photo that lost its picture.
QByteArray isoMediaStub(const char* majorBrand, const char* compatible)
{
    QByteArray box = QByteArray("\0\0\0\x18" "ftyp", 8) + majorBrand + QByteArray(4, '\0') + compatible;
    return box + QByteArray("\0\0\0\x08" "free", 8) + QByteArray(64, '\x5a');
}

// A phone photo or web picture of that kind, as its encoder writes it.
QByteArray phonePicture(const QString& name)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(40, 60, 200));
    const QString path = freshFolder(QStringLiteral("phone-")) + QLatin1Char('/') + name;
    const bool written = name.endsWith(QLatin1String(".webp"), Qt::CaseInsensitive)
        ? writeWebP(image, path)
        : writeHeif(image, path, name.endsWith(QLatin1String(".avif")) ? HeifPicture().av1() : HeifPicture());
    EXPECT_TRUE(written) << name.toStdString();
    return readAll(path);
}

bool heifEncodersMissing()
{
    return !heifEncoderMissing(HeifCoding::Hevc).isEmpty() || !heifEncoderMissing(HeifCoding::Av1).isEmpty();
}

class FolderPhotosJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = freshFolder(QStringLiteral("photos-home"));
        src = freshFolder(QStringLiteral("photos-src"));
        out = freshFolder(QStringLiteral("photos-out"));
        // The first start fills the data folder.
        const ProgramRun first = runProgram(home, {QStringLiteral("-f"), freshFolder(QStringLiteral("photos-empty")),
                                                   QStringLiteral("-o"), freshFolder(QStringLiteral("photos-first"))});
        ASSERT_EQ(first.exitCode, 0) << first.all().toStdString();
    }

    QString in(const QString& name) const { return src + QLatin1Char('/') + name; }
    QStringList written() const { return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QString home;
    QString src;
    QString out;
};

TEST_F(FolderPhotosJob, EveryPhotoIsWrittenOrNamedWithItsReason)
{
    if (heifEncodersMissing())
        GTEST_SKIP() << "no HEVC or AV1 encoder here";
    const QByteArray png = smallPng(40, 30);
    const QByteArray heic = phonePicture(QStringLiteral("a.heic"));
    const QString noMeta = QStringLiteral("damaged picture: %1 (Invalid input: No 'meta' box)");
    const struct {
        const char* name;
        QByteArray bytes;
        QString said; // empty: written without a word
        bool writtenToo;
    } photos[] = {
        {"a.jpg", noisyJpeg(64, 48), {}, true},
        {"b.png", png, {}, true},
        {"bad frame.jpg", jpegWithBadFrameLength(noisyJpeg(64, 48)), "damaged picture: %1 (Bogus marker length)", false},
        {"clip.avif", isoMediaStub("avif", "mif1avif"), noMeta, false},
        {"cut.bmp", noisyBmp(64, 48).chopped(4000), "damaged picture: %1 (the file is cut short)", true},
        {"cut.gif", smallGif(64, 48).chopped(1500), "damaged picture: %1 (the file is cut short)", true},
        {"img_0001.heic", isoMediaStub("heic", "mif1heic"), noMeta, false},
        {"img_0002.heif", isoMediaStub("mif1", "mif1"), noMeta, false},
        {"IMG_0003.HEIC", heic, {}, true},
        // A coding libheif does not decode (VVC).
        {"img_0004.heif", QByteArray(heic).replace("hvc1", "vvc1").replace("heic", "vvic"),
         "\"%1\" is a HEIF picture, which Stampwell cannot read (Unsupported feature: Unsupported image type).", false},
        {"line ends.png", QByteArray(png).replace(4, 4, QByteArray("\n\x1a\n", 3)),
         "damaged picture: %1 (PNG file corrupted by ASCII conversion)", false},
        {"one byte.png", QByteArray(png).replace(0, 1, "\x09"), "damaged picture: %1 (Not a PNG file)", false},
        {"scan.jp2", QByteArray("\0\0\0\x0cjP  \r\n\x87\n", 12) + QByteArray(40, '\0'),
         "\"%1\" is a JPEG 2000 picture, which Stampwell cannot read.", false},
        {"sticker.webp", QByteArray("RIFF\x30\0\0\0WEBPVP8 ", 16) + QByteArray(40, '\0'),
         "damaged picture: %1 (bitstream error)", false},
        {"web.avif", phonePicture(QStringLiteral("web.avif")), {}, true},
        {"web.webp", phonePicture(QStringLiteral("web.webp")), {}, true},
        // A phone photo whose name lost its extension.
        {"shared photo", heic, {}, true},
    };
    for (const auto& p : photos)
        writeAll(in(p.name), p.bytes);
    // No photos: passed over without a word or a progress line.
    writeAll(in(QStringLiteral("README.txt")), "Shot on a grey morning.\n");
    writeAll(in(QStringLiteral("a.xmp")), "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>");
    for (const char* folder : {"jpg", "tif", "jpeg"}) {
        ASSERT_TRUE(QDir(src).mkdir(QLatin1String(folder)));
        writeAll(in(QLatin1String(folder) + QStringLiteral("/inner.jpg")), noisyJpeg(32, 32));
    }
    // Sources the system does not let be read, with its reason.
    struct Unreadable {
        QString name;
        QString reason;
    };
    QList<Unreadable> unreadable = {{QStringLiteral("loop.jpg"), QStringLiteral("Too many levels of symbolic links")},
                                    {QStringLiteral("vanished.jpg"), QStringLiteral("No such file or directory")}};
    ASSERT_TRUE(QFile::link(QStringLiteral("loop.jpg"), in(QStringLiteral("loop.jpg"))));
    ASSERT_TRUE(QFile::link(in(QStringLiteral("gone.jpg")), in(QStringLiteral("vanished.jpg"))));
    // Root reads a file whatever its permissions say.
    if (::geteuid() != 0) {
        writeAll(in(QStringLiteral("locked.jpg")), noisyJpeg(32, 32));
        ASSERT_EQ(::chmod(QFile::encodeName(in(QStringLiteral("locked.jpg"))).constData(), 0), 0);
        unreadable.append({QStringLiteral("locked.jpg"), QStringLiteral("Permission denied")});
    }

    // Every photo in name order, its progress line and what is said of it.
    QMap<QString, QString> said;
    for (const auto& p : photos)
        said.insert(QLatin1String(p.name), p.said.isEmpty() ? QString() : p.said.arg(in(QLatin1String(p.name))));
    for (const Unreadable& u : unreadable)
        said.insert(u.name, QStringLiteral("unable to open picture: %1 (%2)").arg(in(u.name), u.reason));
    QStringList expected;
    int position = 0;
    for (auto it = said.cbegin(); it != said.cend(); ++it) {
        expected << QStringLiteral("[%1/%2] %3").arg(++position).arg(said.size()).arg(it.key());
        if (!it.value().isEmpty())
            expected << QStringLiteral("stampwell: ") + it.value();
    }

    const ProgramRun run = runProgram(home, {QStringLiteral("-f"), src, QStringLiteral("-o"), out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorLines, expected) << run.all().toStdString();
    QStringList outputs;
    for (const auto& p : photos)
        if (p.writtenToo)
            outputs << QString::fromLatin1(p.name).replace(
                QRegularExpression(QStringLiteral("(\\.(png|bmp|gif|HEIC|avif|webp)|photo)$")), QStringLiteral("\\1.jpeg"));
    outputs.sort();
    EXPECT_EQ(written(), outputs);

    // The cut ones are written with what decoded.
    for (const char* name : {"cut.bmp.jpeg", "cut.gif.jpeg"})
        EXPECT_EQ(QImage(out + QLatin1Char('/') + QLatin1String(name)).size(), QSize(64, 48)) << name;
}

// A folder of phone photos is written, and one photo alone too.
TEST_F(FolderPhotosJob, PhonePhotosAreWrittenInAFolderAndAlone)
{
    if (heifEncodersMissing())
        GTEST_SKIP() << "no HEVC or AV1 encoder here";
    writeAll(in(QStringLiteral("IMG_0001.HEIC")), phonePicture(QStringLiteral("IMG_0001.HEIC")));

    const ProgramRun folder = runProgram(home, {QStringLiteral("-f"), src, QStringLiteral("-o"), out});
    EXPECT_EQ(folder.exitCode, 0) << folder.all().toStdString();
    EXPECT_EQ(folder.errorLines, QStringList({QStringLiteral("[1/1] IMG_0001.HEIC")}));
    EXPECT_EQ(written(), QStringList({QStringLiteral("IMG_0001.HEIC.jpeg")}));
    ASSERT_TRUE(QFile::remove(out + QStringLiteral("/IMG_0001.HEIC.jpeg")));

    const ProgramRun alone =
        runProgram(home, {QStringLiteral("-f"), in(QStringLiteral("IMG_0001.HEIC")), QStringLiteral("-o"), out});
    EXPECT_EQ(alone.exitCode, 0) << alone.all().toStdString();
    EXPECT_EQ(written(), QStringList({QStringLiteral("IMG_0001.HEIC.jpeg")}));
    EXPECT_EQ(QImage(out + QStringLiteral("/IMG_0001.HEIC.jpeg")).size(), QSize(64, 48));

    // And for the web, in any letter case.
    const ProgramRun web = runProgram(home, {QStringLiteral("-t"), QStringLiteral("WebP"), QStringLiteral("-f"), src,
                                             QStringLiteral("-o"), out});
    EXPECT_EQ(web.exitCode, 0) << web.all().toStdString();
    EXPECT_EQ(written(), QStringList({QStringLiteral("IMG_0001.HEIC.jpeg"), QStringLiteral("IMG_0001.HEIC.webp")}));
    EXPECT_TRUE(readAll(out + QStringLiteral("/IMG_0001.HEIC.webp")).startsWith("RIFF"));
}

} // namespace
