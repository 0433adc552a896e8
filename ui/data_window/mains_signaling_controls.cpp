// The Mains Signaling page's boxes.

#include "ui/data_window/data_window.h"

#include "ui/data_window/page_controls.h"

namespace senvora {

void TVen1::CheckMains1Click() {
    RedrawPageOfControl(*this, kPageMainsSignaling);
}

} // namespace senvora
