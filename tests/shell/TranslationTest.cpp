// The editor in English and in Japanese: the texts of its boxes and dialogs as a user sees them,
// the language from --language and the settings, the running editor switching language, and a
// check that every translatable text of the sources has an English translation.

#include <QFileInfo>
#include <QFile>
#include <QFileDialog>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "ModalDriver.h"
#include "TempDir.h"
#include "dialogs/CCommentDlg.h"
#include "dialogs/CGridDlg.h"
#include "dialogs/CHelpDlg.h"
#include "dialogs/CLevelDlg.h"
#include "dialogs/DialogUnits.h"
#include "scene/SpriteSheet.h"
#include "devices/DeviceServices.h"
#include "shell/CMainFrame.h"
#include "shell/CVarnoltApp.h"
#include "shell/CVarnoltView.h"
#include "shell/PlayHint.h"
#include "shell/QtPlatform.h"
#include "shell/ShellOptions.h"
#include "shell/Translation.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// What the user sees of one text: the box or dialog is opened for real and read while it is up.
using Shown = std::function<QString(QtPlatform&)>;

// The answer is arranged before `open` runs, because a modal box keeps `open` from returning until
// it is closed. The box is read into `text` and answered with Cancel, so a question about saving
// goes no further.
QString boxText(const std::function<void()>& open)
{
    QString text;
    dismissNextMessageBox(&text, nullptr, QMessageBox::Cancel);
    open();
    return text;
}

// The caption and the named control's text of the next dialog, which is then cancelled.
QString dialogText(const std::function<void()>& open, int controlId = 0)
{
    // Filled by the hook while `open` is still running: the hook is called from inside the
    // dialog's own modal loop, so the captured reference to this local is valid then. It must not
    // be kept beyond `open`.
    QString text;
    onNextModal([&text, controlId](QWidget* w) {
        // Id 0 stands for the caption. Any other id is looked up as a label first and as a button
        // second; if the dialog has neither, `text` stays empty and the caller's comparison fails.
        if (controlId == 0)
            text = w->windowTitle();
        else if (auto* label = control<QLabel>(*w, controlId))
            text = label->text();
        else if (auto* button = control<QPushButton>(*w, controlId))
            text = button->text();
        // Closes the dialog so that `open` can return. The cast is unchecked, so only calls that
        // open a QDialog may be passed in.
        static_cast<QDialog*>(w)->reject();
    });
    open();
    return text;
}

// The grid dialog's refusal of `typed`.
QString gridRefusal(const QString& typed)
{
    CGridDlg dlg;
    // The dialog starts from a grid in use with spacing 8, so the refusal comes from `typed`, not
    // from the values it was opened with.
    dlg.useGrid = 1;
    dlg.gridSpacing = 8;
    QString refusal;
    // Two modal windows are nested here: the grid dialog, and the refusal box that its OK button
    // opens on top. The box's dismissal is therefore arranged from within the dialog's hook and
    // before the click.
    onNextModal([&](QWidget* w) {
        control<QLineEdit>(*w, 1003)->setText(typed);
        dismissNextMessageBox(&refusal, w);
        control<QPushButton>(*w, kDialogOk)->click();
        // Keeps handling events until the refusal has been read. After a refusal the grid dialog
        // is still up, so it is rejected by hand to let exec() return.
        QTRY_VERIFY(!refusal.isEmpty());
        static_cast<QDialog*>(w)->reject();
    });
    dlg.exec();
    return refusal;
}

// Ids as dialogText() takes them. The help text's id is -1 and not 0, since 0 asks for the
// caption.
constexpr int kHelpTextId = -1;
constexpr int kCommentMessageId = 1006;
// The prompts are handed to runCommentDialog() in Japanese whichever language is installed. The
// same constants serve as the expected Japanese text, so in Japanese a prompt must come out
// exactly as it went in.
const char kExportPrompt[] =
    "レベルのデータを一つのファイルに纏めてコメント付で保存します。コメントを入力してOKを押してください。";
const char kImportPrompt[] = "レベルデータを取り込みます。現在のLevel 1～32のデータは上書きされます。";

// One text and how to bring it up. `name` becomes the row's tag in the test output; `shown` is run
// once for each language installed, and its result is compared with `japanese` or `english`.
struct TextRow {
    const char* name;
    Shown shown;
    QString japanese;
    QString english;
};

