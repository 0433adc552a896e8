// The Voltage and Amps page's quantity buttons and crest factor box.

#include "ui/data_window/data_window.h"

#include "ui/data_window/page_controls.h"

namespace senvora {

void TVen1::RadioButtonPeriodoNormalClick() {
    if (UserChange())
        RedrawPageOfControl(*this, kPageVoltageAmps);
}

} // namespace senvora
