// A photo is marked as it is shown: one scene stored in each of the eight
// EXIF orientations, mirrored ones included, is written as a viewer shows the
// upright scene marked, with the metadata copy on and off.
#include "engine/pipeline.h"
#include "pipeline_test_support.h"
#include "settings/water_vars.h"
#include "support/picture_difference.h"

#include <QFileInfo>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

class StoredOrientations : public PipelineTest {
protected:
    StoredOrientations() { turnRevealingSetup(); }

    // The scene as a camera stores it for the orientation, tagged.
    QString source(int orientation)
    {
        const QString file = path(QStringLiteral("s%1.jpg").arg(orientation));
        writeJpeg(storedFor(uprightPhoto(240, 160), orientation), file);
        exiftool({QStringLiteral("-Orientation#=%1").arg(orientation), file});
        return file;
    }
};

TEST_F(StoredOrientations, EveryOrientationGivesTheUprightSceneMarked)
{
    // The upright scene, marked and written upright, is what every output shows.
    WaterVars::DoNotCopyMetadata = true;
    const QString reference = path(QStringLiteral("reference.jpg"));
    WaterVars::MarkImg(FolderItem(source(1)), FolderItem(reference), false);
    const QImage expected = displayed(reference);
    const QImage expectedThumb = displayed(path(QStringLiteral("thumbnails/t_reference.jpg")));
    ASSERT_EQ(expected.size(), QSize(240, 160));
    ASSERT_FALSE(expectedThumb.isNull());

    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QString stored = source(orientation);
        // The fixture is what a viewer shows upright.
        EXPECT_LT(testing_support::differenceOf(displayed(stored), uprightPhoto(240, 160)).mean, 2.0) << orientation;
        for (const bool copy : {true, false}) {
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << (copy ? ", copy on" : ", copy off"));
            WaterVars::DoNotCopyMetadata = !copy;
            const QString name = QStringLiteral("o%1-%2.jpg").arg(orientation).arg(copy);
            WaterVars::MarkImg(FolderItem(stored), FolderItem(path(name)), false);
            EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
            // Kept as stored, the orientation tag with it; else written upright.
            EXPECT_EQ(tagValue(path(name), QStringLiteral("Orientation")), copy ? QString::number(orientation) : QString());
            for (const auto& [file, wanted] : {std::pair{path(name), expected},
                                               std::pair{path(QStringLiteral("thumbnails/t_") + name), expectedThumb}}) {
                const QImage shown = displayed(file);
                ASSERT_EQ(shown.size(), wanted.size()) << file.toStdString();
                const testing_support::Difference d = testing_support::differenceOf(shown, wanted);
                EXPECT_LT(d.mean, 3.0) << file.toStdString();
                EXPECT_LT(d.farShare, 0.01) << file.toStdString();
            }
        }
    }
}

} // namespace