// Built once, on the first call, and then left unchanged, so an index taken in textsAsShown_data()
// still means the same row in textsAsShown(). The rows hold functions instead of finished texts:
// nothing is opened or translated until a test calls `shown`, and it then sees the language
// installed at that moment.
const std::vector<TextRow>& textRows()
{
    // The path "/levels/%1 5.txt" has a placeholder of its own on purpose. It must reach the user
    // unchanged in both languages; filling in the message must not take the %1 of a file name for
    // a place to put an argument.
    static const std::vector<TextRow> rows = {
        {"save question", [](QtPlatform& p) { return boxText([&] { p.askYesNoCancel("変更を保存しますか？"); }); },
         QStringLiteral("変更を保存しますか？"), QStringLiteral("Do you want to save the changes to this level?")},
        {"level file cannot be opened",
         [](QtPlatform& p) { return boxText([&] { p.showFileMessage("ファイルが開けません : %s", "/levels/%1 5.txt"); }); },
         QStringLiteral("ファイルが開けません : /levels/%1 5.txt"),
         QStringLiteral("The file /levels/%1 5.txt could not be opened.")},
        {"too large to save",
         [](QtPlatform& p) {
             return boxText([&] { p.showFileMessage("レベルが大きすぎて保存できません : %s", "/levels/7.txt"); });
         },
         QStringLiteral("レベルが大きすぎて保存できません : /levels/7.txt"),
         QStringLiteral("The level is too large to be saved to /levels/7.txt.")},
        {"export cannot open", [](QtPlatform& p) { return boxText([&] { p.showMessage("保存先ファイルが開けません"); }); },
         QStringLiteral("保存先ファイルが開けません"), QStringLiteral("The file to save to could not be opened.")},
        {"export done", [](QtPlatform& p) { return boxText([&] { p.showMessage("ファイルに保存しました"); }); },
         QStringLiteral("ファイルに保存しました"), QStringLiteral("The levels have been saved to the file.")},
        {"import cannot open", [](QtPlatform& p) { return boxText([&] { p.showMessage("ファイルが開けませんでした"); }); },
         QStringLiteral("ファイルが開けませんでした"), QStringLiteral("The file could not be opened.")},
        {"import unknown content", [](QtPlatform& p) { return boxText([&] { p.showMessage("ファイルの内容が不明です"); }); },
         QStringLiteral("ファイルの内容が不明です"), QStringLiteral("This file is not a level pack the editor can read.")},
        {"import write failed",
         [](QtPlatform& p) { return boxText([&] { p.showMessage("レベルデータの出力に失敗しました。ファイルが開けません。"); }); },
         QStringLiteral("レベルデータの出力に失敗しました。ファイルが開けません。"),
         QStringLiteral("The levels could not be written: a level file could not be opened.")},
        {"sensor failure", [](QtPlatform& p) { return boxText([&] { p.showMessage(kSensorInitFailure); }); },
         QStringLiteral("sensor init failure"), QStringLiteral("The tilt sensor could not be started.")},
        {"sensor event failure", [](QtPlatform& p) { return boxText([&] { p.showMessage(kSensorEventInitFailure); }); },
         QStringLiteral("sensor event init failure"), QStringLiteral("The tilt sensor service could not be watched.")},
        {"wheel failure", [](QtPlatform& p) { return boxText([&] { p.showMessage(kGestureInitFailure); }); },
         QStringLiteral("gesture init failure"), QStringLiteral("The navigation wheel could not be started.")},
        {"export prompt",
         [](QtPlatform& p) {
             // The dialog needs a string to work on, but nothing reads it afterwards: the dialog
             // is cancelled and only its message label is compared.
             std::u16string comment;
             return dialogText([&] { p.runCommentDialog(kExportPrompt, comment); }, kCommentMessageId);
         },
         QString::fromUtf8(kExportPrompt),
         QStringLiteral("All 32 levels will be saved together in one file, with a comment. Type the comment and click OK.")},
        {"import prompt",
         [](QtPlatform& p) {
             std::u16string comment;
             return dialogText([&] { p.runCommentDialog(kImportPrompt, comment); }, kCommentMessageId);
         },
         QString::fromUtf8(kImportPrompt),
         QStringLiteral("The levels in this file will be imported, replacing the current levels 1 to 32.")},
        {"comment dialog caption",
         [](QtPlatform& p) {
             // No control id is given here, so dialogText() returns the window's caption and not
             // the prompt.
             std::u16string comment;
             return dialogText([&] { p.runCommentDialog(kExportPrompt, comment); });
         },
         QStringLiteral("セット"), QStringLiteral("Level Pack")},
        {"pack picker title",
         [](QtPlatform& p) { return dialogText([&] { p.pickPackFile(PackPickMode::Open); }); },
         QStringLiteral("ﾌｧｲﾙを選択"), QStringLiteral("Choose a File")},
        {"help text, first paragraph",
         [](QtPlatform&) {
             // The help is a single label text whose paragraphs are parted by an empty line in CR
             // LF form. value(0) gives an empty string if the text is missing, so the row fails in
             // the comparison and does not run off the list.
             CHelpDlg dlg;
             return dialogText([&] { dlg.exec(); }, kHelpTextId).split(QStringLiteral("\r\n\r\n")).value(0);
         },
         QStringLiteral("Teeterのレベルエディタです。カーソル周りをくるくるなぞるか、方向キーの上下でモード選択、"
                        "中央ボタンでレベル選択/グリッド調整できます。"),
         QStringLiteral("This is a level editor for a tilt-ball game. To change the mode, circle around the navigation "
                        "wheel (or turn the mouse wheel) or press Up or Down. The center button (Enter) chooses "
                        "a level or sets the grid.")},
        {"help text, last paragraph",
         [](QtPlatform&) {
             // Index 2 is the third paragraph. The Japanese text ends in a space, and the
             // comparison is exact, so that space belongs to the expected value.
             CHelpDlg dlg;
             return dialogText([&] { dlg.exec(); }, kHelpTextId).split(QStringLiteral("\r\n\r\n")).value(2);
         },
         QStringLiteral("終了する場合はレベル選択で中央ボタン押し、レベル選択ウィンドウでExit Editorを選択。 "),
         QStringLiteral("To quit, press the center button in Level Select, then choose Exit Editor in the level window.")},
        {"grid refusal, not a number", [](QtPlatform&) { return gridRefusal(QString()); },
         QStringLiteral("整数を入力してください。"), QStringLiteral("Please enter an integer.")},
        {"grid refusal, out of range", [](QtPlatform&) { return gridRefusal(QStringLiteral("2")); },
         QStringLiteral("3 から 100 までの整数を入力してください。"),
         QStringLiteral("Please enter an integer between 3 and 100.")},
        {"level dialog Export button",
         [](QtPlatform& p) {
             // Id 1004 is a button, so dialogText() finds it in its second lookup, after no label
             // has matched. Its caption is expected to be the same in both languages.
             CLevelDlg dlg(p, "/nowhere/");
             return dialogText([&] { dlg.exec(); }, 1004);
         },
         QStringLiteral("Export Level"), QStringLiteral("Export Level")},
        {"play controls hint, first line", [](QtPlatform&) { return playHintText().split(QLatin1Char('\n')).value(0); },
         QStringLiteral("矢印キー / W A S D：傾ける"), QStringLiteral("Arrow keys or W A S D: tilt the board")},
    };
    return rows;
}

