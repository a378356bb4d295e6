/*
 * Builds the pictures and buttons of the scheme commands, and adapts the application's service to
 * the scheme commands. An id becomes a local index within its pitch or rhythm half; the local
 * index divided by 4 gives the category, and its remainder picks the slot: two generator
 * opposites, the contrast mark, and the category's plain command.
 */
#include "commandbuttons.h"

#include "flatbuttons.h"
#include "model/glyphs.h"
#include "scheme/schemegenerator.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "ui/resourcefactory.h"
#include "ui/services.h"

QPixmap glyphPicture(int glyphIndex)
{
    try {
        return TResourceFactory::picture(glyphIndex);
    } catch (const TResourceError&) {
        return {};
    }
}

// Generators: each category's two opposites have their own pictures; every contrast button shows the contrast mark.
// The plain commands: clear, default, random, invert, mix, in the order of their categories.
QPixmap commandPicture(int id)
{
    constexpr int CATEGORIES = 5;
    const bool pitch = TSchemeGenerator::isPitchCommand(id);
    const int local = id % TSchemeGenerator::FIRST_PITCH_COMMAND;
    const int category = local / 4;
    // Example: local 9 is category 2, slot 1, so it shows the generator picture at base + 2 * 2 +
    // 1 = base + 5.
    switch (local % 4) {
    case 2:
        return glyphPicture(glyph::CONTRAST_MARK);
    case 3: {
        // The plain commands' pictures are stored in a different order from the categories, so
        // category 2 shows picture 4.
        static constexpr int COMMAND_PICTURE[CATEGORIES] = {0, 1, 4, 2, 3};
        return glyphPicture(glyph::SCHEME_COMMAND + COMMAND_PICTURE[category]);
    }
    default:
        return glyphPicture((pitch ? glyph::PITCH_GENERATOR : glyph::RHYTHM_GENERATOR) + 2 * category + local % 4);
    }
}

TFlatButtonWithID* makeCommandButton(int id, const TMessageBundle& bundle, QWidget* parent)
{
    const auto& keys = TSchemeGenerator::commandKeys();
    // The command's text, looked up by the key at the same id, becomes the button's hint.
    auto* button = new TFlatButtonWithID(id, commandPicture(id), bundle.text(keys[static_cast<std::size_t>(id)]), parent);
    button->setFixedSize(COMMAND_BUTTON_WIDTH, COMMAND_BUTTON_HEIGHT);
    return button;
}

// Both calls forward to the wrapped service, so they always reflect its current scheme and period.
TScheme& TPanelSchemeService::currentScheme() { return service_.scheme(); }

TMeasure TPanelSchemeService::periodMeasure() const { return service_.period().measure(); }
