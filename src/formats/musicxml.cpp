/*
 * Turns a period into MusicXML text, and writes either that or MIDI bytes for an export. The notes
 * come from the same play events as the MIDI export. voicesOf splits them into melody, three chord
 * voices and bass, and tidy makes each voice a line with no overlaps. musicXmlText then cuts the
 * time into bars, marks phrase letters, and converts each voice's notes in each bar into symbols
 * through symbolsOf. These symbols are either the notation view's layout or plain pieces, and
 * writeSymbol turns each into a pugixml note element. Part P1 is the melody on one staff with
 * tempo and letters; part P2 is a grand staff of four voices.
 */
#include "formats/musicxml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "formats/atomicfile.h"
#include "model/composition.h"
#include "model/notationlayout.h"
#include "playback/chordsound.h"
#include "playback/midifile.h"
#include "playback/motiveplayer.h"
#include "playback/timer.h"

namespace {

// A division is a tick, so that every duration is written as the ticks it lasts.
constexpr int DIVISIONS = TICKS_PER_QUARTER;

// Voices of the score: the melody, then soprano, alto, tenor and bass.
enum VOICE { MELODY = 0, SOPRANO, ALTO, TENOR, BASS, VOICE_COUNT };

// One note as it sounds on the play clock: its start and end in ticks and its MIDI note number.
struct TSounding {
    int start = 0;
    int end = 0;
    int midi = 0;
};
using TVoice = std::vector<TSounding>;

// One symbol as it is written: a rest (midi -1) or a note, with its ties and beam.
struct TSymbol {
    // A midi of -1 marks a rest; restOf relies on this default.
    int midi = -1;
    int duration = 0;
    bool tieStart = false;
    bool tieStop = false;
    std::uint8_t accidental = ACCIDENTAL_NONE;
    // Points at one of the literals "begin", "continue" or "end"; empty when the symbol has no
    // beam.
    std::string_view beam;
    // A rest that fills a measure holding no notes; it is written with measure="yes" and no type.
    bool wholeMeasure = false;
};

// A rest of `duration`; the plain path also builds notes from it and then sets their midi.
TSymbol restOf(int duration)
{
    TSymbol rest;
    rest.duration = duration;
    return rest;
}

// A measure as the span [start, end) on the play clock. The implicit one is the anacrusis before
// the first full bar and is numbered 0.
struct TBar {
    int start = 0;
    int end = 0;
    int number = 0;
    bool implicit = false;
};

// The sounding notes of each voice, from the events of the MIDI file: so both exports hold the same notes. The
// chord channel's three notes struck together are soprano, alto and tenor from the top.
std::array<TVoice, VOICE_COUNT> voicesOf(std::vector<TPlayUnit> events)
{
    // Stable, so events that TPlayOrder ranks equal keep the order the period gave them.
    std::stable_sort(events.begin(), events.end(), TPlayOrder{});
    // Onsets and releases are paired first in, first out. With onsets of one note at 0 and 60, the
    // first release at 120 closes the onset at 0, giving (0, 120).
    std::map<std::pair<int, int>, std::vector<int>> open;  // (channel, note) -> onsets, first struck first released
    std::array<TVoice, VOICE_COUNT> voices;
    TVoice chordNotes;
    for (const TPlayUnit& u : events) {
        auto& onsets = open[{u.channel, u.note}];
        if (u.on) {
            onsets.push_back(u.time);
            continue;
        }
        // A release with no open onset of that channel and note is dropped.
        if (onsets.empty())
            continue;
        const TSounding sounding{onsets.front(), u.time, u.note};
        onsets.erase(onsets.begin());
        // Events on any other channel are left out of the score.
        if (u.channel == MELODY_CHANNEL)
            voices[MELODY].push_back(sounding);
        else if (u.channel == CHORD_CHANNEL)
            chordNotes.push_back(sounding);
        else if (u.channel == BASS_CHANNEL)
            voices[BASS].push_back(sounding);
    }
    // Groups notes that start together, highest first, so that the loop below deals them out top
    // down.
    std::stable_sort(chordNotes.begin(), chordNotes.end(), [](const TSounding& a, const TSounding& b) {
        return a.start != b.start ? a.start < b.start : a.midi > b.midi;
    });
    for (std::size_t i = 0; i < chordNotes.size();) {
        std::size_t k = i;
        // A group's fourth and further notes all go to the tenor. For example, 72, 67, 64 and 60
        // struck at once give soprano 72, alto 67, tenor 64 and 60.
        for (int voice = SOPRANO; k < chordNotes.size() && chordNotes[k].start == chordNotes[i].start; ++k)
            voices[static_cast<std::size_t>(std::min(voice++, static_cast<int>(TENOR)))].push_back(chordNotes[k]);
        i = k;
    }
    return voices;
}

// One line of notes: in time order, none overlapping the next (it is cut where the next starts), nothing before
// `origin`.
void tidy(TVoice& voice, int origin)
{
    // Sorted by start only; the stable sort keeps notes of equal start in their given order.
    std::stable_sort(voice.begin(), voice.end(), [](const TSounding& a, const TSounding& b) { return a.start < b.start; });
    // Each note ends no later than the next begins, so (0, 200) followed by (120, 240) becomes (0,
    // 120).
    for (std::size_t i = 0; i + 1 < voice.size(); ++i)
        voice[i].end = std::min(voice[i].end, voice[i + 1].start);
    // Clamping comes after cutting, so a note ending at or before `origin` is left with start >=
    // end and is erased below.
    for (TSounding& s : voice)
        s.start = std::max(s.start, origin);
    std::erase_if(voice, [](const TSounding& s) { return s.end <= s.start; });
}

// Where each motive's notes start on the play clock: the motive player's placement, read off its own rule
// (a motive follows on the bar after the one before, or on the same bar when both have the same anacrusis).
std::vector<int> motiveStarts(const TPeriodData& period)
{
    std::vector<int> starts;
    int end = 0;
    int lastZatakt = -1;
    for (const TMotive* motive : period.motivesInOrder()) {
        // At least 1, so that a metre of no length cannot divide by zero.
        const int length = std::max(motive->measure().length(), 1);
        const int z = motive->zatakt();
        // The start of the bar in which the previous motive ended.
        const int bar = (end / length) * length;
        // Example: length 480, previous end 720, different anacrusis. The bar is 480, and 720 %
        // 480 = 240 is not 0, so the motive starts at 960.
        const int s = lastZatakt < 0 || lastZatakt == z ? bar : (end % length == 0 ? end : bar + length);
        starts.push_back(s + motive->startOffset());
        // One chord fills one measure from s; otherwise two measures less the anacrusis, so s 0,
        // length 480, zatakt 120 ends at 840.
        end = motive->chordCount() == 1 ? s + length : s + 2 * length - z;
        lastZatakt = z;
    }
    return starts;
}

// The pitch index of a MIDI note in the key; one below it (the note then alters it) when the key has no such note.
int pitchIndexOf(const TKey& key, int midi)
{
    const auto& table = key.pitchTable();
    // upper_bound needs the table in ascending order. The entry before the first one greater than
    // midi is the largest not above it; a note below the whole table gets index 0.
    const auto it = std::upper_bound(table.begin(), table.end(), midi);
    return it == table.begin() ? 0 : static_cast<int>(it - table.begin()) - 1;
}

struct TSpelling {
    char step = 'C';
    int alter = 0;
    int octave = 4;
};

// The note as the key spells it: the letter of its pitch index, altered to the sounding note.
TSpelling spell(const TKey& key, int midi)
{
    static constexpr std::array<int, 7> NATURAL = {0, 2, 4, 5, 7, 9, 11};
    const int index = pitchIndexOf(key, midi);
    // Index 0 gives letter D of octave 1, and index 6 gives C of octave 2: letters wrap at C while
    // the octave rises.
    const int letter = (index + 1) % 7;  // index 0 is a D of octave 1
    const int octave = 1 + (index + 1) / 7;
    // The alteration is midi minus the natural note's MIDI number. For D of octave 1 that is 12 *
    // 2 + 2 = 26, so midi 27 is D with alter 1.
    return {"CDEFGAB"[letter], midi - (12 * (octave + 1) + NATURAL[static_cast<std::size_t>(letter)]), octave};
}

// Pieces of a length no note value shows on its own, largest first; used off the sixteenth grid.
std::vector<int> plainPieces(int ticks)
{
    std::vector<int> pieces;
    // Greedy, largest length first: 75 gives 60 and 15, and 50 gives 45 and a remainder piece of
    // 5.
    for (int length : {480, 360, 240, 180, 120, 90, 60, 45, 30, 15}) {
        while (ticks >= length) {
            pieces.push_back(length);
            ticks -= length;
        }
    }
    if (ticks > 0)
        pieces.push_back(ticks);
    return pieces;
}

// The part of one voice note that lies inside one bar, with its pitch index and key sign in
// `note`.
struct TPiece {
    TNote note;
    bool tiedIn = false;   // the note began in the measure before
    bool tiedOut = false;  // it goes on into the next
    int midi = 0;
};

// The measure's symbols as the notation view lays them out: its rests, beams, tied pieces and accidentals.
std::vector<TSymbol> laidOut(const std::vector<TPiece>& pieces, const TBar& bar, const TKey& key,
                             const TMeasure& measure)
{
    TNoteList notes;
    for (const TPiece& p : pieces)
        notes.push_back(p.note);
    const TNoteViewList views = notation::layoutMeasure(notes, bar.start, bar.end, key, measure, bar.start);
    std::vector<TSymbol> out;
    std::size_t next = 0;
    bool within = false;  // inside the tied pieces of one note
    int beamLeft = 0;
    for (const TNoteView& view : views) {
        TSymbol symbol;
        symbol.duration = view.duration;
        // Each note view consumes a piece. Only the note's last view moves `next` on; earlier
        // views of the same note are tied onward, and `within` marks the views after them as tie
        // stops.
        if (!view.isRest() && next < pieces.size()) {
            const TPiece& piece = pieces[next];
            // A view is the note's last unless it is a tied view with a link count of 1.
            const bool last = !(view.kind == NOTE_VIEW_TIED && view.links == 1);
            symbol.midi = piece.midi;
            symbol.accidental = view.accidental;
            symbol.tieStop = within || piece.tiedIn;
            symbol.tieStart = !last || piece.tiedOut;
            within = !last;
            if (last)
                ++next;
            // The beam start's link count is the number of note views still to come in the beam.
            // With 3 the symbols read begin, continue, continue, end; rests do not count down.
            if (view.kind == NOTE_VIEW_BEAM_START) {
                symbol.beam = "begin";
                beamLeft = view.links;
            } else if (beamLeft > 0) {
                symbol.beam = --beamLeft == 0 ? "end" : "continue";
            }
        }
        out.push_back(symbol);
    }
    return out;
}

// The same without the view's layout, for notes off the sixteenth grid (an anacrusis of 45 ticks).
std::vector<TSymbol> plainSymbols(const std::vector<TPiece>& pieces, const TBar& bar)
{
    std::vector<TSymbol> out;
    const auto rests = [&](int from, int to) {
        for (int length : plainPieces(to - from))
            out.push_back(restOf(length));
    };
    // Pieces are taken in time order as tidy left them. Gaps before, between and after them become
    // rests split by plainPieces.
    int time = bar.start;
    for (const TPiece& piece : pieces) {
        rests(time, piece.note.time());
        const std::vector<int> lengths = plainPieces(piece.note.duration());
        // A note of 75 ticks becomes 60 with a tie start and 15 with a tie stop. A piece that
        // crosses the bar line also carries the outer ties.
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            TSymbol symbol = restOf(lengths[i]);
            symbol.midi = piece.midi;
            symbol.tieStop = i > 0 || piece.tiedIn;
            symbol.tieStart = i + 1 < lengths.size() || piece.tiedOut;
            out.push_back(symbol);
        }
        time = piece.note.endTime();
    }
    rests(time, bar.end);
    return out;
}

