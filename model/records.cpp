#include "model/records.h"

namespace senvora {

bool IsEventLetter(char tag) {
    switch (tag) {
    case 'D':
    case 'I':
    case 'P':
    case 'R':
    case 'S':
    case 'T':
    case 'j':
        return true;
    default:
        return false;
    }
}

std::string VoltOrAmpUnit(int channel) {
    return channel > 3 ? "A" : "V";
}

void Medida::CopyValues(const Medida& other) {
    Time = other.Time;
    Tag = 'M';
    for (int c = 0; c < kChannels; ++c) {
        if (other.Present[c] == 1) {
            Min[c] = other.Min[c];
            Max[c] = other.Max[c];
            Avg[c] = other.Avg[c];
            Present[c] = other.Present[c];
        } else {
            Present[c] = 0;
        }
    }
}

void Desequilibrio::CopyValues(const Desequilibrio& other) {
    Time = other.Time;
    Tag = 'U';
    if (other.Present[0] == 1) {
        Min = other.Min;
        Max = other.Max;
        Avg = other.Avg;
        Present[0] = 1;
    } else {
        Present[0] = 0;
    }
}

void VRT::CopyValues(const VRT& other) {
    Time = other.Time;
    Value = other.Value;
    Tag = 'S';
}

const std::array<char, 46> kStoredTags = {
    'M', 'G', 'Q', 'J', 'm', 'd', 'C', 'W', 'V', 'w', 'v', '1', '2', '3', 'H', 'h',
    'N', 'n', 'O', 'o', 'R', 'T', 'A', 'a', 'i', 'K', 'L', 'k', '5', 'U', 'u', 'x',
    't', 'F', 'Y', 'Z', 'X', 'y', 'z', '9', 'S', 'B', 'D', 'P', 'I', 'j'};

std::unique_ptr<BaseEvent> CreateRecord(char tag) {
    switch (tag) {
    case 'M':
        return std::make_unique<Medida>();
    case 'G':
        return std::make_unique<MedidaHalfCycle>();
    case 'Q':
        return std::make_unique<MedidaPeak>();
    case 'J':
        return std::make_unique<MedidaCrestFactor>();
    case 'm':
        return std::make_unique<MedidaDC>();
    case 'd':
        return std::make_unique<MedidaFund>();
    case 'C':
        return std::make_unique<SPower>();
    case 'W':
        return std::make_unique<PActiva>();
    case 'V':
        return std::make_unique<PReactiva>();
    case 'w':
        return std::make_unique<EActiva>();
    case 'v':
        return std::make_unique<EReactiva>();
    case '1':
        return std::make_unique<FactorPotencia>();
    case '2':
        return std::make_unique<DFactorPotencia>();
    case '3':
        return std::make_unique<CosenoPhi>();
    case 'H':
        return std::make_unique<Distorsion>();
    case 'h':
        return std::make_unique<DistorsionW>();
    case 'N':
        return std::make_unique<Mains1>();
    case 'n':
        return std::make_unique<Mains2>();
    case 'O':
        return std::make_unique<Mains1V>();
    case 'o':
        return std::make_unique<Mains2V>();
    case 'R':
        return std::make_unique<PerfilRMS>();
    case 'T':
        return std::make_unique<Transitorio>();
    case 'A':
        return std::make_unique<Espectro>();
    case 'a':
        return std::make_unique<EspectroW>();
    case 'i':
        return std::make_unique<InterEspectro>();
    case 'K':
        return std::make_unique<Pst>();
    case 'L':
        return std::make_unique<Plt>();
    case 'k':
        return std::make_unique<Pst1min>();
    case '5':
        return std::make_unique<PF5>();
    case 'U':
        return std::make_unique<Desequilibrio>();
    case 'u':
        return std::make_unique<DesequilibrioVzero>();
    case 'x':
        return std::make_unique<DesequilibrioAneg>();
    case 't':
        return std::make_unique<DesequilibrioAzero>();
    case 'F':
        return std::make_unique<Frecuencia>();
    case 'Y':
        return std::make_unique<SequencePosVolt>();
    case 'Z':
        return std::make_unique<SequenceNegVolt>();
    case 'X':
        return std::make_unique<SequenceZeroVolt>();
    case 'y':
        return std::make_unique<SequencePosAmp>();
    case 'z':
        return std::make_unique<SequenceNegAmp>();
    case '9':
        return std::make_unique<SequenceZeroAmp>();
    case 'S':
        return std::make_unique<VRT>();
    case 'B':
        return std::make_unique<MapaDeBits>();
    case 'D':
        return std::make_unique<Dip>();
    case 'P':
        return std::make_unique<Pico>();
    case 'I':
        return std::make_unique<Interrupcion>();
    case 'j':
        return std::make_unique<SinMedidas>();
    default:
        return nullptr;
    }
}

} // namespace senvora
