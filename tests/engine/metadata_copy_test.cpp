/*
 * Checks how a picture's metadata gets into its marked output: what arrives, what stays behind,
 * which exiftool is started and which messages are reported. A test builds a tagged source, copies
 * from it with copyMetaData or through MarkImg and Markfld, then reads the result back with
 * exiftool. Copies made while an ExiftoolBatch is alive go through one open process, so the batch
 * tests put it in a block of its own and compare the files after that block ends. The process
 * hooks, PATH and Prefs are shared by the whole program, so a test that swaps the hooks or PATH
 * puts them back.
 */
#include "engine/metadata_copy.h"
#include "engine/pipeline.h"
#include "pipeline_test_support.h"
#include "platform/process.h"
#include "platform/process_session.h"
#include "settings/model.h"
#include "support/hostile_pictures.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <optional>

using namespace pipeline_test;

namespace {

// Records every one-shot run and every session started, passing them on.
struct ProcessRecorder {
    // Both hooks capture this, so the recorder has to stay where it is for as long as they are
    // installed. They call the direct functions rather than the previous hooks, so the real
    // programs run and their results reach the caller unchanged.
    ProcessRecorder()
    {
        previousRunner = platform::setProcessRunner(
            [this](const QString& program, const QStringList& args, platform::ProcessLimit limit) {
                // Of the arguments just the last is kept, which for a copy is the file written to:
                // a run reads "exiftool /some/folder/d.jpg". That is enough to tell which tool
                // handled which output.
                runs << program + QLatin1Char(' ') + args.last();
                return platform::runProcessDirect(program, args, limit);
            });
        previousStarter = platform::setSessionStarter([this](const QString& program, const QStringList& args) {
            // A session is noted when it starts, not for each copy sent through it, so three
            // copies over one process leave one entry here.
            sessions << program;
            return platform::startSessionDirect(program, args);
        });
    }
    // Without this the hooks would go on calling into a destroyed recorder as soon as the next
    // test starts a process.
    ~ProcessRecorder()
    {
        platform::setProcessRunner(previousRunner);
        platform::setSessionStarter(previousStarter);
    }
    QStringList runs;
    QStringList sessions;
    platform::ProcessRunner previousRunner;
    platform::SessionStarter previousStarter;
};

// GoogleTest builds the fixture anew for each test, so a test may damage the support folder or its
// files without disturbing the next one.
class MetadataCopy : public PipelineTest {
protected:
    MetadataCopy()
    {
        source = path(QStringLiteral("source.jpg"));
        writeJpeg(uprightPhoto(64, 48), source);
        // Make is an EXIF tag and By-line an IPTC one, so the source carries two separate kinds of
        // metadata and a copy that drops either can be noticed.
        exiftool({QStringLiteral("-Make=Stampwell Camera"), QStringLiteral("-By-line=Tester"), source});
    }
    QString target(const QString& name)
    {
        // The output exists as a finished JPEG before the copy, with neither Make nor By-line in
        // it, so what a test later finds of them came from the source.
        const QString t = path(name);
        writeJpeg(uprightPhoto(32, 24), t);
        return t;
    }
    // Support/exiftool that always fails, noting each call in a file.
    void failingSupportTool()
    {
        const QString tool = dataFolder + QStringLiteral("/Support/exiftool");
        // In the script $0 is its own path, so the calls end up beside it in
        // Support/exiftool.calls, where supportToolCalls() looks.
        testing_support::writeAll(tool, "#!/bin/sh\necho x >> \"$0.calls\"\nexit 1\n");
        // Without the owner's execute bit the script could not be started at all, which is a
        // different failure from a tool that runs and exits with 1.
        QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    }
    // Each call appends "x" and a line break, so counting the letter counts the calls: "x\nx\n" is
    // two.
    int supportToolCalls() { return testing_support::readAll(dataFolder + QStringLiteral("/Support/exiftool.calls")).count('x'); }

