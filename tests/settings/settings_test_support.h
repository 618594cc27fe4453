#pragma once
// A fresh model and a fresh data folder for every settings test.
#include "platform/folder_item.h"
#include "settings/app_core.h"
#include "settings/model.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataFolder = testing_support::freshFolder(QStringLiteral("data"));
        freshModel();
    }
    // The program-start model, as start-up leaves it before the factory defaults.
    void freshModel()
    {
        settings::resetModel();
        app().KCr = QStringLiteral("\r");
        app().XAvailable = true;
        Prefs::appStoreFolder = platform::FolderItem(dataFolder);
    }
    void TearDown() override { settings::resetModel(); }

    static settings::AppCore& app() { return settings::appCore(); }
    QString library() const { return dataFolder + QStringLiteral("/watermark"); }

    QString dataFolder;
};
