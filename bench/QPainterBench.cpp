#include <benchmark/benchmark.h>

#include "BenchSettings.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <vector>

#include "BusyScene.h"
#include "scene/MarkerLine.h"
#include "scene/EditorState.h"

namespace varnolt::bench {
namespace {

// The busy scene as a Qt painter would draw it: the same grid points, guide lines, outlines
// (width 5, the moved hole dashed width 1), filled walls and a multiplied panel image. The
// panel's blur has no QPainter counterpart and is left out, which only favours QPainter.
// RGB32 is the format QPainter renders fastest, the fair comparison; BGR888 (the surface's own
// format) is measured beside it.
void qpainterBusy(benchmark::State& st, QImage::Format format)
{
    const Scene scene = busyScene();
    const LevelData& level = scene.level;
    const EditorState& state = scene.state;
    QImage image(kCanvasWidth, kCanvasHeight, format);
    QImage panel(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    panel.fill(QColor(230, 230, 230));
    std::vector<QPoint> grid;
    for (int x = 0; x < kCanvasWidth; x += state.gridSpacing)
        for (int y = 0; y < kCanvasHeight; y += state.gridSpacing)
            grid.emplace_back(x, y);
    const QPen gridPen(QColor(128, 150, 248), 1);
    const QPen markerPen(QColor(204, 204, 204), 1);
    const QPen ballPen(QColor(64, 128, 240), 5);
    const QPen goalPen(QColor(64, 240, 128), 5);
    const QPen holePen(QColor(60, 60, 60), 5);
    const QPen movedHolePen(QColor(60, 60, 60), 1, Qt::DashLine);
    const QColor wall(60, 60, 60);
    auto box = [](int x, int y, int r) { return QRect(x - r, y - r, 2 * r, 2 * r); };

    for (auto _ : st) {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.setPen(gridPen);
        p.drawPoints(grid.data(), int(grid.size()));
        p.setPen(markerPen);
        for (const MarkerSegment& m : kMarkerPattern)
            p.drawLine(m.x0, m.y0, m.x1, m.y1);
        p.setBrush(Qt::NoBrush);
        p.setPen(ballPen);
        p.drawEllipse(box(level.ballStart.x, level.ballStart.y, 25));
        p.setPen(goalPen);
        p.drawEllipse(box(level.goal.x, level.goal.y, 30));
        p.setPen(holePen);
        for (int i = 0; i < level.holeCount; ++i)
            if (i != state.selIndex)
                p.drawEllipse(box(level.holes[i].x, level.holes[i].y, 30));
        p.setPen(movedHolePen);
        p.drawEllipse(box(level.holes[state.selIndex].x, level.holes[state.selIndex].y, 30));
        for (int j = 0; j < level.wallCount; ++j) {
            const Wall& w = level.walls[j];
            p.fillRect(QRect(w.left, w.top, w.right - w.left, w.bottom - w.top), wall);
        }
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.drawImage(state.panelX, state.panelY, panel);
        p.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(qpainterBusy, rgb32, QImage::Format_RGB32)->Name("qpainter_busy")->ComputeStatistics("min", fastestOf);
BENCHMARK_CAPTURE(qpainterBusy, bgr888, QImage::Format_BGR888)->Name("qpainter_busy_bgr888")->ComputeStatistics("min", fastestOf);

}  // namespace
}  // namespace varnolt::bench