std::vector<TSymbol> symbolsOf(const TVoice& voice, const TBar& bar, const TKey& key, const TMeasure& measure)
{
    std::vector<TPiece> pieces;
    // The view's layout is tried only when the bar and every piece in it lie on the sixteenth
    // grid.
    bool onGrid = bar.start % SIXTEENTH_TICKS == 0 && bar.end % SIXTEENTH_TICKS == 0;
    for (const TSounding& s : voice) {
        if (s.end <= bar.start || s.start >= bar.end)
            continue;
        const int start = std::max(s.start, bar.start);
        const int end = std::min(s.end, bar.end);
        // A sounding note that began before the bar is tied in, and one that ends after it is tied
        // out.
        TPiece piece{TNote(start, pitchIndexOf(key, s.midi), end - start), s.start < bar.start, s.end > bar.end, s.midi};
        piece.note.setSign(key.signOf(piece.note.pitch()));
        onGrid = onGrid && start % SIXTEENTH_TICKS == 0 && end % SIXTEENTH_TICKS == 0;
        pieces.push_back(piece);
    }
    // An empty full bar gets one whole-measure rest. An empty anacrusis goes on to the plain path,
    // which fills it with rests of the pickup's length.
    if (pieces.empty() && !bar.implicit) {
        TSymbol rest = restOf(bar.end - bar.start);
        rest.wholeMeasure = true;
        return {rest};
    }
    if (onGrid) {
        std::vector<TSymbol> symbols = laidOut(pieces, bar, key, measure);
        int total = 0;
        for (const TSymbol& s : symbols)
            total += s.duration;
        // The layout is kept only when its durations fill the bar exactly; otherwise the plain
        // pieces are written.
        if (total == bar.end - bar.start)
            return symbols;
    }
    return plainSymbols(pieces, bar);
}

