// The interactive window's re-render, the call every change handler makes:
// UpdateScreenInterActive to the repainted canvas, on the offscreen platform,
// for a 24 MP and a 6 MP photo previewed at 1395 x 930 in a 1920 x 1080
// screen. Against it: a bare WaterMarkImg of the same preview picture and
// setup, the anti-aliased scaling of the photo to the preview, and opening
// the window on the 24 MP JPEG against decoding that file alone. Then the
// window at work: a rotation press, a scroll-bar move, and a second of
// auto-repeated arrow keys.
#include "bench_jobs.h"
#include "engine/renderer.h"
#include "engine/source_picture.h"
#include "interactive/interactive_win.h"
#include "kit/kit.h"
#include "platform/main_screen.h"
#include "platform/msgbox.h"
#include "platform/special_folders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStyle>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString photoFile(int megapixels)
{
    const QString path = folder().filePath(QStringLiteral("photo%1.jpg").arg(megapixels));
    if (!QFileInfo::exists(path)) {
        const bool large = megapixels == 24;
        const platform::PicturePtr photo = bench::photoLike(large ? 6000 : 3000, large ? 4000 : 2000);
        kit::JpegExportOptions options;
        options.quality = 90;
        kit::SaveAsJPEG(*photo, path, options);
    }
    return path;
}

// The row of a size in the window's size lists, which the preview draws with.
int32_t sizeRow(int32_t size)
{
    static const int32_t sizes[] = {2,  4,  6,  8,  10,  12,  14,  16,  18,  20,  22,  24,  28,  36,
                                    48, 60, 66, 72, 80, 88, 100, 120, 150, 200, 250, 300, 350, 400};
    return int32_t(std::find(std::begin(sizes), std::end(sizes), size) - std::begin(sizes));
}

// 0 the everyday job, 1 the heavy job in brightness mode, 2 in transparency mode.
void setJob(int job)
{
    if (job == 0)
        bench::everydayJob();
    else
        bench::heavyJob(job == 2, 14);
    WaterVars::W1SizeList = sizeRow(WaterVars::W1Size);
    WaterVars::W2SizeList = sizeRow(WaterVars::W2Size);
    Prefs::appStoreFolder = platform::FolderItem(folder().path());
}

const char* const kJobs[] = {"everyday", "heavy brightness", "heavy transparency"};

interactive::InterActiveWin* openWindow(int megapixels)
{
    delete interactive::InterActiveWin::current();
    QApplication::processEvents();
    Prefs::interactiveItem1 = platform::FolderItem(photoFile(megapixels));
    interactive::InterActiveWin* w = interactive::InterActiveWin::instance();
    QApplication::processEvents();
    return w;
}

// Each iteration's time, with its median and 95th percentile as counters.
struct Laps {
    std::vector<double> ms;
    // Runs the state's iterations, each one lap timed by hand.
    template <class Lap>
    void run(benchmark::State& state, Lap lap)
    {
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            lap();
            const double lapMs = timer.nsecsElapsed() / 1e6;
            ms.push_back(lapMs);
            state.SetIterationTime(lapMs / 1000);
        }
        report(state);
    }
    void report(benchmark::State& state)
    {
        std::sort(ms.begin(), ms.end());
        if (ms.empty())
            return;
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    }
};

void BM_Rerender(benchmark::State& state)
{
    setJob(int(state.range(0)));
    interactive::InterActiveWin* w = openWindow(int(state.range(1)));
    state.SetLabel(QStringLiteral("%1, %2 MP, preview %3 x %4")
                       .arg(QLatin1String(kJobs[state.range(0)]))
                       .arg(state.range(1))
                       .arg(w->InterActivePic->Width())
                       .arg(w->InterActivePic->Height())
                       .toStdString());
    Laps().run(state, [w] {
        w->UpdateScreenInterActive();
        w->Canvas1()->repaint();
    });
    delete w;
    QApplication::processEvents();
}
BENCHMARK(BM_Rerender)
    ->ArgsProduct({{0, 1, 2}, {24, 6}})
    ->ArgNames({"job", "MP"})
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The renderer alone on the same preview picture and setup.
void BM_BareWaterMarkImg(benchmark::State& state)
{
    setJob(int(state.range(0)));
    interactive::InterActiveWin* w = openWindow(24);
    const platform::PicturePtr preview = w->InterActivePic;
    delete w;
    QApplication::processEvents();
    for (auto _ : state)
        benchmark::DoNotOptimize(WaterVars::WaterMarkImg(preview));
}
BENCHMARK(BM_BareWaterMarkImg)->Arg(0)->Arg(1)->Arg(2)->ArgName("job")->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_ScaleToPreview(benchmark::State& state)
{
    const platform::PicturePtr photo = engine::decodeSource(platform::FolderItem(photoFile(24)));
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::Scale(*photo, 1395, 930));
}
BENCHMARK(BM_ScaleToPreview)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// From the accessor to the first preview painted.
void BM_OpenWindow24MP(benchmark::State& state)
{
    setJob(0);
    for (auto _ : state) {
        interactive::InterActiveWin* w = openWindow(24);
        w->Canvas1()->repaint();
        state.PauseTiming();
        delete w;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindow24MP)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_Decode24MP(benchmark::State& state)
{
    const platform::FolderItem file(photoFile(24));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::decodeSource(file));
}
BENCHMARK(BM_Decode24MP)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The window's last preview, to see when a render has happened.
struct PreviewOf : interactive::InterActiveWin {
    static const platform::Picture* of(interactive::InterActiveWin* w)
    {
        return (w->*(&PreviewOf::InterActivePic2)).get();
    }
};

