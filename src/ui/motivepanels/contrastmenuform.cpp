/*
 * Builds a modal, read-only window that shows one motive on a motive canvas with a centred Close
 * button under it, sized to fit both. The canvas plays under its own play key. Accept, reject and
 * Escape all end in done(), which stops playback before the window closes.
 */
#include "contrastmenuform.h"

#include <QPushButton>

#include "ui/services.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"

namespace {

// Apart from every period-view index and every development slot.
constexpr int CONTRAST_PLAY_KEY = 2'000'000;

}  // namespace

TContrastMenuForm::TContrastMenuForm(TBaseService& service, const TMotive& motive, QWidget* parent)
    : QDialog(parent), service_(service), motive_(motive),
      canvas_(new TUMotiveCanvas(service, motive_, CONTRAST_PLAY_KEY, this))
{
    const TMessageBundle& bundle = service.messageBundle();
    setWindowTitle(bundle.text("contrast motive"));
    setAccessibleName(bundle.text("contrast motive"));
    setModal(true);
    canvas_->setEditingAllowed(false);
    canvas_->setShowsPeriodMotive(false);
    canvas_->setAccessibleName(bundle.text("contrast motive"));
    canvas_->move(EDGE, EDGE);
    auto* close = new QPushButton(bundle.text("close"), this);
    close->setAccessibleName(bundle.text("close"));
    close->setFixedSize(80, 25);
    const int width = canvas_->width() + 2 * EDGE;
    close->move((width - close->width()) / 2, EDGE + canvas_->height() + EDGE);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The height is the close button's bottom plus one edge; e.g. a canvas 300 high gives 5 + 300
    // + 5 + 25 + 5 = 340.
    setFixedSize(width, close->y() + close->height() + EDGE);
}

void TContrastMenuForm::showAt(TBaseService& service, const TMotive& motive, QWidget* button)
{
    TContrastMenuForm form(service, motive, button);
    form.move(button->mapToGlobal(QPoint(0, 0)));
    form.exec();
}

void TContrastMenuForm::done(int result)
{
    service_.stopPlayback();
    QDialog::done(result);
}
