#pragma once
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class TButtonListener;
class TUMotiveCanvas;

// Told when a button (here a translator) is let go.
class TButtonReleasedListener {
public:
    virtual ~TButtonReleasedListener() = default;
    virtual void buttonReleased(int id) = 0;
};

// A button-sized box that works a motive view from afar: a press puts the view into the translator's interaction
// mode and hands the press on to it, as if the view itself had been pressed; moves follow; the release hands the
// release on and puts the view's mode back. The fast menu's chord choices are such translators.
class TEventTranslater : public QWidget {
    Q_OBJECT
public:
    static constexpr int SIZE = 28;

    TEventTranslater(int id, int mode, const QPixmap& picture, const QString& hint, QWidget* parent = nullptr);
    [[nodiscard]] int id() const { return id_; }
    [[nodiscard]] int mode() const { return mode_; }
    void setView(TUMotiveCanvas* view);
    [[nodiscard]] TUMotiveCanvas* view() const { return view_; }
    void setListeners(TButtonListener* pressed, TButtonReleasedListener* released);
    // A press handed on is being held.
    [[nodiscard]] bool holding() const { return holding_; }
    // Ends a press being held as a release at the screen point would (the window that holds it goes away).
    void letGo(QPoint screen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int id_;
    int mode_;
    QPixmap picture_;
    QPointer<TUMotiveCanvas> view_;
    TButtonListener* pressedListener_ = nullptr;
    TButtonReleasedListener* releasedListener_ = nullptr;
    bool holding_ = false;
    int previousMode_ = 0;
};
