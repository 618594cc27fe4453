// Where windows open: dialogs and modal windows over the window they belong
// to, as sheets do; document windows where the window system puts them.
#include "platform/ui/placement.h"
#include "platform/ui/sheet_window.h"
#include "shell_window_support.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

TEST(WindowPlacement, SheetPositionCentresOnTheOwnersTopEdgeAndStaysOnItsScreen)
{
    const QRect area(0, 0, 1000, 700);
    struct Case {
        const char* what;
        QSize size;
        QRect owner;
        QPoint expected;
    };
    const Case cases[] = {
        {"inside", {200, 100}, {300, 200, 400, 300}, {400, 200}},
        {"odd widths", {201, 100}, {300, 200, 401, 300}, {400, 200}},
        {"wider than its owner", {600, 100}, {300, 200, 400, 300}, {200, 200}},
        {"past the left edge", {600, 100}, {-50, 200, 300, 300}, {0, 200}},
        {"past the right edge", {600, 100}, {800, 200, 300, 300}, {400, 200}},
        {"below the screen", {300, 200}, {300, 650, 400, 300}, {350, 500}},
        {"above the screen", {300, 200}, {300, -40, 400, 300}, {350, 0}},
        {"larger than the screen", {1200, 900}, {300, 200, 400, 300}, {0, 0}},
        {"no owner: centred", {200, 100}, {}, {400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheetPosition(c.size, c.owner, area), c.expected) << c.what;
    // A screen that starts elsewhere on the desktop.
    EXPECT_EQ(sheetPosition({200, 100}, {1300, 50, 400, 300}, QRect(1000, 0, 800, 600)), QPoint(1400, 50));
    // Without a screen the owner alone decides.
    EXPECT_EQ(sheetPosition({200, 100}, {-300, -20, 400, 300}, QRect()), QPoint(-200, -20));
}

class OwnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setMainWindowSource([this]() -> QWidget* { return &main; });
        main.setGeometry(100, 80, 500, 400);
        other.setGeometry(40, 30, 300, 200);
    }
    void TearDown() override { setMainWindowSource(nullptr); }
    QWidget main;
    QWidget other;
};

TEST_F(OwnerTest, TheModalWindowThenTheActiveOneThenTheMainWindow)
{
    EXPECT_EQ(mainWindow(), &main);
    // Hidden windows own nothing.
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(dialogOwner(), nullptr);
    main.show();
    EXPECT_EQ(dialogOwner(), &main);
    activate(&other);
    EXPECT_EQ(dialogOwner(), &other);
    QDialog modal(&other);
    modal.open();
    QApplication::processEvents();
    EXPECT_EQ(dialogOwner(), &modal);
    // A dialog never belongs to itself.
    EXPECT_NE(dialogOwner(&modal), &modal);
    modal.reject();
    other.showMinimized();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(dialogOwner(), &main);
}

// Between a dialog's end and the window manager's word no window is active:
// a question that follows a file dialog at once stays over the same window.
TEST_F(OwnerTest, ADialogThatFollowsAnotherBelongsWhereItDid)
{
    main.show();
    activate(&other);
    EXPECT_EQ(dialogOwner(), &other);
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(dialogOwner(), &other);
    // Once that window is gone, the main window again.
    other.hide();
    EXPECT_EQ(dialogOwner(), &main);
}

// A window of the program's own kind, with the frame and placement given.
class PlacedWindow : public Window {
public:
    PlacedWindow(int frame, int placement) : frame_(frame), placement_(placement) {}

protected:
    void Layout() override
    {
        applyWindowSet(WindowSet{.Placement = placement_, .Width = 240, .Height = 120, .Frame = frame_,
                                 .Title = QStringLiteral("placed"), .Visible = false});
    }

private:
    int frame_;
    int placement_;
};

TEST_F(OwnerTest, DialogsAndModalWindowsOpenOverTheirOwnerDocumentWindowsDoNot)
{
    activate(&main);
    const QRect area = main.screen()->availableGeometry();
    const QPoint over = sheetPosition(QSize(240, 120), main.geometry(), area);

    struct Case {
        const char* what;
        int frame;
        int placement;
        bool modal;
        bool placed;
    };
    for (const Case& c : {Case{"modal dialog", 1, 0, false, true}, Case{"dialog", 2, 0, false, true},
                          Case{"modeless dialog", 11, 0, false, true}, Case{"parent placement", 0, 1, false, true},
                          Case{"document shown modally", 0, 0, true, true},
                          Case{"document", 0, 0, false, false}}) {
        SCOPED_TRACE(c.what);
        auto* w = new PlacedWindow(c.frame, c.placement);
        w->build();
        const QPoint before = w->pos();
        if (c.modal)
            w->ShowModal();
        else
            w->show();
        QApplication::processEvents();
        if (c.placed)
            EXPECT_EQ(w->geometry().topLeft(), over);
        else
            EXPECT_EQ(w->pos(), before); // its frame where it was
        w->close();
    }

    // A dialog that put itself somewhere keeps its place.
    auto* itself = new PlacedWindow(2, 0);
    itself->build();
    itself->move(20, 10);
    itself->show();
    EXPECT_EQ(itself->pos(), QPoint(20, 10));
    itself->close();
}

class Sheet : public SheetWindow {
public:
    explicit Sheet(QWidget* parent) : SheetWindow(parent) {}

protected:
    void Layout() override
    {
        applyWindowSet(WindowSet{.Placement = 2, .Width = 300, .Height = 100, .Frame = 8, .Visible = false});
    }
};

TEST_F(OwnerTest, ASheetWithoutAParentOpensOverTheMainWindow)
{
    activate(&main);
    const QPoint over = sheetPosition(QSize(300, 100), main.geometry(), main.screen()->availableGeometry());
    for (QWidget* parent : {static_cast<QWidget*>(&main), static_cast<QWidget*>(nullptr)}) {
        auto* sheet = new Sheet(parent);
        sheet->build();
        sheet->show();
        EXPECT_EQ(sheet->geometry().topLeft(), over) << (parent ? "with parent" : "without");
        sheet->close();
    }
}

TEST_F(OwnerTest, WorkWaitsUntilTheWindowIsOnScreen)
{
    int ran = 0;
    QWidget window;
    whenOnScreen(&window, [&] { ++ran; });
    QApplication::processEvents();
    EXPECT_EQ(ran, 0); // not shown yet
    window.show();
    for (int round = 0; round < 100 && !ran; ++round)
        QApplication::processEvents();
    EXPECT_EQ(ran, 1);
    ASSERT_TRUE(window.windowHandle());
    EXPECT_TRUE(window.windowHandle()->isExposed());

    // Already on screen: from the event loop, not at once.
    whenOnScreen(&window, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    QApplication::processEvents();
    EXPECT_EQ(ran, 2);

    // A window that goes away before it is shown does not hold the work back.
    auto* gone = new QWidget;
    whenOnScreen(gone, [&] { ++ran; });
    delete gone;
    QApplication::processEvents();
    EXPECT_EQ(ran, 3);

    // A busy caller can wait for its own window to be shown.
    QWidget progress;
    progress.show();
    EXPECT_TRUE(waitUntilOnScreen(&progress));
}

} // namespace
