/*
 * Builds the fixed-size theory window with a browser and a right-aligned Close button that only
 * hides it. The theory page is loaded again each time the window is shown.
 */
#include "theoryform.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include "helpfolders.h"
#include "ui/messagebundleunit/messagebundle.h"

TTheoryForm::TTheoryForm(const TMessageBundle& bundle, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)), close_(new QPushButton(this))
{
    setWindowTitle("Theory");
    setObjectName("theoryForm");
    setFixedSize(605, 417);
    browser_->setGeometry(9, 9, 587, 348);
    browser_->setObjectName("theoryBrowser");
    browser_->setAccessibleName(helpText(bundle, "theory", "Display theory"));
    close_->setText(helpText(bundle, "close", "Close"));
    close_->setAccessibleName(close_->text());
    close_->setObjectName("theoryClose");
    // 605 - 9 - 90 puts the 90-wide button flush with the right margin, on the same row height as
    // the step window's buttons.
    close_->setGeometry(605 - 9 - 90, 365, 90, 28);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
}

void TTheoryForm::showTheory()
{
    browser_->setSource(QUrl::fromLocalFile(helpFile("theoryhelp", "theory.html")));
    show();
    raise();
    activateWindow();
}