// The panel at (0, 0) shows the label of mode 0 in its row from the sheet of `language`.
bool panelShowsSheetOf(CVarnoltApp& app, Language language)
{
    // A sheet loaded afresh serves as the reference. It has the size of the editor's surface, so a
    // row has the same y in both.
    DibSurface sheet;
    sheet.create(kSurfaceWidth, kSurfaceHeight);
    loadSpriteSheet(sheet, language);
    // The sheet's area within the editor's own surface is compared byte by byte, over whole rows
    // of `stride` bytes. One differing byte gives false. The check tells two languages apart only
    // because their sheets differ in these rows.
    const DibSurface& shown = app.mainFrame()->view().editor().surface();
    for (int y = kSpriteSheetTop + kSheetModeLabelY; y < kSpriteSheetTop + kSheetModeLabelY + kModeLabelHeight; ++y)
        if (std::memcmp(shown.row(y), sheet.row(y), size_t(sheet.stride)) != 0)
            return false;
    return true;
}

// The settings the editor itself uses, found by the application name as both organization and
// application. Each call opens them anew. XDG_CONFIG_HOME must be set before the first call, as
// QSettings works out its directories once and then keeps them; initTestCase() sees to that.
QSettings userSettings()
{
    return QSettings(QString::fromLatin1(kApplicationName), QString::fromLatin1(kApplicationName));
}

// The menu's language entries are found by object name, "language_" followed by the language's
// code. The result is null if there is no action of that name, so a renamed action shows up here
// and not at compile time.
QAction* languageAction(CVarnoltApp& app, Language language)
{
    return app.mainFrame()->findChild<QAction*>(QStringLiteral("language_") + QLatin1String(languageCode(language)));
}

// Every text of the menu bar, menu by menu, as shown.
QStringList menuTexts(QMenuBar& bar)
{
    QStringList texts;
    // A std::function instead of a plain lambda, so that it can call itself for submenus. A menu's
    // own caption is added before those of its entries, and separators are left out because they
    // have no text to translate.
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator())
                continue;
            texts << a->text();
            if (a->menu())
                collect(a->menu()->actions());
        }
    };
    collect(bar.actions());
    return texts;
}

// The build passes the lupdate options as one string with '|' between them; everyTextTranslated()
// splits it into separate arguments.
const QString kLupdateOptions = QStringLiteral(VARNOLT_LUPDATE_OPTIONS);

