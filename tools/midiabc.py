#!/usr/bin/python3
"""Writes a Standard MIDI File of a period as ABC text, one voice per track, so that abc2midi can make the same
music again (the anchor of the export benchmark).

    tools/midiabc.py IN.mid > OUT.abc

Every note is spelled with an explicit accidental (^ or =), so the text needs no key signature and no accidental
carries across a bar. Notes that sound together become one chord; a note held across a bar line is tied."""
import math
import sys

import mido

NAMES = ["=C", "^C", "=D", "^D", "=E", "=F", "^F", "=G", "^G", "=A", "^A", "=B"]


def pitch(note: int) -> str:
    name = NAMES[note % 12]
    octave = note // 12 - 5  # 60 is C, 72 is c
    if octave >= 1:
        return name[0] + name[1].lower() + "'" * (octave - 1)
    return name + "," * (-octave)


def length(ticks: int, unit: int) -> str:
    n = ticks // unit
    return "" if n == 1 else str(n)


def main() -> int:
    midi = mido.MidiFile(sys.argv[1])
    quarter = midi.ticks_per_beat
    tempo, metre, zatakt = 500000, (4, 4), 0
    voices = []  # per track: notes (start, end, key) and the program
    for track in midi.tracks:
        now, sounding, notes, program = 0, {}, [], None
        for message in track:
            now += message.time
            if message.type == "set_tempo":
                tempo = message.tempo
            elif message.type == "time_signature":
                metre = (message.numerator, message.denominator)
            elif message.type == "program_change":
                program = message.program
            elif message.type == "note_on" and message.velocity > 0:
                sounding.setdefault(message.note, []).append(now)  # two voices may share a key
            elif message.type in ("note_off", "note_on") and sounding.get(message.note):
                notes.append((sounding[message.note].pop(0), now, message.note))
        if notes:
            voices.append((notes, program))
    measure = quarter * 4 * metre[0] // metre[1]
    # The first note of the period starts at the anacrusis: bars are counted from there.
    first = min(start for notes, _ in voices for start, _, _ in notes)
    zatakt = first % measure
    times = {t for notes, _ in voices for start, end, _ in notes for t in (start, end)}
    unit = math.gcd(measure, zatakt, *times) or quarter
    print("X:1\nT:period\nM:%d/%d\nL:1/%d\nQ:1/4=%d\nK:C" % (metre[0], metre[1], quarter * 4 // unit,
                                                              round(60000000 / tempo)))
    for number, (notes, program) in enumerate(voices, 1):
        print("V:%d" % number)
        if program is not None:
            print("%%%%MIDI program %d" % program)
        end = max(e for _, e, _ in notes)
        bars = set(range(zatakt, end + measure, measure))
        cuts = sorted({0, end} | {t for s, e, _ in notes for t in (s, e)} | {b for b in bars if b < end})
        text = []
        for start, stop in zip(cuts, cuts[1:]):
            if start in bars and start > 0:
                text.append("|")
            held = sorted((key, e > stop) for s, e, key in notes if s <= start < e)
            size = length(stop - start, unit)
            if not held:
                text.append("z" + size)
            else:
                chord = ["%s%s%s" % (pitch(key), size, "-" if tied else "") for key, tied in held]
                text.append(chord[0] if len(chord) == 1 else "[" + "".join(chord) + "]")
        print(" ".join(text) + " |]")
    return 0


if __name__ == "__main__":
    sys.exit(main())
