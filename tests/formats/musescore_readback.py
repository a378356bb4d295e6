#!/usr/bin/env python3
"""MuseScore reads our MusicXML back as the music our MIDI export plays.

For each period: export it as MusicXML and as a Standard MIDI File, let MuseScore 3 convert the MusicXML to MIDI, and
compare the two MIDI files note by note (onset, pitch, length), with the key, metre and tempo at the start. MuseScore
shortens every note by a tick or so; lengths are compared to the nearest 1/32 of a quarter.

usage: musescore_readback.py MELVANE_CLI WORK_FOLDER PERIOD.ptt...
Besides the periods given, it composes one for each entry of FRESH_PERIODS.
"""
import os
import shutil
import subprocess
import sys
from fractions import Fraction

import mido

MELODY_CHANNEL = 0

# Keys with sharps and flats in both modes, simple and compound metres, with and without an anacrusis.
FRESH_PERIODS = {
    "a-major-3-4": ["--key", "3", "--major", "--metre", "3/4", "--zatakt", "0", "--tempo", "120"],
    "f-minor-6-8": ["--key", "-4", "--minor", "--metre", "6/8", "--zatakt", "60"],
    "b-minor-4-4": ["--key", "2", "--minor", "--metre", "4/4", "--zatakt", "120", "--tempo", "70"],
    "c-sharp-minor-3-8": ["--key", "4", "--minor", "--metre", "3/8", "--zatakt", "30"],
}


def notes_by_track(path):
    """Every track's notes as sorted (onset, pitch, length) in quarters; the first tempo and key, every metre."""
    song = mido.MidiFile(path)
    unit = song.ticks_per_beat
    tracks, meta = [], {}
    for track in song.tracks:
        now, sounding, notes, channels = 0, {}, [], set()
        for message in track:
            now += message.time
            if message.is_meta:
                if message.type == "set_tempo":
                    meta.setdefault("tempo", message.tempo)
                elif message.type == "key_signature":
                    meta.setdefault("key", message.key)
                elif message.type == "time_signature":
                    meta.setdefault("metres", []).append((Fraction(now, unit), message.numerator, message.denominator))
                continue
            if message.type == "note_on" and message.velocity > 0:
                sounding[(message.channel, message.note)] = now
                channels.add(message.channel)
            elif message.type in ("note_on", "note_off"):
                start = sounding.pop((message.channel, message.note), None)
                if start is not None:
                    length = round(Fraction(now - start, unit) * 32) / Fraction(32)
                    notes.append((Fraction(start, unit), message.note, length))
        if notes:
            tracks.append((channels, sorted(notes)))
    return tracks, meta


def compare(cli, work, period):
    name = os.path.splitext(os.path.basename(period))[0]
    xml, ours, theirs = (os.path.join(work, name + ext) for ext in (".musicxml", ".mid", ".musescore.mid"))
    subprocess.run([cli, "export", period, "-o", xml], check=True)
    subprocess.run([cli, "export", period, "-o", ours], check=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=work, XDG_RUNTIME_DIR=work)
    converted = subprocess.run(["mscore3", "-o", theirs, xml], env=env, capture_output=True, text=True, timeout=120)
    log = converted.stdout + converted.stderr
    failures = []
    if converted.returncode != 0 or "Error" in log or not os.path.exists(theirs):
        failures.append("MuseScore did not read it cleanly:\n" + log)
        return failures

    our_tracks, our_meta = notes_by_track(ours)
    their_tracks, their_meta = notes_by_track(theirs)
    # Our MIDI file begins with the whole measure that holds the anacrusis; MusicXML begins with the anacrusis as an
    # implicit measure, which MuseScore writes as a short metre of its own followed by the period's metre.
    _, beats, unit = our_meta["metres"][0]
    measure = Fraction(4 * beats, unit)
    their_metres = their_meta["metres"]
    pickup = their_metres[1][0] if len(their_metres) > 1 else Fraction(0)
    if (their_metres[-1][1], their_metres[-1][2]) != (beats, unit):
        failures.append(f"metre: ours {beats}/{unit}, read back {their_metres[-1][1]}/{their_metres[-1][2]}")
    shift = measure - pickup if pickup else Fraction(0)

    def moved(notes):
        # Whatever sounds before the anacrusis (the first chord) is heard only from the anacrusis on.
        return sorted((max(onset - shift, Fraction(0)), pitch, length - max(shift - onset, Fraction(0)))
                      for onset, pitch, length in notes)

    ours_split = (
        moved(n for channels, notes in our_tracks if MELODY_CHANNEL in channels for n in notes),
        moved(n for channels, notes in our_tracks if MELODY_CHANNEL not in channels for n in notes),
    )
    # MuseScore writes a track per staff: the melody's first, then the two staves of the harmony. Two voices in unison
    # sound as one note on one channel, so the harmony is compared as the set of notes it sounds.
    theirs_split = (their_tracks[0][1], sorted(set(n for _, notes in their_tracks[1:] for n in notes)))
    ours_split = (ours_split[0], sorted(set(ours_split[1])))
    for part, a, b in zip(("melody", "harmony"), ours_split, theirs_split):
        if a != b:
            missing = sorted(set(a) - set(b))[:5]
            extra = sorted(set(b) - set(a))[:5]
            failures.append(f"{part}: {len(a)} notes exported, {len(b)} read back; "
                            f"only ours {[(str(o), p, str(l)) for o, p, l in missing]}, "
                            f"only theirs {[(str(o), p, str(l)) for o, p, l in extra]}")
    if our_meta.get("key") != their_meta.get("key"):
        failures.append(f"key: ours {our_meta.get('key')}, read back {their_meta.get('key')}")
    # A tempo in whole microseconds per quarter and one in beats per minute agree to a few parts in a million.
    if abs(our_meta["tempo"] - their_meta["tempo"]) > our_meta["tempo"] / 10000:
        failures.append(f"tempo: ours {our_meta['tempo']} us a quarter, read back {their_meta['tempo']}")
    return failures


def main():
    cli, work, periods = sys.argv[1], sys.argv[2], sys.argv[3:]
    if shutil.which("mscore3") is None:
        print("mscore3 is missing: the test set-up installs musescore3")
        return 1
    os.makedirs(work, exist_ok=True)
    for name, options in FRESH_PERIODS.items():
        empty, composed = os.path.join(work, name + "-new.ptt"), os.path.join(work, name + ".ptt")
        subprocess.run([cli, "new", *options, "-o", empty], check=True)
        subprocess.run([cli, "compose", empty, "-o", composed, "--seed", "7"], check=True)
        periods.append(composed)
    failed = False
    for period in periods:
        failures = compare(cli, work, period)
        print(("FAIL " if failures else "ok   ") + period)
        for failure in failures:
            print("     " + failure)
        failed = failed or bool(failures)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
