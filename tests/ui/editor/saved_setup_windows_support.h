#pragma once
// The saved-setup windows on the offscreen platform: a library in the
// test's data folder, modal windows run by a script of user steps, and the
// windows closed after each test.
#include "../metadata_window_support.h"

#include "platform/ui/controls.h"
#include "settings/library.h"

#include <QDir>

class SavedSetupTest : public ShellWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString library() const { return dataFolder + QStringLiteral("/watermark"); }
    // A setup file in the library whose first text is `text`.
    QString put(const QString& fileName, const QString& text);
    QStringList files() const { return QDir(library()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // The first text of a setup file as written.
    QString textIn(const QString& fileName) const;
    // The desktop trash of the test run.
    static QString trash();
    // A name already in the trash would be changed there.
    static void emptyTrash();

    platform::MsgCapture capture;
};

// The texts of a popup's rows.
QStringList rowsOf(const platform::ui::PopupMenu* list);
