/*
 * Builds the glyph rectangle table at compile time and serves it by index. build appends every
 * picture in a fixed order, and that order alone gives each index, so it must match the constants
 * in glyphs.h. A total other than COUNT throws during constant evaluation and stops compilation.
 * rect checks the index; table returns the whole array.
 */
#include "glyphs.h"

#include <stdexcept>

#include "chords.h"

namespace glyph {
namespace {

// A box of w x h pixels with its top-left corner at (x, y).
constexpr TRect box(int x, int y, int w, int h) { return TRect{x, y, x + w - 1, y + h - 1}; }

// Each add takes the next index, so inserting or moving a call shifts every later glyph.
constexpr std::array<TRect, COUNT> build()
{
    std::array<TRect, COUNT> t{};
    int n = 0;
    auto add = [&](TRect r) { t[static_cast<std::size_t>(n++)] = r; };

    add({0, 0, 42, 112});

    // Note values and rests, normal then second face.
    const TRect durations[16] = {{187, 1, 207, 33},  {165, 1, 185, 33},  {229, 35, 249, 67}, {148, 1, 163, 33},
                                 {393, 71, 419, 103}, {209, 1, 228, 33},  {421, 71, 447, 103}, {131, 1, 146, 33},
                                 {513, 36, 525, 68}, {500, 36, 511, 68}, {484, 36, 498, 68}, {470, 36, 482, 68},
                                 {533, 2, 555, 34},  {516, 2, 531, 34},  {490, 2, 514, 34},  {470, 2, 488, 34}};
    const TRect durationsSecond[16] = {
        {164, 35, 184, 67},  {142, 35, 162, 67},  {207, 35, 227, 67},  {125, 35, 140, 67},
        {392, 105, 418, 137}, {186, 35, 205, 67},  {422, 105, 448, 137}, {108, 35, 123, 67},
        {513, 104, 525, 136}, {500, 104, 511, 136}, {484, 104, 498, 136}, {470, 104, 482, 136},
        {533, 70, 555, 102}, {516, 70, 531, 102}, {490, 70, 514, 102}, {470, 70, 488, 102}};
    // Indices 1..16 are DURATION and 17..32 are DURATION_SECOND. Notes take the first eight of
    // each set and rests the last eight.
    for (const TRect& r : durations) add(r);
    for (const TRect& r : durationsSecond) add(r);

    const TRect turns[10] = {{110, 143, 122, 155}, {150, 143, 175, 164}, {108, 71, 129, 92}, {137, 71, 160, 94},
                             {109, 112, 134, 137}, {150, 112, 180, 133}, {170, 71, 200, 101}, {211, 71, 259, 101},
                             {276, 71, 315, 101}, {329, 71, 368, 101}};
    const TRect turnsSecond[10] = {{124, 143, 136, 155}, {256, 40, 281, 61},  {238, 2, 259, 23},  {267, 2, 290, 25},
                                   {300, 2, 325, 27},   {341, 2, 371, 23},  {382, 2, 412, 32},  {215, 112, 263, 142},
                                   {280, 112, 319, 142}, {333, 112, 372, 142}};
    for (const TRect& r : turns) add(r);
    for (const TRect& r : turnsSecond) add(r);

    // 53..56 are MARKER and 57..60 are MARKER_SECOND, growing taller with the turn kind.
    add({417, 3, 420, 24});
    add({423, 3, 426, 26});
    add({429, 3, 432, 28});
    add({435, 3, 438, 33});
    add({442, 3, 445, 24});
    add({448, 3, 451, 26});
    add({454, 3, 457, 28});
    add({460, 3, 463, 33});

    add({1, 285, 72, 316});
    add({77, 285, 141, 316});
    add({146, 285, 220, 316});

    using namespace chordcell;
    // Ten signs from 64 and eight figures from 74, taken from the chordcell rectangles.
    for (const TRect& r : {SIGN_DEGREE_1, SIGN_DEGREE_2, SIGN_DEGREE_3, SIGN_DEGREE_4, SIGN_DEGREE_5, SIGN_DEGREE_6,
                           SIGN_DEGREE_7, SIGN_CADENTIAL, SIGN_DEGREE_2_SIXTH, SIGN_DEGREE_3_SIXTH})
        add(r);
    for (const TRect& r : {FIGURE_TRIAD, FIGURE_SIXTH, FIGURE_SIX_FOUR, FIGURE_SEVENTH, FIGURE_SIX_FIVE,
                           FIGURE_FOUR_THREE, FIGURE_SECOND, FIGURE_BLANK})
        add(r);

    // The generated runs.
    for (int i = 0; i < 7; ++i) add(box(62 + 20 * i, 178, 18, 12));
    // The seven boxes above and these four make 82..92: ten generators, then CONTRAST_MARK. For
    // example, box(62, 178, 18, 12) is {62, 178, 79, 189}.
    for (int i = 0; i < 4; ++i) add(box(444 + 20 * i, 178, 18, 12));
    for (int i = 0; i < 6; ++i) add(box(284 + 20 * i, 192, 18, 12));
    for (int i = 0; i < 4; ++i) add(box(404 + 20 * i, 192, 18, 12));
    // 103..108 are drop and show pictures. Then come 109..116, the mode buttons: up faces in row
    // 284, down faces in row 303.
    for (int i = 0; i < 6; ++i) add(box(1 + 23 * i, 195, 16, 32));
    for (int i = 0; i < 4; ++i) add(box(356 + 52 * i, 284, 47, 16));
    for (int i = 0; i < 4; ++i) add(box(356 + 52 * i, 303, 47, 16));

    // Staff notation, right of everything above.
    for (int i = 0; i < 12; ++i) add(box(562 + 13 * (i % 6), 2 + 11 * (i / 6), 11, 9));
    // The heads above (117..128) fill two rows of six, filled then open, in the order glyph::head
    // counts. Stems follow from 129: three up, then three down.
    for (int i = 0; i < 6; ++i) add(box(562 + 12 * i, 26, 10, 35));
    // 135..139 are rests, 140 is the dot and 141..145 are accidentals in code order.
    add(box(562, 66, 14, 29));   // 30
    add(box(578, 66, 11, 20));   // 60
    add(box(591, 66, 11, 30));   // 120
    add(box(604, 66, 12, 4));    // 240
    add(box(618, 66, 12, 5));    // 480
    add(box(632, 66, 3, 3));     // dot
    add(box(562, 100, 10, 26));  // sharp
    add(box(574, 100, 10, 26));  // double sharp
    add(box(586, 100, 9, 26));   // flat
    add(box(597, 100, 13, 26));  // double flat
    add(box(612, 100, 7, 26));   // natural

    // Tool bar, normal and disabled; the period view's mode buttons beside them.
    for (int i = 0; i < 17; ++i) add(box(2 + 26 * i, 330, 24, 24));
    // The 17 pictures above take 146..162, with help last. These disabled faces have no help
    // picture, so they end at 178.
    for (int i = 0; i < 16; ++i) add(box(2 + 26 * i, 356, 24, 24));
    for (int i = 0; i < 5; ++i) add(box(452 + 26 * i, 330, 24, 24));
    for (int i = 0; i < 5; ++i) add(box(452 + 26 * i, 356, 24, 24));

    // 189..196 are tree images; single pictures and short runs follow up to LIGHT at 221.
    for (int i = 0; i < 8; ++i) add(box(2 + 18 * i, 384, 16, 16));
    add(box(150, 386, 12, 12));  // play strip
    add(box(166, 386, 12, 12));  // delete mark
    for (int i = 0; i < 5; ++i) add(box(184 + 20 * i, 386, 18, 12));
    for (int i = 0; i < 5; ++i) add(box(286 + 20 * i, 386, 18, 12));
    for (int i = 0; i < 6; ++i) add(box(388 + 12 * i, 387, 10, 10));
    for (int i = 0; i < 3; ++i) add(box(462 + 20 * i, 386, 18, 12));
    for (int i = 0; i < 3; ++i) add(box(524 + 12 * i, 387, 10, 10));
    add(box(562, 384, 9, 14));  // light
    for (int i = 0; i < 8; ++i) add(box(2 + 34 * i, 406, 32, 32));
    add(box(280, 406, 48, 48));
    for (int i = 0; i < 7; ++i) add(box(334 + 16 * i, 406, 14, 14));
    // The note mode's button, beside the other mode buttons.
    add(box(582, 330, 24, 24));
    add(box(582, 356, 24, 24));

    // TABLE is constexpr, so this throw fails compilation instead of running.
    if (n != COUNT) throw std::logic_error("glyph table size");
    return t;
}

constexpr std::array<TRect, COUNT> TABLE = build();

}  // namespace

const std::array<TRect, COUNT>& table() { return TABLE; }

const TRect& rect(int index)
{
    // An index outside 0..COUNT-1 throws instead of reading past the array.
    if (index < 0 || index >= COUNT) throw std::out_of_range("glyph index");
    return TABLE[static_cast<std::size_t>(index)];
}

}  // namespace glyph
