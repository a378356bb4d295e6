/*
 * Checks four-voice voicings for voice-leading faults and turns the results into text.
 * voicingFaults converts each voice's pitch index to a semitone through the key, records crossing
 * and spacing within the new voicing, then parallels, hidden perfect intervals and bad leaps in
 * the move from the previous one. lintPeriod walks every motive's chords in reading order,
 * carrying the last voicing and its sentence so that moves are judged only inside a sentence.
 * faultLine and summaryLine format single faults and a count per kind.
 */
#include "voicelint.h"

#include <cstdlib>

namespace {

// Interval sizes in semitones.
constexpr int OCTAVE = 12;
constexpr int FIFTH = 7;
constexpr int TRITONE = 6;
constexpr int AUGMENTED_SECOND = 3;
constexpr int WHOLE_TONE = 2;
constexpr int VOICES = 4;
constexpr int SOPRANO = 0;
constexpr int BASS = 3;

// Listed in the order of LINT_KIND, since a kind's value is used as its index here and in
// summaryLine.
constexpr std::array<std::string_view, LINT_KIND_COUNT> KIND_NAMES = {
    "parallel fifths", "parallel octaves", "hidden fifths", "hidden octaves",
    "voice crossing",  "wide spacing",     "augmented second", "tritone"};
constexpr std::array<std::string_view, VOICES> VOICE_NAMES = {"soprano", "alto", "tenor", "bass"};

// Every voice must be a valid index into the key's pitch table before midiNote is asked for it.
bool inTable(const TVoicing& voicing)
{
    for (int p : voicing)
        if (p < 0 || p >= TKey::PITCH_COUNT)
            return false;
    return true;
}

std::array<int, VOICES> semitones(const TVoicing& voicing, const TKey& key)
{
    std::array<int, VOICES> notes{};
    for (int v = 0; v < VOICES; ++v)
        notes[v] = key.midiNote(voicing[v]);
    return notes;
}

// A fifth or an octave (or unison), compound or not; -1 for any other interval.
int perfectClass(int a, int b)
{
    // Example: 67 and 48 are 19 apart, 19 % 12 = 7, a fifth; 60 and 48 give 0, an octave.
    const int interval = std::abs(a - b) % OCTAVE;
    return interval == FIFTH || interval == 0 ? interval : -1;
}

void moveFaults(const TVoicing& previous, const TVoicing& next, const std::array<int, VOICES>& p,
                const std::array<int, VOICES>& n, std::vector<TVoiceFault>& faults)
{
    for (int i = 0; i < VOICES; ++i) {
        for (int j = i + 1; j < VOICES; ++j) {
            // A voice that holds its note makes oblique motion, which is never counted as
            // parallel.
            if (p[i] == n[i] || p[j] == n[j])
                continue;
            const int before = perfectClass(p[i], p[j]);
            // Both voices move and keep the same perfect class: tenor 55 to 57 over bass 48 to 50
            // is 7 both times, parallel fifths.
            if (before != -1 && before == perfectClass(n[i], n[j]))
                faults.push_back({before == FIFTH ? LINT_PARALLEL_FIFTHS : LINT_PARALLEL_OCTAVES, i, j});
        }
    }

    // Outer voices in similar motion into a fifth or an octave, the soprano leaping.
    const int sopranoMove = n[SOPRANO] - p[SOPRANO];
    const int bassMove = n[BASS] - p[BASS];
    // Only strict similar motion counts; a voice that holds breaks it.
    const bool similar = (sopranoMove > 0 && bassMove > 0) || (sopranoMove < 0 && bassMove < 0);
    const int after = perfectClass(n[SOPRANO], n[BASS]);
    // The soprano must move more than a whole tone, and the arrival must be a new perfect class,
    // since a repeated one is already reported as parallel. Example: soprano 64 to 72, bass 53 to
    // 60: 12 after, 11 before, hidden octaves.
    if (similar && std::abs(sopranoMove) > WHOLE_TONE && after != -1 && after != perfectClass(p[SOPRANO], p[BASS]))
        faults.push_back({after == FIFTH ? LINT_HIDDEN_FIFTHS : LINT_HIDDEN_OCTAVES, SOPRANO, BASS});

    for (int v = 0; v < VOICES; ++v) {
        const int leap = std::abs(n[v] - p[v]);
        // An augmented second is three semitones covered by a single step in the pitch table; a
        // tritone is counted simple or compound.
        if (leap == AUGMENTED_SECOND && std::abs(next[v] - previous[v]) == 1)
            faults.push_back({LINT_AUGMENTED_SECOND, v, -1});
        else if (leap % OCTAVE == TRITONE)
            faults.push_back({LINT_TRITONE, v, -1});
    }
}

}  // namespace

