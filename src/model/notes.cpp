/*
 * Sets each note's sign to what the key gives for its pitch.
 */
#include "notes.h"

#include "key.h"

void applySigns(TNoteList& notes, const TKey& key)
{
    for (TNote& note : notes)
        note.setSign(key.signOf(note.pitch()));
}
