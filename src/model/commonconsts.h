#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Constant names and tables that every layer speaks in: note values, phrase letters, tempo marks, motive types,
// key signatures, and the element names of documents and the configuration file.

using DURATION = std::int16_t;  // ticks; negative = rest

inline constexpr int TICKS_PER_QUARTER = 120;
inline constexpr int SIXTEENTH_TICKS = 30;
inline constexpr int DURATION_COUNT = 8;
inline constexpr int WHOLE_REST_TICKS = 480;

// Index i of the note-value list is 30 * (i + 1) ticks long.
[[nodiscard]] constexpr DURATION durationOfIndex(int index) { return static_cast<DURATION>(SIXTEENTH_TICKS * (index + 1)); }

inline constexpr std::array<std::string_view, DURATION_COUNT> DURATION_NAMES = {
    "SIXTEENTH", "EIGHTH", "POINTED_EIGHTH", "QUARTER", "QUARTER_AND_SIXTEENTH", "POINTED_QUARTER",
    "QUARTER_AND_POINTED_EIGHTH", "HALF"};
inline constexpr std::array<std::string_view, DURATION_COUNT> DURATION_KEYS = {
    "Sixteenth", "Eighth", "Pointed eighth", "Quarter", "Quarter and sixteenth", "Pointed quarter",
    "Quarter and pointed eighth", "Half"};
inline constexpr std::string_view DURATION_GROUP = "duration group";

// Phrase letters, 5..15 ("A" .. "A2").
enum COLORED_BOX_SUFFIX : std::uint8_t {
    SUFFIX_A = 5, SUFFIX_B, SUFFIX_C, SUFFIX_D, SUFFIX_E, SUFFIX_A1, SUFFIX_B1, SUFFIX_C1, SUFFIX_D1, SUFFIX_E1, SUFFIX_A2
};
inline constexpr int FIRST_LETTER = SUFFIX_A;
inline constexpr int LAST_LETTER = SUFFIX_A2;
inline constexpr std::array<std::string_view, 11> LETTER_NAMES = {"A", "B", "C", "D", "E", "A1", "B1", "C1", "D1", "E1", "A2"};
// The text of a letter; "" for a value outside 5..15.
[[nodiscard]] std::string_view letterName(int letter);
// The letter of a text; any unknown text reads as "A".
[[nodiscard]] std::uint8_t letterOfName(std::string_view text);

// Accidental sign of a note.
inline constexpr std::uint8_t SIGN_NONE = 0;
inline constexpr std::uint8_t SIGN_SHARP = 1;

// Tempo: "temp" 50..150, larger is faster.
inline constexpr int MIN_TEMP = 50;
inline constexpr int MAX_TEMP = 150;
inline constexpr int DEFAULT_TEMP = 100;
inline constexpr std::array<std::string_view, 7> TEMP_KEYS = {"Wide", "Slowly", "Unhurriedly", "Moderately",
                                                            "Reservedly", "Animatedly", "Fast"};
inline constexpr std::array<int, 7> TEMP_VALUES = {55, 70, 85, 100, 115, 130, 145};
inline constexpr std::string_view TEMP_GROUP = "temp group";
[[nodiscard]] constexpr int tempOfMark(int mark) { return TEMP_VALUES.at(static_cast<std::size_t>(mark)); }
// Each mark covers its value +-7.
[[nodiscard]] constexpr int markOfTemp(int temp) { return temp < 55 ? 0 : (temp - 55 + 7) / 15; }

// Motive types: where the motive's first strong beat falls, held as the zatakt.
enum MOTIVE_TYPE { IAMBUS = 0, TROCHEE = 1, AMPHIBRACHYS = 2 };
inline constexpr std::array<std::string_view, 3> MOTIVE_TYPE_KEYS = {"Iambus", "Trochee", "Amphibrachys"};
inline constexpr std::string_view MOTIVE_TYPE_GROUP = "motive type group";
// How many entries of the note-value list a motive type offers in a measure of this length.
[[nodiscard]] constexpr int motiveDurationChoiceCount(int measureLength)
{
    const int n = measureLength / SIXTEENTH_TICKS - 2;
    return (n < 7 ? n : 7) + 1;
}
// The zatakt of a motive type with the chosen duration index.
[[nodiscard]] constexpr int zataktOfMotiveType(int type, int durationIndex, int measureLength)
{
    switch (type) {
    case IAMBUS: return measureLength - durationOfIndex(durationIndex);
    case AMPHIBRACHYS: return durationOfIndex(durationIndex);
    default: return 0;
    }
}

