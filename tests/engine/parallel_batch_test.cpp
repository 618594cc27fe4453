// A folder batch with several files in flight writes, says and shows exactly
// what a batch of one file at a time does, and leaves the model as it was.
#include "engine/batch_workers.h"
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "engine/services.h"
#include "pipeline_test_support.h"
#include "platform/process_session.h"
#include "settings/app_core.h"
#include "settings/model.h"
#include "settings/setup_value.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <new>
#include <sys/xattr.h>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

// Every file below a folder: its relative path, its bytes, its modification
// date (outputs only) and its extended attributes.
struct FileRecord {
    QByteArray bytes;
    qint64 modified = 0;
    QMap<QByteArray, QByteArray> attributes;
    bool operator==(const FileRecord&) const = default;
};

QMap<QByteArray, QByteArray> attributesOf(const QString& path)
{
    QMap<QByteArray, QByteArray> result;
    const QByteArray name = QFile::encodeName(path);
    char list[4096];
    const ssize_t size = listxattr(name.constData(), list, sizeof list);
    for (ssize_t at = 0; at < size;) {
        const QByteArray key(list + at);
        char value[4096];
        const ssize_t length = getxattr(name.constData(), key.constData(), value, sizeof value);
        result.insert(key, QByteArray(value, int(std::max<ssize_t>(length, 0))));
        at += key.size() + 1;
    }
    return result;
}

QMap<QString, FileRecord> filesBelow(const QString& folder)
{
    QMap<QString, FileRecord> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        // Only the outputs carry a date of the setup's; the others', when made.
        const bool dated = !name.contains(QLatin1Char('/'));
        files.insert(name, {testing_support::readAll(path),
                            dated ? QFileInfo(path).lastModified().toSecsSinceEpoch() : 0, attributesOf(path)});
    }
    return files;
}

class ParallelBatch : public PipelineTest {
protected:
    ParallelBatch()
    {
        source = path(QStringLiteral("photos"));
        QDir().mkpath(source);
        engine::services().batchProgress = [this]() -> engine::BatchProgress* { return &progress; };
    }

    // Twelve photos with EXIF in all four orientations and mixed sizes, a
    // PNG, a damaged JPEG, a hidden photo and a text file.
    void fillFolder()
    {
        const int orientations[] = {1, 6, 8, 3};
        for (int i = 0; i < 12; ++i) {
            const QString file = source + QStringLiteral("/photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            const int orientation = orientations[i % 4];
            writeJpeg(storedFor(uprightPhoto(120 + 8 * i, 90 + 4 * i), orientation), file, 96 + i);
            exiftool({QStringLiteral("-Orientation#=%1").arg(orientation), QStringLiteral("-Model=Body %1").arg(i),
                      QStringLiteral("-overwrite_original"), file});
        }
        QFile::copy(testing_support::fixture(QStringLiteral("plain.png")), source + QStringLiteral("/plain.png"));
        QFile::copy(testing_support::fixture(QStringLiteral("damaged.jpg")), source + QStringLiteral("/damaged.jpg"));
        writeJpeg(uprightPhoto(50, 40), source + QStringLiteral("/.hidden.jpg"));
        testing_support::writeAll(source + QStringLiteral("/notes.txt"), "not a picture");
    }

    // Everything a batch reads: texts with placeholders, one turned, a
    // picture mark, renaming with numbering, kept originals, thumbnails,
    // the original resolution and every file fact.
    static void fullSetup()
    {
        simpleSetup();
        WaterVars::W1Text = QStringLiteral("<!--BriskoFileName--> <!--EXIFModel-->");
        WaterVars::W1Rotation = 30;
        WaterVars::W2Text = QStringLiteral("two");
        WaterVars::W2Size = 10;
        WaterVars::W2Transparency = 200;
        WaterVars::W2Position = 8;
        WaterVars::WiPath = QStringLiteral("mark");
        WaterVars::WIpicture = platform::Picture::create(30, 20);
        WaterVars::WiScale = true;
        WaterVars::WiScalePop = 1;
        WaterVars::SWLThumbs = true;
        WaterVars::SWLThumbsSize = 40;
        WaterVars::nonvisual_modifiedbox = true;
        WaterVars::nonvisual_modified = QStringLiteral("2020-02-03 04:05:06");
        WaterVars::nonvisual_commentbox = true;
        WaterVars::nonvisual_comment = QStringLiteral("made in a batch");
        Prefs::renameimage = true;
        Prefs::renameimagenumbering = true;
        Prefs::renameImageBefore = QStringLiteral("trip");
        Prefs::renameimagenumber = 7;
        Prefs::KeepOrginals = true;
        Prefs::OrginalDPI = true;
    }

    struct Run {
        QMap<QString, FileRecord> files;
        QStringList messages;
        QStringList progress;
        settings::Setup setup;
        settings::PrefsValues prefs;
    };

    Run runWith(int inFlight, const QString& outputName)
    {
        const QString out = path(outputName);
        QDir().mkpath(out);
        Prefs::renameimagenumber = 7;
        settings::appCore().SaveRunningNumber(); // both runs number from 7
        messages.messages.clear();
        progress.log.clear();
        {
            const engine::FilesInFlightLimit limit(inFlight);
            WaterVars::Markfld(FolderItem(source), FolderItem(out));
        }
        return {filesBelow(out), messages.messages, progress.log, settings::currentSetup(), settings::currentPrefs()};
    }

    QString source;
    RecordedProgress progress;
};

} // namespace