// The largest value not longer than `ticks`, dotted when ticks is exactly one and a half times a
// value of 30 or more. So 180 is a dotted quarter, 200 a plain quarter, and anything under 15 a
// 64th.
std::string_view typeOf(int ticks, bool& dot)
{
    static constexpr std::pair<int, std::string_view> TYPES[] = {
        {480, "whole"}, {240, "half"}, {120, "quarter"}, {60, "eighth"}, {30, "16th"}, {15, "32nd"}};
    dot = false;
    for (const auto& [length, name] : TYPES) {
        if (ticks == length + length / 2 && length >= 30) {
            dot = true;
            return name;
        }
        if (ticks >= length)
            return name;
    }
    return "64th";
}

// MusicXML's accidental names; any other value gives an empty name.
std::string_view accidentalName(std::uint8_t accidental)
{
    switch (accidental) {
    case ACCIDENTAL_SHARP: return "sharp";
    case ACCIDENTAL_DOUBLE_SHARP: return "double-sharp";
    case ACCIDENTAL_FLAT: return "flat";
    case ACCIDENTAL_DOUBLE_FLAT: return "flat-flat";
    case ACCIDENTAL_NATURAL: return "natural";
    default: return {};
    }
}

// Appends a child element `name` holding `value` as its text.
void text(pugi::xml_node parent, const char* name, std::string_view value)
{
    parent.append_child(name).text().set(std::string(value).c_str());
}