// Texts that read the same in both languages: the captions of the phone's dialogs and its device
// messages, which are given as they stand, and a language's own name.
const QSet<QString> kSameInBothLanguages = {
    QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Exit Editor"), QStringLiteral("Launch Teeter"),
    QStringLiteral("Import Level"), QStringLiteral("Export Level"), QStringLiteral("Level"), QStringLiteral("Grid"),
    QStringLiteral("Use Grid"), QStringLiteral("About"), QStringLiteral("sensor init failure"),
    QStringLiteral("sensor event init failure"), QStringLiteral("gesture init failure"), QStringLiteral("call failed"),
    QStringLiteral("English"), QStringLiteral("日本語"),
};

// One message of a .ts file. `type` is the attribute of its translation element: empty for a
// finished translation, and otherwise a word such as "unfinished" or "vanished".
struct TsMessage {
    QString context, source, translation, type;
};

// Reads the messages in file order. A file that cannot be opened gives an empty list, not an
// error, so the caller has to check the count.
std::vector<TsMessage> readTs(const QString& path)
{
    std::vector<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage m;
    // The reader goes forward only, and the loop leans on the order of elements in a .ts file: a
    // context's name before its messages, and a source before its translation. Each message
    // element starts a fresh record, so nothing carries over from the one before. Malformed XML
    // also ends the loop, with the messages read up to then.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            m = TsMessage{context, {}, {}, {}};
        else if (xml.name() == QLatin1String("source"))
            m.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("translation")) {
            // The attribute has to be taken first: readElementText() moves the reader on to the
            // end of the element, where its attributes can no longer be read.
            m.type = xml.attributes().value(QLatin1String("type")).toString();
            // Child elements are allowed because control characters are stored as elements within
            // the text; by default readElementText() would treat one as an error and end the
            // reading early.
            m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages.push_back(m);
        }
    }
    return messages;
}

}  // namespace

// QTest runs the slots in the order they are declared, and a slot ending in _data supplies the
// rows for the one it is named after. The tests share one settings store, so one that depends on
// what is stored at start must first clear or set it itself.
class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, and so before the first QSettings object is made.
    void initTestCase()
    {
        // The settings are this test's own, never the user's (nor another test's).
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configDir_.path()));
        // The tests open and close several editors and dialogs within one application. Without
        // this, closing the last window could make the application quit in the middle of the run.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void textsAsShown_data();
    void textsAsShown();
    void startLanguage_data();
    void startLanguage();
    void languageOption_data();
    void languageOption();
    void unknownLanguageRefused();
    void runningEditorSwitchesLanguage();
    void languageMenuSwitchesAtOnce();
    void qtButtonsFollowTheLanguage();
    void languageMenuCheckedAtStart_data();
    void languageMenuCheckedAtStart();
    void everyTextTranslated();

private:
    // A member, so that the settings directory exists for as long as the test object does and
    // outlives each editor started by a test.
    TempDir configDir_;
};

void TranslationTest::textsAsShown_data()
{
    // Only the index goes through the data table, since a TextRow with its function is not a type
    // QTest can store in a column. The test looks the row up again by that index.
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < textRows().size(); ++i)
        QTest::newRow(textRows()[i].name) << int(i);
}

void TranslationTest::textsAsShown()
{
    QFETCH(int, row);
    const TextRow& r = textRows()[size_t(row)];
    // Created before any language is installed and kept through all three rounds, so the texts
    // must be looked up when a box opens and not when the platform object is made.
    QtPlatform platform("/nowhere/", true);
    Translation translation;
    QVERIFY(translation.install(Language::Japanese));
    QCOMPARE(r.shown(platform), r.japanese);
    QVERIFY(translation.install(Language::English));
    QCOMPARE(r.shown(platform), r.english);
    // Going back to Japanese shows that installing a language also takes the previous one out: an
    // English text left behind would appear here.
    QVERIFY(translation.install(Language::Japanese));
    QCOMPARE(r.shown(platform), r.japanese);
}