TEST_F(ParallelBatch, SeveralFilesInFlightWriteSayAndShowWhatOneAtATimeDoes)
{
    fillFolder();
    fullSetup();
    const settings::Setup setupBefore = settings::currentSetup();
    const settings::PrefsValues prefsBefore = settings::currentPrefs();

    const Run one = runWith(1, QStringLiteral("one"));
    const Run several = runWith(4, QStringLiteral("several"));

    // 14 outputs (the damaged photo's grey rest included), their thumbnails
    // and 14 kept originals.
    ASSERT_EQ(one.files.size(), 3 * 14) << one.files.keys().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(several.files.keys(), one.files.keys());
    for (const QString& name : one.files.keys())
        EXPECT_TRUE(several.files.value(name) == one.files.value(name)) << name.toStdString();
    EXPECT_TRUE(one.files.contains(QStringLiteral("trip-0007.jpg")));
    EXPECT_TRUE(one.files.contains(QStringLiteral("trip-0020.png.jpeg")));
    EXPECT_EQ(one.files.value(QStringLiteral("trip-0007.jpg")).attributes.value("user.mac.type"), "JPEG");
    EXPECT_FALSE(one.files.value(QStringLiteral("trip-0007.jpg")).attributes.isEmpty());

    EXPECT_EQ(several.messages, one.messages);
    EXPECT_EQ(several.progress, one.progress);
    EXPECT_EQ(one.progress.size(), 2 + 14); // the text file is no photo
    EXPECT_EQ(one.progress.value(1), QStringLiteral("1 damaged.jpg Type = jpg"));
    EXPECT_EQ(one.progress.last(), QStringLiteral("end: 14 of 14 written, done; named: "));

    // The model: as before, but for the running number, the last file's
    // resolution and the last render's positions, the same after both runs.
    EXPECT_TRUE(several.setup == one.setup);
    EXPECT_TRUE(several.prefs == one.prefs);
    settings::Setup expectedSetup = setupBefore;
    for (int32_t settings::WaterSetup::*field :
         {&settings::WaterSetup::PicX, &settings::WaterSetup::PicY, &settings::WaterSetup::PicX2,
          &settings::WaterSetup::PicY2, &settings::WaterSetup::PicX3, &settings::WaterSetup::PicY3})
        expectedSetup.water.*field = one.setup.water.*field;
    EXPECT_TRUE(one.setup == expectedSetup);
    settings::PrefsValues expectedPrefs = prefsBefore;
    expectedPrefs.renameimagenumber = 21;
    expectedPrefs.OrginalDPIHorz = one.prefs.OrginalDPIHorz; // plain.png's, the last photo
    expectedPrefs.OrginalDPIVert = one.prefs.OrginalDPIVert;
    EXPECT_TRUE(one.prefs == expectedPrefs);
    EXPECT_EQ(Prefs::renameimagenumber, 21);
}