    QString source;
};

// The tags a copy leaves in a file, without the file system's own.
QString listing(const QString& file)
{
    QProcess p;
    // -a keeps duplicate tags and -G1 names the exact group of each, so two equal listings mean
    // the same tags with the same printed values in the same places. The excluded groups hold
    // things such as file name, dates and size, which differ between files or say nothing about
    // the copy.
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-s"),
                                         QStringLiteral("--System:all"), QStringLiteral("--File:all"),
                                         QStringLiteral("--ExifTool:all"), file});
    // -1 waits without a time limit. If exiftool cannot be started the result is an empty string,
    // so a caller comparing two listings should first check that one of them has content.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every embedded image exiftool finds in a file, as "group:tag" lines: its
// preview family, and XMP's Google image and depth map.
QStringList embeddedImages(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-s"),
                                         QStringLiteral("-Preview:all"), QStringLiteral("-XMP-GImage:ImageData"),
                                         QStringLiteral("-XMP-GDepth:DepthImage"), file});
    p.waitForFinished(-1);
    // With -G1 and -s a line looks like "[IFD1] ThumbnailImage : ...", from which the two captures
    // make "IFD1:ThumbnailImage". Multiline mode lets ^ match at the start of each line, not just
    // at the start of the output.
    static const QRegularExpression line(QStringLiteral("^\\[([^\\]]+)\\]\\s+(\\S+)"),
                                         QRegularExpression::MultilineOption);
    QStringList found;
    for (auto it = line.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found << m.captured(1) + QLatin1Char(':') + m.captured(2);
    }
    // Sorting frees the expected strings from the order in which exiftool happens to print the
    // tags.
    found.sort();
    return found;
}

// The name must not decide: "jpeg named.tif" holds JPEG bytes and expects Blocks, while
// alpha_cm.tif with the same ending expects TagByTag.
TEST(MetadataCopyArguments, TheSourcesFirstBytesChooseHowItsMetadataTravels)
{
    const QString folder = testing_support::freshFolder();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/photo.jpg"), "JPEG"));
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/photo.png"), "PNG"));
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/photo.bmp"), "BMP"));
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/photo.jpg"), folder + QStringLiteral("/jpeg named.tif")));
    // A header alone will do, as the form is chosen from the first bytes. The length of 16 is
    // spelled out because the text holds zero bytes: without it QByteArray would stop after "RIFF"
    // and 0x24, at five bytes.
    testing_support::writeAll(folder + QStringLiteral("/phone.webp"), QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16));
    const struct {
        const char* name;
        engine::CopyForm form;
    } rows[] = {
        {"photo.jpg", engine::CopyForm::Blocks},
        {"photo.png", engine::CopyForm::Blocks},
        {"phone.webp", engine::CopyForm::Blocks},
        {"jpeg named.tif", engine::CopyForm::Blocks},
        {"photo.bmp", engine::CopyForm::TagByTag},
        {"alpha_cm.tif", engine::CopyForm::TagByTag},
        {"tiny.dng", engine::CopyForm::TagByTag},
    };
    for (const auto& row : rows) {
        // Rows whose file was not made above, here alpha_cm.tif and tiny.dng, are taken from the
        // fixtures.
        const QString file = QFile::exists(folder + QLatin1Char('/') + QLatin1String(row.name))
                               ? folder + QLatin1Char('/') + QLatin1String(row.name)
                               : testing_support::fixture(QLatin1String(row.name));
        EXPECT_EQ(engine::copyFormFor(file), row.form) << row.name;
    }
}

