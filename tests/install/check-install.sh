#!/bin/sh
# Installs the build tree into a fresh prefix, as `cmake --install` does for a user or a packager,
# and checks what a desktop relies on there: every file in its place, the .desktop file and the
# metainfo valid, the man pages rendering without a warning, the MIME package claiming *.teeter,
# and the tool's bash completion completing commands, options and files.
#   check-install.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
id=io.github.varnolt.Varnolt
share=$prefix/share
for f in bin/varnolt bin/varnolt-tool share/man/man1/varnolt.1.gz share/man/man1/varnolt-tool.1.gz \
         share/bash-completion/completions/varnolt-tool share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/doc/varnolt/copyright share/doc/varnolt/changelog.gz; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256 512; do
    icon=$share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$icon" ] || fail "no ${size}px icon"
    # The PNG header's width and height are the directory's size.
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x$size" ] || fail "the ${size}px icon is $dims"
done
for n in $(seq 1 32); do
    cmp -s "$share/varnolt/examples/$n.txt" "$(dirname "$0")/../../examples/$n.txt" || fail "example $n.txt differs"
done
[ -x "$prefix/bin/varnolt-tool" ] && "$prefix/bin/varnolt-tool" --version >/dev/null || fail "the installed tool does not run"

# The validators: errors fail, and a man page must render without a single warning.
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'MimeType=application/x-varnolt-pack;' "$share/applications/$id.desktop" || fail "no MimeType="
grep -q '^Exec=varnolt %f$' "$share/applications/$id.desktop" || fail "Exec does not take the file"
# One ID throughout: the icon the entry names and the entry the metainfo launches are installed.
icon=$(sed -n 's/^Icon=//p' "$share/applications/$id.desktop")
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the entry's icon $icon is not installed"
launched=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$share/metainfo/$id.metainfo.xml")
[ -f "$share/applications/$launched" ] || fail "the metainfo launches $launched, which is not installed"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null || {
    appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"; fail "appstreamcli validate"; }
for page in varnolt varnolt-tool; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
    LC_ALL=C.UTF-8 man -l "$share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" || fail "man $page shows nothing"
done
# The tool's man page is its whole help: every command has its section.
for command in dump render sheet "pack export" check play solve diff "levels move" rank; do
    LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$share/man/man1/varnolt-tool.1.gz" 2>/dev/null | grep -q "^   $command \[options\]" \
        || fail "man varnolt-tool has no section for $command"
done

# The MIME package, compiled as the desktop does it, gives *.teeter its type.
update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -q '^50:application/x-varnolt-pack:\*\.teeter$' "$share/mime/globs2" || fail "*.teeter is not application/x-varnolt-pack"

# The completion, as bash runs it.
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
mkdir "$work/levels"
touch "$work/1.txt" "$work/game.teeter" "$work/notes.md"
complete_words() {  # the words bash would offer after the command line "$1"
    (cd "$work" && bash -c '
        . "$1"
        read -ra COMP_WORDS <<< "$2"
        case "$2" in *" ") COMP_WORDS+=("") ;; esac
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _varnolt_tool
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ "$share/bash-completion/completions/varnolt-tool" "$1")
}
expect() {
    got=$(complete_words "$1")
    [ "$got" = "$2" ] || fail "completing '$1': got '$got', want '$2'"
}
expect "varnolt-tool d" "diff dump "
expect "varnolt-tool pack " "export import info "
expect "varnolt-tool render --sc" "--scale "
expect "varnolt-tool --dir levels ch" "check "
expect "varnolt-tool check " "1.txt game.teeter levels "
expect "varnolt-tool --d" "--dir "
expect "varnolt-tool --dir " "levels "
expect "varnolt-tool render 1.txt --language " "en ja "
expect "varnolt-tool render -o " "1.txt game.teeter levels notes.md "
echo "check-install: complete"
