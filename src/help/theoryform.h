#pragma once
#include <QWidget>

class QPushButton;
class QTextBrowser;
class TMessageBundle;

// The theory page in a window of its own; created once, shown and hidden.
class TTheoryForm : public QWidget {
    Q_OBJECT
public:
    explicit TTheoryForm(const TMessageBundle& bundle, QWidget* parent = nullptr);
    // Shows the window at the start of "theory.html".
    void showTheory();
    [[nodiscard]] QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    QPushButton* close_;
};
