#include "link/download_protocols.h"

#include "model/instrument_codes.h"

namespace senvora {

std::unique_ptr<Protocolo> CreateDownloadProtocol(char code, LinkClock& clock) {
    // Each instrument's download class adds its case, e.g.
    //   case instrument::kClamp718: return std::make_unique<Protocolo718>(clock);
    switch (code) {
    default:
        return nullptr;
    }
}

} // namespace senvora
