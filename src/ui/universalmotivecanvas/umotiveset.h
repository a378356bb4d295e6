#pragma once
#include <QImage>
#include <QWidget>

#include <functional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class TBaseService;
class TMotive;
class TUMotiveCanvas;

// A small widget's look kept as a picture: a period view repaints dozens of these strips on every scroll, and one
// blit costs less than the fills and glyph they are made of.
class TWidgetPicture {
public:
    // Blits the picture onto `widget`, drawn anew by `draw` first when the widget's size or `state` changed.
    void paint(QWidget& widget, int state, const std::function<void(QPainter&)>& draw);

private:
    QImage picture_;
    int state_ = 0;
};

// The strip over a motive view that plays it; light blue while its motive set is the active one.
class TPlayPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int STRIP_HEIGHT = 14;
    explicit TPlayPanel(QWidget* parent = nullptr);
    void setActive(bool active);
    [[nodiscard]] bool active() const { return active_; }

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool active_ = false;
    TWidgetPicture picture_;
};

// The strip that marks a motive as selected.
class TSelectionPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int STRIP_HEIGHT = 10;
    explicit TSelectionPanel(QWidget* parent = nullptr);
    void setSelected(bool selected);
    [[nodiscard]] bool selected() const { return selected_; }

signals:
    void toggled(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool selected_ = false;
    TWidgetPicture picture_;
};

// A grip that drags its owner: a motive set carries the reading-order index of its motive.
class TDragged : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* MOTIVE_MIME = "application/x-melvane-motive";
    TDragged(QWidget* owner, int motiveIndex, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* owner() const { return owner_; }
    // What a drag from this handle carries and shows; a demonstration's scripted drag carries the same.
    [[nodiscard]] virtual QMimeData* makeMimeData() const;
    [[nodiscard]] virtual QPixmap dragPixmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions actions);

private:
    QWidget* owner_;
    int motiveIndex_;
    QPoint pressedAt_;
    TWidgetPicture picture_;
};

// One motive slot of the period view: play strip, selection strip, drag handle and the motive view.
class TUMotiveSet : public QWidget {
    Q_OBJECT
public:
    static constexpr int HANDLE_WIDTH = 9;

    TUMotiveSet(TBaseService& service, TMotive& motive, int index, int sentenceCode, QWidget* parent = nullptr);

    [[nodiscard]] TUMotiveCanvas* canvas() const { return canvas_; }
    [[nodiscard]] TMotive& motive() const;
    [[nodiscard]] int index() const { return index_; }
    [[nodiscard]] int sentenceCode() const { return sentenceCode_; }
    [[nodiscard]] TPlayPanel* playPanel() const { return play_; }
    [[nodiscard]] TSelectionPanel* selectionPanel() const { return selection_; }
    void setActive(bool active) { play_->setActive(active); }
    [[nodiscard]] bool active() const { return play_->active(); }

signals:
    // The set was pressed anywhere and wants to become the active one.
    void activated(int index);

protected:
    // Another slot's motive, or a development slot's variant, dropped here replaces this one (one undo step).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The reading-order index of the motive that another slot of this view drags onto this one; -1 otherwise.
    [[nodiscard]] int droppedIndex(const QDropEvent& event) const;
    // The variant a development slot's handle drags here, when it fits this period (same key and metre); or null.
    [[nodiscard]] const TMotive* droppedVariant(const QDropEvent& event) const;

    TBaseService& service_;
    int index_;
    int sentenceCode_;
    TPlayPanel* play_;
    TSelectionPanel* selection_;
    TDragged* handle_;
    TUMotiveCanvas* canvas_;
};
