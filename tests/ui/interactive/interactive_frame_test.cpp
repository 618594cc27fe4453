// A framed photo on the canvas: the first fit, every refit and the scroll
// bars follow the rendered preview, frame and matte included, so what the
// canvas shows reaches the frame's far edges.
#include "interactive_fixture.h"

#include "app/service_hooks.h"
#include "settings/model.h"

#include <QEventLoop>
#include <QTimer>

using namespace platform::ui;
using interactive::InterActiveWin;

namespace {

const QRgb kBorder = qRgb(20, 20, 160);
const QRgb kMatte = qRgb(30, 170, 60);

// A 60 px frame over a 100 px matte: an 800 x 600 photo is written 1120 x 920.
void frameTheSetup()
{
    WaterVars::ShowFrame = true;
    FrameVars::Frame_Type = 0;
    FrameVars::Frame_border_width = 60;
    FrameVars::Frame_border_color = settings::Color{kBorder & 0xFFFFFF};
    FrameVars::Frame_transparency = 100;
    FrameVars::Matte_width = 100;
    FrameVars::Matte_color = settings::Color{kMatte & 0xFFFFFF};
}

// One user step run from the event loop, as the program runs it; the loop
// goes on until what the step posted has been handled.
void fromTheLoop(const std::function<void()>& step)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        step();
        QTimer::singleShot(0, &loop, [&] { QTimer::singleShot(0, &loop, &QEventLoop::quit); });
    });
    loop.exec();
}

QImage canvasShows(InterActiveWin* w) { return w->Canvas1()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage previewOf(const InterActiveWin* w)
{
    return WindowState::InterActivePic2Of(w)->image().convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
           std::abs(qBlue(a) - qBlue(b)) <= 24;
}

// The right and bottom edges of a framed picture, as a viewer reads them
// from outside in: the border, the matte, then the photo (grey there).
::testing::AssertionResult farEdgesIn(const QImage& shown, double scale)
{
    const int border = qRound(60 * scale);
    const int reach = border + qRound(100 * scale);
    const int W = shown.width(), H = shown.height();
    const struct {
        const char* what;
        int x, y;
        QRgb colour;
    } points[] = {
        {"right border", W - 1 - border / 2, H / 2, kBorder},
        {"bottom border", W / 2, H - 1 - border / 2, kBorder},
        {"bottom-right corner", W - 1, H - 1, kBorder},
        {"right matte", W - 1 - (border + reach) / 2, H / 2, kMatte},
        {"bottom matte", W / 2, H - 1 - (border + reach) / 2, kMatte},
        {"photo's right edge", W - 1 - reach - 2, H / 2, qRgb(128, 128, 128)},
        {"photo's bottom edge", W / 2, H - 1 - reach - 2, qRgb(128, 128, 128)},
    };
    for (const auto& p : points)
        if (!near(shown.pixel(p.x, p.y), p.colour))
            return ::testing::AssertionFailure() << p.what << " not shown at " << p.x << ", " << p.y << " of " << W
                                                 << " x " << H << ": " << std::hex << shown.pixel(p.x, p.y);
    return ::testing::AssertionSuccess();
}

class FramedCanvasTest : public InteractiveTest {
protected:
    void TearDown() override
    {
        app::serviceHooks().showSetupEditorModal = nullptr;
        InteractiveTest::TearDown();
    }
};

} // namespace

