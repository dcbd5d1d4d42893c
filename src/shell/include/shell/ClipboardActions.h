#pragma once
// Copy (Ctrl+C), Copy Level (Ctrl+Shift+C) and Paste (Ctrl+V): the level's items through the
// system clipboard as level-file lines. The text work is the core's (ItemClipboard); this is the
// clipboard, the pointer and the messages.

#include <QObject>
#include <QPoint>
#include <QString>

class QAction;

namespace varnolt {

class ActionTexts;
class CMainFrame;
class CVarnoltView;
class Platform;

class ClipboardActions : public QObject {
    Q_OBJECT
public:
    // The actions belong to the frame, so their shortcuts work with or without menus, full screen
    // included; `platform` shows the message of a refused paste. Copy copies the editor's last
    // picked item and is enabled while there is one.
    ClipboardActions(CMainFrame& frame, Platform& platform);

    // For an Edit menu.
    QAction* copyAction() const { return copy_; }
    QAction* copyLevelAction() const { return copyLevel_; }
    QAction* pasteAction() const { return paste_; }

    void copyItem();
    void copyLevel();
    // At the pointer when it is over the level's screen, else at the canvas centre.
    void paste();
    void pasteAt(QPoint canvasPoint);

signals:
    // A short note for the status bar.
    void statusMessage(const QString& text);

private:
    QPoint pastePoint() const;

    CVarnoltView& view_;
    Platform& platform_;
    ActionTexts* texts_;  // owned by the frame
    QAction* copy_;
    QAction* copyLevel_;
    QAction* paste_;
};

}  // namespace varnolt