void text(pugi::xml_node parent, const char* name, int value) { parent.append_child(name).text().set(value); }

// Children are appended in the order MusicXML's note element requires. Pitch or rest comes first,
// then duration, ties, voice, type, dot, accidental, stem, staff, beam, and last the notations.
void writeSymbol(pugi::xml_node measure, const TSymbol& symbol, const TKey& key, int voice, int staff,
                 std::string_view stem)
{
    pugi::xml_node note = measure.append_child("note");
    if (symbol.midi < 0) {
        pugi::xml_node rest = note.append_child("rest");
        if (symbol.wholeMeasure)
            rest.append_attribute("measure") = "yes";
    } else {
        const TSpelling spelling = spell(key, symbol.midi);
        pugi::xml_node pitch = note.append_child("pitch");
        text(pitch, "step", std::string_view(&spelling.step, 1));
        if (spelling.alter != 0)
            text(pitch, "alter", spelling.alter);
        text(pitch, "octave", spelling.octave);
    }
    text(note, "duration", symbol.duration);
    // The tie records the sound and the tied records the drawing; a middle piece of a chain has
    // both, with stop before start.
    if (symbol.tieStop)
        note.append_child("tie").append_attribute("type") = "stop";
    if (symbol.tieStart)
        note.append_child("tie").append_attribute("type") = "start";
    text(note, "voice", voice);
    if (!symbol.wholeMeasure) {
        bool dot = false;
        text(note, "type", typeOf(symbol.duration, dot));
        if (dot)
            note.append_child("dot");
    }
    if (symbol.midi >= 0 && symbol.accidental != ACCIDENTAL_NONE)
        text(note, "accidental", accidentalName(symbol.accidental));
    if (symbol.midi >= 0 && !stem.empty())
        text(note, "stem", stem);
    // A staff of 0 is the melody's single-staff part, which writes no staff element.
    if (staff > 0)
        text(note, "staff", staff);
    if (!symbol.beam.empty()) {
        pugi::xml_node beam = note.append_child("beam");
        beam.append_attribute("number") = 1;
        beam.text().set(std::string(symbol.beam).c_str());
    }
    if (symbol.tieStop || symbol.tieStart) {
        pugi::xml_node notations = note.append_child("notations");
        if (symbol.tieStop)
            notations.append_child("tied").append_attribute("type") = "stop";
        if (symbol.tieStart)
            notations.append_child("tied").append_attribute("type") = "start";
    }
}

