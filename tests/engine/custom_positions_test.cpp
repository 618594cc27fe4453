// Custom positions are pixels of the full-size upright photo, also on a
// source the pipeline pre-scales: checked where the marks land in the output.
#include "engine/pipeline.h"
#include "pipeline_test_support.h"
#include "settings/water_vars.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QRect>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

const QRgb kGround = qRgb(128, 128, 128);

bool isMarkGreen(QRgb c) { return qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100; }
bool isText(QRgb c)
{
    return !isMarkGreen(c) && (std::abs(qRed(c) - 128) > 60 || std::abs(qGreen(c) - 128) > 60 || std::abs(qBlue(c) - 128) > 60);
}

QRect boxOf(const QImage& image, bool (*wanted)(QRgb))
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (wanted(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A JPEG of one grey, stored for the orientation, and padded with comment
// segments past the pre-scaling threshold when asked.
void writeSource(const QString& file, int uprightWidth, int uprightHeight, int orientation, bool large)
{
    QImage upright(uprightWidth, uprightHeight, QImage::Format_RGB32);
    upright.fill(kGround);
    writeJpeg(storedFor(upright, orientation), file);
    if (orientation != 1)
        exiftool({QStringLiteral("-Orientation#=%1").arg(orientation), file});
    if (!large)
        return;
    QByteArray bytes = testing_support::readAll(file);
    QByteArray padding;
    const QByteArray comment = QByteArray("\xFF\xFE\xFF\xFF", 4) + QByteArray(0xFFFD, 'x');
    while (bytes.size() + padding.size() <= 3500000)
        padding += comment;
    bytes.insert(2, padding);
    testing_support::writeAll(file, bytes);
}

class CustomPositions : public PipelineTest {
protected:
    CustomPositions()
    {
        WaterVars::W1Text = QStringLiteral("HH");
        WaterVars::W1Size = 40;
        WaterVars::W1Transparency = 255;
        WaterVars::W1Color = settings::Color::RGB(0, 0, 0);
        WaterVars::W1Custom = true;
        WaterVars::W1PicX = QStringLiteral("600");
        WaterVars::W1PicY = QStringLiteral("400");
        WaterVars::W2Text.clear();
        QImage green(40, 40, QImage::Format_RGB32);
        green.fill(qRgb(0, 220, 0));
        WaterVars::WIpicture = platform::Picture::fromImage(green);
        WaterVars::WICustom = true;
        WaterVars::WIPicX = QStringLiteral("900");
        WaterVars::WIPicY = QStringLiteral("200");
        WaterVars::SWLScale = true;
        WaterVars::SWLscaleSize = 300;
        WaterVars::SWLScaleSide = 0;
    }
};

TEST_F(CustomPositions, LandOnTheSamePlaceOfTheOutputWhetherOrNotTheSourceIsPrescaled)
{
    struct Case {
        const char* name;
        int orientation;
        bool large;
        bool copy; // off: written upright; on: as stored, shown upright by its tag
    };
    const Case cases[] = {
        {"small source, scaled after drawing", 1, false, false},
        {"large source, pre-scaled", 1, true, false},
        {"large source stored turned, pre-scaled", 6, true, false},
        {"large source stored turned the other way, pre-scaled", 8, true, false},
        {"large source stored mirrored across the main diagonal, pre-scaled", 5, true, false},
        {"large source stored mirrored across the other diagonal, pre-scaled", 7, true, false},
        {"small source stored mirrored across the main diagonal, kept as stored", 5, false, true},
        {"small source stored mirrored across the other diagonal, kept as stored", 7, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = path(QStringLiteral("s%1.jpg").arg(n));
        const QString out = path(QStringLiteral("o%1.jpg").arg(n++));
        writeSource(source, 1200, 800, c.orientation, c.large);
        ASSERT_EQ(QFileInfo(source).size() > 3500000, c.large);
        const QString w1x = WaterVars::W1PicX;
        WaterVars::DoNotCopyMetadata = !c.copy;

        WaterVars::MarkImg(FolderItem(source), FolderItem(out), false);

        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
        const QImage written = displayed(out);
        ASSERT_EQ(written.size(), QSize(300, 200));
        // The text's anchor is its horizontal centre on its baseline: full
        // (600, 400) is (150, 100) here.
        const QRect text = boxOf(written, isText);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_NEAR(text.center().x(), 150, 3);
        EXPECT_NEAR(text.bottom(), 100, 3);
        // The picture mark's top-left corner: full (900, 200) is (225, 50).
        const QRect mark = boxOf(written, isMarkGreen);
        ASSERT_FALSE(mark.isEmpty());
        EXPECT_NEAR(mark.left(), 225, 2);
        EXPECT_NEAR(mark.top(), 50, 2);
        // The shared setup is as it was.
        EXPECT_EQ(WaterVars::W1PicX, w1x);
        EXPECT_EQ(WaterVars::WIPicY, QStringLiteral("200"));
    }
}

} // namespace
