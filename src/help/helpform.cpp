#include "helpform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>

#include "helpfolders.h"
#include "ui/messagebundleunit/messagebundle.h"

THelpForm::THelpForm(const TMessageBundle& bundle, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), bundle_(bundle), browser_(new QTextBrowser(this))
{
    setObjectName("helpForm");
    setWindowTitle("PRESS ANY KEY TO CANCEL");
    setFixedSize(348, 128);
    setAccessibleName(windowTitle());
    browser_->setObjectName("helpBrowser");
    browser_->setGeometry(0, 0, 348, 128);
    browser_->setAccessibleName(windowTitle());
    // The keys of every window of the program come here first.
    qApp->installEventFilter(this);
}

THelpForm::~THelpForm()
{
    qApp->removeEventFilter(this);
}

void THelpForm::showPage(const QString& name)
{
    browser_->setSource(QUrl::fromLocalFile(helpFile("dynamichelp", name)));
}

bool THelpForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    if (!cancelled_) {
        cancelled_ = true;
        setWindowTitle(helpText(bundle_, "dynamic help canceled", "CANCELLING"));
    }
    // The key only cancels: it must not also edit the piece the demonstration shows.
    event->accept();
    return true;
}
