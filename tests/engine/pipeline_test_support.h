#pragma once
// What the pipeline's tests share: a fresh model with an isolated data folder
// whose "Support/exiftool" runs the real exiftool, scripted dialogs, recorded
// messages, openings and setup-editor calls, and photos made on the spot.
#include "engine/progress.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/picture.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace pipeline_test {

class PipelineTest : public ::testing::Test {
protected:
    PipelineTest();
    ~PipelineTest() override;

    // The watermark setup most tests use: one text, nothing else.
    static void simpleSetup();
    // A setup that shows where a photo went: a text in one corner, read the
    // wrong way round when mirrored, a band along the top, and thumbnails.
    static void turnRevealingSetup();
    QString path(const QString& name) const { return folder + QLatin1Char('/') + name; }

    platform::MsgCapture messages;
    QString folder;     // a fresh folder for the test's files
    QString dataFolder; // Prefs::appStoreFolder
    // The save dialog answers this (empty: cancelled) and keeps what it suggested.
    QString saveAnswer;
    QStringList saveSuggestions;
    platform::SaveFileRequest lastSaveRequest;
    // The question dialog answers this and keeps the messages it asked.
    platform::Answer questionAnswer = platform::Answer::Action;
    QStringList questions;
    platform::Question lastQuestion;
    QString folderAnswer;
    platform::FolderRequest lastFolderRequest;
    QStringList opened;
    int setupEditorShown = 0;

private:
    std::unique_ptr<platform::ScopedDialogs> dialogs_;
};

// An upright test photo: a red band over the top eighth, blue below it, a
// green square in the lower right.
QImage uprightPhoto(int width, int height);
// Writes the image as a JPEG at quality 92 and the given resolution.
void writeJpeg(const QImage& image, const QString& path, double dpi = 72);
// The picture stored so that its EXIF orientation (1..8) shows the upright one.
QImage storedFor(const QImage& upright, int orientation);

// Pixels that do not compress: a JPEG of them is about as large as they are.
QImage noisyImage(int width, int height, int seed);
// A camera photo of such pixels, 360 x 270, with its maker in EXIF: a few
// fill a small disk.
void noisyPhoto(const QString& file, int seed);
// Everything in a folder and below it, hidden entries too, by relative path.
QStringList entriesBelow(const QString& folder);

// Runs the real exiftool on the arguments; fails the test when it fails.
void exiftool(const QStringList& args);
// exiftool -s3 -n of one tag ("" when absent).
QString tagValue(const QString& path, const QString& tag);
// The warnings "exiftool -validate -warning -a" gives on a file, sorted, without their count.
QStringList validationWarnings(const QString& file);
// The file mirrored and turned by its EXIF orientation, as a viewer shows it.
QImage displayed(const QString& path);

bool isRed(QRgb c);
bool isBlue(QRgb c);

// What a batch showed, one line per call.
class RecordedProgress : public engine::BatchProgress {
public:
    void begin(int count) override { log << QStringLiteral("begin %1").arg(count); }
    void showItem(const QString& name, const QString& typeText, int position) override
    {
        log << QStringLiteral("%1 %2 %3").arg(position).arg(name, typeText);
    }
    void end(const engine::BatchTally& tally) override
    {
        log << QStringLiteral("end: %1 of %2 written, %3; named: %4")
                   .arg(tally.written)
                   .arg(tally.count)
                   .arg(tally.stopped ? QStringLiteral("stopped at %1").arg(tally.reached) : QStringLiteral("done"),
                        tally.named.join(QLatin1Char(' ')));
    }
    QStringList log;
};

} // namespace pipeline_test
