#pragma once
// Notices when another program changes the open level file, written in place or replaced by a
// rename. When a reorder moved the level to another file, the editor follows it there (see
// Editor::followLevel). Otherwise, with no unsaved changes the level is read again at once (mode, panel and grid stay);
// with unsaved changes the user is asked. The editor's own saves leave the file holding the
// content the editor last saved, which is never taken for a change.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <string>

namespace varnolt {

class CVarnoltView;

class LevelFileWatcher : public QObject {
    Q_OBJECT
public:
    // Boxes are owned by `boxOwner`, and so is the watcher.
    LevelFileWatcher(CVarnoltView& view, QWidget* boxOwner);

    // Watches the level file the editor shows now; called after every handler of the view.
    void follow();

    // Whether a look at the file is waiting (notifications are gathered for a moment).
    bool checkPending() const { return settle_.isActive(); }

private:
    void changed();
    void check();

    CVarnoltView& view_;
    QWidget* boxOwner_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString file_;
    std::string declined_;  // the file's bytes the user chose not to reload
};

}  // namespace varnolt
