// The built program's job on a setup, an options file or photos it cannot
// use: it says what, naming the file, before the photos it concerns, and
// never writes a photo that comes out other than the setup means.
#include "program_run.h"
#include "support/hostile_pictures.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using testing_support::freshFolder;
using testing_support::readAll;
using testing_support::writeAll;

namespace {

using Elements = QList<std::pair<const char*, QString>>;

// Runs jobs on setups, options and photos that are damaged, absent or oddly named, and compares
// the error lines and the output folder with what is expected. SetUp makes two photos and starts
// the program once, because the tests then write into the data folder which that start creates. A
// test usually writes a setup or a source file, calls run, then checks the exit code, errorLines
// and written(). Exit code 0 means nothing was reported, 1 that the job ran but something was
// reported, and 2 that it was refused.
class ProgramJobReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = freshFolder(QStringLiteral("reports-home"));
        src = freshFolder(QStringLiteral("reports-src"));
        out = freshFolder(QStringLiteral("reports-out"));
        // Several tests count on exactly these two names for their progress lines, "[1/2] a.jpg"
        // and "[2/2] b.jpg"; a further photo here would change those totals.
        writePhoto(QStringLiteral("a.jpg"));
        writePhoto(QStringLiteral("b.jpg"));
        // The first start fills the data folder.
        const ProgramRun first = run({QStringLiteral("-f"), freshFolder(QStringLiteral("reports-empty")),
                                      QStringLiteral("-o"), freshFolder(QStringLiteral("reports-first"))});
        // A folder without photos is a job that succeeds. If this start fails, Google Test skips
        // the test body, so no test works on a data folder that was not filled.
        ASSERT_EQ(first.exitCode, 0) << first.all().toStdString();
    }

    ProgramRun run(const QStringList& arguments) const { return runProgram(home, arguments); }
    QString dataFolder() const { return home + QStringLiteral("/.local/share/Stampwell"); }
    // A setup's name is the base name of its file, which lets a test place a file under any name
    // and pass the same name to -w.
    QString setupFile(const QString& name) const { return dataFolder() + QStringLiteral("/watermark/") + name + QStringLiteral(".swlss"); }

    void writePhoto(const QString& name, QSize size = {480, 320}) const
    {
        testing_support::writeGradientJpeg(src + QLatin1Char('/') + name, size, QColor(20, 60, 120),
                                           QColor(220, 170, 90));
    }

    // Writes the elements in list order, one after another, each ended by a carriage return:
    // {"W1Text", "Stamp"} becomes <W1Text>Stamp</W1Text> and a \r. Values go in as they are,
    // without escaping, so a value must not hold markup of its own. An element listed twice is
    // written twice.
    void writeSetup(const QString& name, const Elements& elements) const
    {
        QByteArray text;
        for (const auto& [element, value] : elements)
            text += '<' + QByteArray(element) + '>' + value.toUtf8() + "</" + QByteArray(element) + ">\r";
        writeAll(setupFile(name), text);
    }

    // Hidden entries and folders count too, so a leftover temporary file would show up as well as
    // a photo. QDir sorts by name by default, which is why callers can compare the result with a
    // fixed list.
    QStringList written() const { return QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    QString home;
    QString src;
    QString out;
};

