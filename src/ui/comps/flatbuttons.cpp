/*
 * Self-painted buttons. TFlatButton tracks hover, its own press and a down state held by its
 * owner; from these it picks a flat fill, a raised box or a sunken box. It draws its picture, or
 * its text when it has none, and emits pressed, released and clicked for the left button.
 * TFlatGroup turns each member's clicked into a call to one listener with the member's ID.
 * TRealButton is a toggle with two pictures that a click can only put down. TChordButton is a flat
 * button that shows only text.
 */
#include "flatbuttons.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/resourcefactory.h"

namespace {


}  // namespace

TFlatButton::TFlatButton(const QPixmap& picture, const QString& hint, QWidget* parent)
    : QWidget(parent), picture_(picture)
{
    setHint(hint);
    // Asks Qt for hover tracking; enterEvent and leaveEvent keep hovered_, which gives the raised
    // face.
    setAttribute(Qt::WA_Hover);
}

void TFlatButton::setText(const QString& text)
{
    text_ = text;
    update();
}

void TFlatButton::setHint(const QString& hint)
{
    setToolTip(hint);
    setAccessibleName(hint);
}

void TFlatButton::setDown(bool down)
{
    if (down_ == down)
        return;
    down_ = down;
    update();
}

void TFlatButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool sunken = down_ || pressing_;
    if (sunken)
        TResourceFactory::drawSunkenBox(p, FACE_COLOUR, width(), height());
    else if (hovered_)
        TResourceFactory::drawRaisedBox(p, FACE_COLOUR, width(), height());
    else
        p.fillRect(rect(), FACE_COLOUR);
    // A pressed face moves one pixel right and down: a 16-pixel picture in a 30-pixel button
    // starts at x 7, or at x 8 when sunken.
    const int shift = sunken ? 1 : 0;
    if (!picture_.isNull()) {
        p.drawPixmap((width() - picture_.width()) / 2 + shift, (height() - picture_.height()) / 2 + shift, picture_);
    } else {
        p.setPen(Qt::black);
        p.drawText(rect().translated(shift, shift), Qt::AlignCenter, text_);
    }
}

void TFlatButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressing_ = true;
    update();
    emit pressed();
}

void TFlatButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no press of its own, such as one that began elsewhere, emits nothing.
    if (event->button() != Qt::LeftButton || !pressing_)
        return;
    pressing_ = false;
    update();
    emit released();
    // released comes on every matching release, but clicked only when the pointer is still over
    // the button, so sliding off cancels the click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void TFlatButton::enterEvent(QEnterEvent*)
{
    hovered_ = true;
    update();
}

void TFlatButton::leaveEvent(QEvent*)
{
    hovered_ = false;
    update();
}

TFlatButtonWithID::TFlatButtonWithID(int id, const QPixmap& picture, const QString& hint, QWidget* parent)
    : TFlatButton(picture, hint, parent), id_(id)
{
}

void TFlatGroup::add(TFlatButtonWithID* button)
{
    buttons_.push_back(button);
    // The button is the connection's context, so the link goes away with the button; the lambda
    // reaches the listener through this group, so the group must outlive the button's clicks.
    QObject::connect(button, &TFlatButton::clicked, button, [this, button] {
        if (listener_ != nullptr)
            listener_->buttonPressed(button->id());
    });
}

TFlatButtonWithID* TFlatGroup::button(int id) const
{
    // Returns the first button with that ID, or null when there is none.
    for (TFlatButtonWithID* b : buttons_)
        if (b->id() == id)
            return b;
    return nullptr;
}

// --- TRealButton

TRealButton::TRealButton(const QPixmap& up, const QPixmap& down, const QString& hint, QWidget* parent)
    : QWidget(parent), up_(up), downPicture_(down)
{
    setToolTip(hint);
    setAccessibleName(hint);
    setFixedSize(sizeHint());
}

QSize TRealButton::sizeHint() const
{
    // Without an up picture the button is 47 by 16, and paintEvent draws a box with its accessible
    // name (the hint) for whichever face is missing.
    return up_.isNull() ? QSize(47, 16) : up_.size();
}

void TRealButton::setDown(bool down)
{
    if (down_ == down)
        return;
    down_ = down;
    update();
}

void TRealButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap& face = down_ ? downPicture_ : up_;
    if (face.isNull()) {
        if (down_)
            TResourceFactory::drawSunkenBox(p, FACE_COLOUR, width(), height());
        else
            TResourceFactory::drawRaisedBox(p, FACE_COLOUR, width(), height());
        p.drawText(rect(), Qt::AlignCenter, accessibleName());
        return;
    }
    p.drawPixmap(0, 0, face);
}

void TRealButton::mousePressEvent(QMouseEvent* event)
{
    // A button that is already down ignores clicks, and only its owner's setDown lifts it, so
    // toggledDown fires only on a change from up to down made by the user.
    if (event->button() != Qt::LeftButton || down_)
        return;
    setDown(true);
    emit toggledDown();
}

TChordButton::TChordButton(int chordIndex, const QString& name, QWidget* parent)
    : TFlatButton(QPixmap(), name, parent), chordIndex_(chordIndex)
{
    // The picture is null, so this text is what paintEvent draws.
    setText(name);
}
