#pragma once
// A fresh program for each shell test: its own data folder, the built
// resource folder, a new settings model and application object, and every
// window of other parts, the engine and the quit replaced by recorders.
#include "app/app.h"
#include "app/main_window.h"
#include "app/service_hooks.h"
#include "platform/msgbox.h"

#include <QStringList>
#include <gtest/gtest.h>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The data folder of this test ("<data home>/Stampwell"), not created.
    QString dataFolder() const;
    // Runs the application's open step with these arguments.
    void startWith(const QStringList& arguments = {});
    // Builds the main window as start-up does.
    app::MainWindow* mainWindow();
    // A dummy support tool, so that the open step does not unpack the archive.
    void prepareDataFolderWithoutArchive();

    QString dataHome;
    // What reached the other parts of the program, in order.
    QStringList calls;
    // Lines the program wrote to standard error, and its quits.
    QStringList errorLines;
    QList<int> quits;
    platform::MsgCapture messages;
};

// Writes a small JPEG (a gradient, so a watermark changes it).
void writeTestJpeg(const QString& path, int width = 320, int height = 240);

// Drops the files on target as a file manager's drag and drop does.
void drop(QWidget* target, const QStringList& paths);
