#include "link/download_protocols.h"

#include "link/protocolo_6480.h"
#include "model/instrument_codes.h"

namespace senvora {

std::unique_ptr<Protocolo> CreateDownloadProtocol(char code, LinkClock& clock) {
    // Each instrument's download class adds its case, e.g.
    //   case instrument::kClamp718: return std::make_unique<Protocolo718>(clock);
    switch (code) {
    case instrument::kRecorder6480:
        return std::make_unique<Protocolo6480>(clock);
    default:
        return nullptr;
    }
}

} // namespace senvora