void TranslationTest::startLanguage_data()
{
    // The rows set out an order of precedence: the option, then the stored language, then the
    // locale, and Japanese if none of them decides. "en" stored with the option "ja" gives
    // Japanese. With neither, de_DE@euro gives English, as a language other than Japanese, while
    // C, C.UTF-8 and POSIX name no language and leave Japanese.
    QTest::addColumn<QString>("stored");  // empty: nothing stored
    QTest::addColumn<QString>("option");  // empty: no --language
    QTest::addColumn<QString>("locale");  // as LC_ALL, LC_MESSAGES or LANG name it
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing") << "" << "" << "C" << int(Language::Japanese);
    QTest::newRow("stored en") << "en" << "" << "C" << int(Language::English);
    QTest::newRow("stored ja") << "ja" << "" << "C" << int(Language::Japanese);
    QTest::newRow("stored nonsense") << "klingon" << "" << "C" << int(Language::Japanese);
    QTest::newRow("option over stored") << "en" << "ja" << "C" << int(Language::Japanese);
    QTest::newRow("option en") << "" << "en" << "C" << int(Language::English);
    // With nothing chosen, the locale decides; a choice made wins over it.
    QTest::newRow("locale en_US") << "" << "" << "en_US.UTF-8" << int(Language::English);
    QTest::newRow("locale de_DE@euro") << "" << "" << "de_DE@euro" << int(Language::English);
    QTest::newRow("locale ja_JP") << "" << "" << "ja_JP.UTF-8" << int(Language::Japanese);
    QTest::newRow("locale ja") << "" << "" << "ja" << int(Language::Japanese);
    QTest::newRow("locale C.UTF-8") << "" << "" << "C.UTF-8" << int(Language::Japanese);
    QTest::newRow("locale POSIX") << "" << "" << "POSIX" << int(Language::Japanese);
    QTest::newRow("stored ja over locale en") << "ja" << "" << "en_GB" << int(Language::Japanese);
    QTest::newRow("option ja over locale en") << "" << "ja" << "en_GB" << int(Language::Japanese);
    QTest::newRow("stored en over locale ja") << "en" << "" << "ja_JP" << int(Language::English);
}

void TranslationTest::startLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QString, option);
    QFETCH(QString, locale);
    QFETCH(int, expected);
    // Each row has an ini file of its own, so no stored value reaches the next row or the settings
    // shared by the editor tests.
    TempDir dir;
    QSettings settings(QString::fromStdString(dir.path() + "settings.ini"), QSettings::IniFormat);
    // With an empty `stored` the key is left out altogether, which is not the same as storing an
    // empty text under it.
    if (!stored.isEmpty())
        settings.setValue(QLatin1String(kLanguageSettingKey), stored);
    // An empty column becomes "no option given" here; languageFromCode() is asked only about a
    // real code.
    const auto fromCommandLine = option.isEmpty() ? std::nullopt : languageFromCode(option.toStdString());
    // The qualification is needed: inside this class the plain name startLanguage means the test
    // slot, which hides the function under test. The enums are compared as int because the column
    // holds an int.
    QCOMPARE(int(varnolt::startLanguage(fromCommandLine, settings, locale)), expected);
}

void TranslationTest::languageOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The rows cover both ways of writing the option, with its value as a separate argument and
    // joined by '='.
    QTest::addColumn<int>("expected");  // -1: not given
    QTest::newRow("none") << QStringList{"varnolt"} << -1;
    QTest::newRow("en") << QStringList{"varnolt", "--language", "en"} << int(Language::English);
    QTest::newRow("ja") << QStringList{"varnolt", "--language=ja"} << int(Language::Japanese);
}

void TranslationTest::languageOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, expected);
    const ShellOptions options = parseShellOptions(arguments);
    // An option that was not given is an empty optional, turned into -1 here so that it fits the
    // int column.
    QCOMPARE(options.language ? int(*options.language) : -1, expected);
}

void TranslationTest::unknownLanguageRefused()
{
    // A real editor process is started, because the exit code and the message on standard error
    // are what is being checked.
    QProcess editor;
    // Starts from the present environment, so the program still finds its libraries, and changes
    // only the platform plugin: with "offscreen" the editor needs no display.
    editor.setProcessEnvironment([] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }());
    editor.start(QStringLiteral(VARNOLT_EDITOR), {QStringLiteral("--language"), QStringLiteral("fr")});
    // A wait of at most 20 seconds. An editor that accepted "fr" and opened its window would not
    // end by itself, and would fail here instead of holding up the run.
    QVERIFY(editor.waitForFinished(20000));
    QCOMPARE(editor.exitCode(), 1);
    QVERIFY(editor.readAllStandardError().contains("--language must be ja or en, not fr"));
}

