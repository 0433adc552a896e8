/*
 * Classifies record tags, maps each stored tag to the record class it constructs, and copies
 * values between records. IsEventLetter splits tags into events and measurements, the split the
 * record searches use. kStoredTags lists exactly the tags CreateRecord builds; for any other
 * character CreateRecord returns nullptr. The CopyValues methods copy time and values, then set
 * Tag to the letter of the class that declares them, so a copy made from a derived record carries
 * the base letter.
 */
#include "model/records.h"

namespace senvora {

// Only kDip, kInterrupcion, kPico, kPerfilRMS, kVRT, kTransitorio and kSinMedidas are events.
// Every other character counts as a measurement, including kNone.
bool IsEventLetter(char tag) {
    switch (tag) {
    case tag::kDip:
    case tag::kInterrupcion:
    case tag::kPico:
    case tag::kPerfilRMS:
    case tag::kVRT:
    case tag::kTransitorio:
    case tag::kSinMedidas:
        return true;
    default:
        return false;
    }
}

// Channels up to 3 are in volts and higher ones in amps; a negative channel also gives "V".
std::string VoltOrAmpUnit(int channel) {
    return channel > 3 ? "A" : "V";
}

// Only channels whose Present flag in other is exactly 1 take its values; any other flag clears
// Present here and leaves this record's Min, Max and Avg for that channel as they were. For
// example, flags {1, 0, 2} copy channel 0 and leave channels 1 and 2 absent.
void Medida::CopyValues(const Medida& other) {
    Time = other.Time;
    // The tag is set to kMedida even when this object is a derived measurement such as
    // MedidaHalfCycle, so after the copy it is classified as a plain measurement.
    Tag = tag::kMedida;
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

// Only Present[0] is consulted. Min, Max and Avg are copied as whole members, and an absent source
// leaves this record's old values in place with Present[0] set to 0.
void Desequilibrio::CopyValues(const Desequilibrio& other) {
    Time = other.Time;
    Tag = tag::kDesequilibrio;
    if (other.Present[0] == 1) {
        Min = other.Min;
        Max = other.Max;
        Avg = other.Avg;
        Present[0] = 1;
    } else {
        Present[0] = 0;
    }
}

// Only Time, Value and the tag are written; no other member of this record is touched.
void VRT::CopyValues(const VRT& other) {
    Time = other.Time;
    Value = other.Value;
    Tag = tag::kVRT;
}

// Holds the 46 tags CreateRecord builds, in the order of its switch; kNone is left out because no
// class is made for it. A new tag needs both a case below and an entry here, with the array size
// raised to match.
const std::array<char, 46> kStoredTags = {tag::kMedida,
                                          tag::kMedidaHalfCycle,
                                          tag::kMedidaPeak,
                                          tag::kMedidaCrestFactor,
                                          tag::kMedidaDC,
                                          tag::kMedidaFund,
                                          tag::kSPower,
                                          tag::kPActiva,
                                          tag::kPReactiva,
                                          tag::kEActiva,
                                          tag::kEReactiva,
                                          tag::kFactorPotencia,
                                          tag::kDFactorPotencia,
                                          tag::kCosenoPhi,
                                          tag::kDistorsion,
                                          tag::kDistorsionW,
                                          tag::kMains1,
                                          tag::kMains2,
                                          tag::kMains1V,
                                          tag::kMains2V,
                                          tag::kPerfilRMS,
                                          tag::kTransitorio,
                                          tag::kEspectro,
                                          tag::kEspectroW,
                                          tag::kInterEspectro,
                                          tag::kPst,
                                          tag::kPlt,
                                          tag::kPst1min,
                                          tag::kPF5,
                                          tag::kDesequilibrio,
                                          tag::kDesequilibrioVzero,
                                          tag::kDesequilibrioAneg,
                                          tag::kDesequilibrioAzero,
                                          tag::kFrecuencia,
                                          tag::kSequencePosVolt,
                                          tag::kSequenceNegVolt,
                                          tag::kSequenceZeroVolt,
                                          tag::kSequencePosAmp,
                                          tag::kSequenceNegAmp,
                                          tag::kSequenceZeroAmp,
                                          tag::kVRT,
                                          tag::kMapaDeBits,
                                          tag::kDip,
                                          tag::kPico,
                                          tag::kInterrupcion,
                                          tag::kSinMedidas};

// Returns a default-constructed record of the class named after the tag in record_tags.h. For
// kNone and any unlisted character it returns nullptr, so callers must check the result before
// use.
std::unique_ptr<BaseEvent> CreateRecord(char tag) {
    switch (tag) {
    case tag::kMedida:
        return std::make_unique<Medida>();
    case tag::kMedidaHalfCycle:
        return std::make_unique<MedidaHalfCycle>();
    case tag::kMedidaPeak:
        return std::make_unique<MedidaPeak>();
    case tag::kMedidaCrestFactor:
        return std::make_unique<MedidaCrestFactor>();
    case tag::kMedidaDC:
        return std::make_unique<MedidaDC>();
    case tag::kMedidaFund:
        return std::make_unique<MedidaFund>();
    case tag::kSPower:
        return std::make_unique<SPower>();
    case tag::kPActiva:
        return std::make_unique<PActiva>();
    case tag::kPReactiva:
        return std::make_unique<PReactiva>();
    case tag::kEActiva:
        return std::make_unique<EActiva>();
    case tag::kEReactiva:
        return std::make_unique<EReactiva>();
    case tag::kFactorPotencia:
        return std::make_unique<FactorPotencia>();
    case tag::kDFactorPotencia:
        return std::make_unique<DFactorPotencia>();
    case tag::kCosenoPhi:
        return std::make_unique<CosenoPhi>();
    case tag::kDistorsion:
        return std::make_unique<Distorsion>();
    case tag::kDistorsionW:
        return std::make_unique<DistorsionW>();
    case tag::kMains1:
        return std::make_unique<Mains1>();
    case tag::kMains2:
        return std::make_unique<Mains2>();
    case tag::kMains1V:
        return std::make_unique<Mains1V>();
    case tag::kMains2V:
        return std::make_unique<Mains2V>();
    case tag::kPerfilRMS:
        return std::make_unique<PerfilRMS>();
    case tag::kTransitorio:
        return std::make_unique<Transitorio>();
    case tag::kEspectro:
        return std::make_unique<Espectro>();
    case tag::kEspectroW:
        return std::make_unique<EspectroW>();
    case tag::kInterEspectro:
        return std::make_unique<InterEspectro>();
    case tag::kPst:
        return std::make_unique<Pst>();
    case tag::kPlt:
        return std::make_unique<Plt>();
    case tag::kPst1min:
        return std::make_unique<Pst1min>();
    case tag::kPF5:
        return std::make_unique<PF5>();
    case tag::kDesequilibrio:
        return std::make_unique<Desequilibrio>();
    case tag::kDesequilibrioVzero:
        return std::make_unique<DesequilibrioVzero>();
    case tag::kDesequilibrioAneg:
        return std::make_unique<DesequilibrioAneg>();
    case tag::kDesequilibrioAzero:
        return std::make_unique<DesequilibrioAzero>();
    case tag::kFrecuencia:
        return std::make_unique<Frecuencia>();
    case tag::kSequencePosVolt:
        return std::make_unique<SequencePosVolt>();
    case tag::kSequenceNegVolt:
        return std::make_unique<SequenceNegVolt>();
    case tag::kSequenceZeroVolt:
        return std::make_unique<SequenceZeroVolt>();
    case tag::kSequencePosAmp:
        return std::make_unique<SequencePosAmp>();
    case tag::kSequenceNegAmp:
        return std::make_unique<SequenceNegAmp>();
    case tag::kSequenceZeroAmp:
        return std::make_unique<SequenceZeroAmp>();
    case tag::kVRT:
        return std::make_unique<VRT>();
    case tag::kMapaDeBits:
        return std::make_unique<MapaDeBits>();
    case tag::kDip:
        return std::make_unique<Dip>();
    case tag::kPico:
        return std::make_unique<Pico>();
    case tag::kInterrupcion:
        return std::make_unique<Interrupcion>();
    case tag::kSinMedidas:
        return std::make_unique<SinMedidas>();
    default:
        return nullptr;
    }
}

} // namespace senvora
