#pragma once
// Flat picture buttons with faces for normal, hovered and pressed; toggle buttons; chord buttons.
#include <QPixmap>
#include <QWidget>

#include <vector>

// Told of a press of a button with an ID.
class TButtonListener {
public:
    virtual ~TButtonListener() = default;
    virtual void buttonPressed(int id) = 0;
};

// A flat button: no border at rest, raised while hovered, sunken while pressed (or while held down by its owner).
// Shows a picture, or its text when it has none. Its hint is its tool tip and its accessible name.
class TFlatButton : public QWidget {
    Q_OBJECT
public:
    TFlatButton(const QPixmap& picture, const QString& hint, QWidget* parent = nullptr);
    void setText(const QString& text);
    void setHint(const QString& hint);
    // Kept drawn sunken (the remembered command of a scheme set).
    void setDown(bool down);
    [[nodiscard]] bool isDown() const { return down_; }
    [[nodiscard]] bool hovered() const { return hovered_; }

signals:
    void pressed();
    void released();
    // Released over the button.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap picture_;
    QString text_;
    bool hovered_ = false;
    bool pressing_ = false;
    bool down_ = false;
};

// A flat button with an integer ID that it reports to its group's listener when clicked.
class TFlatButtonWithID : public TFlatButton {
    Q_OBJECT
public:
    TFlatButtonWithID(int id, const QPixmap& picture, const QString& hint, QWidget* parent = nullptr);
    [[nodiscard]] int id() const { return id_; }

private:
    int id_;
};

// Flat buttons with IDs and the one listener their clicks go to.
class TFlatGroup {
public:
    explicit TFlatGroup(TButtonListener* listener) : listener_(listener) {}
    void add(TFlatButtonWithID* button);
    [[nodiscard]] const std::vector<TFlatButtonWithID*>& buttons() const { return buttons_; }
    [[nodiscard]] TFlatButtonWithID* button(int id) const;

private:
    TButtonListener* listener_;
    std::vector<TFlatButtonWithID*> buttons_;
};

// A toggle button with an up and a down picture. In a group of them exactly one is down: pressing one that is up
// puts it down and the others up (the owner connects them through `toggledDown`).
class TRealButton : public QWidget {
    Q_OBJECT
public:
    TRealButton(const QPixmap& up, const QPixmap& down, const QString& hint, QWidget* parent = nullptr);
    [[nodiscard]] bool isDown() const { return down_; }
    void setDown(bool down);
    [[nodiscard]] QSize sizeHint() const override;

signals:
    // Pressed while up, by the user.
    void toggledDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap up_;
    QPixmap downPicture_;
    bool down_ = false;
};

// One chord of the key, by its index in the offered list; shows the chord's name.
class TChordButton : public TFlatButton {
    Q_OBJECT
public:
    TChordButton(int chordIndex, const QString& name, QWidget* parent = nullptr);
    [[nodiscard]] int chordIndex() const { return chordIndex_; }

private:
    int chordIndex_;
};
