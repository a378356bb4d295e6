#pragma once

class TVariantView;

// The cells of the variant view as accessible objects of their own, children of the view after its child widgets,
// named as the view names them ("Chord V6/5", "Note G4, Eighth"), so a screen reader and a test can find each one.
namespace variantaccess {

// Makes the view's accessible interface the one with the cells (once per program).
void install();
// The index among the view's accessible children of cell `cell`.
[[nodiscard]] int childIndexOfCell(const TVariantView* view, int cell);

}  // namespace variantaccess
