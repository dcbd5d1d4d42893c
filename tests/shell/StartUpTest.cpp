// The editor as a desktop starts it: what its command line names (a game directory, a level
// file, a pack to import), the default game directory in the user's data directory, the locale,
// and the answers it gives without a display.

#include <QDir>
#include <QProcess>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "ModalDriver.h"
#include "TempDir.h"
#include "TestSettings.h"
#include "level/LevelFile.h"
#include "level/LevelPack.h"
#include "shell/CMainFrame.h"
#include "shell/CVarnoltApp.h"
#include "shell/CVarnoltView.h"
#include "shell/GameDirectory.h"
#include "shell/ShellOptions.h"
#include "shell/Translation.h"
#include "shell/WindowSystem.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

const std::string kExamples = std::string(VARNOLT_SOURCE_DIR) + "/examples/";
constexpr char kLevelFive[] = "B 100 100\r\nE 300 500\r\nW 10 20 30 40\r\n";

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The editor as a separate process with `env` changed from this one's: a variable set to "" is
// removed. No display, no platform unless `env` gives one.
QProcessEnvironment editorEnvironment(const QList<QPair<QString, QString>>& env)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        e.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : env)
        value.isEmpty() ? e.remove(name) : e.insert(name, value);
    return e;
}

// An offscreen editor whose settings and data directories are the defaults under `home`.
QProcessEnvironment homeEnvironment(const TempDir& home)
{
    return editorEnvironment({{"HOME", QString::fromStdString(home.path())},
                              {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""},
                              {"QT_QPA_PLATFORM", "offscreen"}, {"LC_ALL", "C.UTF-8"}});
}

Run runEditor(const QStringList& arguments, const QList<QPair<QString, QString>>& env = {})
{
    QProcess editor;
    editor.setProcessEnvironment(editorEnvironment(env));
    editor.start(QStringLiteral(VARNOLT_EDITOR), arguments);
    Run run;
    if (!editor.waitForFinished(20000)) {
        editor.kill();
        editor.waitForFinished();
        return run;
    }
    run.exitCode = editor.exitStatus() == QProcess::NormalExit ? editor.exitCode() : -2;
    run.out = QString::fromUtf8(editor.readAllStandardOutput());
    run.err = QString::fromUtf8(editor.readAllStandardError());
    return run;
}

std::string readFile(const std::string& path)
{
    const auto read = readWholeFile(path);
    return read.fault == FileFault::None ? read.head.bytes : std::string("<unreadable>");
}

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        isolateSettings();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void withoutWindowSystemOptions_data();
    void withoutWindowSystemOptions();
    void windowSystemReachable_data();
    void windowSystemReachable();
    void messagesLocale_data();
    void messagesLocale();
    void argumentForms();
    void commandLineWithoutDisplay_data();
    void commandLineWithoutDisplay();
    void displayThatDoesNotAnswer_data();
    void displayThatDoesNotAnswer();
    void seedsOnlyAnEmptyDirectory();
    void seedersAtOnceLeaveOneCopyEach();
    void freshHomeGetsTheExamples();
    void rememberedDirectoryLeavesTheDefaultAlone();
    void startsOnTheLevelFileNamed();
    void packNamedIsOfferedForImport_data();
    void packNamedIsOfferedForImport();
};

void StartUpTest::withoutWindowSystemOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("none") << QStringList{"varnolt"} << QStringList{"varnolt"};
    QTest::newRow("platform and its value")
        << QStringList{"varnolt", "-platform", "offscreen", "--windowed"} << QStringList{"varnolt", "--windowed"};
    QTest::newRow("two dashes, joined value")
        << QStringList{"varnolt", "--platform=offscreen", "-style=Fusion", "-reverse", "x"}
        << QStringList{"varnolt", "x"};
    QTest::newRow("ours stay")
        << QStringList{"varnolt", "--dir", "d", "--language=en", "--bogus"}
        << QStringList{"varnolt", "--dir", "d", "--language=en", "--bogus"};
    QTest::newRow("after --") << QStringList{"varnolt", "--", "-platform"} << QStringList{"varnolt", "--", "-platform"};
}

void StartUpTest::withoutWindowSystemOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kept);
    QCOMPARE(varnolt::withoutWindowSystemOptions(arguments), kept);
}

