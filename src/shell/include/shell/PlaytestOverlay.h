#pragma once
// The editor's playtest memory: every run played in the editor is recorded in the user's data
// directory (never in the game directory); View → Playtests draws the current level's runs over
// the canvas (in the view's picture, so the editor's own picture stays exact) and counts the
// falls per hole in the status bar; a second toggle adds the runs of the level's earlier version,
// paler; during play, G shows the best recorded run's ball beside the player's.

#include <QObject>
#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

#include "level/LevelData.h"
#include "play/PlaytestPicture.h"
#include "play/PlaytestStore.h"

class QAction;

namespace varnolt {

class CMainFrame;
class CVarnoltView;
class PlayMode;
struct DibSurface;

// What the status bar adds about the runs while they are shown: "hole 3: 7 of 12 runs" for the
// hole under the pointer, else for the hole most runs fell into, else how many reached the goal.
// Holes count from 1 in the level's order, as the status bar names them.
QString playtestStatusText(const LevelData& level, const std::vector<play::PlaytestRun>& runs,
                           std::optional<QPoint> pointer);

class PlaytestOverlay : public QObject {
    Q_OBJECT
public:
    // The actions belong to the frame, so they work with or without the menu bar.
    PlaytestOverlay(CMainFrame& frame, CVarnoltView& view);

    // QStandardPaths::AppDataLocation + "/playtests".
    static QString defaultStoreDirectory();
    void setStoreDirectory(const QString& directory);
    const play::PlaytestStore& store() const { return store_; }

    // For a View menu: the runs shown or not, and the earlier version's with them.
    QAction* showAction() const { return show_; }
    QAction* earlierAction() const { return earlier_; }

    // The status bar's addition while the runs are shown, empty otherwise.
    QString statusText(std::optional<QPoint> pointer);
    // The recorded runs of the level as it is in the editor now.
    const std::vector<play::PlaytestRun>& runs();

    // Records the runs of `mode`, played on level `level` of `directory`, and gives it its ghosts.
    void attach(PlayMode& mode, const std::string& directory, int32_t level);

signals:
    // A short note for the status bar (a run that could not be recorded).
    void statusMessage(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void translateTexts();
    void playingChanged(bool playing);
    void recorded(play::RecordResult result);
    // Reloads what changed since the runs were last read: the level's key, or the store.
    void follow();
    void updateOverlay();
    void draw(DibSurface& surface);

    CMainFrame& frame_;
    CVarnoltView& view_;
    play::PlaytestStore store_;
    QAction* show_ = nullptr;
    QAction* earlier_ = nullptr;
    bool loaded_ = false;
    uint64_t key_ = 0;
    play::PlaytestSlot slot_;
    std::vector<play::PlaytestRun> runs_;
    std::vector<play::RunTrace> traces_;
    bool earlierLoaded_ = false;
    play::PlaytestSlot earlierSlot_;
    std::optional<uint64_t> earlierKey_;
    std::vector<play::RunTrace> earlierTraces_;
};

}  // namespace varnolt
