#pragma once
// The scheme gatherers, where a rhythm or a pitch scheme is laid out by dragging elements in, around and out, and
// the delete strip under them.
#include <QFrame>

#include <map>
#include <vector>

#include "elementbuttons.h"

class QLabel;
class TMessageBundle;
class TMotive;
class TScheme;

// Holds the scheme's elements as buttons in scheme order, a drag tile before each and, in "in order" mode, a number
// label before each; "..." when the elements do not fit. Every change is written back to the scheme at once.
class TGatherer : public QFrame, public TGroupListener {
    Q_OBJECT
public:
    static constexpr int ROW_GAP = 2;
    static constexpr int MARGIN = 2;
    static constexpr int TILE_WIDTH = 9;

    TGatherer(TScheme& scheme, QWidget* parent = nullptr);

    [[nodiscard]] TScheme& scheme() const { return scheme_; }
    [[nodiscard]] TGroup& group() { return group_; }
    [[nodiscard]] std::vector<int> values() const;
    [[nodiscard]] bool inOrder() const { return inOrder_; }
    // The mode chooser changed the mode: relaid out and written back.
    void setInOrder(bool inOrder);
    // Shows what the scheme holds now (after a command or another view changed it); nothing is written back.
    void loadFromScheme();
    // Whether the "..." label stands for elements that did not fit.
    [[nodiscard]] bool full() const;
    [[nodiscard]] QLabel* moreLabel() const { return more_; }
    [[nodiscard]] const std::vector<QLabel*>& numberLabels() const { return labels_; }
    [[nodiscard]] const std::vector<TElementDragged*>& tiles() const { return tiles_; }

    // Adds elements of these values before position `index` (the end when out of range).
    void addElements(const std::vector<int>& values, int index);
    // The element was dropped on the delete strip.
    void removeElement(TGroupButton* button);
    // Clears the group and takes the motive's elements, in order mode.
    virtual void takeElementsFromMotive(const TMotive& motive) = 0;
    // Whether an element button of this kind can be laid out here.
    [[nodiscard]] virtual bool acceptsElement(const TGroupButton& button) const = 0;

    void relayout();
    void groupChanged(TGroup& group) override;
    // The accessible names of the elements by value (the element row's names), and what a tile's name starts with.
    void setElementNames(std::map<int, QString> names, const QString& tilePrefix)
    {
        names_ = std::move(names);
        tilePrefix_ = tilePrefix;
    }

protected:
    // The scheme's values and mode as the scheme holds them.
    [[nodiscard]] virtual std::vector<int> schemeValues() const = 0;
    [[nodiscard]] virtual bool schemeInOrder() const = 0;
    virtual void writeBack() = 0;
    virtual TGroupButton* makeButton(int value) = 0;
    // A new element button, named.
    TGroupButton* newElement(int value);
    // Replaces every element by these, in order mode, and writes back.
    void replaceElements(const std::vector<int>& values);

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether a drop of this drag would change anything here.
    [[nodiscard]] bool acceptsDrop(const QDropEvent* event) const;
    // The element of this gatherer under a point (its button, tile or label), or null.
    [[nodiscard]] TGroupButton* elementAt(const QPoint& pos) const;
    void clearElements();
    void changed();

    TScheme& scheme_;
    TGroup group_;
    bool inOrder_ = false;
    std::vector<TElementDragged*> tiles_;
    std::vector<QLabel*> labels_;
    QLabel* more_;
    std::map<int, QString> names_;
    QString tilePrefix_;
};

class TRythmGatherer : public TGatherer {
    Q_OBJECT
public:
    using TGatherer::TGatherer;
    void takeElementsFromMotive(const TMotive& motive) override;
    bool acceptsElement(const TGroupButton& button) const override;

protected:
    std::vector<int> schemeValues() const override;
    bool schemeInOrder() const override;
    void writeBack() override;
    TGroupButton* makeButton(int value) override;
};

class TTurnRoundGatherer : public TGatherer {
    Q_OBJECT
public:
    using TGatherer::TGatherer;
    void takeElementsFromMotive(const TMotive& motive) override;
    bool acceptsElement(const TGroupButton& button) const override;

protected:
    std::vector<int> schemeValues() const override;
    bool schemeInOrder() const override;
    void writeBack() override;
    TGroupButton* makeButton(int value) override;
};

// The strip under a gatherer: a drop of a gatherer's element deletes it.
class TDeleter : public QWidget {
    Q_OBJECT
public:
    static constexpr int STRIP_HEIGHT = 26;
    static constexpr int GAP = 3;
    explicit TDeleter(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The gatherer that holds the dragged element, or null.
    [[nodiscard]] static TGatherer* gathererOf(const QDropEvent* event);
};
