/*
 * Converts between phrase-letter values and their texts, where LETTER_NAMES index i holds letter
 * FIRST_LETTER + i.
 */
#include "commonconsts.h"

std::string_view letterName(int letter)
{
    if (letter < FIRST_LETTER || letter > LAST_LETTER)
        return {};
    return LETTER_NAMES[static_cast<std::size_t>(letter - FIRST_LETTER)];
}

std::uint8_t letterOfName(std::string_view text)
{
    for (std::size_t i = 0; i < LETTER_NAMES.size(); ++i)
        if (LETTER_NAMES[i] == text)
            return static_cast<std::uint8_t>(FIRST_LETTER + i);
    return SUFFIX_A;
}
