#pragma once
#include <array>
#include <cstdint>

#include "commonconsts.h"

// The glyph table: every picture of the atlas "glyphs.bmp" as a rectangle (both corners inclusive). The drawing
// code and the atlas generator read the same table, so a picture is named here once and found by its index.
//
// Some rectangles are fixed by the documents and help pages that refer to them (the clef, the note-value and turn
// pictures of the scheme buttons, the motive-type pictures, the chord cells); the others are this atlas's own.

namespace glyph {

inline constexpr int COUNT = 240;
inline constexpr int ATLAS_WIDTH = 720;
inline constexpr int ATLAS_HEIGHT = 464;

// The grand-staff clef with the first bit of the ten staff lines; drawn at (0, 19) of a 151-pixel staff.
inline constexpr int CLEF = 0;

// Note values in the normal face: notes of 30..240 ticks at DURATION + 0..7, rests of the same lengths at
// DURATION + 8..15. The second (pressed) face follows at DURATION_SECOND.
inline constexpr int DURATION = 1;
inline constexpr int DURATION_SECOND = 17;
// Pictures of the ten pitch turns 0..9, first and second face.
inline constexpr int TURN = 33;
inline constexpr int TURN_SECOND = 43;
// Thin markers whose height grows with the turn's size: kinds {1, 2, 5}, {3}, {4}, {6..9}; two faces.
inline constexpr int MARKER = 53;
inline constexpr int MARKER_SECOND = 57;
// "Iambus", "Trochee", "Amphibrachys".
inline constexpr int MOTIVE_TYPE = 61;
// Chord function signs: degrees 1..7, cadential, degree 2 with sixth, degree 3 with sixth.
inline constexpr int CHORD_SIGN = 64;
// Chord figures: triad, sixth, six-four, seventh, six-five, four-three, second, blank.
inline constexpr int CHORD_FIGURE = 74;

// Scheme-command pictures (18 x 12, drawn on 23 x 17 buttons).
// Rhythm generators by category, the two opposites of each: short, long, uniform, non-uniform, slowing down
// (durations decrease ... ), speeding up, with pauses, without pauses, one duration, several durations; then the
// contrast mark that every contrast button shows.
inline constexpr int RHYTHM_GENERATOR = 82;
inline constexpr int CONTRAST_MARK = 92;
// Pitch generators: small intervals, large intervals, uniform, non-uniform, chord turns, non-chord turns,
// chord then non-chord, non-chord then chord, one turn, several turns.
inline constexpr int PITCH_GENERATOR = 93;
// Tall pictures (16 x 32) of the drop areas and show buttons: rhythm drop, pitch drop, contrast drop,
// show contrast motive, show rhythm scheme, show pitch scheme.
inline constexpr int DROP_RHYTHM = 103;
inline constexpr int DROP_PITCH = 104;
inline constexpr int DROP_CONTRAST = 105;
inline constexpr int SHOW_CONTRAST = 106;
inline constexpr int SHOW_RHYTHM = 107;
inline constexpr int SHOW_PITCH = 108;
// Scheme-mode buttons (47 x 16): rhythm in order, rhythm free, pitch in order, pitch free; up faces, then down.
inline constexpr int MODE_BUTTON_UP = 109;
inline constexpr int MODE_BUTTON_DOWN = 113;

// Staff notation. Heads: 12 pictures, filled then open; within each, by display state 0..2 (0 highlighted,
// 1 normal, 2 selected) and stem direction (up, down). A head is drawn with its top-left at (x - 4, y - 4); an up
// stem stands on its right column, a down stem hangs from its left one.
inline constexpr int HEAD = 117;
// Stems: up plain, one flag, two flags; then down. The stem line is the picture's column 0; an up stem's
// picture ends at the head's line, a down stem's begins there.
inline constexpr int STEM = 129;
// Rests of 30, 60 (and 90), 120 (and 180), 240, 480 ticks.
inline constexpr int REST = 135;
inline constexpr int DOT = 140;
// Accidentals by code 1..5: sharp, double sharp, flat, double flat, natural (ACCIDENTAL + code - 1).
// The pitch's line is row ACCIDENTAL_LINE_ROW of each picture (a flat's bowl sits on it, its stem rises above).
inline constexpr int ACCIDENTAL = 141;
inline constexpr int ACCIDENTAL_LINE_ROW = 14;

// Tool-bar pictures (24 x 24) by button ID 0..15, then the help picture that stands before the demonstrations.
inline constexpr int TOOLBAR = 146;
inline constexpr int TOOLBAR_HELP = 162;
// The same sixteen, greyed for a disabled button.
inline constexpr int TOOLBAR_DISABLED = 163;
// The five toggle buttons of the period view (select notes, select chords, chords under notes, delete notes,
// generate motive): up faces, then down faces (24 x 24).
inline constexpr int MODE_GROUP_UP = 179;
inline constexpr int MODE_GROUP_DOWN = 184;
// The sixth of them, choosing notes one after another: up face, then down face (24 x 24).
inline constexpr int MODE_GROUP_NOTE_UP = 238;
inline constexpr int MODE_GROUP_NOTE_DOWN = 239;
// Navigation-tree images ("romb"): period, sentence, phrase, motive; then their selected forms (16 x 16).
inline constexpr int TREE = 189;
inline constexpr int TREE_SELECTED = 193;
inline constexpr int PLAY_STRIP = 197;
inline constexpr int DELETE_MARK = 198;
// Scheme commands of both sets: clear, default, invert, mix, random.
inline constexpr int SCHEME_COMMAND = 199;
// Fast-menu buttons: delete all notes, delete all from scheme, default scheme, previous motive, next motive.
inline constexpr int FAST_MENU = 204;
// Soprano motions of a chord candidate (leap up, step up, same, step down, leap down, tonic soprano).
inline constexpr int MOTION = 209;
// Development-panel buttons: play, more, play all.
inline constexpr int EFFECT_BUTTON = 215;
// Direction of an analysed turn: up, down, none.
inline constexpr int DIRECTION = 218;
inline constexpr int LIGHT = 221;
// Mouse-cursor pictures (32 x 32): PLAY, ICHNOTE, INOTE, ICHORD, ICHFNOTE, DELETE, MAYAK, MSELECT.
// Their hot spots are CURSOR_HOTSPOTS.
inline constexpr int CURSOR = 222;
inline constexpr int LOGO = 230;
// Scale-degree badges 1..7 of the note variant view.
inline constexpr int DEGREE = 231;

inline constexpr std::array<std::array<int, 2>, 8> CURSOR_HOTSPOTS = {
    {{3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}, {16, 16}, {15, 30}, {3, 3}}};

// Whether a picture is drawn on the transparent key, pure magenta (255, 0, 255): the scheme-command, drop-area,
// tool-bar, mode-group and tree pictures, the small buttons, cursors and the logo. The staff symbols, note values,
// turns, chord cells and the bevelled scheme-mode buttons are opaque.
[[nodiscard]] constexpr bool hasTransparentKey(int index)
{
    return (index >= RHYTHM_GENERATOR && index < MODE_BUTTON_UP) || (index >= TOOLBAR && index < PLAY_STRIP) ||
           (index >= SCHEME_COMMAND && index < DEGREE) || index >= MODE_GROUP_NOTE_UP;
}

// Every rectangle, in index order.
[[nodiscard]] const std::array<TRect, COUNT>& table();
[[nodiscard]] const TRect& rect(int index);

// The picture of a note head (value >= 240 draws the open head).
[[nodiscard]] constexpr int head(bool open, int state, bool stemDown)
{
    return HEAD + (open ? 6 : 0) + state * 2 + (stemDown ? 1 : 0);
}
// The stem with this many flags (0..2).
[[nodiscard]] constexpr int stem(int flags, bool down) { return STEM + (down ? 3 : 0) + flags; }
// The rest picture of a length in ticks (30, 60, 90, 120, 180, 240, 480); -1 for any other.
[[nodiscard]] constexpr int rest(int ticks)
{
    switch (ticks) {
    case 30: return REST;
    case 60: case 90: return REST + 1;
    case 120: case 180: return REST + 2;
    case 240: return REST + 3;
    case 480: return REST + 4;
    default: return -1;
    }
}
// Accidental code 1..5 (sharp, double sharp, flat, double flat, natural).
[[nodiscard]] constexpr int accidental(int code) { return ACCIDENTAL + code - 1; }

}  // namespace glyph
