/*
 * Keeps a tempo word list and a number field in step. Choosing a word sets the number to that
 * word's tempo, and each change of the number moves the word list to the word for it and tells the
 * listener. Signals of the word list are blocked while code moves it, so those moves emit nothing.
 */
#include "temppanel.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"

TTempPanel::TTempPanel(const TMessageBundle& bundle, QWidget* parent)
    : QWidget(parent), words_(new QComboBox(this)), value_(new QSpinBox(this))
{
    words_->setObjectName("tempWordList");
    value_->setObjectName("tempValueField");
    fillWords(bundle);
    words_->setGeometry(0, 0, 105, 21);
    value_->setGeometry(105 + 10, 0, 50, 21);
    value_->setRange(MIN_TEMP, MAX_TEMP);
    value_->setValue(DEFAULT_TEMP);
    // The connections are made only below, so these first settings call neither handler.
    words_->setCurrentIndex(markOfTemp(DEFAULT_TEMP));
    setFixedSize(105 + 10 + 50, 21);
    connect(words_, &QComboBox::activated, this, &TTempPanel::wordChosen);
    connect(value_, &QSpinBox::valueChanged, this, &TTempPanel::valueChanged);
}

void TTempPanel::fillWords(const TMessageBundle& bundle)
{
    const QSignalBlocker quiet(words_);
    words_->clear();
    for (const std::string& word : bundle.getMessageList(TEMP_GROUP))
        words_->addItem(QString::fromStdString(word));
    // Reselects the word for the current number, since clear emptied the selection.
    words_->setCurrentIndex(markOfTemp(value_->value()));
    words_->setAccessibleName(bundle.text("tempo marking"));
    value_->setAccessibleName(bundle.text("tempo value"));
}

void TTempPanel::setTemp(int temp)
{
    value_->setValue(temp);
}

int TTempPanel::getTemp() const
{
    return value_->value();
}

void TTempPanel::wordChosen(int index)
{
    // Indices outside TEMP_VALUES are ignored. When the number actually changes, setValue runs
    // valueChanged, which tells the listener.
    if (index >= 0 && index < static_cast<int>(TEMP_VALUES.size()))
        value_->setValue(tempOfMark(index));
}

void TTempPanel::valueChanged(int value)
{
    const QSignalBlocker quiet(words_);
    words_->setCurrentIndex(markOfTemp(value));
    if (listener_)
        listener_->tempPanelChanged(value);
}
