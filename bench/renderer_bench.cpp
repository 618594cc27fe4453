// The renderer's own work on a 24-megapixel picture (set-up, placement, the
// picture mark's preparation and the two quarter turns of WRotation 3),
// against one JPEG encode of the same picture.
#include "engine/renderer.h"
#include "kit/kit.h"
#include "platform/graphics.h"
#include "settings/model.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

// Smooth shapes, fine texture and sensor-like noise, so the encoder has about
// as much to do as with a photograph (some 6 MB at quality 85).
platform::PicturePtr photoLike(int width, int height)
{
    auto picture = platform::Picture::create(width, height);
    QImage& image = picture->image();
    uint32_t seed = 12345;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return int(seed >> 27) - 16;
    };
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double base = 128 + 60 * std::sin(x * 0.013) * std::cos(y * 0.021) + 30 * std::sin((x + 2 * y) * 0.11);
            row[x] = qRgb(std::clamp(int(base) + noise(), 0, 255), std::clamp(int(base * 0.8 + 20) + noise(), 0, 255),
                          std::clamp(int(255 - base) + noise(), 0, 255));
        }
    }
    return picture;
}

const platform::PicturePtr& source()
{
    static const platform::PicturePtr picture = photoLike(kWidth, kHeight);
    return picture;
}

void setUpModel(int wrotation)
{
    settings::resetModel();
    WaterVars::W1Text = "© Stampwell 2024";
    WaterVars::W1Size = 48;
    WaterVars::W1Position = 4;
    WaterVars::W1ScalePop = 3;
    WaterVars::W1Scale = true;
    WaterVars::W1Rotation = 30;
    WaterVars::W1Transparency = 200;
    WaterVars::W2Text = "all rights reserved";
    WaterVars::W2Size = 24;
    WaterVars::W2Position = 4;
    WaterVars::W2Transparency = 255;
    WaterVars::WIpicture = photoLike(400, 200);
    WaterVars::wiInvert = true;
    WaterVars::WiScale = true;
    WaterVars::WiScalePop = 1;
    WaterVars::WIposition = 8;
    WaterVars::WRotation = wrotation;
}

void BM_RendererOwnWork(benchmark::State& state)
{
    setUpModel(int(state.range(0)));
    for (auto _ : state) {
        platform::PicturePtr result = WaterVars::WaterMarkImg(source());
        if (!result)
            state.SkipWithError("render failed");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_RendererOwnWork)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->ArgName("WRotation");

// One of the two turns above, alone: the kit's quarter turn of the whole picture.
void BM_QuarterTurn(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::Rotate270(*source()));
}
BENCHMARK(BM_QuarterTurn)->Unit(benchmark::kMillisecond);

void BM_JpegEncode(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.jpg");
    kit::JpegExportOptions options;
    options.quality = 85;
    for (auto _ : state) {
        if (!kit::SaveAsJPEG(*source(), path, options))
            state.SkipWithError("encode failed");
    }
    state.counters["MB"] = QFileInfo(path).size() / 1e6;
}
BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    source(); // made once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
