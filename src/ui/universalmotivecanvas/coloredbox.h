#pragma once
#include <QImage>
#include <QWidget>

#include "model/key.h"
#include "model/measure.h"

class QHBoxLayout;

// What of `region` (in the widget's coordinates) the widget must paint itself: the parts that none of its opaque
// descendants paint over. A widget painted as the root of a render is given its whole area, children and all.
[[nodiscard]] QRegion uncoveredPart(const QWidget& widget, const QRegion& region);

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
    void drawLabel(QPainter& p);

    int level_;
    int suffix_;
    QImage labelPicture_;
    QFont labelFont_;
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
    QImage picture_;
};
