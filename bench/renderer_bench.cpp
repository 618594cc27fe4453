// The renderer's own work on a 24-megapixel picture (set-up, placement, the
// picture mark's preparation, two marks drawn once and the two quarter turns
// of WRotation 3), against one JPEG encode of the same picture.
#include "engine/renderer.h"
#include "bench_jobs.h"
#include "engine_bench.h"
#include "kit/kit.h"
#include "platform/graphics.h"
#include "settings/model.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RendererOwnWork(benchmark::State& state)
{
    bench::everydayJob(int(state.range(0)));
    bench::renderPhoto(state);
}
BENCHMARK(BM_RendererOwnWork)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->ArgName("WRotation");

// One of the two turns above, alone: the kit's quarter turn of the whole picture.
void BM_QuarterTurn(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::Rotate270(*bench::photo24()));
}
BENCHMARK(BM_QuarterTurn)->Unit(benchmark::kMillisecond);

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
