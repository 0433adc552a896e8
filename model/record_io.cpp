// Placeholder bodies until the data file's payloads land.
#include "model/records.h"

namespace senvora {
void BaseEvent::Save(DataFileWriter&) const {}
bool BaseEvent::Load(DataFileReader&) { return false; }
#define SENVORA_IO(Cls)                                                                        \
    void Cls::Save(DataFileWriter&) const {}                                                   \
    bool Cls::Load(DataFileReader&) { return false; }
SENVORA_IO(Medida)
SENVORA_IO(PerfilRMS)
SENVORA_IO(Transitorio)
SENVORA_IO(Espectro)
SENVORA_IO(Pst)
SENVORA_IO(Desequilibrio)
SENVORA_IO(VRT)
SENVORA_IO(Dip)
SENVORA_IO(Interrupcion)
SENVORA_IO(SinMedidas)
SENVORA_IO(MapaDeBits)
} // namespace senvora
