/*
 * Draws recorded playtest runs over the editor's picture and links play mode to the store of runs.
 * Two checkable actions choose whether the runs of this version, and with them those of the
 * earlier one, are shown. follow() keeps the cached runs and traces in step with the editor's
 * level, and runs whenever a picture is drawn or the runs are asked for. When play starts,
 * attach() gives the mode a sink that records its runs and the ghosts to show; each result that
 * comes back marks the caches stale.
 */
#include "shell/PlaytestOverlay.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <algorithm>
#include <memory>

#include "editor/LevelItems.h"
#include "play/PlaytestKey.h"
#include "shell/CMainFrame.h"
#include "shell/CVarnoltView.h"
#include "shell/PlayMode.h"

namespace varnolt {

namespace {

std::string storePath(const QString& directory)
{
    return QDir::toNativeSeparators(directory).toStdString() + '/';
}

play::PlaytestSlot slotOf(const Editor& editor)
{
    return {editor.directory(), editor.level().currentLevel};
}

}  // namespace

// Picks what to report in this order: the hole under the pointer, even with no falls; else the
// hole with the most falls; else the count of runs that reached the goal.
QString playtestStatusText(const LevelData& level, const std::vector<play::PlaytestRun>& runs,
                           std::optional<QPoint> pointer)
{
    if (runs.empty())
        return PlaytestOverlay::tr("no runs of this version yet");
    const std::vector<int32_t> falls = play::fallsPerHole(level, runs);
    std::optional<size_t> hole;
    if (pointer) {
        const ItemRef item = itemAt(level, pointer->x(), pointer->y());
        if (item.kind == HoleItem)
            hole = static_cast<size_t>(item.index);
    }
    if (!hole) {
        // max_element returns the first of equals, so falls of 0, 3, 3 in eight runs read "hole 2:
        // 3 of 8 runs". If no run fell, no hole is chosen.
        const auto most = std::max_element(falls.begin(), falls.end());
        if (most != falls.end() && *most > 0)
            hole = static_cast<size_t>(most - falls.begin());
    }
    const auto total = static_cast<int>(runs.size());
    if (hole && *hole < falls.size())
        return PlaytestOverlay::tr("hole %1: %2 of %3 runs")
            .arg(*hole + 1)
            .arg(falls[*hole])
            .arg(total);
    const auto goals = std::count_if(runs.begin(), runs.end(),
                                     [](const play::PlaytestRun& r) { return r.outcome == play::Outcome::Goal; });
    return PlaytestOverlay::tr("%1 runs, %2 reached the goal")
        .arg(total)
        .arg(static_cast<int>(goals));
}

QString PlaytestOverlay::defaultStoreDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/playtests");
}

PlaytestOverlay::PlaytestOverlay(CMainFrame& frame, CVarnoltView& view)
    : QObject(&frame), frame_(frame), view_(view), store_(storePath(defaultStoreDirectory()))
{
    show_ = new QAction(&frame);
    show_->setObjectName(QStringLiteral("playtests"));
    show_->setCheckable(true);
    earlier_ = new QAction(&frame);
    earlier_->setObjectName(QStringLiteral("earlierPlaytests"));
    earlier_->setCheckable(true);
    // Enabled only while the main action is checked, since follow() drops the earlier traces
    // without it.
    earlier_->setEnabled(false);
    translateTexts();
    frame.installEventFilter(this);
    frame.addAction(show_);
    frame.addAction(earlier_);
    connect(show_, &QAction::toggled, this, [this](bool on) {
        earlier_->setEnabled(on);
        updateOverlay();
    });
    connect(earlier_, &QAction::toggled, this, &PlaytestOverlay::updateOverlay);
    connect(&view_, &CVarnoltView::playingChanged, this, &PlaytestOverlay::playingChanged);
}

void PlaytestOverlay::translateTexts()
{
    show_->setText(tr("&Playtests"));
    earlier_->setText(tr("Playtests of the &Earlier Version"));
}

bool PlaytestOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &frame_ && event->type() == QEvent::LanguageChange)
        translateTexts();
    // Passed on, so the frame still gets its own language change.
    return QObject::eventFilter(watched, event);
}

void PlaytestOverlay::setStoreDirectory(const QString& directory)
{
    store_ = play::PlaytestStore(storePath(directory));
    // The level's key and slot are unchanged by a new store, so without this follow() would keep
    // the old store's runs.
    loaded_ = earlierLoaded_ = false;
    updateOverlay();
}

const std::vector<play::PlaytestRun>& PlaytestOverlay::runs()
{
    follow();
    return runs_;
}

QString PlaytestOverlay::statusText(std::optional<QPoint> pointer)
{
    if (!show_->isChecked())
        return {};
    return playtestStatusText(view_.editor().level(), runs(), pointer);
}

