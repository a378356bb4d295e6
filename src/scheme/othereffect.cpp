// Transposition, new rhythms, pieces and the "other" transformations of a motive.
#include <cstdlib>

#include "development.h"
#include "noteops.h"

TMotive shiftPitches(const TMotive& source, int shift)
{
    TNoteList notes = source.notes();
    for (TNote& note : notes) {
        // A single pitch leaving the range discards the whole shift, and the result is a new
        // motive built only from the key, measure and zatakt.
        if (!noteops::inRange(note.pitch() + shift))
            return TMotive(source.key(), source.measure(), source.zatakt());
        note.setPitch(note.pitch() + shift);
    }
    TMotive result = source;
    result.setNotes(notes);
    return result;
}

void newRhythm(TMotive& motive, int kind)
{
    const auto bounds = noteops::partsOf(motive);
    auto parts = noteops::notesByPart(motive);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        TNoteList& notes = parts[p];
        if (notes.empty())
            continue;
        const auto [start, end] = bounds[p];
        dur_vector row = noteops::rhythmOfPart(notes, start, end, motive.measure().length());
        const int n = static_cast<int>(row.size());
        // Kind 0 shuffles notes and rests together, and any other kind re-splits pairs of values.
        // Both keep the row's total and its number of positive values, so layOut still places
        // every note of the part.
        if (kind == 0) {
            noteops::shuffle(row);
        } else if (n >= 2) {
            const int times = rng::draw(5) + 1;
            for (int k = 0; k < times; ++k) {
                const int i = rng::draw(n);
                int j = rng::draw(n);
                while (j == i)
                    j = rng::draw(n);
                DURATION& ri = row[static_cast<std::size_t>(i)];
                DURATION& rj = row[static_cast<std::size_t>(j)];
                const int total = std::abs(ri) + std::abs(rj);
                const int sixteenths = total / 30;
                if (sixteenths < 2)
                    continue;  // only in odd metres: two pieces shorter than two sixteenths stay as they are
                // The pair keeps its total and each value its sign, cut on a multiple of 30. For
                // example, 90 and -30 total 120, which is four sixteenths, so the first becomes
                // 30, 60 or 90 and the second -90, -60 or -30.
                const int first = (rng::draw(sixteenths - 1) + 1) * 30;
                const int second = total - first;
                ri = static_cast<DURATION>(ri < 0 ? -first : first);
                rj = static_cast<DURATION>(rj < 0 ? -second : second);
            }
        }
        noteops::layOut(notes, row, start);
    }
    motive.setNotes(noteops::joinParts(parts));
}

void pieceOf(TNoteList& notes)
{
    const int n = static_cast<int>(notes.size());
    if (n < 2)
        return;
    // Between 1 and n-1 deletions, so at least one note is left.
    const int deletions = rng::draw(n - 1) + 1;
    for (int k = 0; k < deletions; ++k)
        notes.erase(notes.begin() + rng::draw(static_cast<int>(notes.size())));
}

namespace {

// Mirrors every interval after the first pitch; a pitch that would leave the range keeps its old value.
void intervalInversion(TNoteList& notes)
{
    if (notes.empty())
        return;
    int previousOld = notes[0].pitch();
    int previousNew = notes[0].pitch();
    for (std::size_t i = 1; i < notes.size(); ++i) {
        const int old = notes[i].pitch();
        // Each new interval mirrors the old one from the previous new pitch: 60, 64, 62 become 60,
        // 56, 58. A pitch kept for range becomes the next reference.
        const int pitch = previousNew + previousOld - old;
        if (noteops::inRange(pitch))
            notes[i].setPitch(pitch);
        previousOld = old;
        previousNew = notes[i].pitch();
    }
}

}  // namespace

TMotive otherEffect(const TMotive& motive, int type)
{
    TMotive result = motive;
    auto parts = noteops::notesByPart(motive);
    for (TNoteList& notes : parts) {
        if (notes.empty())
            continue;
        // Each part's list is transformed on its own and the lists are joined in part order. A
        // type not listed leaves the notes unchanged. The both-kinds cases apply the rhythm change
        // before the pitch change.
        switch (type) {
        case TEffect::OTHER_INTERVAL_INVERSION: intervalInversion(notes); break;
        case TEffect::OTHER_RHYTHM_RETROGRADE: noteops::rhythmRetrograde(notes); break;
        case TEffect::OTHER_PITCH_RETROGRADE: noteops::pitchRetrograde(notes); break;
        case TEffect::OTHER_BOTH_RETROGRADES:
            noteops::rhythmRetrograde(notes);
            noteops::pitchRetrograde(notes);
            break;
        case TEffect::OTHER_PITCH_SHUFFLE: noteops::pitchShuffle(notes); break;
        case TEffect::OTHER_BOTH_SHUFFLES:
            noteops::rhythmShuffle(notes);
            noteops::pitchShuffle(notes);
            break;
        default: break;
        }
    }
    result.setNotes(noteops::joinParts(parts));
    return result;
}
