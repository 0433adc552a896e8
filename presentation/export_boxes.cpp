/*
 * Sets up the export dialog's tick boxes from the data window's per-type counts, and keeps events
 * and quantities apart as the mouse is released on them. PrepareExportBoxes gives the opening
 * state: each quantity box is ticked exactly when it is offered. The two release handlers then
 * change only the ticked flags of that same array, never the enabled ones, so what is offered
 * stays fixed while the dialog is open.
 */
#include "presentation/export_boxes.h"

#include "model/instrument_codes.h"

#include <initializer_list>

namespace senvora {

const std::array<const char*, kExportBoxes> kExportBoxNames{
    "Voltage",
    "VrmsHalfCycle",
    "DC Voltage",
    "Voltage Fundamental",
    "Current",
    "ArmsHalfCycle",
    "DC Current",
    "Current Fundamental",
    "THD",
    "Volts Harmonics",
    "Amps Harmonics",
    "Frequency",
    "Unbalance Vn",
    "Unbalance An",
    "Unbalance Vpos",
    "Unbalance Vneg",
    "Unbalance Vzero",
    "Unbalance Apos",
    "Unbalance Aneg",
    "Unbalance Azero",
    "Active Power",
    "Reactive Power",
    "Apparent Power",
    "Power Factor",
    "DPF",
    "Cos Phi",
    "Pst",
    "Plt",
    "Active Energy",
    "Reactive Energy",
    "Mains S 1V3s",
    "Mains S 2V3s",
    "Mains S 1%",
    "Mains S 2%",
    "Events",
};

namespace {

// The counter behind each quantity box 0..33 (box 10 adds the instrument condition).
constexpr std::array<TypeCounter, kEventsBox> kBoxCounter{
    kCountMV, kCountGV, kCountmV, kCountdV, kCountMA, kCountGA, kCountmA, kCountdA, kCountH,
    kCountA,  kCountA,  kCountF,  kCountU,  kCountx,  kCountY,  kCountZ,  kCountX,  kCounty,
    kCountz,  kCount9,  kCountW,  kCountV,  kCountC,  kCount1,  kCount2,  kCount3,  kCountK,
    kCountL,  kCountw,  kCountv,  kCountO,  kCounto,  kCountN,  kCountn,
};

constexpr int kAmpsHarmonicsBox = 10;

} // namespace

ExportBoxes PrepareExportBoxes(const TypeCountArray& counts, char instrumentCode) {
    ExportBoxes boxes;
    bool anyQuantity = false;
    for (int box = 0; box < kEventsBox; ++box) {
        // The counter table maps boxes 9 and 10 to the same counter, so volts and amps harmonics
        // are offered together unless the instrument check below removes box 10.
        bool on = counts[kBoxCounter[box]] > 0;
        anyQuantity = anyQuantity || on;
        if (box == kAmpsHarmonicsBox)
            on = on && instrumentCode != instrument::kRecorder6480 &&
                 instrumentCode != instrument::kTorvikNt;
        boxes[box] = {on, on};
    }
    bool anyEvent = false;
    for (TypeCounter c : {kCountD, kCountI, kCountP, kCountT, kCountR, kCountS, kCountj})
        anyEvent = anyEvent || counts[c] > 0;
    // The event counters decide only this box. A data set with events and, say, one voltage value
    // gets "Events" offered but unticked.
    boxes[kEventsBox] = {anyEvent && !anyQuantity, anyEvent};
    return boxes;
}

void ReleaseOnEventsBox(ExportBoxes& boxes) {
    if (!boxes[kEventsBox].ticked)
        return;
    // Only the ticked flags are cleared and the quantities stay enabled, so the user can tick one
    // again; the other handler answers that by clearing "Events".
    for (int box = 0; box < kEventsBox; ++box)
        boxes[box].ticked = false;
}

void ReleaseOnQuantityBox(ExportBoxes& boxes) {
    for (int box = 0; box < kEventsBox; ++box) {
        if (boxes[box].ticked) {
            boxes[kEventsBox].ticked = false;
            return;
        }
    }
}

} // namespace senvora