TEST_F(MetadataCopy, NoEmbeddedImageOfAnyKindTravels)
{
    const QString source = testing_support::fixture(QStringLiteral("previews.jpg"));
    // The source must really hold all eight images first. Otherwise the empty list expected of the
    // copies would prove nothing.
    EXPECT_EQ(embeddedImages(source).join(QLatin1Char(' ')).toStdString(),
              "IFD1:ThumbnailImage IPTC:ObjectPreviewData Photoshop:PhotoshopThumbnail PreviewIFD:PreviewImage "
              "XMP-GDepth:DepthImage XMP-GImage:ImageData XMP-xmp:PageImage XMP-xmp:ThumbnailImage");
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "one exiftool for the batch" : "one exiftool per file");
        const QString copy = target(batched ? QStringLiteral("batched.jpg") : QStringLiteral("single.jpg"));
        {
            // The batch is not handed to copyMetaData, which finds the open one by itself. The
            // optional lets the same call run with and without one, and the closing brace ends the
            // batch before the copy is read.
            std::optional<engine::ExiftoolBatch> batch;
            if (batched)
                batch.emplace();
            WaterVars::copyMetaData(platform::FolderItem(source), platform::FolderItem(copy));
        }
        EXPECT_EQ(embeddedImages(copy).join(QLatin1Char(' ')).toStdString(), "");
        // The rest travels, the maker note too.
        EXPECT_EQ(tagValue(copy, QStringLiteral("XMP-dc:Title")), QStringLiteral("Harbour at dusk"));
        EXPECT_EQ(tagValue(copy, QStringLiteral("IPTC:By-line")), QStringLiteral("Stampwell tests"));
        EXPECT_EQ(tagValue(copy, QStringLiteral("Nikon:MakerNoteVersion")), QStringLiteral("0210"));
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The data folder's support parts taken away one by one.
void withEachSupportPartMissing(const QString& dataFolder, const QString& elsewhere, const std::function<void()>& copy)
{
    // The states follow one another: no folder set, a folder without Support, then Support without
    // its exiftool. The last one stays after the return, with the tool deleted and the data folder
    // set again, so whatever a caller does next still runs without a support tool.
    Prefs::appStoreFolder = platform::FolderItem();
    copy();
    Prefs::appStoreFolder = platform::FolderItem(elsewhere); // no "Support" in it
    copy();
    QFile::remove(dataFolder + QStringLiteral("/Support/exiftool"));
    Prefs::appStoreFolder = platform::FolderItem(dataFolder);
    copy();
}

TEST_F(MetadataCopy, WithoutTheSupportToolTheSearchPathsExiftoolCopies)
{
    ProcessRecorder recorder;
    QStringList outputs;
    withEachSupportPartMissing(dataFolder, folder, [&] {
        // The number of outputs so far names the next one, giving d0.jpg, d1.jpg and d2.jpg, so
        // each state writes to a file of its own.
        outputs << target(QStringLiteral("d%1.jpg").arg(outputs.size()));
        WaterVars::copyMetaData(platform::FolderItem(source), platform::FolderItem(outputs.last()));
    });
    {
        // The helper has left the support tool deleted, so this batch too has to open the search
        // path's exiftool.
        engine::ExiftoolBatch batch;
        outputs << target(QStringLiteral("batched.jpg"));
        WaterVars::copyMetaData(platform::FolderItem(source), platform::FolderItem(outputs.last()));
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    // One single run for each of the three missing parts. The fourth copy went through the batch
    // and shows up under sessions instead.
    EXPECT_EQ(recorder.runs.size(), 3);
    for (const QString& run : recorder.runs)
        EXPECT_TRUE(run.startsWith(QStringLiteral("exiftool "))) << run.toStdString();
    EXPECT_EQ(recorder.sessions, QStringList{QStringLiteral("exiftool")});
    for (const QString& out : outputs)
        EXPECT_EQ(tagValue(out, QStringLiteral("Make")), QStringLiteral("Stampwell Camera")) << out.toStdString();
}

TEST_F(MetadataCopy, MissingSupportPartsAreNamedWhenTheSearchPathHasNoExiftool)
{
    ProcessRecorder recorder;
    // Both items are made ahead of the local variable path, which from its declaration on hides
    // the fixture's path().
    const platform::FolderItem src(source), dst(target(QStringLiteral("d.jpg")));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder)); // no exiftool there
    withEachSupportPartMissing(dataFolder, folder, [&] { WaterVars::copyMetaData(src, dst); });
    // PATH belongs to the whole process. Left as it was, listing() and anything else that starts
    // exiftool by name would no longer find it.
    qputenv("PATH", path);

    // One message per state, in the helper's order, each naming the first part that was not there.
    EXPECT_EQ(messages.messages, QStringList({"Can not copy metadata, missing support folder (f=nil)",
                                              "Can not copy metadata, missing support folder (f.exists=false)",
                                              "Can not copy metadata, missing exiftool"}));
    // The lack of a tool is noticed before anything is started, so not even a failed attempt is on
    // record.
    EXPECT_TRUE(recorder.runs.isEmpty());
    EXPECT_TRUE(recorder.sessions.isEmpty());
    EXPECT_TRUE(tagValue(dst.path(), QStringLiteral("Make")).isEmpty());
}

