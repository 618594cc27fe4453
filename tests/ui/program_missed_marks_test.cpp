// The built program's job on a setup whose marks would leave a photo
// unmarked: every photo is still written, each one a mark misses is named
// with the reason and the job ends with 1; a hand-edited setup's values
// beyond the editor's ranges are read as the editor allows them.
#include "program_run.h"
#include "support/test_support.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using testing_support::freshFolder;

namespace {

using Elements = SetupElements;

// Checks what a job does when a mark misses a photo or a setup holds extreme numbers, looking at
// the pixels as well as the messages. SetUp needs a home in which the program has been started
// before, since setups are saved into it. A test then makes photos, saves a setup and calls job,
// which runs the whole source folder into out. Last, marked compares a source and its output of
// the same name, so it has to come after the job.
class ProgramMissedMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = startedHome(QStringLiteral("missed-home"));
        // An empty path means there is no usable home; stopping here also skips the test body,
        // which would otherwise write its setups relative to nothing.
        ASSERT_FALSE(home.isEmpty());
        src = freshFolder(QStringLiteral("missed-src"));
        out = freshFolder(QStringLiteral("missed-out"));
    }

    void writeSetup(const QString& name, const Elements& elements) const { writeSavedSetup(home, name, elements); }

    // Returns the full path because the messages about a missed mark end with it; callers that
    // expect no such message ignore the result.
    QString photo(const QString& name, QSize size) const
    {
        const QString path = src + QLatin1Char('/') + name;
        testing_support::writeGradientJpeg(path, size, QColor(20, 60, 120), QColor(90, 130, 60), 92);
        return path;
    }

    ProgramRun job(const QString& setup) const
    {
        return runProgram(home, {QStringLiteral("-f"), src, QStringLiteral("-w"), setup, QStringLiteral("-o"), out});
    }

    // Pixels far from the source's: what the marks changed.
    int marked(const QString& name) const
    {
        // Both images are brought to one format, so the comparison below sees plain red, green and
        // blue whatever the files were decoded to.
        const QImage before = QImage(src + QLatin1Char('/') + name).convertToFormat(QImage::Format_RGB32);
        const QImage after = QImage(out + QLatin1Char('/') + name).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(after.size(), before.size()) << name.toStdString();
        // Also the way out when the output could not be loaded, as a null image has size 0 x 0.
        // The -1 fails the callers' lower bounds, and no pixel outside the smaller image is read.
        if (after.size() != before.size())
            return -1;
        // Every second column and row is looked at, a quarter of the pixels: 240000 samples for a
        // photo of 1200 x 800.
        int changed = 0;
        for (int y = 0; y < before.height(); y += 2)
            for (int x = 0; x < before.width(); x += 2) {
                const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
                // Adds up the differences of the three channels. Saving as JPEG again shifts
                // colours a little, and the limit of 90 keeps such small shifts out of the count:
                // 20 + 20 + 20 is not counted, 40 + 30 + 30 is.
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 90)
                    ++changed;
            }
        return changed;
    }

    QString home;
    QString src;
    QString out;
};

// A custom place picked on a large photo stays in the setup; on the smaller
// photos of the next batch the picture mark would land past their edge.
TEST_F(ProgramMissedMarks, APictureMarkPastASmallerPhotosEdgeNamesThatPhoto)
{
    const QString mark = home + QStringLiteral("/logo.png");
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(QColor(250, 20, 20));
    ASSERT_TRUE(logo.save(mark));
    photo(QStringLiteral("a-camera.jpg"), {3264, 2448});
    const QString phone = photo(QStringLiteral("b-phone.jpg"), {1632, 1224});
    const QString web = photo(QStringLiteral("c-web.jpg"), {640, 480});
    // The place 2759, 2080 lies within 3264 x 2448 but beyond both sides of 1632 x 1224 and of 640
    // x 480, so one photo of three can take the mark.
    writeSetup(QStringLiteral("Logo"), {{"W1Text", ""}, {"W2Text", ""}, {"WiPath", mark}, {"WiCustom", "true"},
                                        {"WiPicX", "2759"}, {"WiPicY", "2080"}});

    const ProgramRun r = job(QStringLiteral("Logo"));
    EXPECT_EQ(r.exitCode, 1);
    // A missed mark is reported after the progress line of its photo, with that photo's own size,
    // and the batch goes on to the next.
    EXPECT_EQ(r.errorLines,
              QStringList({QStringLiteral("[1/3] a-camera.jpg"), QStringLiteral("[2/3] b-phone.jpg"),
                           QStringLiteral("stampwell: The picture mark lies outside the photo at 2759, 2080; the photo "
                                          "is 1632 x 1224 pixels: ") + phone,
                           QStringLiteral("[3/3] c-web.jpg"),
                           QStringLiteral("stampwell: The picture mark lies outside the photo at 2759, 2080; the photo "
                                          "is 640 x 480 pixels: ") + web}));
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"a-camera.jpg", "b-phone.jpg", "c-web.jpg"}));
    EXPECT_GT(marked(QStringLiteral("a-camera.jpg")), 1000);
}

TEST_F(ProgramMissedMarks, HandEditedValuesAreReadAsTheEditorAllowsThem)
{
    const QString name = photo(QStringLiteral("a.jpg"), {1200, 800});
    // Shared by the cases, whose own elements are appended. The size case therefore writes w1size
    // twice, 40 from here and then 1200.
    const Elements unscaled{{"W1Text", "© Stampwell"}, {"WaterVars.w1scale", "false"}, {"WaterVars.W1ScalePop", "0"},
                            {"w1size", "40"}, {"W1Position", "8"}};
    const struct {
        const char* what;
        Elements setup;
        QStringList said;
    } cases[] = {
        {"turned by the largest number", {{"W1Rotation", "2147483647"}}, {}},
        {"turned by the smallest number", {{"W1Rotation", "-2147483647"}}, {}},
        {"a size past the largest", {{"w1size", "1200"}}, {}},
        {"an edge band of 100000 pixels",
         {{"BorderTop", "true"}, {"BorderTopHeight", "100000"}},
         {QStringLiteral("stampwell: The top edge band of 100000 pixels covers the whole photo of 1200 x 800 "
                         "pixels: ") + name}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        writeSetup(QStringLiteral("Edited"), unscaled + c.setup);
        const ProgramRun r = job(QStringLiteral("Edited"));
        // The expected code follows from the messages: none gives 0, one gives 1. The band of
        // 100000 pixels on a photo 800 high is the case with a message.
        EXPECT_EQ(r.exitCode, c.said.isEmpty() ? 0 : 1);
        EXPECT_EQ(r.errorLines, QStringList{QStringLiteral("[1/1] a.jpg")} + c.said);
        // Holds for the reported case too: the photo is written and changed even though the band
        // covers it whole.
        EXPECT_GT(marked(QStringLiteral("a.jpg")), 200);
    }
}

} // namespace
