#pragma once
// What the editor settles before it connects to the window system: which arguments are the
// window system's own (Qt takes them when the application starts, so the editor's parser must
// pass over them), and whether there is a display to connect to at all. Without one, Qt's
// platform plugin would abort the process with a message about reinstalling.

#include <QStringList>

namespace varnolt {

inline constexpr char kNoDisplayMessage[] =
    "varnolt: no display: set DISPLAY or WAYLAND_DISPLAY, or run with -platform offscreen";

// `arguments` (program name first) without the options Qt's GUI application takes for itself
// (-platform NAME, -style=NAME, -reverse, ...), each with its value.
QStringList withoutWindowSystemOptions(const QStringList& arguments);

// Whether the platform the application would load (-platform, else QT_QPA_PLATFORM, else the
// desktop's default) can start: one that draws on a display needs DISPLAY or WAYLAND_DISPLAY;
// offscreen, minimal, a frame buffer and the like need none. A list of platforms separated by ';'
// can start when any of them can.
bool windowSystemReachable(const QStringList& arguments);

// Held for as long as the application connects to the window system (its construction). A fatal
// error of Qt's meanwhile (a display that is set but does not answer, a platform plugin that
// cannot start) ends the program with the no-display message and status 1 instead of Qt's abort;
// the messages before it are dropped with it. Once connected, the held messages go on to the
// handler there was before.
class WindowSystemConnection {
public:
    WindowSystemConnection();
    ~WindowSystemConnection();
    WindowSystemConnection(const WindowSystemConnection&) = delete;
    WindowSystemConnection& operator=(const WindowSystemConnection&) = delete;
};

}  // namespace varnolt
