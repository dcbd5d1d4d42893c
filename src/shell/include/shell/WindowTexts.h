#pragma once
// What the main window says about the editor: its title and the status bar's text.

#include <QPoint>
#include <QString>
#include <optional>

namespace varnolt {

struct LevelData;
namespace play {
struct BallRun;
}

// "N.txt — Varnolt" with Qt's placeholder for the modified marker right after the file name, so
// unsaved changes read "N.txt* — Varnolt".
QString windowTitle(int level);

// The pointer in canvas pixels and the item under it with its numbers ("wall 3: 120 312 360
// 328"); items count from 1 in the order the level file lists them. Empty without a pointer.
QString statusText(const LevelData& level, std::optional<QPoint> pointer);

}  // namespace varnolt

namespace varnolt {

// The status bar while playing: the time, and how the run ended or that it is paused; holes count
// from 1 as in the play picture.
QString playStatusText(const play::BallRun& run, bool paused);

}  // namespace varnolt
