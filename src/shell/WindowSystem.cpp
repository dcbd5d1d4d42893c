/*
 * Judges the program's arguments and environment with regard to Qt's window system, and holds back
 * Qt's log output for a while. Both argument functions read options through optionName, so they
 * agree on dashes and on "=VALUE". WindowSystemConnection swaps Qt's message handler for its own
 * lifetime: messages gather in a vector shared through a namespace variable and are replayed when
 * the object goes. Because of that shared state, two such objects must not overlap.
 */
#include "shell/WindowSystem.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace varnolt {

namespace {

// Qt's GUI and widget application options, as the application strips them from its arguments.
constexpr std::array kOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "name", "title", "icon",
};
constexpr std::array kOptionsWithoutValue = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
constexpr std::array kOptionsWithJoinedValue = {"qmljsdebugger"};

// The option's name without its one or two dashes and without "=VALUE"; empty for no option.
QString optionName(const QString& argument, bool& joinedValue)
{
    joinedValue = false;
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-") || argument == QLatin1String("--"))
        return {};
    // "--platform=xcb" and "-platform=xcb" both end as "platform" with joinedValue true;
    // "-platform" gives the same name with false.
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        joinedValue = true;
        name.truncate(equals);
    }
    return name;
}

template <typename List>
bool listed(const List& names, const QString& name)
{
    // The empty name that optionName gives for a plain argument matches no entry, so callers treat
    // it as not listed.
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// Display platforms need a display server; every other platform plugin draws without one.
bool needsDisplay(const QString& platform)
{
    // Anything after a colon is parameters for the plugin: "offscreen:a=b" is judged as
    // "offscreen". An empty name leaves the choice to Qt and counts as needing a display.
    const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
    return name.isEmpty() || name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
}

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
// Non-null only between the constructor and the destructor; holdOrEnd uses it unchecked.
std::vector<HeldMessage>* heldMessages = nullptr;

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt aborts after a fatal message; the program has nothing to clean up yet.
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        // _Exit need not flush stdio, so the text is pushed out first.
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The category is copied because the context's pointer need not outlive this call.
    heldMessages->push_back({type, QByteArray(context.category ? context.category : ""), text});
}

}  // namespace

WindowSystemConnection::WindowSystemConnection()
{
    // Must exist before the handler is installed, since a message may arrive at once.
    heldMessages = new std::vector<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

WindowSystemConnection::~WindowSystemConnection()
{
    // Restored before the replay, so a message logged meanwhile doesn't grow the vector being
    // walked.
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage>* held = heldMessages;
    heldMessages = nullptr;
    for (const HeldMessage& m : *held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        if (previousHandler)
            previousHandler(m.type, context, m.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(m.text));
    }
    delete held;
}

QStringList withoutWindowSystemOptions(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == 0) {
            kept << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {  // everything after it is an argument
            kept << arguments.mid(i);
            break;
        }
        bool joined = false;
        const QString name = optionName(argument, joined);
        if (listed(kOptionsWithValue, name)) {
            // At the end of the list this just ends the loop. {"app", "-style", "fusion", "1.txt"}
            // becomes {"app", "1.txt"}.
            if (!joined)
                ++i;  // its value
        } else if (!listed(kOptionsWithoutValue, name) && !listed(kOptionsWithJoinedValue, name)) {
            kept << argument;
        }
    }
    return kept;
}

bool windowSystemReachable(const QStringList& arguments)
{
    QString platforms = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--"))
            break;
        bool joined = false;
        if (optionName(arguments[i], joined) != QLatin1String("platform"))
            continue;
        // Overrides the environment, and a later option overrides an earlier one. Only the first
        // "=" splits, so a value may contain more.
        if (joined)
            platforms = arguments[i].section(QLatin1Char('='), 1);
        else if (i + 1 < arguments.size())
            platforms = arguments[i + 1];
    }
    // A set variable is enough; no connection is tried.
    if (!qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty())
        return true;
    // One name that draws without a display suffices: "xcb;offscreen" gives true. An empty string
    // splits into one empty name, hence false.
    const QStringList names = platforms.split(QLatin1Char(';'));
    for (const QString& name : names)
        if (!needsDisplay(name))
            return true;
    return false;
}

}  // namespace varnolt
