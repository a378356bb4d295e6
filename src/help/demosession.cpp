#include "demosession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QWidget>

#include "helpfolders.h"
#include "helpform.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "ui/variantviewcomp/variantview.h"
#include "ui/variantviewcomp/wmelvane.h"

THiddenPanel::THiddenPanel(std::function<QWidget*(int target)> canvas, QWidget* parent)
    : QWidget(parent), canvas_(std::move(canvas))
{
    setObjectName("demoPanel");
    setAccessibleName("demonstration input");
    setGeometry(-5, -5, 4, 4);
}

bool THiddenPanel::deliver(int code, bool press)
{
    QWidget* canvas = canvas_ ? canvas_((code >> 8) & 0xFF) : nullptr;
    if (canvas == nullptr)
        return false;
    const Qt::MouseButton button = (code & 0xFF) == 2 ? Qt::RightButton : Qt::LeftButton;
    const QPointF local(canvas->width() / 2, canvas->height() / 2);
    QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local,
                      canvas->mapToGlobal(local), button, press ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
    return true;
}

TDemoSession::TDemoSession(const TMessageBundle& bundle, TDocument& document, TDemoDesk desk, QWidget* window)
    : bundle_(bundle), document_(document), desk_(std::move(desk)),
      userDocument_(document.snapshot()), helpForm_(new THelpForm(bundle, window)),
      hiddenPanel_(new THiddenPanel(desk_.canvas, window))
{
    // Over the development area at the bottom right, clear of the menus, the tool bar and the period view.
    if (window != nullptr)
        helpForm_->move(window->mapToGlobal(QPoint(window->width() - helpForm_->width() - 8,
                                                   window->height() - helpForm_->height() - 30)));
    helpForm_->show();
}

TDemoSession::~TDemoSession()
{
    finish();
}

void TDemoSession::showPage(const QString& name)
{
    if (helpForm_ != nullptr)
        helpForm_->showPage(name);
}

bool TDemoSession::openDocument(const QString& name)
{
    const QString source = helpFile("dynamichelp", name + ".ptt");
    const QString folder = helpStateFolder();
    if (!QFile::exists(source) || !QDir().mkpath(folder))
        return false;
    workingFile_ = QDir(folder).filePath("temp.ptt");
    QFile::remove(workingFile_);
    if (!QFile::copy(source, workingFile_))
        return false;
    // The copy of a read-only resource is read-only too; the working file is the demonstration's to change.
    QFile::setPermissions(workingFile_, QFile::permissions(workingFile_) | QFileDevice::WriteOwner);
    return desk_.openDocument(workingFile_);
}

bool TDemoSession::cancelled() const
{
    return helpForm_ == nullptr || helpForm_->cancelled();
}

QWidget* TDemoSession::variantView() const
{
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<TVariantView*>(widget) != nullptr && widget->isVisible())
            return widget;
    return nullptr;
}

QWidget* TDemoSession::canvas(int target) const
{
    return desk_.canvas ? desk_.canvas((target >> 8) & 0xFF) : nullptr;
}

QPoint TDemoSession::viewOrigin(int target) const
{
    if (QWidget* view = variantView())
        return view->mapToGlobal(QPoint(0, 0));
    if (QWidget* pressed = canvas(target))
        return pressed->mapToGlobal(QPoint(0, 0));
    return {};
}

QPoint TDemoSession::pressPoint(int target) const
{
    QWidget* pressed = canvas(target);
    return pressed != nullptr ? pressed->mapToGlobal(pressed->rect().center()) : QCursor::pos();
}

void TDemoSession::chooseMode(int index)
{
    const QString name = QString("modeButton%1").arg(index);
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->objectName() == name)
            button->click();
}

void TDemoSession::setPointer(QPoint screen)
{
    QCursor::setPos(screen);
}

QPoint TDemoSession::pointer() const
{
    return QCursor::pos();
}

void TDemoSession::movePointer(QPoint screen, int target)
{
    setPointer(screen);
    if (QWidget* pressed = canvas(target)) {
        const QPointF local = pressed->mapFromGlobal(QPointF(screen));
        QMouseEvent move(QEvent::MouseMove, local, QPointF(screen), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pressed, &move);
    }
}

bool TDemoSession::press(int target, bool down)
{
    return hiddenPanel_ != nullptr && hiddenPanel_->deliver(target, down);
}

void TDemoSession::showError()
{
    if (desk_.error)
        desk_.error(helpText(bundle_, "error", "Error"),
                    helpText(bundle_, "dynamic help error",
                             "There was an error. To execute given demonstration script it is impossible"));
}

void TDemoSession::finish()
{
    if (finished_)
        return;
    finished_ = true;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<TWMelvane*>(widget); window != nullptr && window->isVisible())
            window->abandon();
    document_.putBack(userDocument_);
    if (!workingFile_.isEmpty())
        QFile::remove(workingFile_);
    delete helpForm_;
    delete hiddenPanel_;
    emit finished();
}
