/*
 * Maps command ids to their keys and runs one command on the scheme that a TSchemeService hands
 * over. commandKeys returns a fixed table indexed by id. generate checks the id, takes the
 * service's current scheme and passes ids from FIRST_PITCH_COMMAND up to schemegen::generatePitch.
 * Lower ids go to schemegen::generateRhythm together with the period's metre.
 */
#include "schemegenerator.h"

#include "generatorparts.h"
#include "scheme.h"

const std::array<std::string_view, TSchemeGenerator::COMMAND_COUNT>& TSchemeGenerator::commandKeys()
{
    // A function-local static, built once on the first call. Ids come in groups of four, and the
    // third of each group is the contrast command (id % 4 == 2). Index 20 opens the turn commands.
    static const std::array<std::string_view, COMMAND_COUNT> keys = {
        "small dur gen", "big dur gen", "contrast small/big dur gen", "clear dur scheme",
        "plavniy dur gen", "otrivistiy dur gen", "contrast plav/otr dur gen", "default dur scheme",
        "slow to fast dur gen", "fast to slow dur gen", "contrast fts/stf dur gen", "random dur scheme",
        "with space dur gen", "without space dur gen", "contrast with/without space dur gen", "turn dur scheme",
        "one dur gen", "many dur gen", "contrast one/many dur gen", "random current dur scheme",
        "small turn gen", "big turn gen", "contrast small/big turn gen", "clear turn scheme",
        "plav turn gen", "otr turn gen", "contrast plav/otr turn gen", "default turn scheme",
        "chord turn gen", "nonchord turn gen", "contrast chord/nonchord turn gen", "random turn scheme",
        "picture1 chord turn gen", "picture2 chord turn gen", "contrast picture1/picture2 turn gen", "turn turn scheme",
        "one turn gen", "many turn gen", "contrast one/many turn gen", "random current turn scheme"};
    return keys;
}

int TSchemeGenerator::generate(int id, TSchemeService& service, bool inOrder)
{
    // An out-of-range id returns before the service is asked for anything, so no scheme is
    // touched.
    if (id < 0 || id >= COMMAND_COUNT)
        return -1;
    TScheme& scheme = service.currentScheme();
    // Only rhythm generation needs the metre, so periodMeasure is called only on that path.
    if (isPitchCommand(id))
        return schemegen::generatePitch(id, scheme, inOrder);
    return schemegen::generateRhythm(id, scheme, service.periodMeasure(), inOrder);
}