// Brings the caches up to date with the editor's level. The runs are read again when the level's
// key or slot differs from the cached one, or when loaded_ was cleared; otherwise this costs
// little more than computing the key.
void PlaytestOverlay::follow()
{
    const LevelData& level = view_.editor().level();
    const uint64_t key = play::playtestKey(level);
    const play::PlaytestSlot slot = slotOf(view_.editor());
    if (!loaded_ || key != key_ || slot != slot_) {
        loaded_ = true;
        key_ = key;
        slot_ = slot;
        runs_ = store_.runs(key);
        // runs() can load while the overlay is hidden. The traces then stay empty, and
        // updateOverlay() clears loaded_ on showing so that they are made.
        traces_ = show_->isChecked() ? play::traceRuns(level, runs_) : std::vector<play::RunTrace>{};
    }
    if (!show_->isChecked() || !earlier_->isChecked()) {
        earlierLoaded_ = false;
        earlierTraces_.clear();
        return;
    }
    // Looked up again only when the slot or the store changed, or the level became that version
    // again, since it reads every file of the store; an edit in between changes nothing of it.
    if (earlierLoaded_ && earlierSlot_ == slot && earlierKey_ != key)
        return;
    earlierLoaded_ = true;
    earlierSlot_ = slot;
    // With no earlier version this is empty, which differs from any key, so that answer is cached
    // as well and the store is not searched on every picture.
    earlierKey_ = store_.earlierKey(slot, key);
    earlierTraces_.clear();
    // The earlier version's runs are stepped on that version, as its file keeps it.
    if (earlierKey_)
        if (const std::optional<play::PlaytestFile> file = store_.load(*earlierKey_))
            earlierTraces_ = play::traceRuns(file->level, play::playedRuns(file->runs));
}

void PlaytestOverlay::updateOverlay()
{
    if (!show_->isChecked()) {
        // An empty function takes the overlay away.
        view_.setOverlay({});
        return;
    }
    // Traces are made while shown only. Every new picture of the editor is then drawn over as it
    // is presented, with the runs of the level as it is at that moment.
    if (traces_.empty() && !runs_.empty())
        loaded_ = false;
    view_.setOverlay([this](DibSurface& surface) { draw(surface); });
}

void PlaytestOverlay::draw(DibSurface& surface)
{
    follow();
    // Earlier runs first, so that the current ones lie on top of them.
    play::drawRuns(surface, earlierTraces_, play::kEarlierRunStyle);
    play::drawRuns(surface, traces_, play::kCurrentRunStyle);
}

void PlaytestOverlay::playingChanged(bool playing)
{
    // Only the start of play matters here, and only if the view has a mode to attach to.
    if (PlayMode* mode = view_.playMode(); playing && mode)
        attach(*mode, view_.editor().directory(), view_.editor().level().currentLevel);
}

void PlaytestOverlay::attach(PlayMode& mode, const std::string& directory, int32_t levelNumber)
{
    // A copy, since the sink holds it and records the run against the level as it was played,
    // whatever the editor does later.
    const LevelData level = mode.session().level();
    const play::PlaytestSlot slot{directory, levelNumber};
    // The sink keeps its own copy of the store: a run left when the program ends is still kept.
    const play::PlaytestStore store = store_;
    // The overlay may be gone when a run arrives. The run is still recorded then, and only the
    // report is skipped.
    QPointer<PlaytestOverlay> self(this);
    mode.setRunSink([store, slot, level, self](play::PlaytestRun run) {
        run.playedAt = QDateTime::currentSecsSinceEpoch();
        const play::RecordResult result = store.record(slot, level, run);
        if (self)
            self->recorded(result);
    });
    // The ghosts: the best recorded run of this version and the solver's, from the same start.
    std::vector<play::PlaytestRun> fromHere;
    const uint64_t key = play::playtestKey(level);
    // A run from another start would not begin beside the player's ball, so it is no use as a
    // ghost.
    for (const play::PlaytestRun& run : store_.runs(key))
        if (run.start == mode.session().start())
            fromHere.push_back(run);
    std::vector<play::PlaytestRun> ghosts;
    // The index refers to fromHere, not to the store's full list.
    if (const std::optional<size_t> best = play::bestRun(fromHere))
        ghosts.push_back(fromHere[*best]);
    if (std::optional<play::PlaytestRun> solver = store_.solverRun(key); solver && solver->start == mode.session().start())
        ghosts.push_back(std::move(*solver));
    if (ghosts.empty())
        return;
    // Replaying needs a built world, so one is made only when there is a ghost to replay, and both
    // ghosts share it.
    auto world = std::make_unique<play::PlayWorld>();
    play::buildWorld(level, *world);
    std::vector<std::vector<LevelPoint>> paths;
    for (const play::PlaytestRun& run : ghosts)
        paths.push_back(play::replayPath(*world, run));
    mode.setGhosts(std::move(paths));
}

void PlaytestOverlay::recorded(play::RecordResult result)
{
    // Cleared whatever the result, so the next follow() reads the store again.
    loaded_ = earlierLoaded_ = false;
    switch (result) {
    case play::RecordResult::Recorded:
        break;
    case play::RecordResult::TooLong:
        emit statusMessage(tr("The run was too long to keep"));
        break;
    case play::RecordResult::Failed:
        emit statusMessage(tr("The run could not be recorded in %1").arg(QString::fromStdString(store_.directory())));
        break;
    }
}

}  // namespace varnolt
