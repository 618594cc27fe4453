/*
 * Gives each pipeline test a reset settings model, two fresh folders and dialogs that answer from
 * the fixture's fields, and makes the photos the tests work on. The constructor installs
 * process-wide hooks that capture the fixture, and the destructor replaces them before the fixture
 * is gone. Photos are painted in memory, saved through kit::SaveAsJPEG and then tagged by exiftool
 * in a process of its own, so a file must exist before it can be tagged. The helpers that use
 * ASSERT leave only themselves on a failure; the calling test is marked as failed but goes on.
 */
#include "pipeline_test_support.h"

#include "engine/services.h"
#include "kit/kit.h"
#include "platform/desktop.h"
#include "settings/model.h"
#include "support/orientation_fixtures.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QProcess>

namespace pipeline_test {

PipelineTest::PipelineTest()
{
    settings::resetModel();
    folder = testing_support::freshFolder(QStringLiteral("work"));
    dataFolder = testing_support::freshFolder(QStringLiteral("data"));
    QDir(dataFolder).mkpath(QStringLiteral("Support"));
    const QString tool = dataFolder + QStringLiteral("/Support/exiftool");
    // The script hands its arguments on unchanged, and exec replaces the shell, so output and exit
    // code are those of the exiftool found on the PATH. It can only be started once the execute
    // bit is added below.
    testing_support::writeAll(tool, "#!/bin/sh\nexec exiftool \"$@\"\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    Prefs::appStoreFolder = platform::FolderItem(dataFolder);
    Prefs::ImageQuality = 85;
    Prefs::PreviewAfterCreation = false;

    platform::DialogRunners runners;
    runners.ask = [this](const platform::Question& q) {
        questions << q.message;
        lastQuestion = q;
        return questionAnswer;
    };
    // Runs the show callback and returns at once, so no test waits for a user.
    runners.runModal = [](std::function<void()> show) { show(); };
    runners.openFile = [](const platform::OpenFileRequest&) { return QString(); };
    runners.saveFile = [this](const platform::SaveFileRequest& r) {
        saveSuggestions << r.suggestedName;
        lastSaveRequest = r;
        return saveAnswer;
    };
    runners.selectFolder = [this](const platform::FolderRequest& r) {
        lastFolderRequest = r;
        return folderAnswer;
    };
    dialogs_ = std::make_unique<platform::ScopedDialogs>(runners);
    platform::setOpenSink([this](const QString& target) { opened << target; });
    engine::services().showSetupEditor = [this] { ++setupEditorShown; };
}

// The hooks below hold a pointer to this fixture and would outlive it. The dialogs need no line
// here: dialogs_ goes with the members.
PipelineTest::~PipelineTest()
{
    engine::services().showSetupEditor = [] {};
    engine::services().batchProgress = nullptr;
    platform::setOpenSink([](const QString&) {});
    settings::resetModel();
}

QImage noisyImage(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The same seed gives the same pixels. The start value keeps small seeds away from a state of
    // zero, which the shifts below would turn into zero again and again.
    quint32 state = 2463534242u + quint32(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            line[x] = 0xff000000u | (state & 0xffffffu);
        }
    }
    return image;
}

void noisyPhoto(const QString& file, int seed)
{
    writeJpeg(noisyImage(360, 270, seed), file);
    exiftool({QStringLiteral("-Make=Stampwell Camera"), file});
}

QStringList entriesBelow(const QString& folder)
{
    QStringList found;
    // Without the Hidden flag, files left behind under a dotted name would be missed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so sorting makes the lists comparable.
    found.sort();
    return found;
}

void PipelineTest::simpleSetup()
{
    WaterVars::W1Text = QStringLiteral("Stampwell");
    WaterVars::W1Size = 12;
    WaterVars::W1Transparency = 255;
    WaterVars::W1Position = 4;
    WaterVars::W2Text.clear();
}

// The text sits at code 6 and the band along the top only, so a turn or a mirroring moves at least
// one of them.
void PipelineTest::turnRevealingSetup()
{
    WaterVars::W1Text = QStringLiteral("Hello");
    WaterVars::W1Size = 36;
    WaterVars::W1Transparency = 255;
    WaterVars::W1Color = settings::Color::RGB(0, 0, 0);
    WaterVars::W1Position = 6;
    WaterVars::W2Text.clear();
    WaterVars::BorderTop = true;
    WaterVars::BorderTopHeight = 6;
    WaterVars::BorderTopColor = settings::Color::RGB(250, 250, 250);
    WaterVars::SWLThumbs = true;
    WaterVars::SWLThumbsSize = 60;
}

QImage uprightPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 60, 200));
    QPainter p(&image);
    // Whole-number division sets the edges: at 360 x 270 the band is 33 rows high, and the green
    // part starts at (270, 202) and measures 90 x 67.
    p.fillRect(0, 0, width, height / 8, QColor(230, 20, 20));
    p.fillRect(width * 3 / 4, height * 3 / 4, width / 4, height / 4, QColor(20, 200, 40));
    return image;
}

void writeJpeg(const QImage& image, const QString& path, double dpi)
{
    kit::JpegExportOptions options;
    options.quality = 92;
    options.xResolution = options.yResolution = dpi;
    ASSERT_TRUE(kit::SaveAsJPEG(*platform::Picture::fromImage(image), path, options)) << path.toStdString();
}

QImage storedFor(const QImage& upright, int orientation)
{
    return testing_support::storedForOrientation(upright, orientation);
}

void exiftool(const QStringList& args)
{
    QProcess p;
    // -overwrite_original keeps exiftool from leaving a backup beside the photo, which
    // entriesBelow would list.
    p.start(QStringLiteral("exiftool"), QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + args);
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

QString tagValue(const QString& path, const QString& tag)
{
    QProcess p;
    // -s3 prints the bare value and -n keeps it a number, so an orientation reads as 6 and not as
    // words. The exit code is not looked at: a run that prints nothing gives an empty string.
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-n"), QLatin1Char('-') + tag, path});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QStringList validationWarnings(const QString& file)
{
    QProcess p;
    // -a keeps warnings that occur more than once.
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-api"), QStringLiteral("validate"), QStringLiteral("-a"),
                                         QStringLiteral("-s3"), QStringLiteral("-Warning"), file});
    p.waitForFinished(-1);
    QStringList warnings = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    warnings.sort();
    return warnings;
}

QImage displayed(const QString& path) { return testing_support::shownUpright(path); }

// The limits are wide because JPEG shifts colours a little; the red, blue and green of
// uprightPhoto still fall clearly on one side.
bool isRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }
bool isBlue(QRgb c) { return qBlue(c) > 150 && qRed(c) < 90 && qGreen(c) < 110; }

} // namespace pipeline_test
