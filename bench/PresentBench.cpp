#include <benchmark/benchmark.h>

#include "BenchSettings.h"

#include <QImage>
#include <cstring>

#include "BusyScene.h"
#include "scene/RenderEditor.h"
#include "scene/SpriteSheet.h"
#include "raster/DibSurface.h"

namespace varnolt::bench {
namespace {

// What the view does after each render: the screen area's rows, bottom-up in the surface, into a
// top-down image whose byte order (blue, green, red) is the surface's own, so each row is one copy.
void present(benchmark::State& st)
{
    DibSurface surface;
    surface.create(kSurfaceWidth, kSurfaceHeight);
    loadSpriteSheet(surface);
    const Scene scene = busyScene();
    renderEditor(scene.level, scene.state, surface);
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_BGR888);
    uchar* bits = image.bits();
    const qsizetype pitch = image.bytesPerLine();
    for (auto _ : st) {
        for (int32_t y = 0; y < kScreenHeight; ++y)
            std::memcpy(bits + y * pitch, surface.row(y), size_t{3} * kScreenWidth);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(present)->Name("present")->ComputeStatistics("min", fastestOf);

}  // namespace
}  // namespace varnolt::bench
