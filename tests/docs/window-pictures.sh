#!/bin/sh
# Draws the editor guide's pictures of the window, its menus and dialogs into docs/images/: the
# editor in English on a copy of the example levels, under Xvfb with openbox, driven by xdotool.
# Unlike the pictures of pictures.txt they depend on the fonts and the window manager's theme, so
# no test compares them; run this after a change to the menus or the dialogs and look at them.
#
#   tests/docs/window-pictures.sh BUILD_DIR SOURCE_DIR
set -eu
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
images=$source_dir/docs/images
scratch=$(mktemp -d "${TMPDIR:-/tmp}/window-pictures.XXXXXX")
display=:$((70 + $$ % 20))
cleanup() {
    [ -z "${editor:-}" ] || kill "$editor" 2>/dev/null || true
    [ -z "${manager:-}" ] || kill "$manager" 2>/dev/null || true
    [ -z "${server:-}" ] || kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$scratch/levels" "$scratch/home"
cp "$source_dir"/examples/*.txt "$scratch/levels/"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
export DISPLAY=$display
unset QT_QPA_PLATFORM
Xvfb "$display" -screen 0 800x800x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
sleep 1
openbox >/dev/null 2>&1 &
manager=$!
sleep 1
"$build_dir/bin/varnolt" --windowed --language en "$scratch/levels/27.txt" >/dev/null 2>&1 &
editor=$!
sleep 2
xdotool key Return  # the help text shown at the start
sleep 1

# The active window with its frame: xdotool gives the position below openbox's title bar and the
# menu bar, these offsets (measured with its default theme) take in the frame.
grab_active() {
    eval "$(xdotool getactivewindow getwindowgeometry --shell)"
    "$build_dir/bin/docs_grab_screen" "$images/$1" $((X - 1)) $((Y - 39)) $((WIDTH + 2)) $((HEIGHT + 12)) 2>/dev/null
    echo "docs/images/$1"
}
# The main window while a menu is open over it.
window_geometry=$(xdotool getactivewindow getwindowgeometry --shell)
grab_window() {
    eval "$window_geometry"
    "$build_dir/bin/docs_grab_screen" "$images/$1" $((X - 1)) $((Y - 39)) $((WIDTH + 2)) $((HEIGHT + 24)) 2>/dev/null
    echo "docs/images/$1"
}
menu() {  # ALT-KEY PICTURE
    xdotool key "alt+$1"
    sleep 1
    grab_window "$2"
    xdotool key Escape
    sleep 1
}
dialog() {  # ALT-KEY ITEM-KEY PICTURE: a menu item that opens a dialog, then Escape
    xdotool key "alt+$1"
    sleep 1
    xdotool key "$2"
    sleep 1.5
    grab_active "$3"
    xdotool key Escape
    sleep 1
}
# The pointer over the top wall of level 27, which the status bar then describes.
eval "$window_geometry"
xdotool mousemove $((X + 240)) $((Y + 72))
sleep 1
grab_window window.png
menu f menu-file.png
menu e menu-edit.png
menu l menu-level.png
menu v menu-view.png
dialog l c dialog-level.png
dialog v g dialog-grid.png
