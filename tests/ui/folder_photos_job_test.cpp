// The built program's folder job on a folder as a camera, a phone and a
// transfer leave it: every photo is written or named with its reason, and
// nothing that is no photo (a README, a subfolder) is counted or said.
#include "program_run.h"
#include "support/hostile_pictures.h"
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

// An ISO media file's first box, as a phone writes it, and a little more.
QByteArray isoMediaStub(const char* majorBrand, const char* compatible)
{
    QByteArray box = QByteArray("\0\0\0\x18" "ftyp", 8) + majorBrand + QByteArray(4, '\0') + compatible;
    return box + QByteArray("\0\0\0\x08" "free", 8) + QByteArray(64, '\x5a');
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
    const QByteArray png = smallPng(40, 30);
    const struct {
        const char* name;
        QByteArray bytes;
        QString said; // empty: written without a word
        bool writtenToo;
    } photos[] = {
        {"a.jpg", noisyJpeg(64, 48), {}, true},
        {"b.png", png, {}, true},
        {"bad frame.jpg", jpegWithBadFrameLength(noisyJpeg(64, 48)), "damaged picture: %1 (Bogus marker length)", false},
        {"clip.avif", isoMediaStub("avif", "mif1avif"), "\"%1\" is an AVIF picture, which Stampwell cannot read.", false},
        {"cut.bmp", noisyBmp(64, 48).chopped(4000), "damaged picture: %1 (the file is cut short)", true},
        {"cut.gif", smallGif(64, 48).chopped(1500), "damaged picture: %1 (the file is cut short)", true},
        {"img_0001.heic", isoMediaStub("heic", "mif1heic"), "\"%1\" is a HEIC picture, which Stampwell cannot read.", false},
        {"img_0002.heif", isoMediaStub("mif1", "mif1"), "\"%1\" is a HEIF picture, which Stampwell cannot read.", false},
        {"line ends.png", QByteArray(png).replace(4, 4, QByteArray("\n\x1a\n", 3)),
         "damaged picture: %1 (PNG file corrupted by ASCII conversion)", false},
        {"one byte.png", QByteArray(png).replace(0, 1, "\x09"), "damaged picture: %1 (Not a PNG file)", false},
        {"scan.jp2", QByteArray("\0\0\0\x0cjP  \r\n\x87\n", 12) + QByteArray(40, '\0'),
         "\"%1\" is a JPEG 2000 picture, which Stampwell cannot read.", false},
        {"sticker.webp", QByteArray("RIFF\x30\0\0\0WEBPVP8 ", 16) + QByteArray(40, '\0'),
         "\"%1\" is a WebP picture, which Stampwell cannot read.", false},
        // A phone photo whose name lost its extension.
        {"shared photo", isoMediaStub("heic", "mif1heic"), "\"%1\" is a HEIC picture, which Stampwell cannot read.", false},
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
            outputs << QString::fromLatin1(p.name).replace(QRegularExpression(QStringLiteral("\\.(png|bmp|gif)$")),
                                                           QStringLiteral(".\\1.jpeg"));
    outputs.sort();
    EXPECT_EQ(written(), outputs);

    // The cut ones are written with what decoded.
    for (const char* name : {"cut.bmp.jpeg", "cut.gif.jpeg"})
        EXPECT_EQ(QImage(out + QLatin1Char('/') + QLatin1String(name)).size(), QSize(64, 48)) << name;
}

// A folder of phone photos is no empty success, and one photo alone is named too.
TEST_F(FolderPhotosJob, PhonePhotosAreNamedInAFolderAndAlone)
{
    writeAll(in(QStringLiteral("IMG_0001.HEIC")), isoMediaStub("heic", "mif1heic"));
    const QString said = QStringLiteral("stampwell: \"%1\" is a HEIC picture, which Stampwell cannot read.")
                             .arg(in(QStringLiteral("IMG_0001.HEIC")));

    const ProgramRun folder = runProgram(home, {QStringLiteral("-f"), src, QStringLiteral("-o"), out});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_EQ(folder.errorLines, QStringList({QStringLiteral("[1/1] IMG_0001.HEIC"), said}));

    const ProgramRun alone =
        runProgram(home, {QStringLiteral("-f"), in(QStringLiteral("IMG_0001.HEIC")), QStringLiteral("-o"), out});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.errorLines, QStringList({QStringLiteral("[1/1] IMG_0001.HEIC"), said}));
    EXPECT_TRUE(written().isEmpty());
}

} // namespace
