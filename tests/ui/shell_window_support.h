#pragma once
// What the shell window tests share: a fresh model with its factory defaults
// and a data folder, the user's clicks and keys, a look at whether every
// caption fits its control, and the optional screenshot.
#include "platform/ui/window.h"
#include "settings/app_core.h"
#include "settings/model.h"
#include "support/test_support.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <gtest/gtest.h>

class ShellWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataFolder = testing_support::freshFolder(QStringLiteral("data"));
        settings::resetModel();
        settings::appCore().KCr = QStringLiteral("\r");
        settings::appCore().XAvailable = true;
        Prefs::appStoreFolder = platform::FolderItem(dataFolder);
        settings::appCore().CreateLoadSettingXMLonOpen();
    }
    void TearDown() override { settings::resetModel(); }

    QString optionsPath() const { return dataFolder + QStringLiteral("/swl_options"); }

    QString dataFolder;
};

void userClick(QWidget* w);
void userKey(QWidget* w, int key, const QString& text = QString());
// Drags the slider's handle through the positions, running atEach at each
// before the release, then lets go.
void userDrag(QWidget* slider, std::initializer_list<int> positions, const std::function<void(int)>& atEach);
// Gives the window the focus as the window system would and runs the events.
void activate(QWidget* window);
// Runs posted events, deferred deletes included.
void settle();

// The visible controls whose caption, text or rows do not fit their place.
QStringList clippedCaptions(const platform::ui::Window& window);

// With STAMPWELL_SCREENSHOT_DIR set, saves what the window draws as <name>.png
// there, for a look by eye (run under xvfb-run with QT_QPA_PLATFORM=xcb).
void saveScreenshot(QWidget* window, const QString& name);
