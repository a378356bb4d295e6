#include "buttongrouppanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"

namespace {

constexpr const char* HINT_KEYS[TButtonGroupPanel::BUTTON_COUNT] = {
    "select notes", "select chords", "select chords under notes", "delete notes", "generate motive"};

// Temporary drawings until the glyph atlas is in.
QIcon modePicture(int i)
{
    QPixmap picture(22, 22);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    switch (i) {
    case 0:
        p.setBrush(Qt::black);
        p.drawEllipse(5, 12, 7, 5);
        p.drawLine(12, 14, 12, 3);
        break;
    case 1:
        p.setBrush(Qt::black);
        for (int y : {4, 9, 14})
            p.drawEllipse(7, y, 7, 5);
        break;
    case 2:
        p.setBrush(QColor(120, 120, 120));
        for (int y : {9, 14})
            p.drawEllipse(3, y, 7, 5);
        p.setBrush(Qt::black);
        p.drawEllipse(12, 3, 7, 5);
        break;
    case 3:
        p.setPen(QPen(QColor(180, 30, 30), 2));
        p.drawLine(5, 5, 17, 17);
        p.drawLine(17, 5, 5, 17);
        break;
    default:
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(6, 3, 10, 10);
        p.drawLine(11, 13, 11, 20);
        break;
    }
    return QIcon(picture);
}

}  // namespace

TButtonGroupPanel::TButtonGroupPanel(const TMessageBundle& bundle, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this))
{
    setObjectName("buttonGroupPanel");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    group_->setExclusive(true);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString("modeButton%1").arg(i));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIcon(modePicture(i));
        b->setIconSize(QSize(22, 22));
        group_->addButton(b, i);
        row->addWidget(b);
        buttons_[static_cast<std::size_t>(i)] = b;
    }
    row->addStretch();
    buttons_[0]->setChecked(true);
    retranslate(bundle);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (listener_)
            listener_->modeChosen(id + 1);
    });
}

void TButtonGroupPanel::retranslate(const TMessageBundle& bundle)
{
    for (int i = 0; i < BUTTON_COUNT; ++i)
        buttons_[static_cast<std::size_t>(i)]->setToolTip(bundle.text(HINT_KEYS[i]));
}

void TButtonGroupPanel::setPressed(int index)
{
    if (index >= 0 && index < BUTTON_COUNT)
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
}

int TButtonGroupPanel::pressed() const
{
    return group_->checkedId();
}
