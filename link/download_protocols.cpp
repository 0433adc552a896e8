#include "link/download_protocols.h"

#include "link/protocolo_6290.h"
#include "link/protocolo_6480.h"
#include "link/protocolo_718.h"
#include "model/instrument_codes.h"

namespace senvora {

std::unique_ptr<Protocolo> CreateDownloadProtocol(char code, LinkClock& clock) {
    switch (code) {
    case instrument::kRecorder6480:
        return std::make_unique<Protocolo6480>(clock);
    case instrument::kClamp718:
        return std::make_unique<Protocolo718>(clock);
    case instrument::kLogger6290:
        return std::make_unique<Protocolo6290>(clock);
    default:
        return nullptr;
    }
}

} // namespace senvora
