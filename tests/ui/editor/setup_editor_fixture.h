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

// The editor at work: a fixed clock, the message sink, and scripted file,
// colour and modal dialogs.
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "settings/setup_value.h"

#include <deque>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class EditorBehaviourTest : public SetupEditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The moment the fixed clock shows, and its SQL text.
    static QDateTime fixedNow();
    static QString fixedNowText();

    // Answers of the scripted dialogs, in order; an empty queue cancels.
    std::deque<QString> openFileAnswers;
    struct ColorAnswer {
        QColor colour;
        bool ok;
    };
    std::deque<ColorAnswer> colorAnswers;
    // What the dialogs were asked.
    std::vector<platform::OpenFileRequest> fileRequests;
    std::vector<platform::ColorRequest> colorRequests;
    // Run inside the modal runner after the window is shown, in order.
    std::deque<std::function<void()>> modalSteps;
    int modalRuns = 0;

    std::unique_ptr<platform::MsgCapture> messages;

    // Opens the editor, then forgets the messages of the opening.
    editor::watermark* openQuietly();
    // A folder of the test with a small picture of each kind and a file no
    // decoder reads.
    QString pictureFile(const char* name);

private:
    std::unique_ptr<platform::ScopedDialogs> dialogs_;
};

// The setup as text, one line per field, for comparing whole setups.
QStringList setupLines(const settings::Setup& setup);
// Only the lines that differ, as "field: before -> after".
QStringList setupChanges(const settings::Setup& before, const settings::Setup& after);
// The model's changes since before, but for what the editor writes itself:
// the mark's corner of the last preview and the dates its opening filled.
QStringList changesBesideTheEditorsOwn(const settings::Setup& before);

// The window's preview picture.
struct PreviewPicture : editor::watermark {
    static platform::PicturePtr of(const editor::watermark* w) { return w->*(&PreviewPicture::TempPic); }
};
