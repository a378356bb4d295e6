#pragma once
#include <QWidget>

#include "model/key.h"

class QComboBox;
class QLabel;
class QListWidget;
class TMessageBundle;

// A mode list (major, minor), a picture of the mode and the fifteen key signatures of that mode.
class TKeyPanel : public QWidget {
    Q_OBJECT
public:
    // The width of the panel when every key name fits the classic 116-pixel list.
    static constexpr int NARROWEST = 120;

    TKeyPanel(const TMessageBundle& bundle, QWidget* parent = nullptr);

    [[nodiscard]] TKey getKey() const;
    void setKey(const TKey& key);

    [[nodiscard]] QListWidget* modeList() const { return modes_; }
    [[nodiscard]] QComboBox* keyList() const { return keys_; }

private:
    void modeChosen(int mode);

    const TMessageBundle& bundle_;
    QListWidget* modes_;
    QLabel* picture_;
    QComboBox* keys_;
};
