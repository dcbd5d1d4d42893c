#pragma once
// The play mode in a window of its own, for a level played from the level dialog: modal over
// the dialog, the screen at its natural size; Esc, F5 or the close button end it.

#include <QDialog>
#include <QImage>
#include <memory>

#include "level/LevelData.h"

namespace varnolt {

class PlayMode;

class PlayWindow : public QDialog {
    Q_OBJECT
public:
    explicit PlayWindow(const LevelData& level, QWidget* parent = nullptr);
    ~PlayWindow() override;

    PlayMode& playMode() { return *play_; }
    const QImage& screen() const { return screen_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage screen_;
    std::unique_ptr<PlayMode> play_;
};

}  // namespace varnolt
