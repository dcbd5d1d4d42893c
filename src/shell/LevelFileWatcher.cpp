#include "shell/LevelFileWatcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/ApplicationName.h"
#include "level/FileHead.h"
#include "level/LevelFile.h"
#include "shell/CVarnoltView.h"

namespace varnolt {

namespace {
// A program that replaces a file may remove it, write it and rename it in several steps; the
// notifications of one change are gathered for this long before the file is read.
constexpr int kSettleMs = 50;
// While a gesture or a box is under way the look is put off by this long.
constexpr int kRetryMs = 200;
}  // namespace

LevelFileWatcher::LevelFileWatcher(CVarnoltView& view, QWidget* boxOwner)
    : QObject(boxOwner), view_(view), boxOwner_(boxOwner)
{
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &LevelFileWatcher::check);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LevelFileWatcher::changed);
    // A file replaced by a rename is a new file: the directory sees it arrive.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &LevelFileWatcher::changed);
    follow();
}

void LevelFileWatcher::follow()
{
    const Editor& editor = view_.editor();
    const QString file = QFile::decodeName(levelFilePath(editor.directory(), editor.level().currentLevel).c_str());
    if (file != file_) {
        if (!watcher_.files().isEmpty())
            watcher_.removePaths(watcher_.files());
        if (!watcher_.directories().isEmpty())
            watcher_.removePaths(watcher_.directories());
        file_ = file;
        declined_.clear();
        watcher_.addPath(QFileInfo(file_).absolutePath());
    }
    // Watched again after a rename took the old file away.
    if (!watcher_.files().contains(file_) && QFileInfo::exists(file_))
        watcher_.addPath(file_);
}

void LevelFileWatcher::changed()
{
    settle_.start(kSettleMs);
}

void LevelFileWatcher::check()
{
    follow();
    Editor& editor = view_.editor();
    if (view_.handlerRunning() || editor.state().dragState != Idle) {
        settle_.start(kRetryMs);
        return;
    }
    // A reorder may have moved the level to another file: the editor goes with it, unsaved
    // changes and all, and watches that file from now on.
    Editor::LevelFollow followed = Editor::LevelFollow::Same;
    view_.handle([&] { followed = editor.followLevel(); });
    if (followed == Editor::LevelFollow::Moved) {
        follow();
        return;
    }
    // A file that is gone or unreadable for now is left alone: the editor keeps its level.
    const std::optional<FileHead> head = readFileHead(QFile::encodeName(file_).toStdString(), kLevelTextBufferSize);
    if (!head)
        return;
    const std::string& bytes = head->bytes;
    if (editor.matchesCleanPoint(bytes) || bytes == declined_)
        return;
    view_.handle([&] {
        if (editor.state().dirty) {
            const QString question =
                QCoreApplication::translate("LevelFileWatcher",
                                            "The level file %1 was changed on disk. Reload it and lose your changes?")
                    .arg(QFileInfo(file_).fileName());
            QMessageBox box(QMessageBox::Question, QString::fromLatin1(kApplicationName), question,
                            QMessageBox::Yes | QMessageBox::No, boxOwner_);
            box.setDefaultButton(QMessageBox::No);
            if (box.exec() != QMessageBox::Yes) {
                declined_ = bytes;
                return;
            }
        }
        editor.reloadLevel();
    });
}

}  // namespace varnolt
