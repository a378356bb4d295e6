#pragma once
#include <QWidget>

#include "model/key.h"
#include "model/measure.h"

class QHBoxLayout;

// A framed, coloured box labelled with a suffix (a sentence number or a phrase letter).
class TColoredBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int LABEL_HEIGHT = 16;
    static constexpr int BORDER = 4;

    TColoredBox(int level, int suffix, QWidget* parent = nullptr);
    [[nodiscard]] int level() const { return level_; }
    [[nodiscard]] int suffix() const { return suffix_; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QColor face() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int level_;
    int suffix_;
};

// A coloured box whose children stand in a row inside it: the period (level 0), a sentence (1), a phrase (2).
class TColoredBoxSet : public TColoredBox {
    Q_OBJECT
public:
    TColoredBoxSet(int level, int suffix, QWidget* parent = nullptr);
    void addChild(QWidget* child);

private:
    QHBoxLayout* row_;
};

// The key signature and metre at the head of the period strip.
class TKeyBox : public QWidget {
    Q_OBJECT
public:
    TKeyBox(const TKey& key, const TMeasure& measure, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TKey key_;
    TMeasure measure_;
};