TEST_F(FramedCanvasTest, EveryFitShowsTheWholeFramedPhoto)
{
    frameTheSetup();
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 800, 600));
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"opened", [w] { w->show(); }},
        {"narrower", [w] { w->setSize(1000, 900); }},
        {"turned 90", [w] { userClick(w->ROTBevel(1)); }},
        {"turned 180", [w] { userClick(w->ROTBevel(2)); }},
        {"wider again", [w] { w->setSize(1280, 900); }},
        {"turned 0", [w] { userClick(w->ROTBevel(0)); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        fromTheLoop(step);
        const double scale = WindowState::CurrentScaleOf(w);
        EXPECT_LT(scale, 1.0);
        const QImage preview = previewOf(w);
        // The written photo reduced: 1120 x 920, or 920 x 1120 turned a quarter.
        const bool quarter = w->ROTBevel(1)->Value();
        EXPECT_NEAR(preview.width(), (quarter ? 920 : 1120) * scale, 2);
        EXPECT_NEAR(preview.height(), (quarter ? 1120 : 920) * scale, 2);
        EXPECT_LE(preview.height(), 750); // the room's height at 900
        EXPECT_EQ(w->Canvas1()->Height(), preview.height());
        const QImage shown = canvasShows(w);
        EXPECT_EQ(shown, preview);
        EXPECT_TRUE(farEdgesIn(shown, scale));
        EXPECT_FALSE(w->ScrollBar1()->isVisibleTo(w));
        EXPECT_FALSE(w->ScrollBar2()->isVisibleTo(w));
        saveScreenshot(w, QStringLiteral("interactive-framed-%1").arg(QString::fromLatin1(what).replace(u' ', u'-')));
    }
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

// At 100 % in a window smaller than the written photo, the bars reach each
// far edge: the canvas then shows the picture's bottom-right part.
TEST_F(FramedCanvasTest, AtFullSizeTheBarsReachTheFramesFarEdges)
{
    frameTheSetup();
    setScreen(1280, 1100);
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 800, 600));
    fromTheLoop([w] { w->show(); });
    ASSERT_EQ(WindowState::CurrentScaleOf(w), 1.0);
    EXPECT_EQ(w->Canvas1()->bounds(), QRect(38, 107, 1120, 920));
    EXPECT_EQ(canvasShows(w), previewOf(w));
    EXPECT_TRUE(farEdgesIn(canvasShows(w), 1.0));
    saveScreenshot(w, QStringLiteral("interactive-framed-100"));

    for (const QSize window : {QSize(900, 700), QSize(650, 650)}) {
        SCOPED_TRACE(window.width());
        fromTheLoop([&] { w->setSize(window.width(), window.height()); });
        const QRect canvas = w->Canvas1()->bounds();
        EXPECT_EQ(canvas.size(), QSize(w->Width() - 31, w->Height() - 150));
        ASSERT_TRUE(w->ScrollBar2()->isVisibleTo(w));
        ASSERT_TRUE(w->ScrollBar1()->isVisibleTo(w));
        EXPECT_EQ(w->ScrollBar2()->Maximum(), 1120 - canvas.width());
        EXPECT_EQ(w->ScrollBar1()->Maximum(), 920 - canvas.height());
        fromTheLoop([w] {
            w->ScrollBar2()->setValue(w->ScrollBar2()->Maximum());
            w->ScrollBar1()->setValue(w->ScrollBar1()->Maximum());
        });
        const QImage preview = previewOf(w);
        const QImage shown = canvasShows(w);
        EXPECT_EQ(shown, preview.copy(QRect(QPoint(1120 - canvas.width(), 920 - canvas.height()), canvas.size())));
        EXPECT_TRUE(farEdgesIn(shown, 1.0));
        saveScreenshot(w, QStringLiteral("interactive-framed-100-%1").arg(window.width()));
    }
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

// A frame switched on in the setup editor grows the preview the window
// shows on its return: the canvas and its bars follow, also where the
// canvas already filled the room.
TEST_F(FramedCanvasTest, AFrameAddedInTheEditorIsReachable)
{
    // 1280 x 900: the room beside the canvas's left edge of 38 is 1226 x 750.
    const struct {
        const char* name;
        int width, height;
        QSize before, after; // the preview's
        QRect canvas;        // after
    } photos[] = {
        {"smaller than the room", 800, 600, {800, 600}, {1120, 920}, {38, 107, 1120, 750}},
        {"panorama", 30000, 1000, {22500, 750}, {22500 + 240, 750 + 240}, {38, 107, 1226, 750}},
    };
    for (const auto& photo : photos) {
        SCOPED_TRACE(photo.name);
        WaterVars::ShowFrame = false;
        InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), photo.width, photo.height));
        fromTheLoop([w] { w->show(); });
        ASSERT_EQ(previewOf(w).size(), photo.before);
        app::serviceHooks().showSetupEditorModal = [] { frameTheSetup(); };
        fromTheLoop([w] { userClick(w->ConfigButton()); });

        ASSERT_EQ(previewOf(w).size(), photo.after);
        const QRect canvas = w->Canvas1()->bounds();
        EXPECT_EQ(canvas, photo.canvas);
        EXPECT_EQ(w->ScrollBar2()->isVisibleTo(w), photo.after.width() > canvas.width());
        ASSERT_TRUE(w->ScrollBar1()->isVisibleTo(w));
        EXPECT_EQ(w->ScrollBar1()->bounds(), QRect(canvas.right() + 1, 107, w->ScrollBar1()->Width(), 750));
        EXPECT_EQ(w->ScrollBar1()->Maximum(), photo.after.height() - 750);
        EXPECT_EQ(w->ScrollBar2()->Maximum(), std::max(0, photo.after.width() - canvas.width()));
        fromTheLoop([w] {
            w->ScrollBar2()->setValue(w->ScrollBar2()->Maximum());
            w->ScrollBar1()->setValue(w->ScrollBar1()->Maximum());
        });
        EXPECT_TRUE(farEdgesIn(canvasShows(w), WindowState::CurrentScaleOf(w)));
        delete w;
        settle();
    }
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}