// at throws std::out_of_range for LINT_KIND_COUNT or any other index past the names.
std::string_view lintKindName(LINT_KIND kind) { return KIND_NAMES.at(static_cast<std::size_t>(kind)); }

std::string_view voiceName(int voice) { return VOICE_NAMES.at(static_cast<std::size_t>(voice)); }

std::vector<TVoiceFault> voicingFaults(const TVoicing* previous, const TVoicing& next, const TKey& key)
{
    std::vector<TVoiceFault> faults;
    // A voicing outside the table yields no faults at all, not even crossing or spacing.
    if (!inTable(next))
        return faults;
    const std::array<int, VOICES> n = semitones(next, key);
    // Voices run from soprano down to bass, so a lower voice sounding above its upper neighbour is
    // a crossing; unisons are not.
    for (int v = 0; v + 1 < VOICES; ++v)
        if (n[v + 1] > n[v])
            faults.push_back({LINT_VOICE_CROSSING, v, v + 1});
    // Spacing is checked only for soprano-alto and alto-tenor; tenor and bass may lie more than an
    // octave apart.
    for (int v = SOPRANO; v + 1 < BASS; ++v)
        if (n[v] - n[v + 1] > OCTAVE)
            faults.push_back({LINT_WIDE_SPACING, v, v + 1});
    // With no previous voicing, or one outside the table, only the checks on the voicing itself
    // are made.
    if (previous != nullptr && inTable(*previous))
        moveFaults(*previous, next, semitones(*previous, key), n, faults);
    return faults;
}

std::vector<TLintFault> lintPeriod(const TPeriodData& period)
{
    std::vector<TLintFault> result;
    const std::vector<const TMotive*> motives = period.motivesInOrder();
    const std::vector<int> sentenceOf = period.sentenceOfEachMotive();
    const TVoicing* last = nullptr;  // the voicing before, in reading order
    int lastSentence = -1;
    for (std::size_t m = 0; m < motives.size(); ++m) {
        const TChordList& chords = motives[m]->chords();
        for (std::size_t c = 0; c < chords.size(); ++c) {
            const TChord& chord = chords[c];
            // A chord without a voicing breaks the chain, so the next voiced chord is judged on
            // its own only.
            if (!chord.hasVoicing()) {
                last = nullptr;
                continue;
            }
            const TVoicing& voicing = chord.voicing();
            // A voicing equal to the one before is skipped entirely, but it still becomes the last
            // voicing.
            if (last == nullptr || *last != voicing) {
                // A move across a sentence boundary is not judged; the chord is checked on its own
                // only.
                const TVoicing* previous = sentenceOf[m] == lastSentence ? last : nullptr;
                for (const TVoiceFault& fault : voicingFaults(previous, voicing, motives[m]->key()))
                    result.push_back({static_cast<int>(m), static_cast<int>(c), fault});
            }
            last = &voicing;
            lastSentence = sentenceOf[m];
        }
    }
    return result;
}

std::string faultLine(const TLintFault& fault)
{
    std::string line = "motive " + std::to_string(fault.motive) + " chord " + std::to_string(fault.chord) + ": " +
                       std::string(lintKindName(fault.fault.kind)) + ' ' + std::string(voiceName(fault.fault.upper));
    // Single-voice faults have lower = -1 and name only one voice.
    if (fault.fault.lower >= 0)
        line += '-' + std::string(voiceName(fault.fault.lower));
    return line;
}

std::string summaryLine(const std::vector<TLintFault>& faults)
{
    std::array<int, LINT_KIND_COUNT> counts{};
    for (const TLintFault& fault : faults)
        ++counts[static_cast<std::size_t>(fault.fault.kind)];
    std::string line = "summary:";
    // Every kind is listed, including those with a count of zero.
    for (int k = 0; k < LINT_KIND_COUNT; ++k)
        line += (k == 0 ? " " : ", ") + std::string(KIND_NAMES[static_cast<std::size_t>(k)]) + ' ' +
                std::to_string(counts[static_cast<std::size_t>(k)]);
    return line;
}
