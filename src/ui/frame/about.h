#pragma once
#include <QDialog>

// The about box: the program, its version and the libraries it uses.
class TAbout : public QDialog {
    Q_OBJECT
public:
    explicit TAbout(QWidget* owner);
    // The text shown, one library to a line.
    [[nodiscard]] static QString aboutText();
};
