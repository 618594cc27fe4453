// The desktop's way to hand photos to the program: `cmake --install` puts a
// freedesktop entry, the program's icon and its manual page beside the
// program, and the entry offers the program for every picture type of the
// file type table and for folders.
#include "app/interface_icons.h"
#include "platform/file_types.h"
#include "platform/process.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using testing_support::freshFolder;

namespace {

const QString kSourceEntry = QStringLiteral(STAMPWELL_SOURCE_DIR "/resources/desktop/stampwell.desktop");

// The keys of the entry's [Desktop Entry] group.
QMap<QString, QString> entryKeys(const QString& path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0).trimmed(), line.section(QLatin1Char('='), 1).trimmed());
    }
    return keys;
}

QSet<QString> listValue(const QString& value)
{
    QSet<QString> items;
    for (const QString& item : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        items.insert(item);
    return items;
}

// What the entry must offer: each kind of the table as its MIME type, a folder
// as inode/directory; "anytype" is every file and is no type of its own.
QSet<QString> tableMimeTypes()
{
    QSet<QString> types;
    for (const platform::FileType& t : platform::FileTypes()) {
        if (t.name == QLatin1String("anytype"))
            continue;
        types.insert(t.name == QLatin1String("special/folder") ? QStringLiteral("inode/directory") : t.name);
    }
    return types;
}

} // namespace

TEST(DesktopEntryTest, OffersTheProgramForEveryTypeOfTheFileTable)
{
    const QMap<QString, QString> keys = entryKeys(kSourceEntry);
    ASSERT_FALSE(keys.isEmpty()) << qPrintable(kSourceEntry);
    const QSet<QString> offered = listValue(keys.value(QStringLiteral("MimeType")));
    const QSet<QString> table = tableMimeTypes();
    EXPECT_TRUE(table.contains(QStringLiteral("image/jpeg")));
    EXPECT_TRUE(table.contains(QStringLiteral("inode/directory")));
    for (const QString& type : table)
        EXPECT_TRUE(offered.contains(type)) << "the entry does not offer " << qPrintable(type);
    for (const QString& type : offered)
        EXPECT_TRUE(table.contains(type)) << "the entry offers " << qPrintable(type) << ", which the table does not open";
}

TEST(DesktopEntryTest, StartsTheProgramWithTheDroppedFilesAsArguments)
{
    const QMap<QString, QString> keys = entryKeys(kSourceEntry);
    EXPECT_EQ(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(keys.value(QStringLiteral("Name")), QStringLiteral("Stampwell"));
    EXPECT_FALSE(keys.value(QStringLiteral("Comment")).isEmpty());
    EXPECT_EQ(keys.value(QStringLiteral("Exec")), QStringLiteral("stampwell %F"));
    EXPECT_EQ(keys.value(QStringLiteral("Icon")), QStringLiteral("stampwell"));
    EXPECT_TRUE(listValue(keys.value(QStringLiteral("Categories"))).contains(QStringLiteral("Graphics")));
}

TEST(DesktopEntryTest, InstallPutsTheProgramItsEntryAndItsIconsUnderThePrefix)
{
    const QString prefix = freshFolder(QStringLiteral("install prefix-"));
    const platform::ProcessResult install = platform::runProcessDirect(
        QStringLiteral(STAMPWELL_CMAKE),
        {QStringLiteral("--install"), QStringLiteral(STAMPWELL_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    ASSERT_TRUE(install.started);
    ASSERT_EQ(install.exitCode, 0) << install.standardOutput.constData() << install.standardError.constData();

    // The program in bin/, the one the entry's Exec names.
    const QString program = prefix + QStringLiteral("/bin/stampwell");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << qPrintable(program);
    const platform::ProcessResult version = platform::runProcessDirect(program, {QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.standardOutput.startsWith("Stampwell ")) << version.standardOutput.constData();

    const QString entry = prefix + QStringLiteral("/share/applications/stampwell.desktop");
    ASSERT_TRUE(QFileInfo::exists(entry)) << qPrintable(entry);
    EXPECT_EQ(testing_support::readAll(entry), testing_support::readAll(kSourceEntry));
    const platform::ProcessResult validate =
        platform::runProcessDirect(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.started) << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    EXPECT_EQ(validate.exitCode, 0);
    // Not even a hint or a warning.
    EXPECT_EQ(validate.standardOutput + validate.standardError, QByteArray());

    // The manual page, where man looks for the page of a program in bin/.
    const QString page = prefix + QStringLiteral("/share/man/man1/stampwell.1");
    ASSERT_TRUE(QFileInfo::exists(page)) << qPrintable(page);
    EXPECT_EQ(testing_support::readAll(page),
              testing_support::readAll(QStringLiteral(STAMPWELL_SOURCE_DIR "/resources/man/stampwell.1")));
    const platform::ProcessResult found = platform::runProcessDirect(
        QStringLiteral("env"), {QStringLiteral("-u"), QStringLiteral("MANPATH"),
                                QStringLiteral("PATH=%1/bin:/usr/bin:/bin").arg(prefix), QStringLiteral("man"),
                                QStringLiteral("-w"), QStringLiteral("stampwell")});
    EXPECT_EQ(found.exitCode, 0) << found.standardError.constData();
    EXPECT_EQ(found.standardOutput.trimmed(), QFile::encodeName(page));

    // The window's own icon at the usual theme sizes.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QString path = prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/stampwell.png").arg(size);
        const QImage icon(path);
        ASSERT_FALSE(icon.isNull()) << qPrintable(path);
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32),
                  app::programIcon(size).convertToFormat(QImage::Format_ARGB32));
    }
}