// The metre as a time signature: beats of a note value, or sixteenths when the beat is no power-of-two value.
std::pair<int, int> timeSignature(const TMeasure& measure)
{
    const int beat = measure.beatValue();
    // n & (n - 1) is zero only for a power of two. A beat that splits the whole rest into 2^k
    // parts is written as beats over 2^k; otherwise the measure is written in sixteenths.
    if (beat > 0 && WHOLE_REST_TICKS % beat == 0 && ((WHOLE_REST_TICKS / beat) & (WHOLE_REST_TICKS / beat - 1)) == 0)
        return {measure.beatsPerMeasure(), WHOLE_REST_TICKS / beat};
    return {measure.length() / SIXTEENTH_TICKS, 16};
}

void writeAttributes(pugi::xml_node measure, const TPeriodData& period, bool grandStaff)
{
    pugi::xml_node attributes = measure.append_child("attributes");
    text(attributes, "divisions", DIVISIONS);
    pugi::xml_node key = attributes.append_child("key");
    // The key's sign is clamped to TKey's range before it becomes the fifths count.
    text(key, "fifths", std::clamp(period.key().sign(), TKey::MIN_SIGN, TKey::MAX_SIGN));
    text(key, "mode", period.key().minor() ? "minor" : "major");
    const auto [beats, beatType] = timeSignature(period.measure());
    pugi::xml_node time = attributes.append_child("time");
    text(time, "beats", beats);
    text(time, "beat-type", beatType);
    if (grandStaff)
        text(attributes, "staves", 2);
    for (int staff = 1; staff <= (grandStaff ? 2 : 1); ++staff) {
        pugi::xml_node clef = attributes.append_child("clef");
        if (grandStaff)
            clef.append_attribute("number") = staff;
        text(clef, "sign", staff == 1 ? "G" : "F");
        text(clef, "line", staff == 1 ? 2 : 4);
    }
}

void writeTempo(pugi::xml_node measure, int temp)
{
    // The quarter's length is that of the MIDI file's tempo event.
    const double micros = static_cast<double>(timerPeriodOfTempo(temp)) * 666667.0 / 100.0;
    // The metronome mark is the rounded beats per minute of a quarter lasting `micros`
    // microseconds.
    const long perMinute = std::lround(60'000'000.0 / micros);
    pugi::xml_node direction = measure.append_child("direction");
    direction.append_attribute("placement") = "above";
    // The mark index is clamped so that it always lies within TEMP_KEYS.
    const auto mark = static_cast<std::size_t>(std::clamp(markOfTemp(temp), 0, static_cast<int>(TEMP_KEYS.size()) - 1));
    text(direction.append_child("direction-type"), "words", TEMP_KEYS[mark]);
    pugi::xml_node metronome = direction.append_child("direction-type").append_child("metronome");
    text(metronome, "beat-unit", "quarter");
    text(metronome, "per-minute", static_cast<int>(perMinute));
    // The sound is the exact tempo (a decimal), the metronome mark its rounding.
    // to_chars, unlike printf, writes a decimal point whatever the locale of the window.
    char exact[32];
    const double perMinuteExact = 60'000'000.0 / micros;
    // The buffer's last byte is held back so that the NUL written after the digits always fits.
    const auto end = std::to_chars(exact, exact + sizeof exact - 1, perMinuteExact, std::chars_format::fixed, 3).ptr;
    *end = '\0';
    direction.append_child("sound").append_attribute("tempo") = exact;
}

