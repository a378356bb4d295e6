#pragma once
// Picture buttons, and the element buttons of the scheme sets and gatherers.
#include <QWidget>

#include <cstdint>
#include <vector>

#include "model/commonconsts.h"
#include "ui/universalmotivecanvas/umotiveset.h"

// A button showing a picture cut from the glyph atlas: its normal face, and a second face while it is selected.
class TGlyphButton : public QWidget {
    Q_OBJECT
public:
    TGlyphButton(const TRect& face, const TRect& selectedFace, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Whether the second face and a sunken box are drawn.
    [[nodiscard]] virtual bool showsSecondFace() const { return false; }
    // A frame around the face (an element that is in the scheme).
    [[nodiscard]] virtual bool framed() const { return false; }

private:
    TRect face_;
    TRect selectedFace_;
};

class TGroup;
class TGroupButton;

class TGroupListener {
public:
    virtual ~TGroupListener() = default;
    // The order of the group's buttons or their selection changed.
    virtual void groupChanged(TGroup& group) = 0;
};

// Buttons in order, some of them selected. Does not own them: they are children of the panel that shows them.
class TGroup {
public:
    explicit TGroup(TGroupListener* listener = nullptr) : listener_(listener) {}
    [[nodiscard]] const std::vector<TGroupButton*>& buttons() const { return buttons_; }
    [[nodiscard]] int indexOf(const TGroupButton* button) const;
    [[nodiscard]] bool contains(const TGroupButton* button) const { return indexOf(button) >= 0; }
    void insert(int index, TGroupButton* button);
    void append(TGroupButton* button) { insert(static_cast<int>(buttons_.size()), button); }
    // Takes the button out of the group (it is not destroyed).
    void remove(TGroupButton* button);
    // Moves `button` to just before `before`; false when either is not here or they are the same.
    bool moveBefore(TGroupButton* button, TGroupButton* before);
    void clear() { buttons_.clear(); }
    [[nodiscard]] std::vector<TGroupButton*> selected() const;
    void clearSelection();
    void notify();

private:
    TGroupListener* listener_;
    std::vector<TGroupButton*> buttons_;
};

// A glyph button that belongs to a group and can be selected with a click; a drag tile (TDragged) on its left
// drags it.
class TGroupButton : public TGlyphButton {
    Q_OBJECT
public:
    TGroupButton(TGroup& group, const TRect& face, const TRect& selectedFace, QWidget* parent = nullptr);
    [[nodiscard]] TGroup& group() const { return *group_; }
    [[nodiscard]] bool selected() const { return selected_; }
    void setSelected(bool selected);
    // Marked: the element is in the scheme (the element row shows it so).
    [[nodiscard]] bool marked() const { return marked_; }
    void setMarked(bool marked);
    // Removed by a drop on the delete strip; a deleted button waits for its destruction.
    [[nodiscard]] bool deleted() const { return deleted_; }
    void markDeleted() { deleted_ = true; }
    // The same kind of element (both durations or both turns).
    [[nodiscard]] virtual bool sameKind(const TGroupButton& other) const = 0;
    // The element's value: a signed length in ticks, or a turn code.
    [[nodiscard]] virtual int value() const = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool showsSecondFace() const override { return selected_; }
    bool framed() const override { return marked_; }

private:
    TGroup* group_;
    bool selected_ = false;
    bool marked_ = false;
    bool deleted_ = false;
};

// One duration; negative for a rest.
class TDurationButton : public TGroupButton {
    Q_OBJECT
public:
    TDurationButton(TGroup& group, std::int16_t length, QWidget* parent = nullptr);
    [[nodiscard]] std::int16_t length() const { return length_; }
    bool sameKind(const TGroupButton& other) const override;
    int value() const override { return length_; }

private:
    std::int16_t length_;
};

// One melodic turn by its code.
class TTurnRoundButton : public TGroupButton {
    Q_OBJECT
public:
    TTurnRoundButton(TGroup& group, std::uint8_t code, QWidget* parent = nullptr);
    [[nodiscard]] std::uint8_t code() const { return code_; }
    bool sameKind(const TGroupButton& other) const override;
    int value() const override { return code_; }

private:
    std::uint8_t code_;
};

// The drag tile of an element button: the drag carries the element's MIME type and the handle as its source.
class TElementDragged : public TDragged {
    Q_OBJECT
public:
    TElementDragged(TGroupButton* owner, QWidget* parent);
    [[nodiscard]] TGroupButton* element() const;
    void setElement(TGroupButton* owner);
    [[nodiscard]] QMimeData* makeMimeData() const override;
    [[nodiscard]] QPixmap dragPixmap() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TGroupButton* element_;
    QPoint pressedAt_;
};
