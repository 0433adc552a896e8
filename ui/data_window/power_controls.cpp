// The Power page's boxes.

#include "ui/data_window/data_window.h"

#include "ui/data_window/page_controls.h"

namespace senvora {

void TVen1::CheckPActivaClick() {
    RedrawPageOfControl(*this, kPagePower);
}

} // namespace senvora