TEST_F(ProgramJobReports, APictureTheSetupCannotReadIsNamedOnceBeforeTheFirstPhoto)
{
    // This path is never created, while the next one exists but holds plain text: one picture
    // cannot be found, the other cannot be decoded, and both must give the same message.
    const QString gone = dataFolder() + QStringLiteral("/gone.png");
    const QString notAPicture = dataFolder() + QStringLiteral("/notes.png");
    writeAll(notAPicture, "plain text");
    const struct {
        const char* what;
        Elements setup;
        QString named;
    } cases[] = {
        {"mark gone", {{"W1Text", "Stamp"}, {"WiPath", gone}}, gone},
        {"mark no picture", {{"W1Text", "Stamp"}, {"WiPath", notAPicture}}, notAPicture},
        {"frame no picture",
         {{"W1Text", "Stamp"}, {"showframe", "true"}, {"FM.Frame_Type", "1"}, {"FM.Single_image_frame_path", notAPicture}},
         notAPicture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the folder between cases keeps a photo written by the case before from passing
        // for output of this one.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        writeSetup(QStringLiteral("Logo"), c.setup);
        const QString said = QStringLiteral("stampwell: unable to open picture: ") + c.named;

        const ProgramRun batch = run({QStringLiteral("-f"), src, QStringLiteral("-w"), QStringLiteral("Logo"),
                                      QStringLiteral("-o"), out});
        EXPECT_EQ(batch.exitCode, 1);
        // The picture is named once although two photos use it, and ahead of the first progress
        // line. For a single photo further down, the same message follows the progress line
        // instead.
        EXPECT_EQ(batch.errorLines, QStringList({said, QStringLiteral("[1/2] a.jpg"), QStringLiteral("[2/2] b.jpg")}));
        // The text is still drawn.
        for (const char* name : {"a.jpg", "b.jpg"}) {
            const QImage output(out + QLatin1Char('/') + QLatin1String(name));
            ASSERT_FALSE(output.isNull()) << name;
            EXPECT_NE(output, QImage(src + QLatin1Char('/') + QLatin1String(name))) << name;
        }

        const QString single = freshFolder(QStringLiteral("reports-single"));
        const ProgramRun one = run({QStringLiteral("-f"), src + QStringLiteral("/a.jpg"), QStringLiteral("-w"),
                                    QStringLiteral("Logo"), QStringLiteral("-o"), single});
        EXPECT_EQ(one.exitCode, 1);
        // The exit code is 1 here as well, although the photo is written: a mark that could not be
        // read counts as a reported problem even when the text was drawn.
        EXPECT_EQ(one.errorLines, QStringList({QStringLiteral("[1/1] a.jpg"), said}));
        EXPECT_TRUE(QFile::exists(single + QStringLiteral("/a.jpg")));
    }
}

TEST_F(ProgramJobReports, NothingToDrawButAPictureItCannotReadRefusesTheJob)
{
    const QString gone = dataFolder() + QStringLiteral("/gone.png");
    // An empty text and one of a single blank both leave nothing to draw, so the unreadable
    // picture was the only mark this setup had.
    writeSetup(QStringLiteral("Lost"), {{"W1Text", ""}, {"W2Text", " "}, {"WiPath", gone}});
    // Order matters in this list: the cause, the picture that cannot be opened, comes before the
    // refusal, which names the setup file by its full path.
    const QStringList said{QStringLiteral("stampwell: unable to open picture: ") + gone,
                           QStringLiteral("stampwell: Please setup your watermark: ") + setupFile(QStringLiteral("Lost"))};

    // The job could not start, folder or single photo alike.
    for (const QString& source : {src, src + QStringLiteral("/a.jpg")}) {
        SCOPED_TRACE(source.toStdString());
        const ProgramRun r =
            run({QStringLiteral("-f"), source, QStringLiteral("-w"), QStringLiteral("Lost"), QStringLiteral("-o"), out});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.errorLines, said);
        EXPECT_TRUE(written().isEmpty()) << written().join(QLatin1Char(' ')).toStdString();
    }
}

