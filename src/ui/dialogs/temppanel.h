#pragma once
#include <QWidget>

class QComboBox;
class QSpinBox;
class TMessageBundle;

// Told whenever the tempo of a tempo panel changes.
class TTempPanelListener {
public:
    virtual ~TTempPanelListener() = default;
    virtual void tempPanelChanged(int temp) = 0;
};

// A tempo word list and a beats-per-minute field (50..150) that follow each other.
class TTempPanel : public QWidget {
    Q_OBJECT
public:
    TTempPanel(const TMessageBundle& bundle, QWidget* parent = nullptr);

    void setTemp(int temp);
    [[nodiscard]] int getTemp() const;
    void setListener(TTempPanelListener* listener) { listener_ = listener; }
    // Fills the tempo words from a bundle, keeping the chosen one.
    void fillWords(const TMessageBundle& bundle);

    [[nodiscard]] QComboBox* wordList() const { return words_; }
    [[nodiscard]] QSpinBox* valueField() const { return value_; }

private:
    void wordChosen(int index);
    void valueChanged(int value);

    QComboBox* words_;
    QSpinBox* value_;
    TTempPanelListener* listener_ = nullptr;
};
