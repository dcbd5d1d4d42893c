/*
 * Offers the level list and six buttons, and reports the outcome through selectedIndex and
 * exitRequested. exec clears the exit flag and applies the preset index to the list; OK and Exit
 * Editor both store the selected row and end the run. Launch, import and export act on the level
 * directory from within the open dialog and do not close it themselves.
 */
#include "dialogs/CLevelDlg.h"

#include <QListWidget>
#include <QPushButton>

#include "dialogs/DialogUnits.h"
#include "dialogs/KeyboardOrder.h"
#include "editor/GameLaunch.h"
#include "level/LevelPackCommands.h"
#include "level/LevelData.h"
#include "level/LevelPack.h"
#include "platform/Platform.h"

namespace varnolt {

namespace {
constexpr const char* kCaption = QT_TRANSLATE_NOOP("varnolt::CLevelDlg", "Level");
constexpr int kListId = 1000;

// One row of the button table. The handler is a member pointer, so a single loop can create and
// connect all the buttons.
struct ButtonTemplate {
    int id;
    const char* text;
    int x, y, w, h;
    void (CLevelDlg::*handler)();
};
}  // namespace

CLevelDlg::CLevelDlg(AskingPlatform& platform, std::string directory, QWidget* parent)
    : QDialog(parent), platform_(platform), directory_(std::move(directory))
{
    DialogUnits du = setUpTemplate(*this, tr(kCaption), 110, 134);

    const ButtonTemplate buttons[] = {
        {kDialogOk, QT_TR_NOOP("OK"), 50, 95, 55, 14, &CLevelDlg::accept},
        {kDialogCancel, QT_TR_NOOP("Cancel"), 50, 115, 55, 14, &CLevelDlg::reject},
        {1001, QT_TR_NOOP("Exit Editor"), 50, 5, 55, 15, &CLevelDlg::onExitEditor},
        {1002, QT_TR_NOOP("Launch Teeter"), 50, 25, 55, 15, &CLevelDlg::onLaunchGame},
        {1003, QT_TR_NOOP("Import Level"), 50, 50, 55, 15, &CLevelDlg::onImportLevel},
        {1004, QT_TR_NOOP("Export Level"), 50, 70, 55, 15, &CLevelDlg::onExportLevel},
    };
    for (const ButtonTemplate& t : buttons) {
        auto* b = new QPushButton(tr(t.text), this);
        setControlId(*b, t.id);
        b->setGeometry(du.rect(t.x, t.y, t.w, t.h));
        b->setDefault(t.id == kDialogOk);
        // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
        // then take Enter over from OK.
        b->setAutoDefault(t.id == kDialogOk);
        connect(b, &QPushButton::clicked, this, t.handler);
    }

    list_ = new QListWidget(this);
    setControlId(*list_, kListId);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setGeometry(du.rect(5, 5, 40, 125));
    list_->setAccessibleName(tr("Levels"));
    for (int n = 1; n <= kLevelCount; ++n)
        list_->addItem(QString::number(n));
    // The list, then the buttons from the top: the list has the focus when the dialog opens.
    orderTabsByLayout(*this);
}

int CLevelDlg::exec()
{
    // Cleared for each run, or an earlier Exit Editor would still show after a later plain OK.
    exitRequested = 0;
    if (selectedIndex >= 0 && selectedIndex < list_->count()) {
        list_->setCurrentRow(selectedIndex);
        list_->scrollToItem(list_->item(selectedIndex));
    } else {
        // clearSelection keeps the current row, which is why selectedRow asks for the selected
        // items and not for currentRow.
        list_->clearSelection();
    }
    return QDialog::exec();
}

int CLevelDlg::selectedRow() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

void CLevelDlg::accept()
{
    // This becomes -1 when nothing is selected, and the run still returns kDialogOk.
    selectedIndex = selectedRow();
    done(kDialogOk);
}

void CLevelDlg::reject()
{
    done(kDialogCancel);
}

void CLevelDlg::onExitEditor()
{
    // The run ends just as with OK, so the caller must check this flag to tell leaving from
    // choosing a level.
    exitRequested = 1;
    accept();
}

void CLevelDlg::onLaunchGame()
{
    // Passes the row selected at this moment, or -1, and leaves selectedIndex alone.
    launchGame(directory_, selectedRow(), platform_);
}

void CLevelDlg::onImportLevel()
{
    importPack(directory_, platform_, kEditorLockWait);
}

void CLevelDlg::onExportLevel()
{
    exportPack(directory_, platform_, kEditorLockWait);
}

}  // namespace varnolt
