// The built program's folder job on a folder of hostile files, with the real
// exiftool: JPEGs cut short, with corrupt data or stray bytes, PNGs with a
// damaged header or chunks, decompression bombs, headers claiming sizes past
// any limit, a FIFO, odd names (one not UTF-8) and a CMYK photo. The job ends,
// names every bad file, writes every good one, exits 1 and leaves nothing behind.
#include "support/colour_fixtures.h"
#include "support/hostile_pictures.h"
#include "support/phone_pictures.h"
#include "support/process_table.h"
#include "support/test_support.h"
#include "program_run.h"
#include "shell_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace testing_support;

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The address space the job may have: a quarter of it, 768 MB, is the most
// one picture may take.
constexpr rlim_t kAddressSpace = rlim_t(3) << 30;

struct JobRun {
    int exitCode = -1;
    QStringList errorLines;
    QList<ProcessEntry> exiftools; // the job's exiftool sessions, seen while it ran
};

JobRun runJob(const QString& home, const QStringList& arguments, bool limitAddressSpace)
{
    QProcess job;
    job.setProcessEnvironment(programEnvironment(home));
    job.setWorkingDirectory(home);
    if (limitAddressSpace)
        job.setChildProcessModifier([] {
            const struct rlimit limit{kAddressSpace, kAddressSpace};
            setrlimit(RLIMIT_AS, &limit);
        });
    job.start(QStringLiteral(STAMPWELL_BINARY), arguments);
    JobRun run;
    if (!job.waitForStarted(-1))
        return run;
    // A job that never ends fails here instead of hanging the suite.
    QElapsedTimer clock;
    clock.start();
    while (!job.waitForFinished(100) && clock.elapsed() < 240000)
        for (const ProcessEntry& p : descendantsOf(job.processId()))
            if (p.commandLine.contains(QStringLiteral("exiftool"))
                && std::none_of(run.exiftools.begin(), run.exiftools.end(), [&](const ProcessEntry& e) { return e.pid == p.pid; }))
                run.exiftools << p;
    if (job.state() != QProcess::NotRunning) {
        job.kill();
        job.waitForFinished(-1);
        return run;
    }
    run.exitCode = job.exitStatus() == QProcess::NormalExit ? job.exitCode() : -2;
    run.errorLines = QString::fromLocal8Bit(job.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

QStringList scratchEntries(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".stampwell-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace

// Whatever the folder holds, the batch goes on to its end.
TEST(HostileBatch, EveryBadFileIsNamedEveryGoodOneWrittenAndNothingLeftBehind)
{
    const QString home = freshFolder(QStringLiteral("hostile-home-"));
    const QString src = freshFolder(QStringLiteral("hostile-src-"));
    const QString out = freshFolder(QStringLiteral("hostile-out-"));
    const QString in = src + QLatin1Char('/');

    const QStringList good = {QStringLiteral("good.jpg"), QStringLiteral("good.png"),
                              QStringLiteral("ünïcödé ★ 'quoted' \"name\".jpg"), QStringLiteral("-dash first.jpg")};
    for (const QString& name : good)
        if (!name.endsWith(QLatin1String(".png")))
            writeTestJpeg(in + name, 480, 320);
    ASSERT_TRUE(QImage(in + good[0]).save(in + good[1], "PNG"));
    writeCmykJpeg(in + QStringLiteral("cmyk.jpg"), {{0, 255, 255, 0}, {0, 0, 0, 128}}, 64, CmykStorage::AdobeCmyk,
                  cmykTestProfile());
    const QByteArray photo = noisyJpeg(640, 480);
    writeAll(in + QStringLiteral("stray bytes.jpg"), strayBytesBeforeMarker(photo));
    writeAll(in + QStringLiteral("cut.jpg"), cutShort(photo, 0.5));
    writeAll(in + QStringLiteral("corrupt.jpg"), corruptEntropyData(photo));
    writeAll(in + QStringLiteral("bomb.jpg"), progressiveBomb(29999, 13333));
    const QByteArray png = smallPng(64, 48, true);
    writeAll(in + QStringLiteral("bad header.png"), pngWithBadCrc(png, "IHDR"));
    writeAll(in + QStringLiteral("cut.png"), pngCutIn(png, "IDAT"));
    writeAll(in + QStringLiteral("two palettes.png"), pngWithChunkTwice(png, "PLTE"));
    // Sizes whose products pass any integer's range: the memory planner
    // reads them before anything is decoded.
    writeAll(in + QStringLiteral("claims 2^30.png"), pngClaiming(1u << 30, (1u << 30) + 1));
    writeAll(in + QStringLiteral("claims 3137339456.png"), pngClaiming(3137339456u, 2462056658u));
    ASSERT_EQ(mkfifo(QFile::encodeName(in + QStringLiteral("pipe.jpg")).constData(), 0600), 0);
    {
        // A name that is not UTF-8: Qt cannot spell it, so it is written by its bytes.
        const QByteArray name = QFile::encodeName(in) + QByteArray("latin1 \xE9t\xE9.jpg");
        const QByteArray jpeg = readAll(in + good[0]);
        FILE* file = std::fopen(name.constData(), "wb");
        ASSERT_TRUE(file);
        ASSERT_EQ(std::fwrite(jpeg.constData(), 1, size_t(jpeg.size()), file), size_t(jpeg.size()));
        std::fclose(file);
    }
    // 12000 x 12000: over the picture budget of the limited job. A sanitized
    // program cannot run under an address-space limit: its shadow memory is
    // reserved as address space.
    if (!kSanitized)
        writeFlatPng(in + QStringLiteral("bomb.png"), 12000, 12000);
    // Phone and web pictures: a few kilobytes claiming any size, cut ones.
    const bool phonePictures = heifEncoderMissing(HeifCoding::Hevc).isEmpty();
    if (phonePictures) {
        const QString made = freshFolder(QStringLiteral("hostile-made-"));
        ASSERT_TRUE(writeHeif(QImage(in + good[0]), made + QStringLiteral("/photo.heic"), HeifPicture()));
        ASSERT_TRUE(writeWebP(QImage(in + good[0]), made + QStringLiteral("/photo.webp")));
        const QByteArray heic = readAll(made + QStringLiteral("/photo.heic"));
        const QByteArray webp = readAll(made + QStringLiteral("/photo.webp"));
        writeAll(in + QStringLiteral("claims 30000 x 30000.heic"), heifClaiming(heic, 30000, 30000));
        if (!kSanitized)
            writeAll(in + QStringLiteral("bomb.heic"), heifClaiming(heic, 12000, 12000));
        writeAll(in + QStringLiteral("cut.heic"), heic.left(heic.size() / 2));
        writeAll(in + QStringLiteral("cut.webp"), webp.left(webp.size() / 2));
    }

    const JobRun run = runJob(home, {QStringLiteral("-f"), src, QStringLiteral("-o"), out}, !kSanitized);
    const QString said = run.errorLines.join(QLatin1Char('\n'));
    ASSERT_EQ(run.exitCode, 1) << said.toStdString();

    // Written, whole, from what decoded; the damaged ones also said so.
    const QStringList written = {QStringLiteral("good.jpg"), QStringLiteral("good.png.jpeg"), good[2], good[3],
                                 QStringLiteral("cmyk.jpg"), QStringLiteral("stray bytes.jpg"),
                                 QStringLiteral("cut.jpg"), QStringLiteral("corrupt.jpg")};
    QStringList expected = written;
    expected.sort();
    QStringList outputs = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    outputs.sort();
    EXPECT_EQ(outputs, expected) << said.toStdString();
    for (const QString& name : written) {
        const QImage output(out + QLatin1Char('/') + name);
        EXPECT_FALSE(output.isNull()) << name.toStdString();
    }

    // Every bad file once, by its full path; nothing about the good ones.
    const struct {
        const char* file;
        QString message;
    } reports[] = {
        {"cut.jpg", QStringLiteral("damaged picture: ") + in + QStringLiteral("cut.jpg")},
        {"corrupt.jpg", QStringLiteral("damaged picture: ") + in + QStringLiteral("corrupt.jpg")},
        {"pipe.jpg", QStringLiteral("not a regular file: ") + in + QStringLiteral("pipe.jpg")},
        {"bomb.jpg", QStringLiteral("\"") + in + QStringLiteral("bomb.jpg\" is cut short: its data cannot hold the "
                                                               "29999 x 13333 pixels its header declares.")},
        {"bad header.png", QStringLiteral("damaged picture: ") + in + QStringLiteral("bad header.png (IHDR: CRC error)")},
        {"cut.png", QStringLiteral("damaged picture: ") + in + QStringLiteral("cut.png (the file is cut short)")},
        {"two palettes.png", QStringLiteral("damaged picture: ") + in + QStringLiteral("two palettes.png (PLTE: duplicate)")},
        {"claims 2^30.png", QStringLiteral("\"") + in + QStringLiteral("claims 2^30.png\" is 1073741824 x 1073741825 pixels: "
                                                                      "Stampwell can draw on pictures of at most 8388607 "
                                                                      "pixels a side.")},
        {"claims 3137339456.png", QStringLiteral("\"") + in + QStringLiteral("claims 3137339456.png\" is 3137339456 x "
                                                                            "2462056658 pixels: Stampwell can draw on "
                                                                            "pictures of at most 8388607 pixels a side.")},
    };
    const QString heicCut = QStringLiteral(
        "damaged picture: %1cut.heic (Invalid input: Unexpected end of file: Extent in iloc box references data "
        "outside of file bounds");
    if (phonePictures) {
        EXPECT_EQ(run.errorLines.filter(QStringLiteral("stampwell: ") + heicCut.arg(in)).size(), 1) << said.toStdString();
        EXPECT_EQ(run.errorLines.count(QStringLiteral("stampwell: damaged picture: %1cut.webp (the file is cut short)").arg(in)), 1)
            << said.toStdString();
        EXPECT_EQ(run.errorLines.count(QStringLiteral("stampwell: \"%1claims 30000 x 30000.heic\" is 30000 x 30000 "
                                                      "pixels: Stampwell opens pictures of at most 400 megapixels.")
                                           .arg(in)),
                  1)
            << said.toStdString();
        if (!kSanitized) {
            EXPECT_EQ(run.errorLines.filter(QStringLiteral("stampwell: \"%1bomb.heic\" is 12000 x 12000 pixels: working "
                                                           "on it would take ").arg(in)).size(),
                      1)
                << said.toStdString();
        }
    }
    // Each message is a line of its own after the program's name.
    const QString program = QStringLiteral("stampwell: ");
    for (const auto& r : reports)
        EXPECT_EQ(run.errorLines.count(program + r.message), 1) << r.file << "\n" << said.toStdString();
    EXPECT_EQ(run.errorLines.filter(program + QStringLiteral("The file name is not valid UTF-8, skipped: ")).size(), 1)
        << said.toStdString();
    if (!kSanitized) {
        // The budget is a quarter of the smallest limit: here at most 768 MB.
        const QString bomb = program + QStringLiteral("\"") + in + QStringLiteral("bomb.png\" is 12000 x 12000 pixels: working on "
                                                                       "it would take 1099 MB of memory, more than the ");
        EXPECT_EQ(run.errorLines.filter(bomb).size(), 1) << said.toStdString();
    }
    const QStringList silent = good + QStringList{QStringLiteral("cmyk.jpg"), QStringLiteral("stray bytes.jpg")};
    for (const QString& line : run.errorLines) {
        if (line.startsWith(QLatin1Char('[')))
            continue; // a progress line
        // No library speaks past the program.
        EXPECT_TRUE(line.startsWith(program)) << line.toStdString();
        for (const QString& name : silent)
            EXPECT_FALSE(line.contains(name)) << line.toStdString();
    }

    // Nothing half-made, in the output folder or beside the sources; no exiftool left.
    EXPECT_TRUE(scratchEntries(out).isEmpty()) << scratchEntries(out).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(scratchEntries(src).isEmpty());
    EXPECT_FALSE(run.exiftools.isEmpty()) << "the metadata copy never ran";
    for (const ProcessEntry& p : run.exiftools)
        EXPECT_TRUE(eventually([&] { return !stillRunning(p); })) << p.commandLine.toStdString();
}
