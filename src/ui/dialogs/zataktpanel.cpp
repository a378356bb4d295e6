/*
 * A panel for choosing a motive type and, for two of the types, the note value that sets the
 * anacrusis. The type list is filled from the bundle's MOTIVE_TYPE_GROUP. The value list is filled
 * from DURATION_GROUP, cut to as many entries as motiveDurationChoiceCount allows for the current
 * measure. setMeasure refills the value list and keeps the chosen entry where it still exists.
 * getZatakt turns the type, the value entry and the measure length into ticks through
 * zataktOfMotiveType.
 */
#include "zataktpanel.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "ui/dialogs/pictures.h"

TZataktPanel::TZataktPanel(const TMessageBundle& bundle, QWidget* parent)
    : QWidget(parent), bundle_(bundle), measure_(2, TICKS_PER_QUARTER), types_(new QListWidget(this)),
      picture_(new QLabel(this)), label_(new QLabel(this)), durations_(new QComboBox(this))
{
    types_->setObjectName("motiveTypeList");
    durations_->setObjectName("zataktDurationList");
    for (const std::string& name : bundle.getMessageList(MOTIVE_TYPE_GROUP))
        types_->addItem(QString::fromStdString(name));
    types_->setGeometry(0, 0, 94, 46);
    types_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    types_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    picture_->setGeometry(98, 9, 75, 32);
    label_->setGeometry(0, 47, 172, 26);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    durations_->setGeometry(0, 74, 172, 21);
    types_->setAccessibleName("Motive Type");
    durations_->setAccessibleName("Anacrusis");
    setFixedSize(172, 95);
    // The value list is filled before the connection and the first setCurrentRow. Connecting
    // before setCurrentRow(TROCHEE) makes that call run typeChosen, so the label, the value list's
    // visibility and the picture are set from the start.
    fillDurations();
    connect(types_, &QListWidget::currentRowChanged, this, &TZataktPanel::typeChosen);
    types_->setCurrentRow(TROCHEE);
}

void TZataktPanel::fillDurations()
{
    durations_->clear();
    const auto names = bundle_.getMessageList(DURATION_GROUP);
    // The list holds the lesser of the choices the measure allows and the names the bundle has;
    // with none, no entry is chosen (-1).
    const int count = std::min<int>(motiveDurationChoiceCount(measure_.length()), static_cast<int>(names.size()));
    for (int i = 0; i < count; ++i)
        durations_->addItem(QString::fromStdString(names[static_cast<std::size_t>(i)]));
    durations_->setCurrentIndex(count > 0 ? 0 : -1);
}

void TZataktPanel::setMeasure(const TMeasure& measure)
{
    // The refill resets the choice to entry 0, so the old entry is restored only if it still
    // exists. Example: entry 3 was chosen and the new measure allows 2 entries, so entry 0 stays.
    const int previous = durations_->currentIndex();
    measure_ = measure;
    fillDurations();
    if (previous >= 0 && previous < durations_->count())
        durations_->setCurrentIndex(previous);
}

void TZataktPanel::typeChosen(int type)
{
    // Only IAMBUS and AMPHIBRACHYS show the label and the value list. For the other types the
    // label text is still set but hidden, and the list keeps its choice.
    const bool shown = type == IAMBUS || type == AMPHIBRACHYS;
    label_->setText(QString::fromStdString(
        bundle_.getMessage(type == IAMBUS ? "duration after measure bar" : "duration before measure bar")));
    label_->setVisible(shown);
    durations_->setVisible(shown);
    picture_->setPixmap(motiveTypePicture(type));
}

void TZataktPanel::setType(int type, int durationIndex)
{
    types_->setCurrentRow(type);
    // An out-of-range durationIndex leaves no entry chosen; getZatakt then uses entry 0.
    durations_->setCurrentIndex(durationIndex >= 0 && durationIndex < durations_->count() ? durationIndex : -1);
}

int TZataktPanel::type() const
{
    return types_->currentRow();
}

int TZataktPanel::durationIndex() const
{
    return durations_->currentIndex();
}

int TZataktPanel::getZatakt() const
{
    // With no value chosen the shortest one stands, so the anacrusis never fills a whole measure.
    const int index = std::max(durations_->currentIndex(), 0);
    return zataktOfMotiveType(type(), index, measure_.length());
}
