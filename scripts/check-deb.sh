#!/bin/sh
# Checks a built varnolt .deb: every file a desktop install needs is in it, its binaries are
# stripped, its dependencies name the Qt libraries it links, the platform plugins and a Japanese
# font, apt can install it here, and lintian finds no error.
set -eu
deb=$1
[ -f "$deb" ] || { echo "check-deb: no package $deb" >&2; exit 1; }
fail() { echo "check-deb: $*" >&2; exit 1; }

id=io.github.varnolt.Varnolt
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
for f in /usr/bin/varnolt /usr/bin/varnolt-tool \
         /usr/share/man/man1/varnolt.1.gz /usr/share/man/man1/varnolt-tool.1.gz \
         /usr/share/bash-completion/completions/varnolt-tool \
         /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
         /usr/share/mime/packages/$id.xml \
         /usr/share/icons/hicolor/16x16/apps/$id.png /usr/share/icons/hicolor/512x512/apps/$id.png \
         /usr/share/icons/hicolor/scalable/apps/$id.svg \
         /usr/share/varnolt/examples/1.txt /usr/share/varnolt/examples/32.txt \
         /usr/share/doc/varnolt/copyright /usr/share/doc/varnolt/changelog.gz; do
    echo "$contents" | grep -qx "$f" || fail "$f is missing"
done

depends=$(dpkg-deb --field "$deb" Depends)
for d in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
         'fonts-noto-cjk | fonts-ipafont-gothic'; do
    echo "$depends" | grep -q "$d" || fail "Depends lacks $d: $depends"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
for program in varnolt varnolt-tool; do
    file "$unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
grep -q 'MIT License' "$unpacked/usr/share/doc/varnolt/copyright" || fail "copyright lacks the licence"
grep -q 'Motoya' "$unpacked/usr/share/doc/varnolt/copyright" || fail "copyright lacks the third-party notice"

# Whether apt could install it with what this system's package lists hold (nothing is installed).
if command -v apt-get >/dev/null && [ -n "$(ls /var/lib/apt/lists 2>/dev/null | grep -v lock)" ]; then
    apt-get install --simulate -q "$(realpath "$deb")" >/dev/null || fail "apt-get cannot install $deb"
fi

# Errors fail; warnings are listed.
report=$(lintian --no-tag-display-limit "$deb" 2>&1 || true)
[ -z "$report" ] || echo "$report"
if echo "$report" | grep -q '^E:'; then
    fail "lintian reports errors"
fi
echo "check-deb: $deb is complete"