// Key signatures: list index i means sign i - 7.
inline constexpr std::array<std::string_view, 15> MAJOR_KEY_KEYS = {
    "7 Flats: Ces-dur", "6 Flats: Ges-dur", "5 Flats: Des-dur", "4 Flats: As-dur", "3 Flats: Es-dur",
    "2 Flats: B-dur", "1 Flat: F-dur", "C-dur", "1 Sharp: G-dur", "2 Sharps: D-dur", "3 Sharps: A-dur",
    "4 Sharps: E-dur", "5 Sharps: H-dur", "6 Sharps: Fis-dur", "7 Sharps: Cis-dur"};
inline constexpr std::array<std::string_view, 15> MINOR_KEY_KEYS = {
    "7 Flats: as-moll", "6 Flats: es-moll", "5 Flats: b-moll", "4 Flats: f-moll", "3 Flats: c-moll",
    "2 Flats: g-moll", "1 Flat: d-moll", "a-moll", "1 Sharp: e-moll", "2 Sharps: h-moll", "3 Sharps: fis-moll",
    "4 Sharps: cis-moll", "5 Sharps: gis-moll", "6 Sharps: dis-moll", "7 Sharps: ais-moll"};
inline constexpr std::string_view MAJOR_GROUP = "major group";
inline constexpr std::string_view MINOR_GROUP = "minor group";

// Names shared by the document and configuration readers and writers.
namespace names {
inline constexpr std::string_view DOCUMENT_EXTENSION = "ptt";
inline constexpr std::string_view UNTITLED = "Untitled";
inline constexpr std::string_view FILE_URL_PREFIX = "file:///";

inline constexpr std::string_view PERIOD = "PERIOD";
inline constexpr std::string_view MEASURE = "MEASURE";
inline constexpr std::string_view MAJOR = "MAJOR";
inline constexpr std::string_view MINOR = "MINOR";
inline constexpr std::string_view VALUE = "VALUE";
inline constexpr std::string_view BEATS_PER_MEASURE = "BEATS_PER_MEASURE";
inline constexpr std::string_view BEAT_VALUE = "BEAT_VALUE";
inline constexpr std::string_view KEY = "KEY";
inline constexpr std::string_view MOTIVE_TYPE = "MOTIVE_TYPE";
inline constexpr std::string_view SIGN = "SIGN";
inline constexpr std::string_view LAD = "LAD";
inline constexpr std::string_view TEMP = "TEMP";
inline constexpr std::string_view SENTENCE = "SENTENCE";
inline constexpr std::string_view PHRASE = "PHRASE";
inline constexpr std::string_view SUFFIX = "SUFFIX";
inline constexpr std::string_view MOTIVE = "MOTIVE";
inline constexpr std::string_view CHORD = "CHORD";
inline constexpr std::string_view CHORD_TYPE = "CHORD_TYPE";
inline constexpr std::string_view TIME = "TIME";
inline constexpr std::string_view BASS = "BASS";
inline constexpr std::string_view TENOR = "TENOR";
inline constexpr std::string_view ALT = "ALT";
inline constexpr std::string_view SOPRANO = "SOPRANO";
inline constexpr std::string_view NOTE = "NOTE";
inline constexpr std::string_view PITCH = "PITCH";
inline constexpr std::string_view DURATION = "DURATION";
inline constexpr std::string_view CHORDS = "CHORDS";
inline constexpr std::string_view NOTES = "NOTES";
// A chord is written by walking these in order.
inline constexpr std::array<std::string_view, 4> CHORD_VOICE_NAMES = {TIME, BASS, TENOR, ALT};

inline constexpr std::string_view OPEN_TAG = "<";
inline constexpr std::string_view OPEN_END_TAG = "</";
inline constexpr std::string_view CLOSE_TAG = ">";
inline constexpr std::string_view CLOSE_EMPTY_TAG = "/>";
inline constexpr std::string_view ATTRIBUTE_START = "=\"";

inline constexpr std::string_view SIGN_NONE_NAME = "NONE";
inline constexpr std::string_view SIGN_SHARP_NAME = "SHARP";
inline constexpr std::string_view CHORDING_NOTE = "CHORDING_NOTE";
inline constexpr std::string_view YES = "YES";
inline constexpr std::string_view NO = "NO";

inline constexpr std::string_view CONFIG = "CONFIG";
inline constexpr std::string_view MIDI_DEVICE = "MIDI_DEVICE";
}  // namespace names

// A rectangle of the picture atlas; both corners inclusive, so width = right - left + 1.
struct TRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    [[nodiscard]] constexpr int width() const { return right - left + 1; }
    [[nodiscard]] constexpr int height() const { return bottom - top + 1; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
