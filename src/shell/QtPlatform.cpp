/*
 * Carries out the editor core's requests to the user and the window system with Qt widgets. Texts
 * arrive as source strings, are translated when they are used and shown in modal boxes, and the
 * answer goes back as an enum, an optional or changed arguments. owner() picks the parent of the
 * boxes. frame_ may be null, so calls to the main window test it first. While windowed_ is set,
 * setFullScreen() does nothing, which fixes the order of steps in setWindowed().
 */
#include "shell/QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QAbstractButton>
#include <QStatusBar>

#include "dialogs/CCommentDlg.h"
#include "dialogs/CGridDlg.h"
#include "dialogs/CLevelDlg.h"
#include "dialogs/DialogUnits.h"
#include "shell/CMainFrame.h"
#include "platform/ApplicationName.h"
#include "shell/CVarnoltView.h"
#include "shell/PlayWindow.h"
#include "level/LevelData.h"

namespace varnolt {

namespace {
// Boxes are captioned with the application's name whichever program hosts the shell.
QString boxCaption()
{
    return QString::fromLatin1(kApplicationName);
}

// A marked text of the core as the user reads it: its translation in the language installed, or
// the text itself.
QString userText(std::string_view text)
{
    // A string_view need not end in a null byte, and translate() takes a C string, hence the copy.
    return QCoreApplication::translate(kUserTextContext, std::string(text).c_str());
}
}  // namespace

QtPlatform::QtPlatform(std::string directory, bool windowed)
    : directory_(std::move(directory)), windowed_(windowed)
{
}

QWidget* QtPlatform::owner() const
{
    // A box opened from within a dialog must belong to that dialog, not to the frame beneath it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // Before the frame is shown there is no parent, and the box stands as a window of its own.
    return frame_ && frame_->isVisible() ? frame_ : nullptr;
}

void QtPlatform::showMessage(std::string_view text)
{
    showBox(userText(text));
}

namespace {

// `format` translated, with `path` in place of its %s: after the lookup, and as it is (never read
// as a format).
QString withTranslatedPath(std::string_view format, std::string_view path)
{
    QString text = userText(format);
    // Only the first %s is replaced and the inserted path is not searched again, so a file named
    // a%sb.txt appears under exactly that name.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    // A translation without %s is shown as it is, without the path.
    if (at >= 0)
        text.replace(at, 2, QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))));
    return text;
}

}  // namespace

void QtPlatform::showFileMessage(std::string_view format, std::string_view path)
{
    showBox(withTranslatedPath(format, path));
}

// Takes text that is already translated. exec() runs an event loop of its own: the caller waits
// for the answer, but timers, repaints and other events are still handled meanwhile.
void QtPlatform::showBox(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, boxCaption(), text, QMessageBox::Ok, owner());
    box.exec();
}

BoxAnswer QtPlatform::askYesNoCancel(std::string_view text)
{
    QMessageBox box(QMessageBox::NoIcon, boxCaption(), userText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner());
    box.setDefaultButton(QMessageBox::Yes);
    // Dismissing the box with Escape counts as Cancel and not as No, so the caller can tell "do
    // not" from "stop".
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return BoxAnswer::Yes;
    case QMessageBox::No:
        return BoxAnswer::No;
    default:
        return BoxAnswer::Cancel;
    }
}

std::optional<std::string> QtPlatform::pickPackFile(PackPickMode mode)
{
    const QString title = QCoreApplication::translate("Varnolt", "ﾌｧｲﾙを選択");
    const QString filters = QCoreApplication::translate("Varnolt", "Data File (*.teeter);;すべてのﾌｧｲﾙ (*.*)");
    // No default suffix: the name is used as the user gives it. Open wants an existing file;
    // save asks before choosing one.
    const QString path = mode == PackPickMode::Open ? QFileDialog::getOpenFileName(owner(), title, QString(), filters)
                                                    : QFileDialog::getSaveFileName(owner(), title, QString(), filters);
    // An empty path is how the file dialogs report that the user cancelled.
    if (path.isEmpty())
        return std::nullopt;
    // The path leaves as bytes in the file system's encoding, the form that withTranslatedPath()
    // decodes again for display.
    return QFile::encodeName(path).toStdString();
}

// `comment` is both the initial text and the result, and is written only after OK. QString is
// UTF-16 as well, so the conversions each way need no other encoding.
bool QtPlatform::runCommentDialog(std::string_view message, std::u16string& comment)
{
    CCommentDlg dlg;
    dlg.message = userText(message);
    dlg.comment = QString::fromStdU16String(comment);
    if (dlg.exec() != kDialogOk)
        return false;
    comment = dlg.comment.toStdU16String();
    return true;
}

// Both values go into the dialog and come back only after OK; on false the caller's values are
// untouched. No range is checked here.
bool QtPlatform::runGridDialog(int& useGrid, int& gridSpacing)
{
    CGridDlg dlg;
    dlg.useGrid = useGrid;
    dlg.gridSpacing = gridSpacing;
    if (dlg.exec() != kDialogOk)
        return false;
    useGrid = dlg.useGrid;
    gridSpacing = dlg.gridSpacing;
    return true;
}