void TranslationTest::runningEditorSwitchesLanguage()
{
    TempDir dir;
    dir.write("1.txt", "B 240 500\r\nE 240 100\r\n");
    ModalAnswerer answerer;  // the help text at start
    ShellOptions options;
    options.directory = dir.path();
    options.windowed = true;
    options.language = Language::English;
    // Made after the answerer, since initInstance() already opens a modal dialog and would wait
    // for ever with nobody to answer it.
    CVarnoltApp app(options);
    QVERIFY(app.initInstance());
    QCOMPARE(app.language(), Language::English);
    QCOMPARE(answerer.shown.front().text, QStringLiteral("About"));

    QVERIFY(panelShowsSheetOf(app, Language::English));
    // The same running editor is switched, without a new initInstance(). The sheet is checked
    // before and after, so the second check cannot pass on a picture left from the start.
    QVERIFY(app.setLanguage(Language::Japanese));
    QVERIFY(panelShowsSheetOf(app, Language::Japanese));
    QSettings settings = userSettings();
    // Makes sure that the redirection to the test's own directory works before the stored values
    // are looked at.
    QVERIFY(settings.fileName().startsWith(QString::fromStdString(configDir_.path())));
    QCOMPARE(settings.value(QLatin1String(kLanguageSettingKey)).toString(), QStringLiteral("ja"));

    // A box opened after the switch is in the new language.
    QVERIFY(app.setLanguage(Language::English));
    // `settings` was opened before this switch. QSettings objects for the same file share their
    // values within a process, so it sees what the editor has just stored.
    QCOMPARE(settings.value(QLatin1String(kLanguageSettingKey)).toString(), QStringLiteral("en"));
    answerer.boxAnswers = {QMessageBox::Cancel};
    // An unsaved change is what makes confirmClose() ask. The answer Cancel, set just before,
    // makes it return false, and the question's text is then the last one the answerer noted.
    app.mainFrame()->view().editor().state().dirty = 1;
    QVERIFY(!app.mainFrame()->view().editor().confirmClose());
    QCOMPARE(answerer.boxTexts().back(), QStringLiteral("Do you want to save the changes to this level?"));
}

void TranslationTest::languageMenuSwitchesAtOnce()
{
    TempDir dir;
    dir.write("1.txt", "B 240 500\r\nE 240 100\r\n");
    // runningEditorSwitchesLanguage() leaves "en" stored. Without clearing it, this editor would
    // start in English and the check that the Japanese entry is ticked would fail.
    userSettings().clear();
    ModalAnswerer answerer;
    ShellOptions options;
    options.directory = dir.path();
    options.windowed = true;
    CVarnoltApp app(options);
    QVERIFY(app.initInstance());
    CMainFrame& frame = *app.mainFrame();
    QAction* japanese = languageAction(app, Language::Japanese);
    QAction* english = languageAction(app, Language::English);
    // Must come before the two actions are used, as languageAction() returns null for one it does
    // not find.
    QVERIFY(japanese && english);
    QCOMPARE(japanese->text(), QStringLiteral("日本語"));
    QCOMPARE(english->text(), QStringLiteral("English"));
    QVERIFY(japanese->isChecked() && !english->isChecked());
    // Set once for the whole test: closing is cancelled in each step, so the level stays modified,
    // which both the save question and the window's modified state rely on.
    frame.view().editor().state().dirty = 1;
    // The position is given in level coordinates and mapped to the widget. The half aims at the
    // middle of level pixel (240, 500), so rounding does not land on its neighbour. No further
    // move is sent, so the steps below also show that a switch rewrites the status text by itself.
    QMouseEvent move(QEvent::MouseMove, frame.view().toWidget(QPointF(240.5, 500.5)), QPointF(),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&frame.view(), &move);
    QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("240, 500    ボールの開始位置: 240 500"));

    // One choice in the menu and what must follow from it: the stored code, the next save
    // question, the caption of the language menu and the status text.
    struct Step {
        QAction* action;
        Language language;
        const char* stored;
        QString saveQuestion;
        QString languageMenu;
        QString status;
    };
    // The editor starts in Japanese, so English comes first; that way each step is a real change.
    // The second step shows that the way back works as well.
    const Step steps[] = {
        {english, Language::English, "en", QStringLiteral("Do you want to save the changes to this level?"),
         QStringLiteral("&Language"), QStringLiteral("240, 500    ball start: 240 500")},
        {japanese, Language::Japanese, "ja", QStringLiteral("変更を保存しますか？"), QStringLiteral("言語(&L)"),
         QStringLiteral("240, 500    ボールの開始位置: 240 500")},
    };
    for (const Step& step : steps) {
        step.action->trigger();
        QCoreApplication::processEvents();  // Qt's LanguageChange is posted
        QCOMPARE(app.language(), step.language);
        QVERIFY(step.action->isChecked());
        QVERIFY(panelShowsSheetOf(app, step.language));
        QCOMPARE(userSettings().value(QLatin1String(kLanguageSettingKey)).toString(), QLatin1String(step.stored));
        // The next box speaks the new language.
        answerer.boxAnswers = {QMessageBox::Cancel};
        QVERIFY(!frame.view().editor().confirmClose());
        QCOMPARE(answerer.boxTexts().back(), step.saveQuestion);
        // The window's own texts follow at once; the title reads the same in both.
        const QStringList menus = menuTexts(*frame.menuBar());
        // In Japanese, each menu text apart from "English" must also have at least one character
        // outside ASCII: "言語(&L)" passes by its first character, while a caption left as
        // "&Language" would fail and be printed.
        QVERIFY(menus.contains(step.languageMenu));
        if (step.language == Language::Japanese)
            for (const QString& text : menus)
                QVERIFY2(text == QStringLiteral("English") || std::any_of(text.begin(), text.end(), [](QChar c) {
                             return c.unicode() >= 0x80;
                         }),
                         qPrintable(text));
        // "[*]" is Qt's place for the modified mark. windowTitle() returns it as it stands whether
        // or not the level is modified, so the modified state needs the separate check that
        // follows.
        QCOMPARE(frame.windowTitle(), QStringLiteral("1.txt[*] — Varnolt"));
        QVERIFY(frame.isWindowModified());
        QCOMPARE(frame.statusBar()->currentMessage(), step.status);
    }
}