// A rotation press: fit from the full photo, turn, render, repaint.
void BM_RotationPress(benchmark::State& state)
{
    setJob(0);
    interactive::InterActiveWin* w = openWindow(24);
    int turn = 0;
    Laps().run(state, [w, &turn] {
        turn = (turn + 1) % 4;
        w->ROTBevel_Action(w->ROTBevel(turn));
        w->Canvas1()->repaint();
    });
    delete w;
    QApplication::processEvents();
}
BENCHMARK(BM_RotationPress)->Iterations(8)->Repetitions(5)->UseManualTime()->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A scroll-bar move on a window made smaller than its preview: the canvas
// scrolls what it shows, with no render.
void BM_ScrollMove(benchmark::State& state)
{
    setJob(0);
    interactive::InterActiveWin* w = openWindow(24);
    w->resize(1000, 700);
    QApplication::processEvents();
    interactive::InterActiveWin::ScrollBar* bar = w->ScrollBar2();
    if (bar->Maximum() <= bar->Minimum()) {
        state.SkipWithError("the preview fits the smaller window: nothing to scroll");
        delete w;
        return;
    }
    const platform::Picture* preview = PreviewOf::of(w);
    int step = 0;
    Laps().run(state, [w, bar, &step] {
        step = (step + 1) % 8;
        bar->setValue(bar->Minimum() + (bar->Maximum() - bar->Minimum()) * step / 8);
        w->Canvas1()->repaint();
    });
    state.counters["renders"] = PreviewOf::of(w) == preview ? 0 : 1;
    delete w;
    QApplication::processEvents();
}
BENCHMARK(BM_ScrollMove)->Iterations(40)->Repetitions(5)->UseManualTime()->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// One second of an arrow key held down, auto-repeating at 30 a second, the
// event loop turning between the repeats as it would: how many renders the
// second made, and how many came after the last key event.
void BM_HeldArrow(benchmark::State& state)
{
    setJob(0);
    interactive::InterActiveWin* w = openWindow(24);
    int during = 0, after = 0;
    for (auto _ : state) {
        during = after = 0;
        const platform::Picture* seen = PreviewOf::of(w);
        const auto count = [&](int& renders) {
            if (PreviewOf::of(w) != seen) {
                seen = PreviewOf::of(w);
                ++renders;
            }
        };
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 30; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(w, &press);
            if (i > 0) {
                QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(w, &up);
            }
            while (clock.elapsed() < (i + 1) * 1000 / 30) {
                QApplication::processEvents();
                count(during);
            }
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        QElapsedTimer tail;
        tail.start();
        while (tail.elapsed() < 500) {
            QApplication::processEvents();
            count(after);
        }
    }
    state.counters["renders_in_the_second"] = during;
    state.counters["renders_after_last_key"] = after;
    delete w;
    QApplication::processEvents();
}
BENCHMARK(BM_HeldArrow)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    platform::setResourceFolder(QStringLiteral(STAMPWELL_BUILD_RESOURCES));
    platform::setMsgSink([](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    // A 1920 x 1080 screen whose window content is 1080 high: the preview of
    // a 3:2 photo is 1395 x 930.
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    platform::setMainScreenArea([titleBar] { return QRect(0, 0, 1920, 1080 + titleBar); });
    photoFile(24);
    photoFile(6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete interactive::InterActiveWin::current();
    return 0;
}
