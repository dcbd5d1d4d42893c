// The level dialog: the list of 32 with the current level selected, the three ways out, and the
// buttons that keep it open (Launch Teeter, Import Level, Export Level).

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ModalDriver.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "dialogs/CLevelDlg.h"
#include "dialogs/DialogUnits.h"

using namespace varnolt;
using namespace varnolt::test;

// Runs CLevelDlg modally in a temporary directory, with a ScriptedPlatform standing in for the
// desktop. exec() blocks until the dialog closes, so each test first hands its clicks to
// onNextModal, and they run inside the dialog's own event loop. The callback finds controls by
// their number, which is the object name, and must end by clicking a button that closes the
// dialog, or exec() would not return. What it sees goes into locals captured by reference, checked
// once exec() is back. Indexes count from 0, level captions and file names from 1.
class LevelDlgTest : public QObject {
    Q_OBJECT
private slots:
    void showsCurrentLevelSelected();
    void waysOut_data();
    void waysOut();
    void launchTeeterKeepsDialogOpen_data();
    void launchTeeterKeepsDialogOpen();
    void exportThenImportKeepsDialogOpen();
};

void LevelDlgTest::showsCurrentLevelSelected()
{
    TempDir dir;
    ScriptedPlatform platform;
    CLevelDlg dlg(platform, dir.path());
    dlg.selectedIndex = 30;
    QStringList entries;
    QList<QListWidgetItem*> selected;
    bool visible = false;
    onNextModal([&](QWidget* w) {
        auto* list = control<QListWidget>(*w, 1000);
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        selected = list->selectedItems();
        // Being selected does not mean being in sight: row 30 is near the end of the list, so its
        // rectangle must also meet the viewport's.
        visible = list->viewport()->rect().intersects(list->visualItemRect(list->item(30)));
        control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(dlg.exec(), kDialogOk);
    QCOMPARE(entries.size(), 32);
    QCOMPARE(entries.front(), QStringLiteral("1"));
    QCOMPARE(entries.back(), QStringLiteral("32"));
    QCOMPARE(selected.size(), 1);
    // Index 30 is the entry captioned 31.
    QCOMPARE(selected.front()->text(), QStringLiteral("31"));
    QVERIFY(visible);
    QCOMPARE(dlg.selectedIndex, 30);
    QCOMPARE(dlg.exitRequested, 0);
}

void LevelDlgTest::waysOut_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("selectedIndex");
    QTest::addColumn<int>("exitRequested");
    // The user picks entry 10 (level 11) of a dialog opened on level 4.
    QTest::newRow("OK") << 1 << kDialogOk << 10 << 0;
    QTest::newRow("Exit Editor") << 1001 << kDialogOk << 10 << 1;
    // The row is moved to 10 here too, but Cancel must leave selectedIndex at the 3 it was opened
    // with.
    QTest::newRow("Cancel") << 2 << kDialogCancel << 3 << 0;
}

void LevelDlgTest::waysOut()
{
    QFETCH(int, button);
    QFETCH(int, result);
    QFETCH(int, selectedIndex);
    QFETCH(int, exitRequested);
    TempDir dir;
    ScriptedPlatform platform;
    CLevelDlg dlg(platform, dir.path());
    dlg.selectedIndex = 3;
    onNextModal([&](QWidget* w) {
        control<QListWidget>(*w, 1000)->setCurrentRow(10);
        control<QPushButton>(*w, button)->click();
    });
    QCOMPARE(dlg.exec(), result);
    QCOMPARE(dlg.selectedIndex, selectedIndex);
    QCOMPARE(dlg.exitRequested, exitRequested);
}

void LevelDlgTest::launchTeeterKeepsDialogOpen_data()
{
    QTest::addColumn<bool>("withGame");
    QTest::newRow("game in the directory") << true;
    QTest::newRow("no game: play") << false;
}

void LevelDlgTest::launchTeeterKeepsDialogOpen()
{
    QFETCH(bool, withGame);
    TempDir dir;
    if (withGame)
        dir.write("Labyrinth.exe", "");
    // Level 3 is row 2 of the list, the one picked below.
    dir.write("3.txt", "B 100 100\r\nE 200 200\r\n");
    ScriptedPlatform platform;
    CLevelDlg dlg(platform, dir.path());
    dlg.selectedIndex = 0;
    bool openAfterLaunch = false;
    onNextModal([&](QWidget* w) {
        // The level chosen in the list, not the one the dialog opened on.
        control<QListWidget>(*w, 1000)->setCurrentRow(2);
        control<QPushButton>(*w, 1002)->click();
        // click() runs the button's handler before it returns, so a dialog closed by the launch
        // would already be hidden here.
        openAfterLaunch = w->isVisible();
        control<QPushButton>(*w, 2)->click();
    });
    QCOMPARE(dlg.exec(), kDialogCancel);
    QVERIFY(openAfterLaunch);
    // Exactly one event may be logged: the game started with the directory as its second argument,
    // or, without the game, the chosen row 2 played as level 3.
    const std::string launched = withGame ? "startGame:" + dir.path() + "Labyrinth.exe in " + dir.path() : "playLevel:3";
    QCOMPARE(platform.events, std::vector<std::string>{launched});
}

void LevelDlgTest::exportThenImportKeepsDialogOpen()
{
    TempDir dir;
    dir.write("1.txt", "B 100 100\r\nE 200 200\r\n");
    const std::string pack = dir.file("levels.teeter");
    ScriptedPlatform platform;
    // The answers are queued in the order they are used: file and comment for the export, then
    // file and comment for the import.
    platform.answerPick(pack);
    platform.answerComment({true, u"ours"});
    platform.answerPick(pack);
    platform.answerComment({true, std::nullopt});

    CLevelDlg dlg(platform, dir.path());
    dlg.selectedIndex = 6;
    bool openAfterExport = false, openAfterImport = false;
    int rowAfterBoth = -1;
    onNextModal([&](QWidget* w) {
        control<QPushButton>(*w, 1004)->click();
        openAfterExport = w->isVisible();
        dir.write("1.txt", "B 1 1\r\n");  // changed after the export; the import brings it back
        control<QPushButton>(*w, 1003)->click();
        openAfterImport = w->isVisible();
        rowAfterBoth = control<QListWidget>(*w, 1000)->currentRow();
        control<QPushButton>(*w, 1)->click();
    });
    QCOMPARE(dlg.exec(), kDialogOk);
    QVERIFY(openAfterExport);
    QVERIFY(openAfterImport);
    // Neither button may move the selection away from the level the dialog opened on.
    QCOMPARE(rowAfterBoth, 6);
    // All four answers must have been asked for, so a skipped file or comment question fails here.
    QVERIFY(platform.scriptUsedUp());
    QVERIFY(dir.exists("levels.teeter"));
    QCOMPARE(dir.read("1.txt"), std::string("B 100 100\r\nE 200 200\r\n"));
    // The last comment question, the import's, came up already filled with the comment given at
    // the export.
    QCOMPARE(platform.commentPresets.back(), std::u16string(u"ours"));
}

QTEST_MAIN(LevelDlgTest)
#include "LevelDlgTest.moc"
