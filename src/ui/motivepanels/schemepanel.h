#pragma once
#include "motivepanelbase.h"

class TRythmSet;
class TTurnRoundSet;

// The rhythm set beside the pitch set.
class TSchemePanel : public TMotivePanelBase {
    Q_OBJECT
public:
    // Accept index 0 takes the motive's schemes, 1 makes it the motive for contrast of both sets.
    static constexpr int TAKE_SCHEMES = 0;
    static constexpr int TAKE_CONTRAST = 1;

    TSchemePanel(TBaseService& service, QWidget* parent = nullptr);
    [[nodiscard]] TRythmSet* rythmSet() const { return rythm_; }
    [[nodiscard]] TTurnRoundSet* turnRoundSet() const { return turnRound_; }
    void acceptMotive(const TMotive& motive, int index) override;
    // Another period came and the schemes were reset: no command stays shown pressed.
    void periodReplaced();

private:
    TRythmSet* rythm_;
    TTurnRoundSet* turnRound_;
};
