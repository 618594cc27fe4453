#pragma once
// The interactive window on the offscreen platform: a fixed main screen, the
// built resource folder, the message sink, a scripted modal runner, photos
// made at test time, and the window closed after each test.
#include "../shell_window_support.h"

#include "interactive/interactive_win.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

class InteractiveTest : public ShellWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen the window fills: available from (0, 0), its content
    // width and height are width and contentHeight.
    void setScreen(int width, int contentHeight);
    static int titleBarHeight();

    // A JPEG of the upright picture, stored as a camera stores it for the
    // EXIF orientation (1..8) and tagged by exiftool.
    QString writePhoto(const QString& name, const QImage& upright, int orientation = 1);
    // A photo of one grey with a red block at its top-left corner.
    QString writePhoto(const QString& name, int width, int height, int orientation = 1);

    // Opens the window for the file, as an opener would.
    interactive::InterActiveWin* openFor(const QString& path);

    QString folder;
    std::unique_ptr<platform::MsgCapture> messages;
    std::unique_ptr<platform::ScopedDialogs> dialogs;
    // Runs inside each modal show, after the window is shown.
    std::function<void()> whileModal;
    int modalShows = 0;
};

// The window's own fields, read for the tests.
struct WindowState : interactive::InterActiveWin {
#define STAMPWELL_FIELD(type, name) \
    static type name##Of(const interactive::InterActiveWin* w) { return w->*(&WindowState::name); }
    STAMPWELL_FIELD(int32_t, fPic1X)
    STAMPWELL_FIELD(int32_t, fPic1Y)
    STAMPWELL_FIELD(int32_t, fPic2X)
    STAMPWELL_FIELD(int32_t, fPic2Y)
    STAMPWELL_FIELD(int32_t, fPic3X)
    STAMPWELL_FIELD(int32_t, fPic3Y)
    STAMPWELL_FIELD(int32_t, f1POS)
    STAMPWELL_FIELD(int32_t, f2POS)
    STAMPWELL_FIELD(int32_t, f3POS)
    STAMPWELL_FIELD(int32_t, TempX)
    STAMPWELL_FIELD(int32_t, Jleft)
    STAMPWELL_FIELD(int32_t, oldX)
    STAMPWELL_FIELD(double, CurrentScale)
    STAMPWELL_FIELD(bool, WindowNotOpening)
    STAMPWELL_FIELD(bool, f1custom)
    STAMPWELL_FIELD(bool, f2custom)
    STAMPWELL_FIELD(bool, f3custom)
    STAMPWELL_FIELD(platform::PicturePtr, InterActivePic2)
#undef STAMPWELL_FIELD
    static platform::FolderItem PathToWatermarkOf(const interactive::InterActiveWin* w)
    {
        return (w->*(&WindowState::PathToWatermark)).followed();
    }
    // A preview scrolled away from its top-left corner.
    static void scrollAway(interactive::InterActiveWin* w)
    {
        w->*(&WindowState::Jleft) = -40;
        w->*(&WindowState::Jtop) = -10;
    }
    // As while the controls are refilled.
    static void setOpening(interactive::InterActiveWin* w, bool opening = true)
    {
        w->*(&WindowState::WindowNotOpening) = !opening;
    }
    static int32_t oldYOf(const interactive::InterActiveWin* w) { return w->*(&WindowState::oldY); }
    static int32_t TempYOf(const interactive::InterActiveWin* w) { return w->*(&WindowState::TempY); }
    static platform::PicturePtr InterActivePicOf(const interactive::InterActiveWin* w) { return w->InterActivePic; }
    static int32_t JtopOf(const interactive::InterActiveWin* w) { return w->*(&WindowState::Jtop); }
    // The protected methods, run as the window's own code runs them.
    static void resetControls(interactive::InterActiveWin* w) { (w->*(&WindowState::ResetControls))(); }
    static void loadCurrentToSaved(interactive::InterActiveWin* w) { (w->*(&WindowState::LoadCurrentToSaved))(); }
};

// The presets shown lit, by index.
std::vector<int> litPresets(const interactive::InterActiveWin* w);
