#!/usr/bin/env python3
"""Writes the pages and pointer scripts of the demonstrations into resources/help/dynamichelp.

The pointer paths are computed over the cells of the variant view (ui/variantviewcomp/variantview.h), so they follow
its layout: two halves of 240 x 450 pixels, chord candidates in rows of seven 34 x 30 cells on the left with the
arrangements of the hovered chord under them, note candidates in rows of five 48 x 30 cells on the right.
The panel scripts ("...Panels.xml") drag and press over the development panels. They name places, not pixels
(help/demoplaces.h: "tab:2", "element:rhythm:120", "gatherer:pitch", "command:5", "handle:0", "slot:4:1", ...): the
program finds each place in the live widgets when the step runs, so they hold however the panels are laid out.
The numbers they use (tab order, command ids, turn codes, panel buttons) are read from the sources here.
Run it after changing the layout or a text, and commit its output:
    python3 tools/helpdemos/helpdemos.py resources/help/dynamichelp
"""
import os
import re
import sys

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")


def source(path):
    with open(os.path.join(SRC, path), encoding="utf-8") as f:
        return f.read()


def tab_keys():
    """The development tabs in their order: the two scheme tabs, then the panels of the effects table."""
    text = source("ui/motivepanels/developmentarea.cpp")
    keys = re.findall(r'addTab\(bundle\.text\("([^"]+)"\)', text)
    keys += re.findall(r'\{"([^"]+)", new T\w+Panel\(', text)
    assert len(keys) == 16, keys
    return keys


def command_keys():
    text = source("scheme/schemegenerator.cpp")
    block = text[text.index("keys = {"):text.index("};", text.index("keys = {"))]
    keys = re.findall(r'"([^"]+)"', block)
    assert len(keys) == 40, keys
    return keys


def turn_codes():
    text = source("scheme/schemetypes.h")
    return {name: int(code) for name, code in re.findall(r"(TURN_\w+) = (\d+)", text)}


def panel_buttons():
    text = source("ui/motivepanels/effectpanels.h")
    return {name: int(code) for name, code in re.findall(r"(PLAY_FIRST|MORE|PLAY_ALL) = (\d+)",
                                                         text[text.index("enum BUTTON_ID"):])}


def fast_menu_buttons():
    """The fast menu's own buttons: the enum after the forty scheme commands, counted on from its first value."""
    text = source("ui/fastmenu/fastmenu.h")
    block = text[text.index("enum ButtonId {"):text.index("};", text.index("enum ButtonId {"))]
    names = re.findall(r"\b([A-Z_]+)\b(?: = (\d+))?,", block)
    first = int(names[0][1])
    return {name: first + i for i, (name, _) in enumerate(names)}


TABS = tab_keys()
FAST_MENU = fast_menu_buttons()
COMMANDS = command_keys()
TURNS = turn_codes()
BUTTONS = panel_buttons()
# Durations in ticks: a sixteenth is 30.
EIGHTH, QUARTER, HALF = 60, 120, 240
# How long the result of a panel script stays in sight before the next page.
AFTER = 60


def tab(key):
    return f"tab:{TABS.index(key)}"


def command(key):
    return f"command:{COMMANDS.index(key)}"


def turn(name):
    return f"element:pitch:{TURNS[name]}"


def duration(ticks):
    return f"element:rhythm:{ticks}"


def slot(key, index):
    return f"slot:{TABS.index(key)}:{index}"


def button(key, name):
    return f"button:{TABS.index(key)}:{BUTTONS[name]}"


def fast_menu(name):
    return f"fastmenu:{FAST_MENU[name]}"


def drag(source, target):
    return ("DRAG", source, target)


def press(place):
    return ("PRESS", place)


def sweep(source, target):
    """The button held from one place to the other over one control (delete notes passes over them)."""
    return ("SWEEP", source, target)


def hold(steps):
    return ("HOLD", steps)


def develop(key, motive=0):
    """A motive of the period dropped on a development tab: the panel shows its variants."""
    return [drag(f"handle:{motive}", tab(key)), hold(AFTER)]