TEST_F(ParallelBatch, AFailingWorkerIsReportedAtItsFileAndTheBatchGoesOn)
{
    fillFolder();
    simpleSetup();
    // Every exiftool a worker starts runs out of memory on photo05's copy.
    const platform::SessionStarter previous =
        platform::setSessionStarter([](const QString& program, const QStringList& arguments) {
            struct Failing : platform::ProcessSession {
                std::unique_ptr<platform::ProcessSession> real;
                std::optional<QByteArray> exchange(const QByteArray& input, const QByteArray& endLine,
                                                   std::chrono::milliseconds limit) override
                {
                    if (input.contains("photo05.jpg"))
                        throw std::bad_alloc();
                    return real->exchange(input, endLine, limit);
                }
                void finish(const QByteArray& farewell) override { real->finish(farewell); }
            };
            auto session = std::make_unique<Failing>();
            session->real = platform::startSessionDirect(program, arguments);
            return session->real ? std::unique_ptr<platform::ProcessSession>(std::move(session)) : nullptr;
        });
    const Run several = runWith(4, QStringLiteral("out"));
    platform::setSessionStarter(previous);

    const QString notWritten = QStringLiteral("\"%1\" was not written: its metadata could not be copied: "
                                              "Cannot allocate memory")
                                   .arg(source + QStringLiteral("/photo05.jpg"));
    const qsizetype failed = several.messages.indexOf(notWritten);
    ASSERT_GE(failed, 0) << several.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(several.messages.count(notWritten), 1);
    // Said at its place: after the damaged photo's message, before the end.
    EXPECT_GT(failed, several.messages.indexOf(QStringLiteral("unable to open picture")) - 1);
    // Every other photo is whole, with its metadata; photo05 without it is not put in place.
    for (int i = 0; i < 12; ++i) {
        const QString file = path(QStringLiteral("out/photo%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        if (i == 5) {
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_EQ(tagValue(file, QStringLiteral("Model")), QStringLiteral("Body %1").arg(i));
    }
}

// A source that is a link to an output written earlier in the same batch is
// read as that output, as one file at a time reads it, and not as the file
// that stood at the output's name before.
TEST_F(ParallelBatch, ASourceLinkedToAnEarlierOutputIsReadAsThatOutput)
{
    simpleSetup();
    writeJpeg(uprightPhoto(160, 120), source + QStringLiteral("/a.jpg"));
    for (int i = 0; i < 6; ++i)
        writeJpeg(uprightPhoto(80 + i, 60), source + QStringLiteral("/c%1.jpg").arg(i));
    const QString link = source + QStringLiteral("/b.jpg");
    QMap<QString, QByteArray> outputs[2];
    for (int run = 0; run < 2; ++run) {
        const QString out = path(run == 0 ? QStringLiteral("one") : QStringLiteral("several"));
        QDir().mkpath(out);
        // An output of an earlier batch stands at the name until a's replaces it.
        writeJpeg(uprightPhoto(40, 30), out + QStringLiteral("/a.jpg"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(out + QStringLiteral("/a.jpg"), link));
        const Run done = runWith(run == 0 ? 1 : 4, out.section(QLatin1Char('/'), -1));
        for (const QString& name : done.files.keys())
            outputs[run].insert(name, done.files.value(name).bytes);
    }
    ASSERT_TRUE(outputs[0].contains(QStringLiteral("b.jpg")));
    EXPECT_EQ(QImage::fromData(outputs[0].value(QStringLiteral("b.jpg"))).size(), QSize(160, 120));
    EXPECT_EQ(outputs[1].keys(), outputs[0].keys());
    for (const QString& name : outputs[0].keys())
        EXPECT_TRUE(outputs[1].value(name) == outputs[0].value(name)) << name.toStdString();
}
