// The number chooser the Level menu's Move Level To…, Swap With… and Duplicate To… ask with.

#include <QAbstractButton>
#include <QInputDialog>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "ModalDriver.h"
#include "platform/ApplicationName.h"
#include "shell/QtPlatform.h"

using namespace varnolt;
using namespace varnolt::test;

// Calls QtPlatform::chooseLevelNumber with level 3 as the preset and answers its QInputDialog from
// inside the dialog's event loop, by typing or by cancelling. The caption, label, preset and range
// are copied out while the dialog is open and compared after the call has returned.
class LevelNumberChooserTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

void LevelNumberChooserTest::answers_data()
{
    QTest::addColumn<int>("typed");  // 0: Cancel
    QTest::addColumn<int>("expected");
    QTest::newRow("a level") << 7 << 7;
    // 32 is also the highest number the chooser takes.
    QTest::newRow("two digits") << 32 << 32;
    QTest::newRow("cancelled") << 0 << 0;
}

void LevelNumberChooserTest::answers()
{
    QFETCH(int, typed);
    QFETCH(int, expected);
    QtPlatform platform("/nonexistent/", /*windowed=*/true);
    QString caption, label;
    int preset = 0, lowest = 0, highest = 0;
    onNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        QVERIFY(dialog);
        caption = dialog->windowTitle();
        label = dialog->labelText();
        preset = dialog->intValue();
        lowest = dialog->intMinimum();
        highest = dialog->intMaximum();
        if (typed == 0) {
            dialog->reject();
            return;
        }
        QSpinBox* box = dialog->findChild<QSpinBox*>();
        QVERIFY(box);
        // Typing must replace the preset: a 7 added to the 3 would make 37 or 73, both above 32.
        box->selectAll();
        QTest::keyClicks(box, QString::number(typed));
        dialog->accept();
    });
    const std::optional<int> chosen = platform.chooseLevelNumber("レベル 3 の移動先", 3);
    // A cancelled chooser gives no value, read here as 0, which cannot be a real answer because
    // the range starts at 1.
    QCOMPARE(chosen.value_or(0), expected);
    QCOMPARE(caption, QString::fromLatin1(kApplicationName));
    QCOMPARE(label, QStringLiteral("レベル 3 の移動先"));
    QCOMPARE(preset, 3);
    QCOMPARE(lowest, 1);
    QCOMPARE(highest, 32);
}

QTEST_MAIN(LevelNumberChooserTest)
#include "LevelNumberChooserTest.moc"
