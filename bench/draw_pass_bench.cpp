// A full render on a 24-megapixel picture in each drawing mode: factory
// defaults plus both texts tiled (scale choice 1), bevel on text 1, emboss on
// text 2, the picture mark tiled, four edge bands and a rectangle frame;
// against one quality-85 JPEG encode of the same picture. The worst case is
// the same job with both texts at size 0, tiled every pixel row.
#include "engine/renderer.h"
#include "bench_jobs.h"
#include "engine_bench.h"
#include "settings/app_core.h"
#include "settings/model.h"

#include <benchmark/benchmark.h>

namespace {

void render(benchmark::State& state, int32_t textSize)
{
    bench::heavyJob(state.range(0) != 0, textSize);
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