void StartUpTest::windowSystemReachable_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platformVariable");
    QTest::addColumn<bool>("reachable");
    const QStringList bare{"varnolt"};
    QTest::newRow("nothing") << bare << "" << "" << false;
    QTest::newRow("DISPLAY") << bare << ":0" << "" << true;
    QTest::newRow("offscreen variable") << bare << "" << "offscreen" << true;
    QTest::newRow("xcb variable, no display") << bare << "" << "xcb" << false;
    QTest::newRow("wayland list, no display") << bare << "" << "wayland;xcb" << false;
    QTest::newRow("list with offscreen") << bare << "" << "xcb;offscreen" << true;
    QTest::newRow("-platform over the variable") << QStringList{"varnolt", "-platform", "offscreen"} << "" << "xcb" << true;
    QTest::newRow("-platform xcb, no display") << QStringList{"varnolt", "--platform=xcb"} << "" << "offscreen" << false;
    QTest::newRow("minimal with options") << QStringList{"varnolt", "-platform", "minimal:enable_fonts"} << "" << "" << true;
}

void StartUpTest::windowSystemReachable()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(QString, platformVariable);
    QFETCH(bool, reachable);
    const QByteArray savedDisplay = qgetenv("DISPLAY"), savedWayland = qgetenv("WAYLAND_DISPLAY"),
                     savedPlatform = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("WAYLAND_DISPLAY");
    display.isEmpty() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", display.toUtf8());
    platformVariable.isEmpty() ? qunsetenv("QT_QPA_PLATFORM") : qputenv("QT_QPA_PLATFORM", platformVariable.toUtf8());
    const bool result = varnolt::windowSystemReachable(arguments);
    for (const auto& [name, value] : {std::pair{"DISPLAY", savedDisplay}, std::pair{"WAYLAND_DISPLAY", savedWayland},
                                      std::pair{"QT_QPA_PLATFORM", savedPlatform}})
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    QCOMPARE(result, reachable);
}

void StartUpTest::messagesLocale_data()
{
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none set: C") << "" << "" << "" << "C";
    QTest::newRow("LANG") << "" << "" << "en_US.UTF-8" << "en_US.UTF-8";
    QTest::newRow("LC_MESSAGES over LANG") << "" << "ja_JP.UTF-8" << "en_US.UTF-8" << "ja_JP.UTF-8";
    QTest::newRow("LC_ALL over both") << "de_DE" << "ja_JP.UTF-8" << "en_US.UTF-8" << "de_DE";
}

void StartUpTest::messagesLocale()
{
    QFETCH(QString, all);
    QFETCH(QString, messages);
    QFETCH(QString, lang);
    QFETCH(QString, expected);
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    const QString values[] = {all, messages, lang};
    for (int i = 0; i < 3; ++i)
        values[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], values[i].toUtf8());
    const QString name = messagesLocaleName();
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
    QCOMPARE(name, expected);
}

// The one argument: a directory, a level file in one (there or not yet), or a pack.
void StartUpTest::argumentForms()
{
    TempDir dir;
    dir.write("5.txt", kLevelFive);
    dir.write("levels.teeter", "");
    const QString d = QString::fromStdString(dir.path());
    ShellOptions o = parseShellOptions({"varnolt", d});
    QCOMPARE(o.directory, dir.path());
    QCOMPARE(o.startLevel, 1);
    QVERIFY(o.packFile.empty());

    o = parseShellOptions({"varnolt", d + "5.txt"});
    QCOMPARE(o.directory, dir.path());
    QCOMPARE(o.startLevel, 5);
    o = parseShellOptions({"varnolt", d + "32.txt"});  // not there yet: an empty level 32
    QCOMPARE(o.startLevel, 32);

    // A relative name is taken from the working directory.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(d);
    o = parseShellOptions({"varnolt", "5.txt"});
    QDir::setCurrent(cwd);
    QCOMPARE(o.directory, dir.path());
    QCOMPARE(o.startLevel, 5);

    // A pack goes into the game directory the editor opens, --dir's here.
    o = parseShellOptions({"varnolt", "--dir", d, d + "levels.teeter"});
    QCOMPARE(o.directory, dir.path());
    QCOMPARE(o.packFile, dir.file("levels.teeter"));
}

// Options and arguments are answered before a display is looked for, so each of these works
// with none; only a start of the editor itself says there is no display.
void StartUpTest::commandLineWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");  // on stdout for exit 0, else on stderr
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: ";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Varnolt " VARNOLT_VERSION;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 1 << "Unknown option 'bogus'";
    QTest::newRow("missing --dir") << QStringList{"--dir", "/nonexistent/levels"} << 1 << "no such directory";
    QTest::newRow("not a level, pack or directory") << QStringList{"/etc/hostname"} << 2 << "not a game directory";
    QTest::newRow("level 33") << QStringList{"/tmp/33.txt"} << 2 << "not a game directory";
    QTest::newRow("missing pack") << QStringList{"/nonexistent.teeter"} << 2 << "no such level pack";
    QTest::newRow("two arguments") << QStringList{"/tmp", "/tmp"} << 2 << "at most";
    QTest::newRow("--dir and a directory") << QStringList{"--dir", "/tmp", "/tmp"} << 2 << "exclude each other";
    QTest::newRow("no display") << QStringList{} << 1 << QString::fromLatin1(kNoDisplayMessage) + "\n";
    QTest::newRow("no display, Qt's options") << QStringList{"-platform", "xcb", "--windowed"} << 1
                                              << QString::fromLatin1(kNoDisplayMessage) + "\n";
}