// Anything that changes the photo is something to do; only a setup that would
// do nothing is refused. File facts are never read from a setup file (the
// window's drop test has the file-facts road): a setup of file facts alone
// does nothing here.
TEST_F(ProgramJobReports, ASetupWithoutTextsRunsWhenItChangesThePhoto)
{
    // The base for each case: the case's own elements are appended to these. For the blanks case
    // the file therefore holds W1Text twice, first empty and then with three blanks, and neither
    // gives a text to draw.
    const Elements noTexts{{"W1Text", ""}, {"W2Text", " "}, {"WiPath", ""}};
    const struct {
        const char* what;
        Elements setup;
        bool runs;
    } cases[] = {
        {"a frame only", {{"showframe", "true"}}, true},
        {"an edge band only", {{"BorderBottom", "true"}, {"BorderBottomHeight", "12"}}, true},
        {"texts of blanks only", {{"W1Text", "   "}}, false},
        {"an edge band of no thickness", {{"BorderTop", "true"}, {"BorderTopHeight", "0"}}, false},
        {"file facts only",
         {{"nonvisual_only", "true"}, {"nonvisual_commentbox", "true"}, {"nonvisual_comment", "Client copy"},
          {"nonvisual_modifiedbox", "true"}, {"nonvisual_modified", "2024-03-05 14:07:09"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        writeSetup(QStringLiteral("Plain"), noTexts + c.setup);
        const ProgramRun r =
            run({QStringLiteral("-f"), src, QStringLiteral("-w"), QStringLiteral("Plain"), QStringLiteral("-o"), out});
        if (c.runs) {
            EXPECT_EQ(r.exitCode, 0) << r.all().toStdString();
            EXPECT_EQ(r.errorLines, QStringList({QStringLiteral("[1/2] a.jpg"), QStringLiteral("[2/2] b.jpg")}));
            EXPECT_EQ(written(), QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
        } else {
            // A refused job must not print a progress line either, so the list holds the refusal
            // alone, and nothing may have reached the output folder.
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_EQ(r.errorLines, QStringList{QStringLiteral("stampwell: Please setup your watermark: ") +
                                                setupFile(QStringLiteral("Plain"))});
            EXPECT_TRUE(written().isEmpty()) << written().join(QLatin1Char(' ')).toStdString();
        }
    }
}

// Two setups whose names differ in letter case only: -w takes the file of
// exactly the name given.
TEST_F(ProgramJobReports, TheJobsSetupIsTheFileOfExactlyItsName)
{
    // The file that differs in case is left empty on purpose. An empty setup is refused as damaged
    // with exit code 2, so taking the wrong one of the two could not end in the 0 expected below.
    writeAll(setupFile(QStringLiteral("Portrait")), "");
    writeSetup(QStringLiteral("portrait"), {{"W1Text", "Stamp"}});
    const ProgramRun r =
        run({QStringLiteral("-f"), src, QStringLiteral("-w"), QStringLiteral("portrait"), QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 0) << r.all().toStdString();
    EXPECT_EQ(written(), QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
}

TEST_F(ProgramJobReports, ADamagedSetupStopsTheJobBeforeTheFirstPhoto)
{
    const QByteArray whole = readAll(dataFolder() + QStringLiteral("/watermark/DefaultWatermark.swlss"));
    // The tag is 12 characters long, so 16 puts the cut four bytes past its end, in the middle of
    // what follows. If the tag is not found, indexOf gives -1 and the sum is 15, which the
    // assertion below rejects.
    const qsizetype inside = whole.indexOf("<w2FontName>") + 16;
    ASSERT_GT(inside, 16);
    // The array holds NUL bytes, so its length has to come from sizeof, less one for the closing
    // NUL; taken as a C string it would end at the first of them.
    static const char junk[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR junk, no setup";
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"empty", ""},
        {"junk", QByteArray(junk, sizeof junk - 1)},
        {"cut short", whole.left(inside)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(setupFile(QStringLiteral("Broken")), c.text);
        const ProgramRun r =
            run({QStringLiteral("-f"), src, QStringLiteral("-w"), QStringLiteral("Broken"), QStringLiteral("-o"), out});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.errorLines, QStringList{QStringLiteral("stampwell: the saved setup \"Broken\" is damaged (empty, cut "
                                                           "short or no setup): \"%1\"")
                                                .arg(setupFile(QStringLiteral("Broken")))});
        EXPECT_TRUE(written().isEmpty());
    }
    // Whole, the same setup runs.
    writeAll(setupFile(QStringLiteral("Broken")), whole);
    // The control run: same file name, same arguments, undamaged text. It shows that the refusals
    // above came from the contents and not from the name or the folders.
    EXPECT_EQ(run({QStringLiteral("-f"), src, QStringLiteral("-w"), QStringLiteral("Broken"), QStringLiteral("-o"), out})
                  .exitCode,
              0);
}

TEST_F(ProgramJobReports, EveryFileOfTheFolderIsWrittenOrNamed)
{
    writeAll(src + QStringLiteral("/broken.jpg"), "not a picture");
    // A name that is not UTF-8 has no path text: it is named, its bytes
    // escaped, not lost; two such names never read alike.
    const QByteArray photo = readAll(src + QStringLiteral("/a.jpg"));
    // Created with \xff first, yet expected with \xfe first in the output below: the messages
    // follow the order of the names, not that of creation.
    for (const char* oddName : {"/c\xff.jpg", "/c\xfe.jpg"}) {
        // The bytes are appended after the folder is encoded, and the file is made with the system
        // calls, because a QString could not carry these bytes through unchanged.
        const QByteArray path = QFile::encodeName(src) + oddName;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        // Both files hold a whole, readable photo, so their names are the sole reason for skipping
        // them.
        ASSERT_EQ(::write(fd, photo.constData(), size_t(photo.size())), photo.size());
        ::close(fd);
    }

    const ProgramRun r = run({QStringLiteral("-f"), src, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1);
    const QString skipped = QStringLiteral("stampwell: The file name is not valid UTF-8, skipped: ") + src;
    // The folder holds five files but the total is 3: names that cannot be used are reported first
    // and left out of the count. broken.jpg does count, and its message follows its own progress
    // line.
    EXPECT_EQ(r.errorLines,
              QStringList({skipped + QStringLiteral("/c\\xfe.jpg"), skipped + QStringLiteral("/c\\xff.jpg"),
                           QStringLiteral("[1/3] a.jpg"), QStringLiteral("[2/3] b.jpg"), QStringLiteral("[3/3] broken.jpg"),
                           QStringLiteral("stampwell: unable to open picture: ") + src + QStringLiteral("/broken.jpg")}));
    EXPECT_EQ(written(), QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
}

// A name's escape sequence never reaches the terminal, and a newline in it
// never splits a line.
TEST_F(ProgramJobReports, ControlCharactersInNamesAreShownEscaped)
{
    const QByteArray photo = readAll(src + QStringLiteral("/a.jpg"));
    // Leaves a.jpg and the three files made below, which gives the total of 4 in the progress
    // lines.
    QFile::remove(src + QStringLiteral("/b.jpg"));
    writeAll(src + QStringLiteral("/c\x1b[2J.jpg"), "not a picture");
    writeAll(src + QStringLiteral("/d\nlines.jpg"), photo);
    // Puts an escape, a bell, a tab and a control character above the ASCII range into one name,
    // each of which has its own escaped form in the expected line.
    writeAll(src + QStringLiteral("/e\x1b]0;title\x07\t\u009b.jpg"), photo);

    const ProgramRun r = run({QStringLiteral("-f"), src, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1);
    // The doubled backslashes stand for one printed backslash, so the escape byte must appear as
    // the four characters \x1b. An unescaped newline in the fourth file's name would break its
    // progress line in two and make this list one entry too long.
    EXPECT_EQ(r.errorLines,
              QStringList({QStringLiteral("[1/4] a.jpg"), QStringLiteral("[2/4] c\\x1b[2J.jpg"),
                           QStringLiteral("stampwell: unable to open picture: ") + src + QStringLiteral("/c\\x1b[2J.jpg"),
                           QStringLiteral("[3/4] d\\nlines.jpg"),
                           QStringLiteral("[4/4] e\\x1b]0;title\\x07\\t\\u009b.jpg")}));
    // Escaping concerns the messages alone: a, d and e are written, while c holds no picture and
    // is the one left out.
    EXPECT_EQ(written().size(), 3);

    // A source that does not exist, named on the command line.
    const ProgramRun missing =
        run({QStringLiteral("-f"), src + QStringLiteral("/gone\x1b[2J"), QStringLiteral("-o"), out});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.errorLines, QStringList{QStringLiteral("stampwell: the source \"%1/gone\\x1b[2J\" does not exist").arg(src)});
}

// A few dozen pictures damaged the ways a disk or a transfer damages them:
// bits flipped, cut anywhere, a chunk or segment twice.
TEST_F(ProgramJobReports, EveryDamagedPictureOfAFolderIsWrittenOrNamed)
{
    // Removes the two good photos from SetUp, so that the folder holds nothing but the 40 files
    // made below.
    QDir(src).removeRecursively();
    QDir().mkpath(src);
    const QList<std::pair<QString, QByteArray>> bases = {
        {QStringLiteral("plain.png"), readAll(testing_support::fixture(QStringLiteral("plain.png")))},
        {QStringLiteral("alpha.png"), readAll(testing_support::fixture(QStringLiteral("alpha.png")))},
        {QStringLiteral("palette.png"), testing_support::smallPng(40, 30, true)},
        {QStringLiteral("exif.jpg"), readAll(testing_support::fixture(QStringLiteral("exif_iptc_icc.jpg")))},
        {QStringLiteral("progressive.jpg"), readAll(testing_support::fixture(QStringLiteral("progressive.jpg")))},
    };
    // The fixed seed gives the same damage on each run, so a failure can be repeated. Adding,
    // removing or reordering calls to this generator changes the damage of the files that come
    // after.
    QRandomGenerator random(2718);
    QStringList files;
    for (int i = 0; i < 40; ++i) {
        // The remainder picks one of five pictures and i / 5 % 4 one of four kinds of damage, so
        // 40 rounds make each pairing twice. For i = 27 that is picture 2, palette.png, and kind
        // 1, the cut.
        const auto& [baseName, base] = bases[i % bases.size()];
        const bool png = baseName.endsWith(QLatin1String(".png"));
        QByteArray data = base;
        const int kind = i / bases.size() % 4;
        if (kind == 0) {
            // A few bits flipped past the signature, in the header half the time.
            const int end = i % 2 ? int(data.size()) : std::min<int>(int(data.size()), 64);
            for (int n = 0; n < 3; ++n) {
                // bounded(n) stays below n, so the position runs from 8 to end - 1: 8 to 63 for an
                // even i when the file has at least 64 bytes. The next line flips one of the eight
                // bits there.
                const int at = 8 + int(random.bounded(end - 8));
                data[at] = char(data[at] ^ (1 << random.bounded(8)));
            }
        } else if (kind == 1) {
            // Keeps at least the first 8 bytes and drops at least the last one, so a file of 1000
            // bytes ends up with 8 to 999.
            data = data.left(8 + int(random.bounded(int(data.size()) - 8)));
        } else if (png) {
            // Kind 2 spoils the checksum of the header chunk. Kind 3 doubles a chunk instead: the
            // palette where the picture has one, otherwise image data.
            const char* chunk = kind == 2 ? "IHDR" : baseName == QLatin1String("palette.png") ? "PLTE" : "IDAT";
            data = kind == 2 ? testing_support::pngWithBadCrc(data, chunk)
                             : testing_support::pngWithChunkTwice(data, chunk);
        } else {
            // A header segment twice, or noise in the middle of the scan.
            const int at = 2 + int(random.bounded(int(data.size()) / 2));
            // Kind 2 repeats 200 bytes right after the two-byte start marker and lengthens the
            // file. Kind 3 overwrites 32 bytes in place, so the length stays the same.
            data = kind == 2 ? data.insert(2, data.mid(2, 200)) : data.replace(at, 32, QByteArray(32, char(0x5A)));
        }
        // The two-digit number keeps names apart and in order, such as "07 palette.png" for i = 7.
        // It also means that no name is part of another, which the search for a name in the
        // messages below relies on.
        const QString name = QStringLiteral("%1 %2").arg(i, 2, 10, QLatin1Char('0')).arg(baseName);
        writeAll(src + QLatin1Char('/') + name, data);
        files << name;
    }

    const ProgramRun r = run({QStringLiteral("-f"), src, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1) << r.all().toStdString();
    const QStringList outputs = written();
    const QStringList said = r.errorLines.filter(QRegularExpression(QStringLiteral("^stampwell: ")));
    for (const QString& line : r.errorLines)
        EXPECT_TRUE(line.startsWith(QLatin1Char('[')) || said.contains(line)) << line.toStdString();
    int named = 0;
    for (const QString& name : files) {
        // A PNG source comes out as a JPEG with the ending added after the old one: "07
        // palette.png" is looked for as "07 palette.png.jpeg". A JPEG keeps its name.
        const QString output = name.endsWith(QLatin1String(".png")) ? name + QStringLiteral(".jpeg") : name;
        const bool isNamed = !said.filter(src + QLatin1Char('/') + name).isEmpty();
        named += isNamed;
        // Either result will do, and both together are allowed: a damaged photo may be written and
        // still be reported. What fails is a file that is in neither list.
        EXPECT_TRUE(outputs.contains(output) || isNamed) << name.toStdString() << "\n" << r.all().toStdString();
    }
    // Guards the test itself: if no file had been named, the damage would have been too mild to
    // try the reporting.
    EXPECT_GT(named, 0);
}

TEST_F(ProgramJobReports, AnOptionsFileCutInsideTheScaleSizeScalesToTheFactorySize)
{
    const QString options = dataFolder() + QStringLiteral("/swl_options");
    // The first element is complete, so scaling is on; the second breaks off after one digit and
    // has no closing tag. The message expected below reports the size as 0, not 6.
    const QByteArray cut = "<WaterVars.SWLScale>true</WaterVars.SWLScale>\r<WaterVars.SWLscaleSize>6";
    writeAll(options, cut);
    // Larger than the factory size: the scaling makes a photo smaller, never larger.
    for (const char* name : {"a.jpg", "b.jpg"})
        writePhoto(QLatin1String(name), {1200, 800});

    const ProgramRun r = run({QStringLiteral("-f"), src, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errorLines,
              QStringList({QStringLiteral("stampwell: The options file \"%1\" holds 0 for \"WaterVars.SWLscaleSize\", "
                                          "which the options dialog would refuse: 600 is used until the options are "
                                          "saved.")
                               .arg(options),
                           QStringLiteral("[1/2] a.jpg"), QStringLiteral("[2/2] b.jpg")}));
    // Both sides are halved: the longer one goes from 1200 to the 600 named in the message, and
    // the shorter from 800 to 400.
    for (const char* name : {"a.jpg", "b.jpg"})
        EXPECT_EQ(QImage(out + QLatin1Char('/') + QLatin1String(name)).size(), QSize(600, 400)) << name;
    // The replacement size holds for the run alone; the job must leave the options file byte for
    // byte as it found it.
    EXPECT_EQ(readAll(options), cut);
}

} // namespace
