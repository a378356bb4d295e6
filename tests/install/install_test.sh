#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed programs from there, with the build folder's
# resources out of their sight: they must find what they need under the prefix.
set -euo pipefail
build=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data
mkdir -p "$HOME" "$XDG_CONFIG_HOME/melvane"
# A device already chosen: the first start would otherwise ask for one.
printf '<CONFIG>\n    <MIDI_DEVICE VALUE="0"/>\n</CONFIG>' >"$XDG_CONFIG_HOME/melvane/config.xml"
app=org.melvane.Melvane
for f in bin/melvane-cli share/melvane/glyphs.bmp share/applications/$app.desktop \
    share/icons/hicolor/scalable/apps/$app.svg share/mime/packages/$app.xml share/metainfo/$app.metainfo.xml; do
    [[ -f $prefix/$f ]] || { echo "not installed: $f"; exit 1; }
done
[[ -n $(find "$prefix" -path '*/melvane/melvane-sound.so') ]] ||
    { echo "the sound module is not installed"; exit 1; }

cli=$prefix/bin/melvane-cli
"$cli" export "$examples/composed-default.ptt" -o "$work/out.mid"
cmp "$work/out.mid" "$examples/composed-default.mid"
"$cli" export "$examples/composed-default.ptt" -o "$work/out.musicxml"
grep -q '<score-partwise version="4.0">' "$work/out.musicxml"
# A sound command finds the module from the prefix too (through the sound program, where the command line has one).
"$cli" devices >/dev/null

# The shared-mime-info entry compiles and names .ptt and the <PERIOD> root.
update-mime-database "$prefix/share/mime"
grep -q 'application/x-melvane-period:\*\.ptt' "$prefix/share/mime/globs2"
grep -q 'application/x-melvane-period' "$prefix/share/mime/XMLnamespaces"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$app.desktop"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"
fi

if [[ -x $prefix/bin/melvane ]]; then
    # Without its atlas the program would stop at a message box and never quit.
    QT_QPA_PLATFORM=offscreen MELVANE_QUIT_AFTER_FIRST_PAINT=1 timeout 120 "$prefix/bin/melvane"
fi
echo "installed and started from $prefix"