void StartUpTest::commandLineWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    TempDir home;
    const Run run = runEditor(arguments, {{"HOME", QString::fromStdString(home.path())}, {"XDG_CONFIG_HOME", ""},
                                          {"XDG_DATA_HOME", ""}});
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode == 0)
        QVERIFY2(run.out.contains(output), qPrintable(run.out));
    else if (output.endsWith('\n'))
        QCOMPARE(run.err, output);  // that one line, nothing of Qt's
    else
        QVERIFY2(run.err.contains(output), qPrintable(run.err));
    // Nothing was made in the user's home by a start that ended there.
    QVERIFY(!std::filesystem::exists(home.file(".local/share/Varnolt")));
}

// A display that is set but not there is found out only when Qt connects: the same one line and
// status 1, instead of Qt's abort and its advice to reinstall.
void StartUpTest::displayThatDoesNotAnswer_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("platform");
    QTest::newRow("X display") << "DISPLAY" << ":4711" << "";
    QTest::newRow("Wayland display") << "WAYLAND_DISPLAY" << "varnolt-test-nothing" << "wayland";
}

void StartUpTest::displayThatDoesNotAnswer()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, platform);
    TempDir home, game;
    const Run run = runEditor({"--dir", QString::fromStdString(game.path())},
                              {{"HOME", QString::fromStdString(home.path())}, {"XDG_RUNTIME_DIR", QString::fromStdString(home.path())},
                               {variable, value}, {"QT_QPA_PLATFORM", platform}});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString::fromLatin1(kNoDisplayMessage) + "\n");
}

void StartUpTest::seedsOnlyAnEmptyDirectory()
{
    TempDir base;
    const std::string dir = base.path() + "a/b/levels/";
    QVERIFY(seedGameDirectory(dir, QString::fromStdString(kExamples)));
    for (int n = 1; n <= kLevelCount; ++n)
        QCOMPARE(readFile(levelFilePath(dir, n)), readFile(levelFilePath(kExamples, n)));
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir), {}), std::ptrdiff_t(kLevelCount));

    // A directory that holds a level of its own is the user's: nothing is added, nothing replaced.
    TempDir mine;
    mine.write("7.txt", kLevelFive);
    QVERIFY(seedGameDirectory(mine.path(), QString::fromStdString(kExamples)));
    QCOMPARE(mine.read("7.txt"), std::string(kLevelFive));
    QVERIFY(!mine.exists("1.txt"));

    // No examples: the directory is still made, and stays empty.
    QVERIFY(seedGameDirectory(base.path() + "bare/", QString()));
    QVERIFY(std::filesystem::is_empty(base.file("bare")));
    // A directory that cannot be made is reported.
    base.write("file", "x");
    QVERIFY(!seedGameDirectory(base.path() + "file/levels/", QString::fromStdString(kExamples)));
}

// Editors started together on a fresh home all seed the same directory: each level is there once,
// whole, and nothing of a copy that lost the race is left behind.
void StartUpTest::seedersAtOnceLeaveOneCopyEach()
{
    for (int round = 0; round < 10; ++round) {
        TempDir base;
        const std::string dir = base.path() + "levels/";
        std::vector<std::thread> seeders;
        std::atomic<int> made{0};
        for (int i = 0; i < 6; ++i)
            seeders.emplace_back([&] { made += seedGameDirectory(dir, QString::fromStdString(kExamples)) ? 1 : 0; });
        for (std::thread& t : seeders)
            t.join();
        QCOMPARE(made.load(), 6);
        for (int n = 1; n <= kLevelCount; ++n)
            QCOMPARE(readFile(levelFilePath(dir, n)), readFile(levelFilePath(kExamples, n)));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir), {}), std::ptrdiff_t(kLevelCount));
    }
}