// Unlike the comment and grid dialogs, this one hands back its selection and exit request even
// when it was not accepted, so `accepted` has to be looked at separately.
LevelChoice QtPlatform::runLevelDialog(int selectedIndex)
{
    CLevelDlg dlg(*this, directory_);
    dlg.selectedIndex = selectedIndex;
    LevelChoice choice;
    choice.accepted = dlg.exec() == kDialogOk;
    choice.selectedIndex = dlg.selectedIndex;
    choice.exitRequested = dlg.exitRequested;
    return choice;
}

ChangedFileAnswer QtPlatform::askChangedFile(std::string_view format, std::string_view fileName)
{
    const QString text = withTranslatedPath(format, fileName);
    // Standard buttons under the answers' own names, so that Escape and the default are Cancel.
    QMessageBox box(QMessageBox::Warning, boxCaption(), text,
                    QMessageBox::Yes | QMessageBox::SaveAll | QMessageBox::Cancel, owner());
    // The button ids are only keys for the switch below: Yes stands for Overwrite and SaveAll for
    // SaveToLevel. Change an id in both places.
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("Varnolt", "Overwrite"));
    box.button(QMessageBox::SaveAll)->setText(QCoreApplication::translate("Varnolt", "Save to Level…"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return ChangedFileAnswer::Overwrite;
    case QMessageBox::SaveAll:
        return ChangedFileAnswer::SaveToLevel;
    default:
        return ChangedFileAnswer::Cancel;
    }
}

void QtPlatform::showLevelMoved(int from, int to)
{
    // arg() fills the lowest-numbered marker left, so `from` goes to %1 and `to` to %2 wherever a
    // translation puts them. For 3 and 5 the source text gives "Level 3 moved to 5 by another
    // program".
    const QString note = QCoreApplication::translate("Varnolt", "Level %1 moved to %2 by another program").arg(from).arg(to);
    // A sink, when set, replaces the status bar. With neither a sink nor a frame the note is
    // dropped.
    if (noteSink_)
        noteSink_(note);
    else if (frame_ != nullptr)
        frame_->statusBar()->showMessage(note);
}

std::optional<int> QtPlatform::chooseLevelNumber(std::string_view prompt, int preset)
{
    QInputDialog chooser(owner());
    chooser.setWindowTitle(boxCaption());
    chooser.setLabelText(userText(prompt));
    chooser.setInputMode(QInputDialog::IntInput);
    // The range binds the preset as well as what the user types: a preset of 0 shows as 1.
    chooser.setIntRange(1, kLevelCount);
    chooser.setIntValue(preset);
    // Buttons of our own, so their captions have mnemonics in both languages.
    chooser.setOkButtonText(QCoreApplication::translate("varnolt::QtPlatform", "&OK"));
    chooser.setCancelButtonText(QCoreApplication::translate("varnolt::QtPlatform", "&Cancel"));
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.intValue();
}

void QtPlatform::setFullScreen(bool on)
{
    if (!frame_ || windowed_)
        return;
    // Only the full-screen flag is changed, so a maximized window keeps its other state flags.
    const Qt::WindowStates state = frame_->windowState();
    // Before the first show this only records the state; show() applies it.
    frame_->setWindowState(on ? (state | Qt::WindowFullScreen) : (state & ~Qt::WindowFullScreen));
    if (on && frame_->isVisible()) {
        frame_->raise();
        frame_->activateWindow();
    }
    // The state is read back, and a flag that differs from the one asked for is reported to the
    // user.
    if (frame_->windowState().testFlag(Qt::WindowFullScreen) != on)
        showBox(QCoreApplication::translate(kUserTextContext, kCallFailedMessage));
}

void QtPlatform::setWindowed(bool windowed)
{
    if (windowed) {
        // This must come before windowed_ is set: setFullScreen() returns at once when windowed_
        // is true, and the frame would stay full screen.
        setFullScreen(false);
        windowed_ = true;
    } else {
        // Cleared first for the same reason, or the call below would do nothing.
        windowed_ = false;
        setFullScreen(true);
    }
}

void QtPlatform::enterFullScreen()
{
    setFullScreen(true);
}

void QtPlatform::leaveFullScreen()
{
    setFullScreen(false);
}

void QtPlatform::presentScreen(const DibSurface& surface)
{
    if (frame_)
        frame_->view().present(surface);
}

void QtPlatform::requestClose()
{
    if (frame_)
        frame_->requestClose();
}

void QtPlatform::startGame(const std::string& executable, const std::string& workingDirectory)
{
    // Silent on purpose: a missing game leaves the editor and its dialog as they are.
    QProcess::startDetached(QFile::decodeName(executable.c_str()), {}, QFile::decodeName(workingDirectory.c_str()));
}

void QtPlatform::playLevel(const LevelData& level)
{
    PlayWindow window(level, owner());
    // The callback has to run before exec(), which returns only once the play window is closed.
    if (playStarted_)
        playStarted_(window.playMode(), directory_);
    window.exec();
}

}  // namespace varnolt
