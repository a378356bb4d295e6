#pragma once
// The scheme-command buttons that the scheme sets and the fast menu share.
#include <QPixmap>

#include "scheme/schemegenerator.h"

class QWidget;
class TBaseService;
class TFlatButtonWithID;
class TMessageBundle;

// An atlas picture by its glyph index; empty when the atlas cannot be read (start-up has said so already).
[[nodiscard]] QPixmap glyphPicture(int glyphIndex);
// The picture of scheme command `id` (0..39).
[[nodiscard]] QPixmap commandPicture(int id);
// The button of scheme command `id`, 23 x 17, its hint the command's text. The caller places it and adds it to
// its group.
[[nodiscard]] TFlatButtonWithID* makeCommandButton(int id, const TMessageBundle& bundle, QWidget* parent);

inline constexpr int COMMAND_BUTTON_WIDTH = 23;
inline constexpr int COMMAND_BUTTON_HEIGHT = 17;

// The scheme commands answer to the application's service: its scheme and its period's metre.
class TPanelSchemeService : public TSchemeService {
public:
    explicit TPanelSchemeService(TBaseService& service) : service_(service) {}
    TScheme& currentScheme() override;
    TMeasure periodMeasure() const override;

private:
    TBaseService& service_;
};
