#pragma once
#include <QWidget>

#include <array>

class QButtonGroup;
class QToolButton;
class TMessageBundle;

// Told which interaction mode the motive views should take.
class TButtonGroupListener {
public:
    virtual ~TButtonGroupListener() = default;
    virtual void modeChosen(int mode) = 0;
};

// Toggle buttons in a row, exactly one down: select notes, select chords, chords under notes, delete notes,
// generate motive (button i chooses mode i + 1), then choose notes one after another (the note mode).
class TButtonGroupPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int BUTTON_COUNT = 6;
    // The motive views' mode that button i chooses.
    [[nodiscard]] static int modeOf(int button);

    TButtonGroupPanel(const TMessageBundle& bundle, QWidget* parent = nullptr);
    void setListener(TButtonGroupListener* listener) { listener_ = listener; }
    void retranslate(const TMessageBundle& bundle);
    // Presses button i without telling the listener.
    void setPressed(int index);
    [[nodiscard]] int pressed() const;
    [[nodiscard]] QToolButton* button(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

private:
    QButtonGroup* group_;
    std::array<QToolButton*, BUTTON_COUNT> buttons_{};
    TButtonGroupListener* listener_ = nullptr;
};
