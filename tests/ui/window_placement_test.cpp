// Where windows open: dialogs and modal windows over the window they belong
// to, as sheets do; other windows centred over it; every one with its frame
// inside the screen's available area; one the user moved where they left it.
#include "platform/ui/placement.h"
#include "platform/ui/sheet_window.h"
#include "shell_window_support.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWindow>
#include <map>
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

// The frame openbox draws: a one-pixel border, a 20-pixel title bar and a
// 4-pixel handle at the bottom.
const QMargins kFrame(1, 20, 1, 4);

TEST(WindowPlacement, AWindowIsFittedWithItsFrameInsideTheArea)
{
    const QRect screen(0, 0, 1366, 768);
    struct Case {
        const char* what;
        QRect content;
        QSize minimum;
        QRect area;
        QRect expected;
    };
    const Case cases[] = {
        {"inside", {100, 100, 600, 470}, {600, 470}, screen, {100, 100, 600, 470}},
        // The setup editor as the window system put it: its bottom 15 px below the screen.
        {"past the bottom", {0, 313, 600, 470}, {600, 470}, screen, {1, 294, 600, 470}},
        {"past the right", {900, 100, 600, 470}, {600, 470}, screen, {765, 100, 600, 470}},
        {"title bar above the screen", {100, 5, 440, 95}, {440, 95}, screen, {100, 20, 440, 95}},
        {"a bottom panel", {0, 313, 600, 470}, {600, 470}, {0, 0, 1366, 728}, {1, 254, 600, 470}},
        {"a top panel", {10, 0, 600, 470}, {600, 470}, {0, 27, 1920, 1053}, {10, 47, 600, 470}},
        {"a left dock", {0, 100, 600, 470}, {600, 470}, {48, 0, 976, 768}, {49, 100, 600, 470}},
        {"a screen to the left", {-900, 100, 600, 470}, {600, 470}, {-1280, 0, 1280, 1024}, {-900, 100, 600, 470}},
        // Larger than the room: a resizable window shrinks, never below its minimum.
        {"the interactive window on 1024 x 768", {0, 0, 1024, 744}, {650, 650}, {0, 0, 1024, 768}, {1, 20, 1022, 744}},
        {"shrunk to its minimum", {0, 0, 1200, 900}, {650, 650}, {0, 0, 1024, 600}, {1, 20, 1022, 650}},
        {"a fixed size larger than the room", {300, 300, 1200, 900}, {1200, 900}, {0, 0, 1024, 768}, {1, 20, 1200, 900}},
        {"no screen", {-300, -20, 400, 300}, {}, {}, {-300, -20, 400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitInside(c.content, kFrame, c.area, c.minimum), c.expected) << c.what;
}

// Every window, over any owner on screens from 1024 x 768 up, with or
// without a panel: its frame lies wholly inside the available area.
TEST(WindowPlacement, OverAnyOwnerTheFrameStaysInsideTheAvailableArea)
{
    const QRect areas[] = {{0, 0, 1024, 768}, {0, 0, 1366, 768}, {0, 0, 1920, 1080},
                           {0, 0, 1366, 728}, {0, 27, 1920, 1053}, {48, 0, 976, 768}};
    // The setup editor, the Auto Update prompt, the preferences, a message box.
    const QSize windows[] = {{600, 470}, {440, 95}, {575, 635}, {300, 120}};
    for (const QRect& area : areas) {
        // The main window in each corner, in the middle and half off the screen.
        const QSize main(600, 536);
        const QRect owners[] = {
            QRect(area.topLeft(), main),
            QRect(QPoint(area.left(), area.bottom() - main.height()), main),
            QRect(QPoint(area.right() - main.width(), area.bottom() - main.height()), main),
            QRect(area.center() - QPoint(300, 268), main),
            QRect(QPoint(area.right() - 100, area.top() + 200), main),
            QRect(),
        };
        for (const QSize size : windows)
            for (const QRect& owner : owners)
                for (const QPoint at : {sheetPosition(size, owner, area, kFrame), centredPosition(size, owner, area, kFrame)})
                    EXPECT_TRUE(area.contains(QRect(at, size).marginsAdded(kFrame)))
                        << area.width() << "x" << area.height() << "+" << area.y() << " window " << size.width() << "x"
                        << size.height() << " owner at " << owner.x() << "," << owner.y();
    }
    // Centred over its owner where there is room.
    EXPECT_EQ(centredPosition({440, 95}, {383, 145, 600, 536}, {0, 0, 1366, 768}, kFrame), QPoint(463, 365));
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

TEST_F(OwnerTest, DialogsAndModalWindowsOpenOverTheirOwnerOtherWindowsCentredOnIt)
{
    activate(&main);
    const QRect area = main.screen()->availableGeometry();
    const QPoint over = sheetPosition(QSize(240, 120), main.geometry(), area);
    const QPoint centred = centredPosition(QSize(240, 120), main.geometry(), area);

    struct Case {
        const char* what;
        int frame;
        int placement;
        bool modal;
        bool sheet;
    };
    for (const Case& c : {Case{"modal dialog", 1, 0, false, true}, Case{"dialog", 2, 0, false, true},
                          Case{"modeless dialog", 11, 0, false, true}, Case{"parent placement", 0, 1, false, true},
                          Case{"document shown modally", 0, 0, true, true},
                          Case{"document", 0, 0, false, false}}) {
        SCOPED_TRACE(c.what);
        auto* w = new PlacedWindow(c.frame, c.placement);
        w->build();
        if (c.modal)
            w->ShowModal();
        else
            w->show();
        QApplication::processEvents();
        EXPECT_EQ(w->geometry().topLeft(), c.sheet ? over : centred);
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

// Runs events until the window system has shown the window and the window
// layer has taken its place as settled.
void waitUntilSettled(QWidget* w)
{
    for (int round = 0; round < 200 && !(w->windowHandle() && w->windowHandle()->isExposed()); ++round)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

// A place the window system gave it (a drag, a resize, maximising), as the
// window system reports one: not through the widget.
void moveAsTheUserDoes(QWidget* w, const QRect& content)
{
    w->windowHandle()->setGeometry(content);
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

class Resizable : public Window {
protected:
    void Layout() override
    {
        applyWindowSet(WindowSet{.Width = 240, .Height = 120, .MinWidth = 200, .MinHeight = 100,
                                 .Title = QStringLiteral("resizable"), .Visible = false});
    }
};
class FixedSize : public Window {
protected:
    void Layout() override
    {
        applyWindowSet(WindowSet{.Width = 240, .Height = 120, .Title = QStringLiteral("fixed"), .Visible = false,
                                 .Resizeable = false});
    }
};

TEST_F(OwnerTest, AWindowTheUserMovedOpensWhereTheyLeftIt)
{
    std::map<QString, KeptPlace> kept;
    setPlaceKeeper({.recall = [&](const QString& w) -> std::optional<KeptPlace> {
                        const auto it = kept.find(w);
                        return it == kept.end() ? std::nullopt : std::optional(it->second);
                    },
                    .keep = [&](const QString& w, const KeptPlace& p) { kept[w] = p; }});
    activate(&main);
    const QRect area = main.screen()->availableGeometry();
    const auto open = [](Window* w) {
        w->build();
        w->show();
        waitUntilSettled(w);
        return w;
    };

    // The program's own moves and sizes are not the user's: nothing is kept.
    Window* w = open(new Resizable);
    w->move(30, 40);
    w->setSize(300, 150);
    settle();
    w->close();
    settle();
    EXPECT_TRUE(kept.empty());

    // The user's are, and the next window of the class opens there.
    w = open(new Resizable);
    moveAsTheUserDoes(w, QRect(50, 60, 320, 200));
    w->close();
    settle();
    ASSERT_EQ(kept.count(QStringLiteral("Resizable")), 1u);
    EXPECT_EQ(kept[QStringLiteral("Resizable")].content, QRect(50, 60, 320, 200));
    w = open(new Resizable);
    EXPECT_EQ(w->geometry(), QRect(50, 60, 320, 200));
    w->close();
    settle();

    // A window of a fixed size takes the place, not a size of another day.
    kept[QStringLiteral("FixedSize")] = {QRect(70, 80, 999, 999), false};
    w = open(new FixedSize);
    EXPECT_EQ(w->geometry(), QRect(70, 80, 240, 120));
    w->close();
    settle();

    // The screen has changed since: the place is pulled back inside, and a
    // size too large for it shrinks, never below the window's minimum.
    for (const QRect& gone : {QRect(5000, 4000, 320, 200), QRect(-40, -900, 5000, 5000)}) {
        kept[QStringLiteral("Resizable")] = {gone, false};
        w = open(new Resizable);
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << gone.x() << " " << frame.x() << "," << frame.y() << " " << frame.width()
                                          << "x" << frame.height();
        EXPECT_GE(w->width(), 200);
        w->close();
        settle();
    }
    setPlaceKeeper({});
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
