/*
 * Builds a row of exclusive toggle buttons that pick the motive views' editing mode, each with an
 * atlas icon pair, a translated tool tip and a fixed mode from the MODES table. A user's click
 * reaches the listener as a mode through modeOf. setPressed and the initial press change only the
 * checked button and tell no one. retranslate can be called again whenever the language changes.
 */
#include "buttongrouppanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

#include "model/commonconsts.h"
#include "model/glyphs.h"
#include "ui/frame/atlaspictures.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "umotivecanvas.h"

namespace {

// Indexed by button number, in the same order as MODES and the icons.
constexpr const char* HINT_KEYS[TButtonGroupPanel::BUTTON_COUNT] = {
    "select notes", "select chords", "select chords under notes", "delete notes", "generate motive", "choose notes"};
// Button i maps to MODES[i]; modeOf is the only reader.
constexpr int MODES[TButtonGroupPanel::BUTTON_COUNT] = {
    TUMotiveCanvas::EDIT,   TUMotiveCanvas::NEW_CHORD, TUMotiveCanvas::CHORD_UNDER_NOTES,
    TUMotiveCanvas::DELETE, TUMotiveCanvas::GENERATE,  TUMotiveCanvas::NOTE};
// The note button takes its own icon pair instead of the running MODE_GROUP offset.
constexpr int NOTE_BUTTON = 5;

}  // namespace

TButtonGroupPanel::TButtonGroupPanel(const TMessageBundle& bundle, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this))
{
    setObjectName("buttonGroupPanel");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    group_->setExclusive(true);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString("modeButton%1").arg(i));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIcon(i == NOTE_BUTTON ? atlasIcon(glyph::MODE_GROUP_NOTE_UP, glyph::MODE_GROUP_NOTE_DOWN)
                                    : atlasIcon(glyph::MODE_GROUP_UP + i, glyph::MODE_GROUP_DOWN + i));
        b->setIconSize(QSize(24, 24));
        group_->addButton(b, i);
        row->addWidget(b);
        buttons_[static_cast<std::size_t>(i)] = b;
    }
    row->addStretch();
    // setChecked does not emit idClicked, so the first button starts down without telling a
    // listener that is not set yet anyway.
    buttons_[0]->setChecked(true);
    retranslate(bundle);
    // idClicked fires only on user clicks, never on setChecked, which is what keeps setPressed
    // silent.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (listener_)
            listener_->modeChosen(modeOf(id));
    });
}

int TButtonGroupPanel::modeOf(int button)
{
    // Out-of-range numbers are clamped rather than rejected: -1 gives MODES[0] (EDIT) and 9 gives
    // MODES[5] (NOTE).
    return MODES[std::clamp(button, 0, BUTTON_COUNT - 1)];
}

void TButtonGroupPanel::retranslate(const TMessageBundle& bundle)
{
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // The hint is what the button does: screen readers say it too.
        QToolButton* button = buttons_[static_cast<std::size_t>(i)];
        button->setToolTip(bundle.text(HINT_KEYS[i]));
        // Copied from the tool tip just set, so it must come after setToolTip.
        button->setAccessibleName(button->toolTip());
    }
}

void TButtonGroupPanel::setPressed(int index)
{
    // Indices outside 0..BUTTON_COUNT-1 are ignored.
    if (index >= 0 && index < BUTTON_COUNT)
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
}

int TButtonGroupPanel::pressed() const
{
    // -1 only when no button is checked.
    return group_->checkedId();
}
