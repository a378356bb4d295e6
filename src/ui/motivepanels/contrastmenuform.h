#pragma once
#include <QDialog>

#include "model/motives.h"

class TBaseService;
class TUMotiveCanvas;

// The modal window that shows a motive for contrast; it can be played from its view.
class TContrastMenuForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int EDGE = 5;
    TContrastMenuForm(TBaseService& service, const TMotive& motive, QWidget* parent = nullptr);
    // Shows the window modally at the button that asked for it.
    static void showAt(TBaseService& service, const TMotive& motive, QWidget* button);
    [[nodiscard]] TUMotiveCanvas* canvas() const { return canvas_; }

protected:
    void done(int result) override;

private:
    TBaseService& service_;
    TMotive motive_;
    TUMotiveCanvas* canvas_;
};
