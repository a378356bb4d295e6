/*
 * A key chooser built from a mode list, a picture of the chosen mode and a combo of that mode's
 * key names. Choosing a mode refills the combo and keeps the selected row. getKey and setKey
 * convert between a combo row and a key sign with an offset of 7, so row 7 is sign 0.
 */
#include "keypanel.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "ui/dialogs/pictures.h"

TKeyPanel::TKeyPanel(const TMessageBundle& bundle, QWidget* parent)
    : QWidget(parent), bundle_(bundle), modes_(new QListWidget(this)), picture_(new QLabel(this)),
      keys_(new QComboBox(this))
{
    modes_->setObjectName("keyModeList");
    keys_->setObjectName("keyList");
    modes_->addItem(QString::fromStdString(bundle.getMessage("major")));
    modes_->addItem(QString::fromStdString(bundle.getMessage("minor")));
    modes_->setGeometry(0, 0, 80, 35);
    modes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    modes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    picture_->move(85, 6);
    // Wide enough for the longest key name of either mode, never narrower than the classic layout.
    QFontMetrics metrics(keys_->font());
    int widest = 0;
    // The widest name across both modes sets the width, so switching modes never crops a name.
    for (const std::string_view group : {MAJOR_GROUP, MINOR_GROUP})
        for (const std::string& name : bundle.getMessageList(group))
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(name)));
    QStyleOptionComboBox option;
    option.initFrom(keys_);
    // The style turns the text width into a full combo width, arrows and frame included. The
    // result is never less than NARROWEST - 4, and the panel is 4 pixels wider than the list.
    const int listWidth = std::max(
        NARROWEST - 4, keys_->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, 21), keys_).width());
    keys_->setGeometry(0, 41, listWidth, 21);
    setFixedSize(listWidth + 4, 64);
    modes_->setAccessibleName("Mode");
    keys_->setAccessibleName("Key Signature");
    connect(modes_, &QListWidget::currentRowChanged, this, &TKeyPanel::modeChosen);
    // The mode list starts with no current row, so selecting row 0 here fires currentRowChanged
    // and modeChosen fills the key list for the first time.
    setKey(TKey(0, false));
}

void TKeyPanel::modeChosen(int mode)
{
    // A row of -1 comes from the list losing its current row; there is nothing to fill then.
    if (mode < 0)
        return;
    const int index = keys_->currentIndex();
    keys_->clear();
    for (const std::string& name : bundle_.getMessageList(mode == 0 ? MAJOR_GROUP : MINOR_GROUP))
        keys_->addItem(QString::fromStdString(name));
    // The row is kept across the refill, so switching mode keeps the same sign. An empty combo
    // reports -1, which falls back to row 7, that is sign 0.
    keys_->setCurrentIndex(index < 0 ? 7 : index);
    picture_->setPixmap(keyModePicture(mode != 0));
    picture_->adjustSize();
}

TKey TKeyPanel::getKey() const
{
    // With no current row, sign 0 is returned. Any mode row other than 0, including -1, gives a
    // minor key.
    const int index = keys_->currentIndex() < 0 ? 7 : keys_->currentIndex();
    return TKey(index - 7, modes_->currentRow() != 0);
}

void TKeyPanel::setKey(const TKey& key)
{
    const int mode = key.minor() ? 1 : 0;
    // Setting the row only when it differs avoids a needless refill. When it does differ, the
    // signal refills the combo before the row is set below.
    if (modes_->currentRow() != mode)
        modes_->setCurrentRow(mode);  // refills the key list
    // Sign -2, for example, selects row 5.
    keys_->setCurrentIndex(key.sign() + 7);
    picture_->setPixmap(keyModePicture(key.minor()));
    picture_->adjustSize();
}