VIEW_WIDTH = 480
VIEW_HEIGHT = 450
HALF_WIDTH = 240
TOP = 6
CHORDS_PER_ROW = 7
CELL_WIDTH = 34
CELL_HEIGHT = 30
ARRANGEMENT_GAP = 12
NOTES_PER_ROW = 5
NOTE_CELL_WIDTH = 48
# The pointer moves at most this far between two script points, so the view sees every cell it crosses.
STEP = 4


def chord_cell(index):
    """The centre of chord candidate `index`: rows of seven from the top of the left half."""
    return ((index % CHORDS_PER_ROW) * CELL_WIDTH + CELL_WIDTH // 2,
            TOP + (index // CHORDS_PER_ROW) * CELL_HEIGHT + CELL_HEIGHT // 2)


def arrangement_cell(chord_rows, index):
    """The arrangements of the hovered chord stand under the candidate rows, after a gap."""
    first = TOP + chord_rows * CELL_HEIGHT + ARRANGEMENT_GAP
    return ((index % CHORDS_PER_ROW) * CELL_WIDTH + CELL_WIDTH // 2,
            first + (index // CHORDS_PER_ROW) * CELL_HEIGHT + CELL_HEIGHT // 2)


def note_cell(index):
    """The centre of note candidate `index`: rows of five in the right half."""
    return (HALF_WIDTH + (index % NOTES_PER_ROW) * NOTE_CELL_WIDTH + NOTE_CELL_WIDTH // 2,
            TOP + (index // NOTES_PER_ROW) * CELL_HEIGHT + CELL_HEIGHT // 2)


def path(*waypoints):
    points = [waypoints[0]]
    for (x0, y0), (x1, y1) in zip(waypoints, waypoints[1:]):
        n = max(1, -(-max(abs(x1 - x0), abs(y1 - y0)) // STEP))
        for i in range(1, n + 1):
            points.append((x0 + round((x1 - x0) * i / n), y0 + round((y1 - y0) * i / n)))
    for x, y in points:
        assert 0 <= x < VIEW_WIDTH and 0 <= y < VIEW_HEIGHT, (x, y)
    return points


def chords_tour(candidates, pick, arrangement):
    """Over the first candidates, back to the one to pick, down to one of its arrangements."""
    rows = 1 + (candidates - 1) // CHORDS_PER_ROW
    return path(*[chord_cell(i) for i in range(candidates)], chord_cell(pick), arrangement_cell(rows, arrangement))


def notes_tour(cells, pick):
    """The view opens with the pointer in the half the mode works in: along candidate notes, resting on `pick`."""
    return path(note_cell(0), *[note_cell(i) for i in cells], note_cell(pick))


SCRIPTS = {
    "helpSelectNotes": notes_tour([4, 8, 2, 3, 6, 1], 3),
    "helpSelectNotesTwo": notes_tour([6, 2, 5, 0], 5),
    "helpSelectChord": chords_tour(9, 3, 1),
    "helpSelectChordTwo": chords_tour(7, 5, 0),
    "helpSimpleEffect": notes_tour([4, 2, 6], 1),
    "helpRelEffect": chords_tour(6, 2, 0),
    "helpRelEffect1": chords_tour(6, 4, 1),
    "helpRythmScheme": notes_tour([2, 4, 6], 6),
    "helpRythmScheme1": notes_tour([2, 4], 4),
    "helpRythmScheme2": notes_tour([3, 0, 3], 3),
    "helpRythmScheme3": notes_tour([5, 1], 1),
    "helpTurnScheme": notes_tour([2, 0], 2),
    "helpTurnScheme1": notes_tour([1, 0, 1, 0], 0),
    "helpTurnScheme2": notes_tour([1, 2, 3, 4], 4),
    "helpTurnScheme3": notes_tour([1, 1, 0], 0),
    "helpTurnScheme4": notes_tour([5, 4], 4),
    "helpTemplate": chords_tour(5, 0, 0),
    "helpTemplate1": notes_tour([3, 5], 5),
    "helpTemplate2": notes_tour([3, 0], 0),
}

PANELS = {
    "helpSelectNotesTwo2Panels": [press(fast_menu("NEXT")), hold(AFTER)],
    "helpSelectChordTwo3Panels": [press(fast_menu("NEXT")), hold(AFTER)],
    "helpSimpleEffect2Panels": develop("sequence up"),
    "helpSimpleEffect3Panels": develop("sequence down"),
    "helpSimpleEffect4Panels": develop("repeat"),
    "helpSimpleEffect5Panels": develop("variation", 1) + [press(button("variation", "MORE"))],
    "helpSimpleEffect6Panels": develop("rhythm"),
    "helpSimpleEffect7Panels": develop("piece", 1),
    "helpSimpleEffect8Panels": develop("other"),
    "helpSimpleEffect9Panels": [press(button("other", "PLAY_FIRST")), hold(AFTER), drag(slot("other", 0), "motive:1")],
    "helpRelEffect2Panels": develop("rel. sequence up"),
    "helpRelEffect4Panels": [press(tab("rel. sequence up"))],
    "helpRelEffect5Panels": develop("rel. sequence down"),
    "helpRelEffect6Panels": develop("rel. repeat"),
    "helpRelEffect7Panels": develop("rel. variation", 1) + [press(button("rel. variation", "MORE"))],
    "helpRelEffect8Panels": develop("rel. rhythm") + develop("rel. piece"),
    "helpRelEffect9Panels": develop("rel. other") + [drag(slot("rel. other", 0), "motive:1"), hold(AFTER)],
    "helpRythmScheme1Panels": [press(tab("scheme")), hold(AFTER)],
    "helpRythmScheme2Panels": [press(command("clear dur scheme")), drag(duration(QUARTER), "gatherer:rhythm"),
                               drag(duration(EIGHTH), "gatherer:rhythm"), drag(duration(HALF), "gatherer:rhythm"),
                               drag("gathered:rhythm:0", "delete:rhythm"),
                               hold(AFTER)],
    "helpRythmScheme3Panels": [drag("handle:0", "gatherer:rhythm"), hold(AFTER)],
    "helpRythmScheme4Panels": [press("mode:rhythm:order"), hold(AFTER)],
    "helpRythmScheme5Panels": [press("mode:rhythm:free"), hold(AFTER)],
    "helpRythmScheme6Panels": [press(command("small dur gen")), hold(AFTER), press(command("big dur gen")), hold(AFTER)],
    "helpRythmScheme65Panels": [press(command("plavniy dur gen")), hold(AFTER), press(command("otrivistiy dur gen")),
                                hold(AFTER), press(command("with space dur gen")), hold(AFTER),
                                press(command("without space dur gen")), hold(AFTER)],
    "helpRythmScheme7Panels": [press(command("slow to fast dur gen")), hold(AFTER),
                               press(command("fast to slow dur gen")), hold(AFTER)],
    "helpRythmScheme8Panels": [press(command("one dur gen")), hold(AFTER), press(command("many dur gen")), hold(AFTER)],
    "helpRythmScheme9Panels": [drag("handle:1", "contrast:rhythm"), press(command("contrast small/big dur gen")),
                               hold(AFTER)],
    "helpRythmScheme10Panels": [press(command("default dur scheme")), hold(AFTER)],
    "helpTurnScheme1Panels": [press(tab("scheme")), hold(AFTER)],
    "helpTurnScheme2Panels": [press(command("clear turn scheme")), drag(turn("TURN_REPEAT"), "gatherer:pitch"),
                              drag(turn("TURN_NEXT_CHORD_TONE"), "gatherer:pitch"), hold(AFTER)],
    "helpTurnScheme3Panels": [drag(turn("TURN_NEIGHBOUR"), "gatherer:pitch"), hold(AFTER)],
    "helpTurnScheme4Panels": [drag(turn("TURN_PASSING"), "gatherer:pitch"), hold(AFTER)],
    "helpTurnScheme5Panels": [drag(turn("TURN_CHANGING"), "gatherer:pitch"), hold(AFTER)],
    "helpTurnScheme6Panels": [drag(turn("TURN_SECOND_CHORD_TONE"), "gatherer:pitch"),
                              drag(turn("TURN_THIRD_CHORD_TONE"), "gatherer:pitch"), hold(AFTER)],
    "helpTurnScheme7Panels": [drag(turn("TURN_LEAP_TO_NONCHORD"), "gatherer:pitch"),
                              drag(turn("TURN_STEP_THEN_LEAP"), "gatherer:pitch"), hold(AFTER)],
    "helpTurnScheme8Panels": [drag("handle:0", "gatherer:pitch"), hold(AFTER)],
    "helpTurnScheme9Panels": [press(command("small turn gen")), hold(AFTER), press(command("big turn gen")), hold(AFTER),
                              press(command("chord turn gen")), hold(AFTER), press(command("nonchord turn gen")),
                              hold(AFTER)],
    "helpTurnScheme10Panels": [press(command("default turn scheme")), hold(AFTER)],
    "helpTemplate4Panels": [press(tab("scheme")), press(command("default dur scheme")),
                            press(command("default turn scheme")), press("modebutton:3"),
                            sweep("motive:1:5", "motive:1:95"), hold(AFTER), press("modebutton:4"),
                            press("motive:1"), hold(AFTER)],
}

PAGES = {
    "helpSelectNotes1": "Hold the left button on a motive in the mode <b>Choose notes one after another</b>: the "
    "variant window opens. Move the pointer up and down over the candidate notes and listen: each note sounds as you pass it. "
    "Release the button over the note you like.",
    "helpSelectNotesTwo1": "The <b>Fast Menu</b> beside the motive offers the scheme commands and the way to the "
    "next and previous motive, so you can choose note after note without leaving the motive.",
    "helpSelectChord1": "In the mode <b>Select chords</b> the left half of the variant window lists the chords that "
    "may follow the chord before: tonic, subdominant and dominant, in this order. Hover a chord to hear it, "
    "then move down to choose the four-voice setting.",
    "helpSelectChordTwo1": "The chords come in rows of seven. Only chords that can be reached by the voice-leading "
    "rules are offered.",
    "helpSelectChordTwo2": "Under the chosen chord stand its settings for four voices; the arrows show where the "
    "soprano moves.",
    "helpSelectChordTwo3": "Release the button to put the chord into the measure. Open the <b>Fast Menu</b> to go on "
    "with the next motive.",
    "helpSimpleEffect1": "The simple ways of development change the notes of a motive directly.",
    "helpSimpleEffect2": "Drag a motive from the period onto a development tab: the tab shows three variants.",
    "helpSimpleEffect3": "<b>Sequence Up</b> and <b>Sequence Down</b> move the whole motive one, two and three steps.",
    "helpSimpleEffect4": "<b>Repeat</b> gives the motive itself and the motive an octave lower and higher.",
    "helpSimpleEffect5": "<b>Variation</b> reverses or shuffles a group of notes, mirrors a figure, splits a note or "
    "joins two.",
    "helpSimpleEffect6": "<b>Rhythm</b> keeps the pitches and gives them new durations.",
    "helpSimpleEffect7": "<b>Parts</b> takes a piece of the motive and builds the measure from it.",
    "helpSimpleEffect8": "<b>Other</b>: interval inversion, retrograde and shuffle.",
    "helpSimpleEffect9": "Click a variant to hear it; drag the one you like onto a motive of the period. "
    "Then choose its notes one by one, as in any motive.",
    "helpRelEffect1": "The relative ways (<b>Rel.</b>) keep the rhythm and the shape of the turns of a motive "
    "and rebuild its melody over new chords.",
    "helpRelEffect2": "First drop the source motive on a relative tab.",
    "helpRelEffect3": "Then choose the chords of each variant slot, as you choose chords for a motive.",
    "helpRelEffect4": "<b>Rel. Sequence Up</b> starts one, two and three chord tones higher.",
    "helpRelEffect5": "<b>Rel. Sequence Down</b> starts one, two and three chord tones lower.",
    "helpRelEffect6": "<b>Rel. Repeat</b> keeps the start and moves it an octave up or down.",
    "helpRelEffect7": "<b>Rel. Variation</b> splits, merges or swaps durations and changes turns.",
    "helpRelEffect75": "Each variant slot keeps its own chords: change them and the variant follows.",
    "helpRelEffect8": "<b>Rel. Rhythm</b> and <b>Rel. Parts</b> rebuild the motive, then change its rhythm or "
    "take a piece of it.",
    "helpRelEffect9": "<b>Rel. Other</b> reverses the directions, or rebuilds and reverses or shuffles. "
    "Drag the variant you like back onto the period.",
    "helpRythmScheme1": "The <b>rhythm scheme</b> is the row of note values from which motives are generated.",
    "helpRythmScheme2": "Clear the scheme, then drag durations from the row above into it to add them; drag one "
    "onto the strip below to remove it.",
    "helpRythmScheme3": "Drag a motive from the period onto the rhythm scheme to take its rhythm as the scheme.",
    "helpRythmScheme4": "In the mode <b>in order</b> the durations are used one after another.",
    "helpRythmScheme5": "Otherwise the program draws from them freely.",
    "helpRythmScheme6": "The generators fill the scheme by category: short or long durations.",
    "helpRythmScheme65": "Uniform or non-uniform rhythm; with or without pauses.",
    "helpRythmScheme7": "Durations that grow or shrink towards the end of the measure.",
    "helpRythmScheme8": "One duration or several.",
    "helpRythmScheme9": "Drop a motive on the contrast figure: <b>Contrast</b> then builds a scheme against that "
    "motive for contrast.",
    "helpRythmScheme10": "Back to the default scheme; now choose the notes of the motive: they follow the rhythm.",
    "helpRythmScheme11": "Listen, and generate again until you like it.",
    "helpTurnScheme1": "The <b>pitch scheme</b> is a row of turns: how the melody goes from one chord tone to "
    "the next.",
    "helpTurnScheme2": "Clear the scheme and drag turns into it. <b>Repeat</b> stays on the chord tone; "
    "<b>Next chord tone</b> moves to the neighbouring one.",
    "helpTurnScheme3": "<b>Neighbour</b>: a step away and back.",
    "helpTurnScheme4": "<b>Passing</b>: steps in one direction to the next chord tone.",
    "helpTurnScheme5": "<b>Changing</b>: a step to each side, then back.",
    "helpTurnScheme6": "<b>Second</b> and <b>Third chord tone</b> leap over chord tones.",
    "helpTurnScheme7": "<b>Leap to a non-chord tone</b> and <b>Step then leap</b> are the large non-chord turns.",
    "helpTurnScheme8": "Drag a motive from the period onto the pitch scheme to take its turns as the scheme.",
    "helpTurnScheme9": "The generators choose small or large, chord or non-chord turns.",
    "helpTurnScheme10": "Back to the default scheme; choose the notes of the motive: its melody follows the turns.",
    "helpTemplate1": "To edit a motive, choose <b>Select chords</b> for its chords or <b>Choose notes one after "
    "another</b> for its notes, and hold the button on the measure.",
    "helpTemplate2": "Change the chord first: the notes are chosen over it.",
    "helpTemplate3": "Then choose the notes one by one.",
    "helpTemplate4": "With the default schemes, <b>Delete notes</b> removes the notes of a motive and <b>Generate "
    "motive</b> fills it again from the schemes; then choose notes where you like.",
}

# The document each demonstration opens is named after its first script.
DOCUMENTS = ["helpSelectNotes", "helpSelectNotesTwo", "helpSelectChord", "helpSelectChordTwo", "helpSimpleEffect",
             "helpRelEffect", "helpRythmScheme", "helpTurnScheme", "helpTemplate"]


def write(folder):
    os.makedirs(folder, exist_ok=True)
    for name, points in SCRIPTS.items():
        with open(os.path.join(folder, name + ".xml"), "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<DYNAMIC_HELP>\n')
            for x, y in points:
                f.write(f'<MOVE X="{x}" Y="{y}"/>\n')
            f.write("</DYNAMIC_HELP>\n")
    for name, actions in PANELS.items():
        with open(os.path.join(folder, name + ".xml"), "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<DYNAMIC_HELP>\n')
            for action in actions:
                if action[0] in ("DRAG", "SWEEP"):
                    f.write(f'<{action[0]} FROM="{action[1]}" TO="{action[2]}"/>\n')
                elif action[0] == "PRESS":
                    f.write(f'<PRESS AT="{action[1]}"/>\n')
                else:
                    f.write(f'<HOLD STEPS="{action[1]}"/>\n')
            f.write("</DYNAMIC_HELP>\n")
    for name, text in PAGES.items():
        with open(os.path.join(folder, name + ".html"), "w", encoding="utf-8") as f:
            f.write(f"<html><body><p>{text}</p></body></html>\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: helpdemos.py OUTPUT_FOLDER")
    write(sys.argv[1])