void writeRehearsal(pugi::xml_node measure, std::string_view letter)
{
    pugi::xml_node direction = measure.append_child("direction");
    direction.append_attribute("placement") = "above";
    text(direction.append_child("direction-type"), "rehearsal", letter);
}

// A part with the instrument its notes play on in the MIDI export, so that readers sound it the same way.
void writeScorePart(pugi::xml_node partList, const char* id, const char* partName, int channel)
{
    pugi::xml_node part = partList.append_child("score-part");
    part.append_attribute("id") = id;
    text(part, "part-name", partName);
    const std::string instrument = std::string(id) + "-I1";
    pugi::xml_node scoreInstrument = part.append_child("score-instrument");
    scoreInstrument.append_attribute("id") = instrument.c_str();
    text(scoreInstrument, "instrument-name", partName);
    pugi::xml_node midi = part.append_child("midi-instrument");
    midi.append_attribute("id") = instrument.c_str();
    text(midi, "midi-channel", channel + 1);  // MusicXML counts channels and programs from 1
    const auto program = std::find_if(STARTUP_PROGRAMS.begin(), STARTUP_PROGRAMS.end(),
                                      [&](const TProgramChange& change) { return change.channel == channel; });
    text(midi, "midi-program", program->program + 1);
}

}  // namespace