// Qt's own buttons come from the system's Qt translations in Japanese mode.
void TranslationTest::qtButtonsFollowTheLanguage()
{
    // Japanese comes first and English second, so the second round also shows that Qt's Japanese
    // texts are gone after the switch.
    const struct {
        Language language;
        QStringList buttons;  // Yes, No, Cancel
    } cases[] = {
        {Language::Japanese, {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"), QStringLiteral("キャンセル")}},
        {Language::English, {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}},
    };
    QtPlatform platform("/nowhere/", true);
    Translation translation;
    for (const auto& c : cases) {
        QVERIFY(translation.install(c.language));
        QStringList shown;
        // The hook serves one modal window only, so it is set again in each round. It notes the
        // captions in the order of `buttons` and then clicks Cancel, which lets askYesNoCancel()
        // return before the comparison.
        onNextModal([&shown](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                shown << box->button(b)->text();
            box->button(QMessageBox::Cancel)->click();
        });
        platform.askYesNoCancel("変更を保存しますか？");
        QCOMPARE(shown, c.buttons);
    }
}

void TranslationTest::languageMenuCheckedAtStart_data()
{
    QTest::addColumn<QString>("stored");  // empty: nothing stored
    QTest::addColumn<QString>("option");  // empty: no --language
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing") << "" << "" << int(Language::Japanese);
    QTest::newRow("stored en") << "en" << "" << int(Language::English);
    QTest::newRow("option ja over stored en") << "en" << "ja" << int(Language::Japanese);
    QTest::newRow("option en over stored ja") << "ja" << "en" << int(Language::English);
}

void TranslationTest::languageMenuCheckedAtStart()
{
    QFETCH(QString, stored);
    QFETCH(QString, option);
    QFETCH(int, expected);
    TempDir dir;
    // Each row starts an editor on the shared settings, so what the previous row stored has to go
    // first.
    userSettings().clear();
    if (!stored.isEmpty())
        userSettings().setValue(QLatin1String(kLanguageSettingKey), stored);
    ModalAnswerer answerer;
    ShellOptions options;
    options.directory = dir.path();
    options.windowed = true;
    if (!option.isEmpty())
        options.language = languageFromCode(option.toStdString());
    // Created after the settings are written, because the start is where the stored language is
    // read.
    CVarnoltApp app(options);
    QVERIFY(app.initInstance());
    // Both entries are looked at, so a row fails if the wrong one is ticked, if both are, or if
    // neither is.
    for (Language language : {Language::Japanese, Language::English})
        QCOMPARE(languageAction(app, language)->isChecked(), int(language) == expected);
    QVERIFY(panelShowsSheetOf(app, Language(expected)));
    // Starting does not store the language; only a choice in the menu does.
    QCOMPARE(userSettings().value(QLatin1String(kLanguageSettingKey)).toString(), stored);
}

// lupdate over the sources, the core's marked texts included, into a copy of each .ts: a text
// added or changed in the sources comes in unfinished, so the copy shows whether the committed
// file covers everything. Japanese written in the sources outside a marked text is caught too.
void TranslationTest::everyTextTranslated()
{
    TempDir dir;
    // The build gives the paths in one string, parted by '|'. The checks below run for each file
    // in turn, while `sources` gathers the texts of them all.
    const QStringList tsFiles = QStringLiteral(VARNOLT_TS_FILES).split(QLatin1Char('|'));
    QSet<QString> sources;
    for (const QString& ts : tsFiles) {
        // lupdate rewrites the file it is given, so it works on a copy and the source tree stays
        // as it was. The directory's path is joined without a separator, so it has to end in one.
        const QString copy = QString::fromStdString(dir.path()) + QFileInfo(ts).fileName();
        QVERIFY(QFile::copy(ts, copy));
        QProcess lupdate;
        QStringList arguments = kLupdateOptions.split(QLatin1Char('|'));
        // With the '@', lupdate reads the names of the sources from the list file. The options
        // from the build come before it.
        arguments << QStringLiteral("@" VARNOLT_TRANSLATABLE_SOURCES_LIST) << QStringLiteral("-ts") << copy;
        lupdate.start(QStringLiteral(VARNOLT_LUPDATE), arguments);
        QVERIFY(lupdate.waitForFinished(60000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
        const std::vector<TsMessage> messages = readTs(copy);
        // Guards against a check of nothing: if the copy could not be read or lupdate found no
        // texts, the loop below would have no messages to fail on.
        QVERIFY(messages.size() > 30);
        for (const TsMessage& m : messages) {
            const QByteArray where = (m.context + QStringLiteral(": ") + m.source).toUtf8();
            // A finished translation has no type. "unfinished" means that a text is new or was
            // changed in the sources, "vanished" that it is no longer there; either one fails.
            QVERIFY2(m.type.isEmpty(), (m.type.toUtf8() + " in " + QFileInfo(ts).fileName().toUtf8() + ": " + where).constData());
            QVERIFY2(!m.translation.isEmpty(), ("untranslated: " + where).constData());
            // Both directions: each file turns the other language's texts into its own. Only
            // the captions that read the same in both languages, the texts that are numbers and
            // marks, and a language's own name stay as they are.
            const bool japaneseSource = std::any_of(m.source.begin(), m.source.end(), [](QChar c) { return c.unicode() >= 0x3000; });
            // Placeholders, the file ending, Qt's "[*]" and the program's name are taken out
            // before looking for letters. Of "%1.txt[*] — Varnolt" only a dot, a dash and spaces
            // remain, so such a title needs no different wording in Japanese.
            const bool hasLetters = QString(m.source).remove(QRegularExpression(QStringLiteral("%\\d|txt|\\[\\*\\]|Varnolt"))).contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
            // The file name decides which texts have to change. In a file ending in _ja.ts they
            // are those with letters but no Japanese, such as "&Language"; in the other they are
            // the Japanese ones.
            const bool otherLanguage = ts.endsWith(QLatin1String("_ja.ts")) ? !japaneseSource && hasLetters : japaneseSource;
            if (otherLanguage && m.translation == m.source)
                QVERIFY2(kSameInBothLanguages.contains(m.source),
                         ("left as it is in " + QFileInfo(ts).fileName().toUtf8() + ": " + where).constData());
            // A CR is a <byte/> element in the file, which the reader leaves out.
            sources.insert(QString(m.source).remove(QLatin1Char('\r')));
        }
    }

    // Every string literal with a non-ASCII character lies within some translatable text.
    const QRegularExpression literal(QStringLiteral("(?:u8|u|U|L)?\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    // The list that lupdate was given is read again, so both checks cover the same sources.
    QFile list(QStringLiteral(VARNOLT_TRANSLATABLE_SOURCES_LIST));
    QVERIFY(list.open(QIODevice::ReadOnly));
    for (const QByteArray& line : list.readAll().split('\n')) {
        // Lines beginning with -I are include paths for lupdate, not files to read.
        if (line.isEmpty() || line.startsWith("-I"))
            continue;
        QFile file(QString::fromUtf8(line));
        QVERIFY(file.open(QIODevice::ReadOnly));
        int lineNumber = 0;
        for (const QByteArray& code : file.readAll().split('\n')) {
            ++lineNumber;
            QString text = QString::fromUtf8(code);
            // Comments may be in Japanese. Only lines that are comments as a whole are skipped; a
            // quoted text in a comment after code is still looked at.
            if (text.trimmed().startsWith(QLatin1String("//")))
                continue;
            // The first capture is the text between the quotes, without a prefix such as u8. An
            // escaped quote is taken as a pair and does not end the literal.
            for (auto it = literal.globalMatch(text); it.hasNext();) {
                QString piece = it.next().captured(1);
                // The literal is still in its written form, with escapes. To match the texts in
                // `sources`, which have lost their CRs and hold real line breaks, "\r" is dropped
                // and "\n" becomes a line break.
                piece.remove(QLatin1String("\\r")).replace(QLatin1String("\\n"), QLatin1String("\n"));
                // Plain ASCII literals are not checked. An empty literal is skipped too, since
                // all_of is true for an empty range.
                if (std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.unicode() < 0x80; }))
                    continue;
                // Looks for the piece within a text and does not ask for the whole, because a long
                // text may be written as several literals in a row, each of which is met here by
                // itself.
                const bool covered = std::any_of(sources.begin(), sources.end(), [&](const QString& s) { return s.contains(piece); });
                QVERIFY2(covered, (QString::fromUtf8(line) + QLatin1Char(':') + QString::number(lineNumber) +
                                   QStringLiteral(": a text no translation covers: ") + piece)
                                      .toUtf8()
                                      .constData());
            }
        }
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
