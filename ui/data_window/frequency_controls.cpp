// The Frequency/Unbalance page's boxes: strip 0 for frequency and unbalance, strip 1 for
// the sequence components.

#include "ui/data_window/data_window.h"

#include "ui/data_window/page_controls.h"
#include <QCheckBox>

namespace senvora {

namespace {

// Strip 0 (frequency and negative-sequence unbalance) or 1 (sequence components).
void ShowFrequencyStrip(TVen1& w, int strip, bool shown) {
    GraficosPanel& panel = w.Panels[kPanelFrequency];
    // A strip is shown only when it is wanted and its chart exists; a null chart keeps it hidden
    // whatever the boxes say.
    panel.Shown[strip] = shown && panel.Charts[strip] ? 1 : 0;
    RedrawPageOfControl(w, kPageFrequency);
}

} // namespace

// Strip 0 is wanted when at least one checked box has data behind it; with Frequency checked, no F
// records and the other two boxes unchecked, it is hidden.
void TVen1::CheckFrecDeseqClick() {
    const TypeCountArray& n = TypeCounts;
    ShowFrequencyStrip(*this, 0,
                       (CheckFrecuencia->isChecked() && n[kCountF]) ||
                           (CheckDesequilibrio->isChecked() && n[kCountU]) ||
                           (CheckDesequilibrioAneg->isChecked() && n[kCountx]));
}

// Strip 1 follows the same rule over the six sequence-component boxes and their counts.
void TVen1::CheckDeseqAVClick() {
    const TypeCountArray& n = TypeCounts;
    ShowFrequencyStrip(*this, 1,
                       (CheckUnbVpos->isChecked() && n[kCountY]) ||
                           (CheckUnbVneg->isChecked() && n[kCountZ]) ||
                           (CheckUnbVzero->isChecked() && n[kCountX]) ||
                           (CheckUnbApos->isChecked() && n[kCounty]) ||
                           (CheckUnbAneg->isChecked() && n[kCountz]) ||
                           (CheckUnbAzero->isChecked() && n[kCount9]));
}

} // namespace senvora
