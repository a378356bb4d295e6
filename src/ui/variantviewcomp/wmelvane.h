#pragma once
#include <QWidget>

class TBaseService;
class TVariantModel;
class TVariantView;

// The variant window "VOR": the variant view, shown at the pointer while the button that opened it is held. It
// never takes the focus or the mouse: the motive view that was pressed keeps both and passes the pointer on.
class TWMelvane : public QWidget {
    Q_OBJECT
public:
    static constexpr int MARGIN = 5;

    explicit TWMelvane(TBaseService& service, QWidget* parent = nullptr);

    [[nodiscard]] TVariantView* view() const { return view_; }
    // Shows the window with the pointer (global `at`) inside the active half, over the model.
    void open(QPoint at, TVariantModel& model, TVariantModel* chordModel, int noteTime, int half);
    // The pointer at a global position.
    void pointerAt(QPoint global);
    // Hides the window; the motive keeps what was shown.
    void closeVariants();
    // Hides the window and drops the models without putting anything into them.
    void abandon();
    // Texts from the service's bundle.
    void retranslate();

private:
    TBaseService& service_;
    TVariantView* view_;
    QWidget* chordHalf_;
    QWidget* noteHalf_;
};
