// The decoded size of a sample picture is read once per version of its file.
#include "metadata/placeholders.h"
#include "platform/msgbox.h"
#include "support/test_support.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using platform::FolderItem;

TEST(PictureSizeMemo, ANewVersionOfTheFileIsReadAgain)
{
    const QString path = testing_support::freshFolder() + QStringLiteral("/sample.png");
    QImage(60, 30, QImage::Format_RGB32).save(path, "PNG");
    EXPECT_EQ(metadata::decodedPictureSize(FolderItem(path)), QSize(60, 30));
    EXPECT_EQ(metadata::decodedPictureSize(FolderItem(path)), QSize(60, 30));

    QImage bigger(90, 20, QImage::Format_RGB32);
    bigger.fill(Qt::red);
    ASSERT_TRUE(bigger.save(path, "PNG"));
    EXPECT_EQ(metadata::decodedPictureSize(FolderItem(path)), QSize(90, 20));

    // A file no decoder reads says so at every call, as before.
    testing_support::writeAll(path, "not a picture");
    platform::MsgCapture messages;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Prefs::CreateNewDesc(FolderItem(path), QStringLiteral("<!--BriskoImgWidth-->")), QString());
    EXPECT_EQ(messages.messages, QStringList(2, QStringLiteral("unable to open picture")));
}
