/*
 * Times renderEditor on four fixed scenes, next to a plain memset over the screen area that serves
 * as the floor to judge them by. Each benchmark builds its own Surface before the timed loop
 * starts, so creating the pixel buffer and loading the sprite sheet are not measured.
 */
#include <benchmark/benchmark.h>

#include "BenchSettings.h"

#include <cstring>

#include "BusyScene.h"
#include "scene/RenderEditor.h"
#include "scene/SpriteSheet.h"
#include "raster/DibSurface.h"

namespace varnolt::bench {
namespace {

struct Surface {
    DibSurface surface;
    Surface()
    {
        surface.create(kSurfaceWidth, kSurfaceHeight);
        loadSpriteSheet(surface);
    }
};

// The least any full redraw costs: one pass of writes over the 921,600 bytes of the screen area.
void floorMemset(benchmark::State& st)
{
    Surface s;
    // The fill starts at the last screen row and runs upwards through kScreenHeight strides, so it
    // relies on that row lying lowest in memory.
    uint8_t* screen = s.surface.pixels + s.surface.offsetOf(0, kScreenHeight - 1);
    const size_t bytes = size_t(s.surface.stride) * kScreenHeight;
    for (auto _ : st) {
        std::memset(screen, 255, bytes);
        // Makes the written pixels count as observed; otherwise the compiler could drop the
        // memset.
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(bytes));
}
BENCHMARK(floorMemset)->Name("floor_memset")->ComputeStatistics("min", fastestOf);

void render(benchmark::State& st, const Scene& scene)
{
    Surface s;
    for (auto _ : st) {
        renderEditor(scene.level, scene.state, s.surface);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(render, empty, emptyScene())->Name("render_empty")->ComputeStatistics("min", fastestOf);
BENCHMARK_CAPTURE(render, busy, busyScene())->Name("render_busy")->ComputeStatistics("min", fastestOf);
BENCHMARK_CAPTURE(render, canvas_walls, canvasWallsScene())
    ->Name("render_canvas_walls")
    ->ComputeStatistics("min", fastestOf);
BENCHMARK_CAPTURE(render, far_walls, farWallsScene())->Name("render_far_walls")->ComputeStatistics("min", fastestOf);

}  // namespace
}  // namespace varnolt::bench
