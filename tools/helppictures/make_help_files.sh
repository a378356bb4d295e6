#!/bin/sh
# Composes the example piece of the step-by-step tour and the documents of the pictures and demonstrations with the
# command line, then draws the pictures of the theory page with the program's notation painter.
#   tools/helppictures/make_help_files.sh BUILD_DIR
# Needs the targets melvane-cli and helppictures. The piece is checked: it must read back and lint clean.
set -eu
build=$1
cli=$build/src/melvane-cli
pictures=$build/tools/helppictures
root=$(cd "$(dirname "$0")/../.." && pwd)
help=$root/resources/help
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The example: C major, 2/4, amphibrachys with an eighth before the bar; the second sentence repeats the first phrase.
"$cli" new --key 0 --major --metre 2/4 --zatakt 60 --tempo 96 -o "$work/empty.ptt"
"$cli" compose "$work/empty.ptt" -o "$work/composed.ptt" --seed 58 --rhythm 60,60,120,30,30,60 --pitch 2,5,6,1,3,7
python3 "$root/tools/helppictures/splice.py" "$work/composed.ptt" "$help/stepbystep/step8.ptt" 4=0 5=1
"$cli" check "$help/stepbystep/step8.ptt"
"$cli" lint "$help/stepbystep/step8.ptt"

# Documents the demonstrations open: the example's first sentence, then what each demonstration edits left empty.
for name in helpSelectNotes helpSelectNotesTwo helpSelectChord helpSelectChordTwo helpSimpleEffect helpRelEffect \
        helpRythmScheme helpTurnScheme helpTemplate; do
    cp "$help/stepbystep/step8.ptt" "$help/dynamichelp/$name.ptt"
done
python3 "$root/tools/helppictures/splice.py" "$help/stepbystep/step8.ptt" "$help/dynamichelp/helpSelectNotes.ptt" 0=empty 1=empty
python3 "$root/tools/helppictures/splice.py" "$help/stepbystep/step8.ptt" "$help/dynamichelp/helpSelectNotesTwo.ptt" 0=empty 1=empty
python3 "$root/tools/helppictures/splice.py" "$help/stepbystep/step8.ptt" "$help/dynamichelp/helpSelectChord.ptt" 0=empty
python3 "$root/tools/helppictures/splice.py" "$help/stepbystep/step8.ptt" "$help/dynamichelp/helpSelectChordTwo.ptt" 0=empty
python3 "$root/tools/helppictures/splice.py" "$help/stepbystep/step8.ptt" "$help/dynamichelp/helpTemplate.ptt" 0=empty

# Pictures of the theory page.
out=$help/theoryhelp/pictures
mkdir -p "$out"
"$pictures" "$root/resources" "$help/stepbystep/step8.ptt" "$out/motive.png" 0
for type in trochee:0 iambus:180 amphibrachys:60; do
    name=${type%%:*}
    "$cli" new --key 0 --major --phrases 1 --motives 1 --letters A --zatakt "${type#*:}" -o "$work/$name.ptt"
    "$cli" compose "$work/$name.ptt" -o "$work/$name.ptt" --seed 3 --rhythm 60,60,120 --pitch 2,6,1
    "$pictures" "$root/resources" "$work/$name.ptt" "$out/$name.png" 0
done
"$cli" new --key 0 --major --phrases 1 --motives 2 --letters A --zatakt 0 -o "$work/turns.ptt"
"$cli" compose "$work/turns.ptt" -o "$work/chordturns.ptt" --seed 4 --rhythm 60 --pitch 1,2,3,4 --pitch-in-order
"$pictures" "$root/resources" "$work/chordturns.ptt" "$out/chordturns.png" 0,1
"$cli" compose "$work/turns.ptt" -o "$work/nonchordturns.ptt" --seed 4 --rhythm 30 --pitch 5,6,7 --pitch-in-order
"$pictures" "$root/resources" "$work/nonchordturns.ptt" "$out/nonchordturns.png" 0,1
"$cli" develop "$help/stepbystep/step8.ptt" --motive 0 --way "sequence up" --seed 1 -o "$work/sequence.ptt"
"$pictures" "$root/resources" "$work/sequence.ptt" "$out/sequence.png" 8,9
