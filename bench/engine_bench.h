#pragma once
// What the engine's benchmarks share: the 24-megapixel photo, a render of
// it with the current setup, its quality-85 JPEG encode as the yardstick,
// and the benchmark main.
#include "engine/renderer.h"
#include "kit/kit.h"
#include "photo_like.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace bench {

inline const platform::PicturePtr& photo24()
{
    static const platform::PicturePtr picture = photoLike(6000, 4000);
    return picture;
}

// WaterVars::WaterMarkImg of the photo with the setup as it stands.
inline void renderPhoto(benchmark::State& state)
{
    for (auto _ : state) {
        platform::PicturePtr result = WaterVars::WaterMarkImg(photo24());
        if (!result)
            state.SkipWithError("render failed");
        benchmark::DoNotOptimize(result);
    }
}

// One libjpeg-turbo encode of the photo at quality 85.
inline void jpegEncode(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.jpg");
    kit::JpegExportOptions options;
    options.quality = 85;
    for (auto _ : state) {
        if (!kit::SaveAsJPEG(*photo24(), path, options))
            state.SkipWithError("encode failed");
    }
    state.counters["MB"] = QFileInfo(path).size() / 1e6;
}

// The photo is made once, outside the timings.
inline int runBenchmarks(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    photo24();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
