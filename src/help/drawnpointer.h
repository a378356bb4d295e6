#pragma once
#include <QPixmap>
#include <QWidget>

// The pointer a demonstration draws where the platform will not move the real one (Wayland): a small window over
// all others that takes no input and paints an arrow at the scripted position, filled dark while the button is
// held. During a scripted drag it also carries the dragged thing's picture, as a real drag would.
class TDrawnPointer : public QWidget {
    Q_OBJECT
public:
    explicit TDrawnPointer(QWidget* parent = nullptr);

    // The arrow's tip at a screen position.
    void moveTip(QPoint screen);
    [[nodiscard]] QPoint tip() const;
    void setPressed(bool pressed);
    [[nodiscard]] bool pressed() const { return pressed_; }
    // Whether the arrow is drawn (false: the real pointer moves and only a drag's picture is carried).
    void setArrowShown(bool shown);
    [[nodiscard]] bool arrowShown() const { return arrowShown_; }
    // The picture carried beside the arrow; a null picture carries nothing.
    void setCarried(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();

    bool pressed_ = false;
    bool arrowShown_ = false;
    QPixmap carried_;
    // Top-level windows in sight when the pointer was last raised over them.
    int windowsShown_ = 0;
};
