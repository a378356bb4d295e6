// The variation: note-group operations chosen by the figure of a group, over a chord that fits the part.
#include <cstdlib>
#include <optional>

#include "development.h"
#include "motiveanalysis.h"
#include "noteops.h"

namespace {

// The strict analysis of one measure part's notes (their flags as they stand): one turn per group, with the group's
// size; nullopt when the analysis fails.
std::optional<turn_dir_vector> strictGroups(const TNoteList& part, const TMotive& shape)
{
    TMotive motive = shape;
    motive.setNotes(part);
    return analyseTurns(motive, true);
}

// Sets each note's chord-tone flag by whether the chord counts its pitch as a chord tone in the
// given key; the strict analysis reads these flags.
void markAgainst(TNoteList& notes, const TChord& chord, const TKey& key)
{
    for (TNote& note : notes)
        note.setChordingNote(chord.isChordTone(note.pitch(), key));
}

// Draws chords from a copy of the catalogue until one fits the part; nullopt when none does. The copy is kept as
// indices: the catalogue's chords are large values.
std::optional<TChord> fittingChord(const TNoteList& part, const TMotive& shape, const TChordList& chords)
{
    std::vector<std::size_t> candidates(chords.size());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        candidates[i] = i;
    while (!candidates.empty()) {
        const int at = rng::draw(static_cast<int>(candidates.size()));
        const TChord& chord = chords[candidates[static_cast<std::size_t>(at)]];
        // Only a copy is marked here, so a rejected chord leaves the part's own chord-tone flags
        // untouched; varyStep marks the part itself once a chord has been chosen.
        TNoteList copy = part;
        markAgainst(copy, chord, shape.key());
        if (strictGroups(copy, shape))
            return chord;
        candidates.erase(candidates.begin() + at);
    }
    return std::nullopt;
}

int totalDuration(const TNoteList& group)
{
    int total = 0;
    for (const TNote& note : group)
        total += note.duration();
    return total;
}

// True only when the group has at least two notes and some note's duration differs from the
// first's; an empty or one-note group is never varied, so rhythm retrograde is not offered for it.
bool isVaried(const TNoteList& group)
{
    if (group.size() < 2)
        return false;
    for (const TNote& note : group)
        if (note.duration() != group.front().duration())
            return true;
    return false;
}

// The operations a group of figure t allows, in table order.
std::vector<TEffect::VARY_TYPE> allowedOperations(TURN_ROUND t, const TNoteList& group)
{
    using E = TEffect;
    const bool varied = isVaried(group);
    // Durations are in ticks, a sixteenth being 30, so more than 60 means the group lasts longer
    // than two sixteenths; splitNote depends on this.
    const bool longEnough = totalDuration(group) > 60;
    const bool moreThanTwo = group.size() > 2;
    std::vector<E::VARY_TYPE> ops;
    auto add = [&](bool when, E::VARY_TYPE op) {
        if (when)
            ops.push_back(op);
    };
    switch (t) {
    case TURN_REPEAT:
        add(varied, E::VARY_RHYTHM_RETROGRADE);
        add(longEnough, E::VARY_SPLIT_NOTE);
        add(true, E::VARY_JOIN_NOTES);
        break;
    case TURN_NEXT_CHORD_TONE:
    case TURN_SECOND_CHORD_TONE:
    case TURN_THIRD_CHORD_TONE:
        add(true, E::VARY_PITCH_RETROGRADE);
        add(varied, E::VARY_RHYTHM_RETROGRADE);
        add(longEnough, E::VARY_SPLIT_NOTE);
        add(true, E::VARY_JOIN_NOTES);
        break;
    case TURN_NEIGHBOUR:
    case TURN_CHANGING:
        add(varied, E::VARY_RHYTHM_RETROGRADE);
        add(true, E::VARY_PITCH_RETROGRADE);
        add(true, E::VARY_RHYTHM_SHUFFLE);
        add(true, E::VARY_PITCH_SHUFFLE);
        add(true, E::VARY_FIGURE_MIRROR);
        break;
    case TURN_PASSING:
        add(varied, E::VARY_RHYTHM_RETROGRADE);
        add(true, E::VARY_PITCH_RETROGRADE);
        add(moreThanTwo, E::VARY_RHYTHM_SHUFFLE);
        add(moreThanTwo, E::VARY_PITCH_SHUFFLE);
        break;
    case TURN_LEAP_TO_NONCHORD:
        add(varied, E::VARY_RHYTHM_RETROGRADE);
        add(true, E::VARY_PITCH_RETROGRADE);
        add(moreThanTwo, E::VARY_RHYTHM_SHUFFLE);
        add(moreThanTwo, E::VARY_PITCH_SHUFFLE);
        add(moreThanTwo, E::VARY_FIGURE_MIRROR);
        break;
    case TURN_STEP_THEN_LEAP:
        add(varied, E::VARY_RHYTHM_RETROGRADE);
        add(true, E::VARY_PITCH_RETROGRADE);
        add(moreThanTwo, E::VARY_RHYTHM_SHUFFLE);
        add(moreThanTwo, E::VARY_PITCH_SHUFFLE);
        add(true, E::VARY_FIGURE_MIRROR);
        break;
    // Figures without an entry get no operations, and varyStep then leaves the part as it was.
    default: break;
    }
    return ops;
}

void figureMirror(TNoteList& g, TURN_ROUND t)
{
    if ((t == TURN_NEIGHBOUR || t == TURN_STEP_THEN_LEAP) && g.size() >= 2) {
        // Reflects the second note about the first: a first note at 60 and a second at 62 give 58;
        // a result outside noteops' range leaves the note as it was.
        const int pitch = 2 * g[0].pitch() - g[1].pitch();
        if (noteops::inRange(pitch))
            g[1].setPitch(pitch);
    } else if (t == TURN_LEAP_TO_NONCHORD && g.size() >= 3) {
        // Reflects the middle note about the third: a middle note at 65 and a third at 60 give 55.
        const int pitch = 2 * g[2].pitch() - g[1].pitch();
        if (noteops::inRange(pitch))
            g[1].setPitch(pitch);
    } else if (t == TURN_CHANGING && g.size() >= 3) {
        // For a changing figure the second and third notes swap pitches, and durations stay where
        // they were.
        const int pitch = g[1].pitch();
        g[1].setPitch(g[2].pitch());
        g[2].setPitch(pitch);
    }
}

// One of the two notes split in two, the part next to the other note becoming a step neighbour.
void splitNote(TNoteList& g)
{
    // Only a two-note group is split; any other size is left unchanged.
    if (g.size() != 2)
        return;
    int i = rng::draw(2);
    // A sixteenth (or anything shorter, in odd metres) cannot be split; the group lasts more than 60 ticks, so
    // the other note can.
    if (g[static_cast<std::size_t>(i)].duration() <= 30)
        i = 1 - i;
    const TNote split = g[static_cast<std::size_t>(i)];
    // Example: a note of 120 ticks has 4 sixteenths, so the first part takes 30, 60 or 90 ticks
    // and the second part takes the rest; a note of 100 gives a first part of 30 or 60 and a
    // second of 70 or 40.
    const int sixteenths = split.duration() / 30;
    const int firstLength = (rng::draw(sixteenths - 1) + 1) * 30;
    TNote first = split;
    TNote second = split;
    first.setDuration(firstLength);
    second.setDuration(split.duration() - firstLength);
    // The neighbour is the half that touches the other note: the second half when the first note
    // is split, the first half otherwise.
    TNote& neighbour = i == 0 ? second : first;
    const int from = g[static_cast<std::size_t>(rng::draw(2))].pitch();
    const int sign = rng::draw(2) == 0 ? 1 : -1;
    // The neighbour lies a semitone from either original note, on a random side; if that side is
    // out of range it takes the other side.
    neighbour.setPitch(noteops::inRange(from + sign) ? from + sign : from - sign);
    if (i == 0) {
        // The halves are laid end to end, so the group grows from two notes to three.
        second.setTime(first.endTime());
        g = {first, second, g[1]};
    } else {
        first.setTime(g[0].endTime());
        second.setTime(first.endTime());
        g = {g[0], first, second};
    }
}

void joinNotes(TNoteList& g)
{
    if (g.size() != 2)
        return;
    TNote joined = g[0];
    // The joined note runs from the first note's start to the second's end, taking the pitch of
    // one of the two at random; two notes become one.
    joined.setDuration(g[1].endTime() - g[0].time());
    joined.setPitch(g[static_cast<std::size_t>(rng::draw(2))].pitch());
    g = {joined};
}

void apply(TEffect::VARY_TYPE op, TNoteList& group, TURN_ROUND t)
{
    // Split and join change only two-note groups, so a drawn operation may leave the group
    // unchanged.
    switch (op) {
    case TEffect::VARY_RHYTHM_RETROGRADE: noteops::rhythmRetrograde(group); break;
    case TEffect::VARY_PITCH_RETROGRADE: noteops::pitchRetrograde(group); break;
    case TEffect::VARY_RHYTHM_SHUFFLE: noteops::rhythmShuffle(group); break;
    case TEffect::VARY_PITCH_SHUFFLE: noteops::pitchShuffle(group); break;
    case TEffect::VARY_FIGURE_MIRROR: figureMirror(group, t); break;
    case TEffect::VARY_SPLIT_NOTE: splitNote(group); break;
    case TEffect::VARY_JOIN_NOTES: joinNotes(group); break;
    }
}

// One step of the variation on a part's notes.
void varyStep(TNoteList& part, const TMotive& shape, const TChordList& chords)
{
    const auto chord = fittingChord(part, shape, chords);
    if (!chord)
        return;
    // The part is marked against the chosen chord, so the analysis below sees the same flags that
    // passed in fittingChord.
    markAgainst(part, *chord, shape.key());
    const auto groups = strictGroups(part, shape);
    if (!groups || groups->empty())
        return;
    const int g = rng::draw(static_cast<int>(groups->size()));
    // Groups share their boundary chord tones.
    int first = -g;
    for (int i = 0; i < g; ++i)
        first += (*groups)[static_cast<std::size_t>(i)].noteCount;
    const int size = (*groups)[static_cast<std::size_t>(g)].noteCount;
    // A start or size that does not fit inside the part leaves the part unchanged.
    if (first < 0 || size <= 0 || first + size > static_cast<int>(part.size()))
        return;
    const TURN_ROUND t = (*groups)[static_cast<std::size_t>(g)].turn;
    TNoteList group(part.begin() + first, part.begin() + first + size);
    const auto ops = allowedOperations(t, group);
    if (ops.empty())
        return;
    apply(ops[static_cast<std::size_t>(rng::draw(static_cast<int>(ops.size())))], group, t);
    // The varied copy replaces the slice and may be longer (split) or shorter (join), so the notes
    // after it shift.
    part.erase(part.begin() + first, part.begin() + first + size);
    // Draws one of the remaining candidates uniformly and drops it after a failed fit, so each
    // chord is tried at most once and the loop always ends; an empty catalogue returns nullopt at
    // once.
    part.insert(part.begin() + first, group.begin(), group.end());
}

}  // namespace

TMotive varyMotive(const TMotive& source, const TChordList& chords)
{
    // The copy keeps every setting of the source; only its notes are replaced at the end.
    TMotive result = source;
    auto parts = noteops::notesByPart(source);
    for (TNoteList& part : parts) {
        if (part.empty())
            continue;
        // Each non-empty measure part gets one to three steps, each choosing a fresh chord and
        // group; the source's shape and key are used for every step.
        const int steps = rng::draw(3) + 1;
        for (int step = 0; step < steps; ++step)
            varyStep(part, source, chords);
    }
    result.setNotes(noteops::joinParts(parts));
    return result;
}
