#pragma once
// The setup editor on the offscreen platform: the built resource folder for
// its pictures, a fresh model, and the editor closed after each test.
#include "../shell_window_support.h"

#include "editor/layout/watermark.h"
#include "platform/special_folders.h"

class SetupEditorTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        platform::setResourceFolder(QStringLiteral(STAMPWELL_BUILD_RESOURCES));
    }
    void TearDown() override
    {
        delete editor::watermark::current();
        settle();
        platform::setResourceFolder(QString());
        ShellWindowTest::TearDown();
    }
    static editor::watermark* openEditor() { return editor::watermark::instance(); }
};

// Reads the window's protected opening flag.
struct OpeningFlag : editor::watermark {
    static bool of(const editor::watermark* w) { return w->*(&OpeningFlag::WindowOpening); }
};