TEST_F(MetadataCopy, FailingSupportToolFallsBackToTheSearchPath)
{
    failingSupportTool();
    ProcessRecorder recorder;
    const QString dst = target(QStringLiteral("d.jpg"));
    WaterVars::copyMetaData(platform::FolderItem(source), platform::FolderItem(dst));

    EXPECT_TRUE(messages.messages.isEmpty());
    // The order counts: the support tool is tried first, and the search path's exiftool gets the
    // same output after that one has failed.
    EXPECT_EQ(recorder.runs, QStringList({dataFolder + QStringLiteral("/Support/exiftool ") + dst,
                                          QStringLiteral("exiftool ") + dst}));
    EXPECT_EQ(tagValue(dst, QStringLiteral("Make")), QStringLiteral("Stampwell Camera"));
    // exiftool keeps a "_original" backup beside a file it rewrites unless told otherwise. None
    // may be left among the user's pictures.
    EXPECT_FALSE(QFile::exists(dst + QStringLiteral("_original")));
}

// Here the support tool is present but fails, so the message is the general copy error and not one
// of those for missing parts.
TEST_F(MetadataCopy, BothToolsFailingIsReported)
{
    failingSupportTool();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder)); // no exiftool there
    WaterVars::copyMetaData(platform::FolderItem(source), platform::FolderItem(target(QStringLiteral("d.jpg"))));
    {
        // A batch must not change what is reported: one message for the copy, however many tools
        // were tried for it.
        engine::ExiftoolBatch batch;
        WaterVars::copyMetaData(platform::FolderItem(source), platform::FolderItem(target(QStringLiteral("e.jpg"))));
    }
    qputenv("PATH", path);
    EXPECT_EQ(messages.messages, QStringList({"Error in copyMetaData", "Error in copyMetaData"}));
}

