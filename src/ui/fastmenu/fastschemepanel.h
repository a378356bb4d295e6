#pragma once
#include <QWidget>

#include "scheme/diapason.h"
#include "scheme/schemetypes.h"

class TMotive;
class TScheme;

// Told when an element of the shown rhythm or pitch scheme is selected.
class TTurnAndRhythmSelectionListener {
public:
    virtual ~TTurnAndRhythmSelectionListener() = default;
    // `index` into the shown row; -1 when the selection was cleared.
    virtual void schemeElementSelected(bool pitch, int index) = 0;
};

// The picture of the current motive's scheme: its rhythm as durations in order, or its pitch scheme as turns with
// their directions over the contour they draw and the range it spans. A press selects an element.
class TFastSchemePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PANEL_WIDTH = 336;
    static constexpr int PANEL_HEIGHT = 64;

    explicit TFastSchemePanel(QWidget* parent = nullptr);

    // Reads the motive's rows through the scheme's analysis; null shows nothing.
    void setMotive(const TMotive* motive, const TScheme& scheme);
    void setShowsPitch(bool pitch);
    [[nodiscard]] bool showsPitch() const { return pitch_; }
    [[nodiscard]] const dur_vector& durations() const { return durations_; }
    [[nodiscard]] const turn_dir_vector& turns() const { return turns_; }
    [[nodiscard]] const TDiapasonPair& diapason() const { return contour_.diapason; }
    [[nodiscard]] int elementCount() const;
    [[nodiscard]] int selected() const { return selected_; }
    void clearSelection();
    void select(int index);
    // The element whose note sounds (rhythm only); -1 for none.
    void setSounding(int element);
    void setSelectionListener(TTurnAndRhythmSelectionListener* listener) { listener_ = listener; }
    // The element under a point of the panel, or -1.
    [[nodiscard]] int elementAt(QPoint at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The glyph of element i and the horizontal scale that fits the row into the panel.
    [[nodiscard]] int glyphOf(int i) const;
    [[nodiscard]] double scale() const;
    [[nodiscard]] int naturalWidth() const;

    bool pitch_ = false;
    dur_vector durations_;
    turn_dir_vector turns_;
    TTurnContour contour_;
    int selected_ = -1;
    int sounding_ = -1;
    TTurnAndRhythmSelectionListener* listener_ = nullptr;
};
