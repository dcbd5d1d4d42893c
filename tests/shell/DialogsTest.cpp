// The grid, comment and help dialogs: what goes in, what comes out, and what OK refuses.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "ModalDriver.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "dialogs/CCommentDlg.h"
#include "dialogs/CGridDlg.h"
#include "dialogs/CHelpDlg.h"
#include "dialogs/CLevelDlg.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/LimitedTextEdit.h"

using namespace varnolt;
using namespace varnolt::test;

// Drives four modal dialogs (grid, comment, help and level) through their own controls and checks
// the fields they hand back. A typical case fills the dialog's public fields, registers a handler
// with onNextModal, then calls exec(). The handler must be registered first because exec() blocks
// until the dialog closes, so the handler is the only code that can act on it meanwhile. Handlers
// find controls by numeric id, where button 1 ends with kDialogOk and button 2 with kDialogCancel,
// and pass findings out through captured locals that are checked after exec() returns. Slots
// ending in _data supply rows to the test of the same name.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void gridPresetsAndReadsBack();
    void gridValidatesSpacing_data();
    void gridValidatesSpacing();
    void gridCancelKeepsFields();
    void gridSpinStepsTheEdit();
    void commentKeysGoToTheComment();
    void commentTypingStopsAtLimit();
    void commentEnterIsANewLine();
    void commentLongPresetShownWholeAndRefused();
    void commentPasteIsCut();
    void commentPresetComesBackUnchanged_data();
    void commentPresetComesBackUnchanged();
    void helpShowsUsageText();
    void captionsAndTemplateSizes();
};

// Toggles only the check box, so useGrid must flip from 1 to 0 while the untouched spacing still
// reads back as 8.
void DialogsTest::gridPresetsAndReadsBack()
{
    CGridDlg dlg;
    dlg.useGrid = 1;
    dlg.gridSpacing = 8;
    bool seenPreset = false;
    onNextModal([&](QWidget* w) {
        seenPreset = control<QCheckBox>(*w, 1002)->isChecked() && control<QLineEdit>(*w, 1003)->text() == "8";
        control<QCheckBox>(*w, 1002)->click();
        control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(dlg.exec(), kDialogOk);
    // Checked here because a failed QVERIFY only returns from the function it is in, which inside
    // the handler would be the lambda and not the test.
    QVERIFY(seenPreset);
    QCOMPARE(dlg.useGrid, 0);
    QCOMPARE(dlg.gridSpacing, 8);
}

void DialogsTest::gridValidatesSpacing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // The rows sit on both sides of each limit: 2 and 101 are refused, 3 and 100 accepted. The
    // empty row covers text with no number in it.
    QTest::newRow("2") << "2" << false;
    QTest::newRow("3") << "3" << true;
    QTest::newRow("100") << "100" << true;
    QTest::newRow("101") << "101" << false;
    QTest::newRow("empty") << "" << false;
}

void DialogsTest::gridValidatesSpacing()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    CGridDlg dlg;
    dlg.useGrid = 1;
    dlg.gridSpacing = 8;
    QString refusal;
    QString refusalCaption;
    bool focusOnEdit = false;
    bool stillOpen = false;
    onNextModal([&](QWidget* w) {
        auto* edit = control<QLineEdit>(*w, 1003);
        edit->clear();
        QTest::keyClicks(edit, typed);
        // Everything that follows up a refusal has to be armed before OK is clicked at the end of
        // the handler, since that click does not return while the box is up.
        if (!accepted) {
            // The refusal box comes up inside the click; once it is gone the dialog must still run.
            dismissNextMessageBox(&refusal, w, QMessageBox::Ok, &refusalCaption);
            // Passing w as the context drops the pending call if the dialog is destroyed first.
            QTimer::singleShot(50, w, [&, w, edit] {
                stillOpen = w->isVisible();
                focusOnEdit = w->focusWidget() == edit;
                // A refused OK leaves exec() running, so Cancel is needed to end it. The
                // kDialogCancel result then also shows that OK did not close the dialog.
                control<QPushButton>(*w, 2)->click();
            });
        }
        control<QPushButton>(*w, 1)->click();
    });
    const int result = dlg.exec();
    if (accepted) {
        QCOMPARE(result, kDialogOk);
        QCOMPARE(dlg.gridSpacing, typed.toInt());
    } else {
        QCOMPARE(result, kDialogCancel);
        QVERIFY(!refusal.isEmpty());
        QCOMPARE(refusalCaption, QStringLiteral("Varnolt"));
        QVERIFY(stillOpen);
        QVERIFY(focusOnEdit);
        // The refused text must not have reached the field, which keeps its preset.
        QCOMPARE(dlg.gridSpacing, 8);
    }
}