TEST_F(MetadataCopy, BatchKeepsOneProcessAndWritesWhatSingleRunsWrite)
{
    const QString single = target(QStringLiteral("single.jpg"));
    WaterVars::copyMetaData(platform::FolderItem(source), platform::FolderItem(single));

    // The recorder starts after the single copy, so that run is not counted and the list of runs
    // can be expected to stay empty.
    ProcessRecorder recorder;
    QStringList batched;
    {
        engine::ExiftoolBatch batch;
        // A blank or a # inside a name must come through the open process as part of one argument,
        // just as on a command line.
        for (const char* name : {"b1.jpg", "b 2.jpg", "b#3.jpg"}) {
            batched << target(QString::fromUtf8(name));
            WaterVars::copyMetaData(platform::FolderItem(source), platform::FolderItem(batched.last()));
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recorder.sessions, QStringList{dataFolder + QStringLiteral("/Support/exiftool")});
    EXPECT_TRUE(recorder.runs.isEmpty());
    const QString expected = listing(single);
    // Guards the comparison below, since two empty listings would be equal as well.
    EXPECT_TRUE(expected.contains(QStringLiteral("Stampwell Camera")));
    for (const QString& b : batched) {
        EXPECT_EQ(listing(b), expected) << b.toStdString();
        // The listing leaves out the file size, so this also catches bytes that do not show up as
        // a tag, such as padding left by one way of copying and not by the other.
        EXPECT_EQ(testing_support::readAll(b).size(), testing_support::readAll(single).size());
    }
}

// Tells apart the two ways a batch can decline: a CopyRun with done false means exiftool took the
// command and failed, while an empty optional means the batch did not carry out the copy and the
// caller has to run it alone.
TEST_F(MetadataCopy, BatchStatusIsPerCommandAndOddNamesRunAlone)
{
    ProcessRecorder recorder;
    const QString good = target(QStringLiteral("good.jpg"));
    const QString odd = target(QStringLiteral("new\nline.jpg"));
    {
        engine::ExiftoolBatch batch;
        const QString tool = dataFolder + QStringLiteral("/Support/exiftool");
        const QStringList missing = engine::metadataCopyArguments(engine::CopyForm::Blocks, path(QStringLiteral("none.jpg")), good, true);
        const std::optional<engine::CopyRun> failed = batch.copy(tool, missing);
        ASSERT_TRUE(failed);
        EXPECT_FALSE(failed->done);
        EXPECT_EQ(failed->said, QStringLiteral("File '%1' does not exist for -tagsFromFile option")
                                    .arg(path(QStringLiteral("none.jpg"))));
        // Same process, next command: the failure before it must not colour this result, neither
        // in done nor in the words left over.
        const std::optional<engine::CopyRun> copied = batch.copy(tool, engine::metadataCopyArguments(engine::CopyForm::Blocks, source, good, true));
        ASSERT_TRUE(copied);
        EXPECT_TRUE(copied->done);
        EXPECT_TRUE(copied->said.isEmpty());
        // An open exiftool reads its arguments one per line, so a name with a line break in it
        // would arrive as two. The batch turns such a copy down instead of sending it.
        EXPECT_FALSE(batch.copy(tool, engine::metadataCopyArguments(engine::CopyForm::Blocks, source, odd, true)));
        // The batch is still open here, yet copyMetaData has to notice the refusal and use a
        // single run with the same support tool.
        WaterVars::copyMetaData(platform::FolderItem(source), platform::FolderItem(odd));
    }
    // Neither the failed command nor the refused one may cost the process: all of it went through
    // a single session.
    EXPECT_EQ(recorder.sessions.size(), 1);
    EXPECT_EQ(recorder.runs, QStringList{dataFolder + QStringLiteral("/Support/exiftool ") + odd});
    EXPECT_EQ(tagValue(odd, QStringLiteral("By-line")), QStringLiteral("Tester"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(MetadataCopy, BatchFallsBackPerCopyWhenTheSupportToolFails)
{
    failingSupportTool();
    ProcessRecorder recorder;
    QStringList outputs;
    {
        engine::ExiftoolBatch batch;
        for (const char* name : {"f1.jpg", "f2.jpg"}) {
            outputs << target(QString::fromUtf8(name));
            WaterVars::copyMetaData(platform::FolderItem(source), platform::FolderItem(outputs.last()));
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
    // The failing tool is tried for every copy, the search path's exiftool stays open.
    EXPECT_EQ(supportToolCalls(), 2);
    // Counts the search path's sessions and leaves aside those of the failing tool. One for two
    // copies shows that falling back again reuses the open process.
    EXPECT_EQ(recorder.sessions.count(QStringLiteral("exiftool")), 1);
    for (const QString& o : outputs)
        EXPECT_EQ(tagValue(o, QStringLiteral("Make")), QStringLiteral("Stampwell Camera"));
}

} // namespace

namespace {

// An exiftool too old to echo "${status}": it echoes the text as it is.
class OldExiftool : public platform::ProcessSession {
public:
    // The counter belongs to the test, so it can still be read after the batch has destroyed the
    // session.
    explicit OldExiftool(int& starts) { ++starts; }
    std::optional<QByteArray> exchange(const QByteArray&, const QByteArray&, std::chrono::milliseconds) override
    {
        // The text claims an updated file, but the status line holds no number. The batch may not
        // take the cheerful first line as proof that the copy worked.
        return QByteArray("    1 image files updated\n{status=}\n");
    }
    void finish(const QByteArray&) override {}
};

TEST(ExiftoolBatch, AToolThatCannotTellItsStatusLeavesCopiesToSingleRuns)
{
    int starts = 0;
    const platform::SessionStarter previous = platform::setSessionStarter(
        [&starts](const QString&, const QStringList&) { return std::make_unique<OldExiftool>(starts); });
    {
        engine::ExiftoolBatch batch;
        const QStringList args = engine::metadataCopyArguments(engine::CopyForm::Blocks, QStringLiteral("/s.jpg"),
                                                               QStringLiteral("/d.jpg"), true);
        // The result has to be an empty optional and not a failed CopyRun, as a failure would be
        // charged to the copy when it is the tool that cannot answer. The paths need not exist,
        // since the session ignores what it is sent.
        EXPECT_EQ(batch.copy(QStringLiteral("exiftool"), args), std::nullopt);
        EXPECT_EQ(batch.copy(QStringLiteral("exiftool"), args), std::nullopt);
    }
    // Put back once the batch is gone, since the hook refers to the local counter.
    platform::setSessionStarter(previous);
    // The second copy must not start the tool again: the batch remembers that this one cannot tell
    // its status.
    EXPECT_EQ(starts, 1);
}

} // namespace

namespace {

TEST_F(MetadataCopy, ASourceWithPercentInItsPathIsCopiedToo)
{
    // exiftool would read "%d", "%f", "%o" ... in the source's name as a pattern.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("50%off"))));
    // Patterns stand in both the folder and the file name: "%o" in "50%off", then "%d" and "%f" in
    // the name itself.
    const QString odd = path(QStringLiteral("50%off/a%d%f.jpg"));
    ASSERT_TRUE(QFile::copy(source, odd));
    const QString single = target(QStringLiteral("single.jpg"));
    const QString batched = target(QStringLiteral("batched.jpg"));
    WaterVars::copyMetaData(platform::FolderItem(odd), platform::FolderItem(single));
    {
        engine::ExiftoolBatch batch;
        WaterVars::copyMetaData(platform::FolderItem(odd), platform::FolderItem(batched));
    }
    EXPECT_TRUE(messages.messages.isEmpty());
    for (const QString& out : {single, batched})
        EXPECT_EQ(tagValue(out, QStringLiteral("Make")), QStringLiteral("Stampwell Camera")) << out.toStdString();
}

} // namespace

namespace {

TEST_F(MetadataCopy, OutputsInEveryOrientationAreAsValidAsTheirSources)
{
    simpleSetup();
    for (const bool keepResolution : {false, true}) {
        Prefs::OrginalDPI = keepResolution;
        // The four orientations without mirroring: upright, upside down and the two quarter turns.
        for (const int orientation : {1, 3, 6, 8}) {
            SCOPED_TRACE(QStringLiteral("orientation %1, %2 resolution")
                             .arg(orientation)
                             .arg(keepResolution ? QStringLiteral("the source's") : QStringLiteral("72 dpi"))
                             .toStdString());
            // As a camera writes it: the stored picture, its orientation and sizes.
            const QString camera = path(QStringLiteral("camera%1.jpg").arg(orientation));
            // The pixels are stored turned, so that a viewer applying the orientation tag sees the
            // upright photo again.
            const QImage stored = orientation == 3 ? uprightPhoto(64, 48).transformed(QTransform().rotate(180))
                                                   : storedFor(uprightPhoto(64, 48), orientation);
            writeJpeg(stored, camera, 300);
            // The # after Orientation makes exiftool take the plain number, such as 6, instead of
            // its printed words. Width and height are those of the stored picture, before any
            // turning.
            exiftool({QStringLiteral("-Make=Stampwell Camera"), QStringLiteral("-Model=S1"),
                      QStringLiteral("-Orientation#=%1").arg(orientation),
                      QStringLiteral("-DateTimeOriginal=2024:05:06 07:08:09"),
                      QStringLiteral("-ExifImageWidth=%1").arg(stored.width()),
                      QStringLiteral("-ExifImageHeight=%1").arg(stored.height()), QStringLiteral("-XResolution=300"),
                      QStringLiteral("-YResolution=300"), QStringLiteral("-ResolutionUnit=inches"), camera});
            const QString out = path(QStringLiteral("out%1-%2.jpg").arg(orientation).arg(keepResolution));
            WaterVars::MarkImg(platform::FolderItem(camera), platform::FolderItem(out), false);
            ASSERT_TRUE(QFile::exists(out));

            // The source may already draw warnings of its own, so the output is held to having no
            // new ones rather than none at all.
            const QStringList before = validationWarnings(camera);
            for (const QString& warning : validationWarnings(out))
                EXPECT_TRUE(before.contains(warning)) << warning.toStdString();
            // The resolution must agree in both places a reader may look, EXIF and JFIF: the
            // source's 300 when it is kept, 72 otherwise.
            const QString dpi = keepResolution ? QStringLiteral("300") : QStringLiteral("72");
            for (const char* tag : {"IFD0:XResolution", "IFD0:YResolution", "JFIF:XResolution"})
                EXPECT_EQ(tagValue(out, QString::fromLatin1(tag)), dpi) << tag;
            // In EXIF a resolution unit of 2 means inches, and a YCbCrPositioning of 1 means
            // centred.
            EXPECT_EQ(tagValue(out, QStringLiteral("IFD0:ResolutionUnit")), QStringLiteral("2"));
            EXPECT_EQ(tagValue(out, QStringLiteral("IFD0:YCbCrPositioning")), QStringLiteral("1"));
            // The output keeps the source's orientation number, so its pixels have to be stored
            // turned in the same way.
            EXPECT_EQ(tagValue(out, QStringLiteral("Orientation")), QString::number(orientation));
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// A damaged source brings no metadata only when the decoder said it is
// damaged, whatever words exiftool fails with; a source that decoded cleanly
// keeps its failed copy a failure.
TEST_F(MetadataCopy, OnlyTheDecodersReportLetsAFailedCopyPass)
{
    // exiftool stand-ins, in the data folder and on the search path, that
    // fail every copy with the words given, naming the source.
    const QString tools = path(QStringLiteral("tools"));
    ASSERT_TRUE(QDir().mkpath(tools));
    const auto failWith = [&](const QString& words) {
        // Both places get the failing script. With just one replaced, the fallback would find a
        // working exiftool and the copy would succeed.
        for (const QString& tool : {dataFolder + QStringLiteral("/Support/exiftool"), tools + QStringLiteral("/exiftool")}) {
            // The loop walks through the arguments and keeps the one after -tagsFromFile, so the
            // error line ends with the source's path, as the expected message below requires.
            testing_support::writeAll(tool, "#!/bin/sh\nwhile [ $# -gt 0 ]; do [ \"$1\" = -tagsFromFile ] && src=\"$2\"; "
                                            "shift; done\necho \"Error: " + words.toUtf8() + " - $src\" >&2\nexit 1\n");
            QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
        }
    };
    // This local hides the fixture's path(), hence this->path in the rest of the test.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools) + ':' + path);
    simpleSetup();
    const QString clean = this->path(QStringLiteral("clean.jpg"));
    writeJpeg(uprightPhoto(64, 48), clean);
    const QString cut = this->path(QStringLiteral("cut.gif"));
    // Cutting 1500 bytes off the end leaves the start of the GIF in place, so the decoder still
    // gets a picture out of it but reports it as cut short.
    testing_support::writeAll(cut, testing_support::smallGif(64, 48).chopped(1500));
    // Each source meets both wordings. If the words played a part, two rows of the same source
    // would end differently.
    const struct {
        const QString& source;
        const char* words;
        bool damaged;
    } rows[] = {
        {clean, "File format error", false},
        {clean, "Corrupted image", false},
        {cut, "File format error", true},
        {cut, "Corrupted image", true},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.source.toStdString() + " " + row.words);
        failWith(QLatin1String(row.words));
        // Messages pile up over the rows, so each row starts from an empty list to be compared
        // whole.
        messages.messages.clear();
        const QString out = this->path(QStringLiteral("out%1.jpg").arg(n++));
        WaterVars::MarkImg(platform::FolderItem(row.source), platform::FolderItem(out), false);
        // For the damaged source the decoder's report is the one message and exiftool's failure is
        // not added. For the other one exiftool's words are passed on without their "Error: " in
        // front.
        EXPECT_EQ(messages.messages,
                  QStringList(row.damaged ? QStringLiteral("damaged picture: %1 (the file is cut short)").arg(cut)
                                          : QStringLiteral("\"%1\" was not written: its metadata could not be "
                                                           "copied: %2 - %1")
                                                .arg(row.source, QLatin1String(row.words))));
        // The outcome on disk matches the message: the damaged picture is written without
        // metadata, the sound one is not written at all.
        EXPECT_EQ(QFile::exists(out), row.damaged);
    }
    qputenv("PATH", path);
}

} // namespace

namespace {

// The file with the offset of IFD0's entry for tag pointing far past its end,
// as a careless editor leaves it.
void pointOutside(const QString& file, quint16 tag)
{
    QByteArray bytes = testing_support::readAll(file);
    // The TIFF header follows the six bytes "Exif\0\0". If they are not found, indexOf gives -1
    // and tiff becomes 5, which the next line rejects.
    const qsizetype tiff = bytes.indexOf(QByteArray("Exif\0\0", 6)) + 6;
    ASSERT_GT(tiff, 5);
    // The TIFF header starts with "II" for little-endian numbers and "MM" for big-endian ones.
    const bool intel = bytes[tiff] == 'I';
    // Gathers a number from its lowest byte up, whichever order the file uses. For the big-endian
    // bytes 01 10, i = 0 takes 0x10 from the end and i = 1 adds 0x01 shifted by 8, giving 0x0110.
    const auto get = [&](qsizetype at, int size) {
        quint32 v = 0;
        for (int i = 0; i < size; ++i)
            v |= quint32(uchar(bytes[at + (intel ? i : size - 1 - i)])) << (8 * i);
        return v;
    };
    // Bytes 4 to 7 of the TIFF header tell where IFD0 starts, counted from the header and not from
    // the start of the file.
    const qsizetype ifd0 = tiff + get(tiff + 4, 4);
    for (quint32 k = 0; k < get(ifd0, 2); ++k) {
        // A directory is a two-byte count followed by entries of twelve bytes, so entry 2 starts
        // 26 bytes into it.
        const qsizetype entry = ifd0 + 2 + 12 * k;
        if (get(entry, 2) != tag)
            continue;
        // Bytes 8 to 11 of an entry hold the offset of its value. They become 0x7FF0F0F0 in either
        // byte order: F0 F0 F0 7F for little-endian, 7F F0 F0 F0 for big-endian.
        for (int i = 0; i < 4; ++i)
            bytes[entry + 8 + i] = char(intel ? (i == 3 ? 0x7f : 0xf0) : (i == 0 ? 0x7f : 0xf0));
        testing_support::writeAll(file, bytes);
        return;
    }
    // Ends just this helper, but marks the calling test as failed, so it cannot pass on an
    // undamaged file.
    FAIL() << "no entry " << tag;
}

TEST_F(MetadataCopy, ASourceWhoseExifCannotBeRewrittenWholeBringsWhatCanBeRead)
{
    simpleSetup();
    // The thumbnail is kept outside photos, so that Markfld finds the camera's picture there and
    // nothing else.
    const QString photos = path(QStringLiteral("photos")), batched = path(QStringLiteral("batched"));
    ASSERT_TRUE(QDir().mkpath(photos) && QDir().mkpath(batched));
    const QString camera = photos + QStringLiteral("/camera.jpg");
    const QString thumbnail = path(QStringLiteral("thumbnail.jpg"));
    writeJpeg(uprightPhoto(64, 48), camera);
    writeJpeg(uprightPhoto(16, 12), thumbnail);
    // The model is long enough to stand outside its entry.
    exiftool({QStringLiteral("-Make=Stampwell Camera"), QStringLiteral("-Model=Stampwell S1"),
              QStringLiteral("-ExifIFD:FocalLength#=15.4375"), QStringLiteral("-ThumbnailImage<=") + thumbnail,
              QStringLiteral("-IPTC:By-line=Tester"), camera});
    // 0x0110 is Model. Its text takes 13 bytes with the closing zero, and a value over four bytes
    // is stored elsewhere and reached through the offset that is broken here.
    pointOutside(camera, 0x0110);
    const QString single = path(QStringLiteral("single.jpg"));
    // The same damaged source goes through the single-picture path and the folder path, and both
    // outputs have to pass the same checks.
    WaterVars::MarkImg(platform::FolderItem(camera), platform::FolderItem(single), false);
    WaterVars::Markfld(platform::FolderItem(photos), platform::FolderItem(batched));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    for (const QString& out : {single, batched + QStringLiteral("/camera.jpg")}) {
        SCOPED_TRACE(out.toStdString());
        EXPECT_EQ(tagValue(out, QStringLiteral("IFD0:Make")), QStringLiteral("Stampwell Camera"));
        // exiftool prints a focal length rounded to one decimal, so finding 15.4375 shows that the
        // value travelled unrounded. Model is not asked for, as its value cannot be reached.
        EXPECT_EQ(tagValue(out, QStringLiteral("ExifIFD:FocalLength")), QStringLiteral("15.4375"));
        EXPECT_EQ(tagValue(out, QStringLiteral("IPTC:By-line")), QStringLiteral("Tester"));
        // The thumbnail must stay behind on this route too, even though the EXIF data could not be
        // taken over whole.
        EXPECT_EQ(embeddedImages(out), QStringList());
    }
}

} // namespace
