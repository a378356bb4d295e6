#pragma once
#include <QWidget>

class QTextBrowser;
class TMessageBundle;

// The small window that explains a running demonstration. It stays on top and sees every key first: any key asks
// the demonstration to stop.
class THelpForm : public QWidget {
    Q_OBJECT
public:
    explicit THelpForm(const TMessageBundle& bundle, QWidget* parent = nullptr);
    ~THelpForm() override;

    // A page of the folder "dynamichelp".
    void showPage(const QString& name);
    [[nodiscard]] bool cancelled() const { return cancelled_; }
    [[nodiscard]] QTextBrowser* browser() const { return browser_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TMessageBundle& bundle_;
    QTextBrowser* browser_;
    bool cancelled_ = false;
};
