#pragma once
#include <QWidget>

#include "model/measure.h"

class QComboBox;
class QLabel;
class QListWidget;
class TMessageBundle;

// The motive type (iambus, trochee, amphibrachys) and, for two of them, the note value that sets the anacrusis.
class TZataktPanel : public QWidget {
    Q_OBJECT
public:
    TZataktPanel(const TMessageBundle& bundle, QWidget* parent = nullptr);

    void setMeasure(const TMeasure& measure);
    [[nodiscard]] const TMeasure& measure() const { return measure_; }
    // The anacrusis in ticks of the chosen type and value.
    [[nodiscard]] int getZatakt() const;
    // Chooses a type and a value entry; an entry past the list leaves no value chosen.
    void setType(int type, int durationIndex);
    [[nodiscard]] int type() const;
    [[nodiscard]] int durationIndex() const;

    [[nodiscard]] QListWidget* typeList() const { return types_; }
    [[nodiscard]] QComboBox* durationList() const { return durations_; }
    [[nodiscard]] QLabel* label() const { return label_; }

private:
    void typeChosen(int type);
    void fillDurations();

    const TMessageBundle& bundle_;
    TMeasure measure_;
    QListWidget* types_;
    QLabel* picture_;
    QLabel* label_;
    QComboBox* durations_;
};