std::string musicXmlText(const TPeriodData& period)
{
    const TKey& key = period.key();
    const TMeasure& metre = period.measure();
    const int length = metre.length();
    // A metre with no length has no bars, and every division by length below would fail.
    if (length <= 0)
        throw TFileError("the metre " + std::to_string(metre.beatsPerMeasure()) + "/" +
                         std::to_string(metre.beatValue()) + " has no length to write");

    const std::vector<const TMotive*> motives = period.motivesInOrder();
    // The first motive's anacrusis is an implicit measure of its own; anything sounding before it is cut there.
    const int origin = motives.empty() ? 0 : std::clamp(motives.front()->startOffset(), 0, length - 1);
    std::array<TVoice, VOICE_COUNT> voices = voicesOf(periodEvents(period));
    // At least origin + 1, so that the bar loop has time to cover even when every voice is empty.
    int end = origin + 1;
    for (TVoice& voice : voices) {
        tidy(voice, origin);
        if (!voice.empty())
            end = std::max(end, voice.back().end);
    }

    std::vector<TBar> bars;
    if (origin > 0)
        bars.push_back({origin, length, 0, true});
    // Full bars go on until the last note's end, with at least one full bar. Length 480, origin
    // 360 and an end of 1500 give bars 0 (360–480), 1 (480–960), 2 (960–1440) and 3 (1440–1920).
    for (int start = origin > 0 ? length : 0; start < end || bars.size() < (origin > 0 ? 2U : 1U); start += length)
        bars.push_back({start, start + length, static_cast<int>(bars.size()) + (origin > 0 ? 0 : 1), false});

    // Each phrase's letter stands over the first full measure of its first motive.
    std::map<std::size_t, std::string> rehearsals;
    const std::vector<int> starts = motiveStarts(period);
    std::size_t motiveIndex = 0;
    for (const TSentenceData& sentence : period.sentences()) {
        for (int p = 0; p < sentence.phraseCount(); ++p) {
            const TPhraseData& phrase = sentence.phrase(p);
            if (phrase.motives().empty())
                continue;
            // The motive's start rounded up to a bar line, so 360 in a 480-tick metre gives 480.
            // When no bar starts there the letter is not written; letters falling on the same bar
            // are joined with a space.
            const int downbeat = (starts[motiveIndex] + length - 1) / length * length;
            const auto bar = std::find_if(bars.begin(), bars.end(), [&](const TBar& b) { return b.start == downbeat; });
            if (bar != bars.end()) {
                std::string& mark = rehearsals[static_cast<std::size_t>(bar - bars.begin())];
                mark += (mark.empty() ? "" : " ") + std::string(letterName(phrase.letter()));
            }
            // starts follows the order of motivesInOrder. Each phrase moves the index past its own
            // motives, so the next phrase's first motive is found in it.
            motiveIndex += phrase.motives().size();
        }
    }

    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
                   "\"http://www.musicxml.org/dtds/partwise.dtd\"");
    pugi::xml_node score = doc.append_child("score-partwise");
    score.append_attribute("version") = "4.0";
    const std::filesystem::path name(period.fileName());
    text(score.append_child("work"), "work-title", name.stem().string());
    text(score.append_child("identification").append_child("encoding"), "software", "The Melvane");
    pugi::xml_node partList = score.append_child("part-list");
    const std::pair<const char*, const char*> partNames[] = {{"P1", "Melody"}, {"P2", "Harmony"}};
    const int partChannels[] = {MELODY_CHANNEL, CHORD_CHANNEL};
    for (std::size_t p = 0; p < std::size(partNames); ++p)
        writeScorePart(partList, partNames[p].first, partNames[p].second, partChannels[p]);

    // Part 0 is the melody, which alone carries the tempo and the letters; part 1 is the grand
    // staff of soprano, alto, tenor and bass.
    for (int partIndex = 0; partIndex < 2; ++partIndex) {
        const bool grandStaff = partIndex == 1;
        pugi::xml_node part = score.append_child("part");
        part.append_attribute("id") = partNames[partIndex].first;
        for (std::size_t b = 0; b < bars.size(); ++b) {
            const TBar& bar = bars[b];
            pugi::xml_node measure = part.append_child("measure");
            measure.append_attribute("number") = std::to_string(bar.number).c_str();
            if (bar.implicit)
                measure.append_attribute("implicit") = "yes";
            if (b == 0)
                writeAttributes(measure, period, grandStaff);
            if (!grandStaff && b == 0)
                writeTempo(measure, period.temp());
            if (!grandStaff && rehearsals.count(b) != 0)
                writeRehearsal(measure, rehearsals[b]);
            if (!grandStaff) {
                for (const TSymbol& symbol : symbolsOf(voices[MELODY], bar, key, metre))
                    writeSymbol(measure, symbol, key, 1, 0, {});
                continue;
            }
            for (int voice = SOPRANO; voice <= BASS; ++voice) {
                // Moves back by the bar's length, since each voice's symbols fill the bar, so that
                // every voice after the soprano starts at the bar line.
                if (voice != SOPRANO)
                    text(measure.append_child("backup"), "duration", bar.end - bar.start);
                // Soprano and tenor stem up and alto and bass down; soprano and alto sit on staff
                // 1, tenor and bass on staff 2.
                const std::string_view stem = voice == SOPRANO || voice == TENOR ? "up" : "down";
                for (const TSymbol& symbol : symbolsOf(voices[static_cast<std::size_t>(voice)], bar, key, metre))
                    writeSymbol(measure, symbol, key, voice, voice <= ALTO ? 1 : 2, stem);
            }
        }
    }

    std::ostringstream out;
    // Indented two spaces a level and encoded as UTF-8.
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::optional<EXPORT_FORMAT> exportFormatOf(const std::filesystem::path& path)
{
    // The extension is compared in lower case, so ".MID" and ".XML" are recognised; any other
    // extension gives no format.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".mid" || extension == ".midi")
        return EXPORT_FORMAT::MIDI;
    if (extension == ".musicxml" || extension == ".xml")
        return EXPORT_FORMAT::MUSICXML;
    return std::nullopt;
}

void exportPeriod(const TPeriodData& period, const std::filesystem::path& path, EXPORT_FORMAT format)
{
    // Any format other than MUSICXML is written as the MIDI file. Both are written whole or not at
    // all.
    if (format == EXPORT_FORMAT::MUSICXML) {
        writeFileAtomically(path, musicXmlText(period));
        return;
    }
    const TBytes bytes = midiFileBytes(period);
    writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
