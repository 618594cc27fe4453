/*
 * Gives each saved-setup test a library folder on disk and compact setup files to fill it with.
 * Files are written with a single W1Text element and read back by pattern, so a test compares one
 * text and not a whole file. Teardown deletes leftover windows and settles before the base fixture
 * is taken down.
 */
#include "saved_setup_windows_support.h"

#include "editor/behaviour/saved_setup_load.h"
#include "editor/behaviour/saved_setup_save.h"
#include "editor/behaviour/saved_setup_win.h"
#include "platform/ui/controls.h"

#include <QRegularExpression>

void SavedSetupTest::SetUp()
{
    ShellWindowTest::SetUp();
    QDir().mkpath(library());
}

void SavedSetupTest::TearDown()
{
    delete editor::SavedSetupSave::current();
    delete editor::SavedSetupLoad::current();
    delete editor::SavedSetupWin::current();
    settle();
    ShellWindowTest::TearDown();
}

QString SavedSetupTest::put(const QString& fileName, const QString& text)
{
    const QString path = library() + QLatin1Char('/') + fileName;
    testing_support::writeAll(path, QStringLiteral("<W1Text>%1</W1Text>\r").arg(text).toUtf8());
    return path;
}

QString SavedSetupTest::textIn(const QString& fileName) const
{
    const QString all = QString::fromUtf8(testing_support::readAll(library() + QLatin1Char('/') + fileName));
    // The lazy group stops at the first closing tag, so only the first W1Text counts; without a
    // match the result is a null string.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<W1Text>(.*?)</W1Text>")).match(all);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString SavedSetupTest::trash() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files/"); }

void SavedSetupTest::emptyTrash() { QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash")).removeRecursively(); }

QStringList rowsOf(const platform::ui::PopupMenu* list)
{
    QStringList rows;
    for (int i = 0; i < list->ListCount(); ++i)
        rows << list->List(i);
    return rows;
}
