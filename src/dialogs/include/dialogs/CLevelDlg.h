#pragma once
// "Level": picks the level to edit from the list of 32, and offers leaving the editor, starting
// the game and importing or exporting a level pack. It never touches the level in memory: the
// caller reads the chosen position and the exit request and acts on them.

#include <QDialog>
#include <string>

class QListWidget;

namespace varnolt {

class AskingPlatform;

class CLevelDlg : public QDialog {
    Q_OBJECT
public:
    // `directory` holds the level files and the game; it ends with a separator.
    CLevelDlg(AskingPlatform& platform, std::string directory, QWidget* parent = nullptr);

    // 1 when the run was ended with "Exit Editor"; meaningful after a run that returned kDialogOk.
    int exitRequested = 0;
    // Zero-based list position, -1 for none: preset before the run, read after kDialogOk.
    int selectedIndex = -1;

    int exec() override;
    void accept() override;
    void reject() override;

    void onExitEditor();
    void onLaunchGame();
    void onImportLevel();
    void onExportLevel();

private:
    // The list's selection as a position, -1 for none.
    int selectedRow() const;

    AskingPlatform& platform_;
    std::string directory_;
    QListWidget* list_;
};

}  // namespace varnolt
