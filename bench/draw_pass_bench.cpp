// A full render on a 24-megapixel picture in each drawing mode: factory
// defaults plus both texts tiled (scale choice 1), bevel on text 1, emboss on
// text 2, the picture mark tiled, four edge bands and a rectangle frame;
// against one quality-85 JPEG encode of the same picture. The worst case is
// the same job with both texts at size 0, tiled every pixel row.
#include "engine/renderer.h"
#include "engine_bench.h"
#include "settings/app_core.h"
#include "settings/model.h"

#include <benchmark/benchmark.h>

namespace {

// A logo-like mark: a dark disc on white.
platform::PicturePtr logo()
{
    auto mark = platform::Picture::create(300, 150);
    QImage& image = mark->image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x - 75) * (x - 75) + (y - 75) * (y - 75) < 60 * 60)
                image.setPixel(x, y, qRgb(40, 60, 90));
    return mark;
}

void setUpJob(bool transparencyMode, int32_t textSize)
{
    settings::resetModel();
    settings::appCore().XAvailable = true;
    settings::appCore().CreateLoadSettingXMLonOpen();
    using namespace WaterVars;
    W1Type = transparencyMode;
    W1Text = "© Stampwell 2024";
    W1Size = textSize;
    w1tile = true;
    W1Bevel = true;
    w1BevelColor = settings::Color::RGB(30, 30, 160);
    W2Text = "all rights reserved";
    W2Size = textSize;
    w2tile = true;
    w2emboss = true;
    WIpicture = logo();
    witile = true;
    BorderTop = BorderRight = BorderLeft = BorderBottom = true;
    ShowFrame = true;
    FrameVars::Frame_Type = 0;
    FrameVars::Frame_border_width = 40;
    FrameVars::Matte_width = 20;
    FrameVars::Frame_transparency = 100;
    FrameVars::Frame_border_color = settings::Color::RGB(60, 40, 20);
    FrameVars::Matte_color = settings::Color::RGB(240, 235, 220);
}

void render(benchmark::State& state, int32_t textSize)
{
    setUpJob(state.range(0) != 0, textSize);
    bench::renderPhoto(state);
}

// Size 14: the editor's default row of the size list.
void BM_FullRender(benchmark::State& state)
{
    render(state, 14);
}
BENCHMARK(BM_FullRender)->Arg(0)->Arg(1)->ArgName("transparency")->Unit(benchmark::kMillisecond);

void BM_WorstCaseSizeZero(benchmark::State& state)
{
    render(state, 0);
}
BENCHMARK(BM_WorstCaseSizeZero)->Arg(0)->Arg(1)->ArgName("transparency")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_JpegEncode(benchmark::State& state)
{
    bench::jpegEncode(state);
}
BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
