// The Mains Signaling page's boxes.

#include "ui/data_window/data_window.h"

namespace senvora {

void TVen1::CheckMains1Click() {
    RedrawCurrentPage();
}

} // namespace senvora