// A first start in a fresh home: the default game directory is made under the data directory with
// the example levels the build put beside the program, and a later start keeps the user's edits.
void StartUpTest::freshHomeGetsTheExamples()
{
    TempDir home;
    const std::string levels = home.path() + ".local/share/Varnolt/levels/";
    auto startAndStop = [&] {
        QProcess editor;
        editor.setProcessEnvironment(homeEnvironment(home));
        editor.start(QStringLiteral(VARNOLT_EDITOR), {"--windowed"});
        QVERIFY(editor.waitForStarted());
        // The editor waits on its help text; by then the level is read from the directory.
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(levelFilePath(levels, 32)), 20000);
        QTest::qWait(200);
        editor.kill();
        editor.waitForFinished();
    };
    startAndStop();
    for (int n = 1; n <= kLevelCount; ++n)
        QCOMPARE(readFile(levelFilePath(levels, n)), readFile(levelFilePath(kExamples, n)));

    // The user's edits: one level changed, one removed.
    std::filesystem::remove(levelFilePath(levels, 2));
    {
        std::ofstream(levelFilePath(levels, 1), std::ios::binary | std::ios::trunc) << kLevelFive;
    }
    startAndStop();
    QCOMPARE(readFile(levelFilePath(levels, 1)), std::string(kLevelFive));
    QVERIFY(!std::filesystem::exists(levelFilePath(levels, 2)));
}

// A remembered game directory is the one opened; the default one is neither made nor seeded.
void StartUpTest::rememberedDirectoryLeavesTheDefaultAlone()
{
    TempDir home, game;
    std::filesystem::create_directories(home.path() + ".config/Varnolt");
    {
        std::ofstream(home.path() + ".config/Varnolt/Varnolt.conf")
            << "[General]\ngameDirectory=" << game.path() << "\n";
    }
    {
        std::ofstream(levelFilePath(game.path(), 1), std::ios::binary) << kLevelFive;
    }
    QProcess editor;
    editor.setProcessEnvironment(homeEnvironment(home));
    editor.start(QStringLiteral(VARNOLT_EDITOR), {"--windowed"});
    QVERIFY(editor.waitForStarted());
    QTest::qWait(1500);  // past reading the first level, waiting on its help text
    editor.kill();
    editor.waitForFinished();
    QVERIFY(!std::filesystem::exists(home.path() + ".local/share/Varnolt/levels"));
    QCOMPARE(readFile(levelFilePath(game.path(), 1)), std::string(kLevelFive));
}

void StartUpTest::startsOnTheLevelFileNamed()
{
    TempDir dir;
    dir.write("5.txt", kLevelFive);  // and no level 1, which is never read
    ModalAnswerer answerer;
    ShellOptions options = parseShellOptions({"varnolt", QString::fromStdString(dir.file("5.txt")), "--language=ja"});
    options.windowed = true;
    CVarnoltApp app(options);
    QVERIFY(app.initInstance());
    const Editor& editor = app.mainFrame()->view().editor();
    QCOMPARE(editor.directory(), dir.path());
    QCOMPARE(editor.level().currentLevel, 5);
    QCOMPARE(editor.level().wallCount, 1);
    QCOMPARE(answerer.boxTexts(), QStringList{});
}

void StartUpTest::packNamedIsOfferedForImport_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void StartUpTest::packNamedIsOfferedForImport()
{
    QFETCH(bool, accept);
    TempDir source, game;
    source.write("1.txt", kLevelFive);
    source.write("9.txt", "B 50 60\r\nE 70 80\r\n");
    LevelPack pack;
    pack.header.version = kPackVersion;
    QCOMPARE(gatherLevelFiles(source.path(), pack).fault, FileFault::None);
    QVERIFY(writePackFile(source.file("shared.teeter"), pack));
    game.write("1.txt", "B 1 2\r\nE 3 4\r\n");

    ModalAnswerer answerer;
    QString commentCaption;
    answerer.onDialog = [&](QDialog* d) {
        if (QString::fromLatin1(d->metaObject()->className()).contains(QLatin1String("CCommentDlg")))
            accept ? d->done(1) : d->reject();
        else
            d->done(1);
    };
    ShellOptions options = parseShellOptions({"varnolt", "--dir", QString::fromStdString(game.path()),
                                              QString::fromStdString(source.file("shared.teeter")), "--language=ja"});
    options.windowed = true;
    CVarnoltApp app(options);
    QVERIFY(app.initInstance());
    QStringList kinds;
    for (const auto& s : answerer.shown)
        kinds << s.kind;
    QVERIFY2(kinds.contains(QStringLiteral("varnolt::CCommentDlg")), qPrintable(kinds.join(',')));
    QCOMPARE(game.read("1.txt"), accept ? std::string(kLevelFive) : std::string("B 1 2\r\nE 3 4\r\n"));
    QCOMPARE(game.exists("9.txt"), accept);
}

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
