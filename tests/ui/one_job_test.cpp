// One job at a time in the window program: while a single photo's metadata
// copy waits for exiftool, the event loop turns, and a photo or a folder
// dropped meanwhile is taken up once the photo is done, never inside it.
#include "app/menu.h"
#include "engine/pipeline.h"
#include "settings/model.h"
#include "shell_fixture.h"
#include "support/process_table.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

using platform::FolderItem;
using testing_support::freshFolder;

namespace {

class OneJobAtATime : public ShellTest {};

TEST_F(OneJobAtATime, WhatIsDroppedDuringASinglePhotosCopyRunsAfterIt)
{
    prepareDataFolderWithoutArchive();
    // A real copy that takes its time, as a large photo's does.
    const QString tool = dataFolder() + QStringLiteral("/Support/exiftool");
    testing_support::writeAll(tool, "#!/bin/sh\nsleep 1\nexec exiftool \"$@\"\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    testing_support::writeAll(dataFolder() + QStringLiteral("/AutoUpdate"), "0\n"); // no prompt meanwhile
    startWith();
    app::MainWindow* window = mainWindow();
    window->InteractiveBox()->setValue(false);
    WaterVars::W1Text = QStringLiteral("(c) me");
    WaterVars::DoNotCopyMetadata = false;
    Prefs::PreviewAfterCreation = false;
    const QString photos = freshFolder(QStringLiteral("photos"));
    const QString first = photos + QStringLiteral("/first.jpg");
    const QString second = photos + QStringLiteral("/second.jpg");
    writeTestJpeg(first);
    writeTestJpeg(second);
    const QString folder = freshFolder(QStringLiteral("folder"));
    const QString out = freshFolder(QStringLiteral("out"));

    app::App& program = app::App::instance();
    program.engine.MarkImg = [&](const FolderItem& source, const FolderItem&) {
        calls << QStringLiteral("start ") + source.Name();
        WaterVars::MarkImg(source, FolderItem(out + QLatin1Char('/') + source.Name()));
        calls << QStringLiteral("end ") + source.Name();
    };
    program.engine.Markfld = [&](const FolderItem& source, const FolderItem&) {
        calls << QStringLiteral("folder ") + source.Name();
    };

    // Once the first photo's copy waits: the second photo and the folder
    // dropped, and what the windows offer meanwhile.
    QStringList held;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (calls != QStringList{QStringLiteral("start first.jpg")} || !held.isEmpty())
            return;
        drop(window, {second});
        drop(window, {folder});
        const app::MenuItem* load = app::Menu::instance().find(QStringLiteral("FileLoad"));
        held << QStringLiteral("job %1, config %2, load %3")
                    .arg(program.isJobRunning() ? "running" : "none",
                         window->ConfigButton()->widget()->isEnabled() ? "enabled" : "disabled",
                         load && load->Enabled() ? "enabled" : "disabled");
    });
    timer.start();
    drop(window, {first});
    EXPECT_TRUE(testing_support::eventually([&] {
        QCoreApplication::processEvents();
        return calls.size() >= 5;
    }));
    timer.stop();

    EXPECT_EQ(held.join(QLatin1Char('|')).toStdString(), "job running, config disabled, load disabled");
    EXPECT_EQ(calls.join(QLatin1Char('|')).toStdString(),
              "start first.jpg|end first.jpg|start second.jpg|end second.jpg|folder "
                  + QFileInfo(folder).fileName().toStdString());
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/first.jpg")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/second.jpg")));
    EXPECT_FALSE(program.isJobRunning());
    EXPECT_TRUE(window->ConfigButton()->widget()->isEnabled());
}

} // namespace
