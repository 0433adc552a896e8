#pragma once
// Which quantities the export dialog offers for a data set, from the data window's type counts,
// and how events and quantities exclude each other while the dialog is open.

#include "presentation/data_set_classification.h"

#include <array>

namespace senvora {

inline constexpr int kExportBoxes = 35;
inline constexpr int kEventsBox = 34;

// The box names in dialog order; the dialog translates them.
extern const std::array<const char*, kExportBoxes> kExportBoxNames;

struct ExportBox {
    bool ticked = false;
    bool enabled = false;
};
using ExportBoxes = std::array<ExportBox, kExportBoxes>;

// Every quantity box the data set has values for is offered and ticked. "Events" is offered
// when the data set has events and ticked only when it has nothing else. Amps harmonics are
// not offered for KQ6480 data ('1', 't'), which records voltage harmonics only.
ExportBoxes PrepareExportBoxes(const TypeCountArray& counts, char instrumentCode);

// Releasing the mouse on "Events" while ticked clears every quantity; releasing it on a
// quantity clears "Events" while any quantity is ticked.
void ReleaseOnEventsBox(ExportBoxes& boxes);
void ReleaseOnQuantityBox(ExportBoxes& boxes);

} // namespace senvora