void DialogsTest::gridCancelKeepsFields()
{
    CGridDlg dlg;
    dlg.useGrid = 1;
    dlg.gridSpacing = 20;
    onNextModal([](QWidget* w) {
        // 50 is a spacing that OK would accept, so only the cancel can explain the field staying
        // at 20.
        control<QLineEdit>(*w, 1003)->setText("50");
        control<QCheckBox>(*w, 1002)->click();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QCOMPARE(dlg.exec(), kDialogCancel);
    QCOMPARE(dlg.useGrid, 1);
    QCOMPARE(dlg.gridSpacing, 20);
}

void DialogsTest::gridSpinStepsTheEdit()
{
    CGridDlg dlg;
    // Starting one below the top makes the clamp visible: 99 goes to 100, stays at 100, then drops
    // to 99. Without the clamp the steps would be 100, 101, 100.
    dlg.gridSpacing = 99;
    onNextModal([](QWidget* w) {
        auto* edit = control<QLineEdit>(*w, 1003);
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_Up);  // held at the top of the range
        QTest::keyClick(edit, Qt::Key_Down);
        control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(dlg.exec(), kDialogOk);
    QCOMPARE(dlg.gridSpacing, 99);
}

void DialogsTest::commentKeysGoToTheComment()
{
    // Keys as the window system delivers them, to whatever has the focus: on OK the letters
    // would be lost and the space would end the dialog with the preset comment.
    CCommentDlg dlg;
    dlg.message = QStringLiteral("explain");
    bool editFocused = false;
    onNextModal([&](QWidget* w) {
        // QApplication::focusWidget() is null until one of the application's windows is active, so
        // the focus check has to wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(w));
        editFocused = QApplication::focusWidget() == control<LimitedTextEdit>(*w, 1005);
        // The keys go to the window handle so that Qt routes them to the focused widget. Sent
        // straight to the edit, they would arrive whatever had the focus.
        for (char c : {'a', ' ', 'b'})
            QTest::keyClick(w->windowHandle(), c);
        // If the space had pressed a focused OK button, the dialog would already be closed and
        // must not be clicked again.
        if (w->isVisible())
            control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(dlg.exec(), kDialogOk);
    QVERIFY(editFocused);
    QCOMPARE(dlg.comment, QStringLiteral("a b"));
}

void DialogsTest::commentTypingStopsAtLimit()
{
    CCommentDlg dlg;
    dlg.message = QStringLiteral("explain");
    // 248 leaves room for exactly one line break: 248 + 2 = 250. If a break counted as one unit,
    // the total would be 249 and the "b" would still get in.
    dlg.comment = QString(248, QLatin1Char('a'));
    QString label;
    onNextModal([&](QWidget* w) {
        label = control<QLabel>(*w, 1006)->text();
        auto* edit = control<LimitedTextEdit>(*w, 1005);
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_Return);  // two units: 250
        QTest::keyClicks(edit, "bc");            // no room left
        control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(dlg.exec(), kDialogOk);
    QCOMPARE(label, QStringLiteral("explain"));
    QCOMPARE(dlg.comment, QString(248, QLatin1Char('a')) + "\r\n");
}

void DialogsTest::commentEnterIsANewLine()
{
    CCommentDlg dlg;
    dlg.comment = QStringLiteral("one\r\ntwo");
    bool shownAsTwoLines = false;
    onNextModal([&](QWidget* w) {
        auto* edit = control<LimitedTextEdit>(*w, 1005);
        shownAsTwoLines = edit->toPlainText() == "one\ntwo";
        edit->moveCursor(QTextCursor::End);
        // This is the keypad key; commentTypingStopsAtLimit covers Key_Return. Neither may trigger
        // OK, hence the visibility check below.
        QTest::keyClick(edit, Qt::Key_Enter);
        QTest::keyClicks(edit, "3");
        QVERIFY(w->isVisible());
        control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(dlg.exec(), kDialogOk);
    QVERIFY(shownAsTwoLines);
    QCOMPARE(dlg.comment, QStringLiteral("one\r\ntwo\r\n3"));
}

void DialogsTest::commentLongPresetShownWholeAndRefused()
{
    // The most an imported pack can hold.
    const QString preset(256, QLatin1Char('x'));
    CCommentDlg dlg;
    dlg.comment = preset;
    QString refusal;
    int shown = 0;
    bool typedMore = true;
    // The 250 limit blocks typing but does not cut a preset, so all 256 units appear and the "y"
    // is rejected. The first OK is refused; the timer then deletes six characters, 256 - 6 = 250,
    // and the second OK goes through.
    onNextModal([&](QWidget* w) {
        auto* edit = control<LimitedTextEdit>(*w, 1005);
        shown = static_cast<int>(edit->toPlainText().size());
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, "y");
        typedMore = edit->toPlainText().contains('y');
        dismissNextMessageBox(&refusal, w);
        QTimer::singleShot(50, w, [w, edit] {
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(edit, Qt::Key_Backspace);
            control<QPushButton>(*w, 1)->click();
        });
        control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(dlg.exec(), kDialogOk);
    QCOMPARE(shown, 256);
    QVERIFY(!typedMore);
    QVERIFY(!refusal.isEmpty());
    QCOMPARE(dlg.comment, QString(250, QLatin1Char('x')));
}

void DialogsTest::commentPasteIsCut()
{
    // The using-declaration makes insertFromMimeData public here, so a paste can be made directly
    // without the clipboard.
    struct PasteableEdit : LimitedTextEdit {
        using LimitedTextEdit::insertFromMimeData;
    } edit;
    edit.setLimit(10);
    edit.setPlainText("abcdefg");  // 7 units, 3 left
    edit.moveCursor(QTextCursor::End);
    QMimeData data;
    data.setText("1\r\n23");  // the line break takes two of the three
    edit.insertFromMimeData(&data);
    QCOMPARE(edit.toPlainText(), QStringLiteral("abcdefg1\n"));
    // length() counts the break as two units, 7 + 1 + 2 = 10, although toPlainText() returns only
    // 9 characters. The "23" finds no room.
    QCOMPARE(edit.length(), 10);
}

void DialogsTest::commentPresetComesBackUnchanged_data()
{
    // Each preset holds characters that could change on a trip through the edit; a lone LF, for
    // instance, comes back as CR LF once the text is edited.
    QTest::addColumn<QString>("preset");
    QTest::newRow("lone CR") << QStringLiteral("one\rtwo");
    QTest::newRow("lone LF") << QStringLiteral("one\ntwo");
    QTest::newRow("no-break space") << QStringLiteral("one\u00a0two");
    QTest::newRow("line separator") << QStringLiteral("one\u2028two");
    // 250 units as stored; each LF shown as a line break would count as CR LF: 375.
    QTest::newRow("250 units of lone LFs") << QString(125, QLatin1Char('\n')) + QString(125, QLatin1Char('a'));
}

void DialogsTest::commentPresetComesBackUnchanged()
{
    QFETCH(QString, preset);
    CCommentDlg dlg;
    dlg.comment = preset;
    QString refusal;
    onNextModal([&](QWidget* w) {
        // No box is expected. If one did appear, its text would land in refusal and fail the check
        // below.
        dismissNextMessageBox(&refusal, w);
        control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(dlg.exec(), kDialogOk);
    QVERIFY(refusal.isEmpty());
    QCOMPARE(dlg.comment, preset);

    // Edited, the text is the edit's: its line breaks come back as CR LF.
    CCommentDlg edited;
    edited.comment = QStringLiteral("one\ntwo");
    onNextModal([&](QWidget* w) {
        auto* edit = control<LimitedTextEdit>(*w, 1005);
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, "!");
        control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(edited.exec(), kDialogOk);
    QCOMPARE(edited.comment, QStringLiteral("one\r\ntwo!"));
}

void DialogsTest::helpShowsUsageText()
{
    CHelpDlg dlg;
    QString text;
    QString caption;
    onNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        text = control<QLabel>(*w, -1)->text();
        control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(dlg.exec(), kDialogOk);
    QCOMPARE(caption, QStringLiteral("About"));
    const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
    // A wrong count ends the test here, which keeps the indexing below within range.
    QCOMPARE(paragraphs.size(), 3);
    QVERIFY(paragraphs[0].startsWith(QStringLiteral("Teeterのレベルエディタです。")));
    QVERIFY(paragraphs[1].startsWith(QStringLiteral("アイテムはつかんでドラッグして移動。")));
    // The last paragraph is compared whole, so its trailing space is part of the expected text.
    QCOMPARE(paragraphs[2], QStringLiteral("終了する場合はレベル選択で中央ボタン押し、レベル選択ウィンドウでExit Editorを選択。 "));
}

// Each dialog's caption, and its size from the template's dialog units in the dialog's own font.
// The help text may make its dialog taller than the template, never narrower or shorter.
void DialogsTest::captionsAndTemplateSizes()
{
    // The directory and platform are declared before the level dialog that is built from them, so
    // they are destroyed after it.
    TempDir dir;
    ScriptedPlatform platform;
    CLevelDlg level(platform, dir.path());
    CGridDlg grid;
    CCommentDlg comment;
    CHelpDlg help;
    const struct {
        QDialog* dialog;
        QString caption;
        int width, height;
        bool mayGrow;
    } cases[] = {
        {&level, QStringLiteral("Level"), 110, 134, false},
        {&grid, QStringLiteral("Grid"), 114, 39, false},
        {&comment, QStringLiteral("セット"), 114, 104, false},
        {&help, QStringLiteral("About"), 134, 129, true},
    };
    for (const auto& c : cases) {
        // Expected pixels are worked out from each dialog's own font, so the test holds no fixed
        // pixel sizes that would depend on the machine's fonts.
        const DialogUnits du(c.dialog->font());
        QCOMPARE(c.dialog->windowTitle(), c.caption);
        QCOMPARE(c.dialog->width(), du.x(c.width));
        if (c.mayGrow)
            QVERIFY(c.dialog->height() >= du.y(c.height));
        else
            QCOMPARE(c.dialog->height(), du.y(c.height));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog. This holds for
        // the help dialog too, whatever height it took.
        QCOMPARE(c.dialog->minimumSize(), c.dialog->maximumSize());
    }
}

// Generates main() with a QApplication, which widgets need. The moc output is included after it
// because a Q_OBJECT class defined in a .cpp file must be fully declared before its generated
// code.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
