#pragma once
// The recorded-data record family: one class per recorded quantity or event kind, each named
// by its one-letter tag. Values are stored already scaled to their physical unit.

#include "model/record_tags.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/float_series.h"
#include "model/record_pool.h"

namespace senvora {

class DataFileWriter;
class DataFileReader;

constexpr int kChannels = 8; // 0..3 voltage L1 L2 L3 N, 4..7 current L1 L2 L3 N

using ChannelFlags = std::array<std::uint8_t, kChannels>;
using ChannelValues = std::array<float, kChannels>;
using ChannelSeries = std::array<FloatSeries, kChannels>;

// True for the tags of event records: 'D', 'I', 'P', 'R', 'S', 'T' and 'j'.
bool IsEventLetter(char tag);

// "A" for a current channel (above 3), "V" otherwise.
std::string VoltOrAmpUnit(int channel);

class BaseEvent {
public:
    BaseEvent() = default;
    virtual ~BaseEvent() = default;
    BaseEvent(const BaseEvent&) = default;
    BaseEvent& operator=(const BaseEvent&) = default;

    // Records come from the record pool rather than one heap block each.
    static void* operator new(std::size_t size) { return AllocateRecordRoom(size); }
    static void operator delete(void* room, std::size_t size) noexcept {
        ReleaseRecordRoom(room, size);
    }

    // Writes the tag byte, Time and the payload.
    virtual void Save(DataFileWriter& file) const;
    // Reads Time and the payload (the tag was read by the caller). False when the file ended
    // or held an impossible value before the record was complete.
    virtual bool Load(DataFileReader& file);
    void CopyTime(const BaseEvent& other) { Time = other.Time; }
    virtual std::string UnitText() const { return ""; }
    virtual std::string ChannelUnitText(int channel) const { return ""; }

    double Time = 0; // days since 1899-12-30; an event's start
    char Tag = tag::kNone;
};

class Medida : public BaseEvent {
public:
    Medida() { Tag = tag::kMedida; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;
    std::string ChannelUnitText(int channel) const override { return VoltOrAmpUnit(channel); }
    // Copies time and present channels; the tag becomes 'M' whatever the target's class.
    virtual void CopyValues(const Medida& other);

    ChannelValues Min{};
    ChannelValues Max{};
    ChannelValues Avg{};
    ChannelFlags Present{};
};

class PerfilRMS : public Medida {
public:
    PerfilRMS() { Tag = tag::kPerfilRMS; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;

    double Step = 1.0 / 86400.0; // one second between profile points
    ChannelSeries MaxSeries;
    ChannelSeries MinSeries;
    ChannelSeries AvgSeries;
    ChannelFlags ProfilePresent{};
    std::uint8_t HasAvg = 0;
    std::uint8_t HasMin = 0;
    std::uint8_t HasMax = 0;
};

// A transient's raw samples are in instrument units; this turns them into volts or amperes.
inline constexpr double kTransientSampleScale = 0.022097087398377982;

class Transitorio : public BaseEvent {
public:
    Transitorio() { Tag = tag::kTransitorio; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;

    double Reserved = 0;
    ChannelSeries Samples;
    ChannelFlags Present{};
};

class Espectro : public BaseEvent {
public:
    Espectro() { Tag = tag::kEspectro; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;

    ChannelFlags Present{};
    ChannelSeries Orders; // index is the harmonic order
};

class Pst : public BaseEvent {
public:
    Pst() { Tag = tag::kPst; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;

    ChannelFlags Present{};
    ChannelValues Value{};
};

class Desequilibrio : public BaseEvent {
public:
    Desequilibrio() { Tag = tag::kDesequilibrio; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;
    std::string UnitText() const override { return "%"; }
    // Copies time and the triple when present; the tag becomes 'U'.
    virtual void CopyValues(const Desequilibrio& other);

    float Min = 0;
    float Max = 0;
    float Avg = 0;
    ChannelFlags Present{}; // only entry 0 is used
};

class VRT : public BaseEvent {
public:
    VRT() { Tag = tag::kVRT; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;
    std::string UnitText() const override { return " V"; }
    // Copies time and value (not the channel); the tag becomes 'S'.
    virtual void CopyValues(const VRT& other);

    float Value = 0;
    std::uint8_t Channel = 0;
};

class Dip : public BaseEvent {
public:
    Dip() { Tag = tag::kDip; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;
    std::string UnitText() const override { return " V"; }
    std::string ChannelUnitText(int channel) const override { return VoltOrAmpUnit(channel); }

    double Duration = 0;
    float Value = -1.0f; // residual (dip) or peak (swell) value
    std::uint8_t Channel = 0;
};

class Pico : public Dip {
public:
    Pico() { Tag = tag::kPico; }
};

class Interrupcion : public BaseEvent {
public:
    Interrupcion() { Tag = tag::kInterrupcion; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;

    double Duration = 0;
    std::uint8_t Channel = 0;
};

class SinMedidas : public Interrupcion {
public:
    SinMedidas() { Tag = tag::kSinMedidas; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;
};

class MapaDeBits : public BaseEvent {
public:
    MapaDeBits() { Tag = tag::kMapaDeBits; }
    void Save(DataFileWriter& file) const override;
    bool Load(DataFileReader& file) override;

    std::uint32_t Size() const { return static_cast<std::uint32_t>(Data.size()); }

    std::vector<std::uint8_t> Data; // a complete BMP file image
};

// The classes that differ from their base only in tag and unit text.
#define SENVORA_RECORD_CLASS(Name, Base, tag, unit)                                                \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        Name() { Tag = tag; }                                                                      \
        std::string UnitText() const override { return unit; }                                     \
    };

SENVORA_RECORD_CLASS(MedidaHalfCycle, Medida, tag::kMedidaHalfCycle, "")
SENVORA_RECORD_CLASS(MedidaPeak, Medida, tag::kMedidaPeak, "")
SENVORA_RECORD_CLASS(MedidaCrestFactor, Medida, tag::kMedidaCrestFactor, "")
SENVORA_RECORD_CLASS(MedidaDC, Medida, tag::kMedidaDC, "")
SENVORA_RECORD_CLASS(MedidaFund, Medida, tag::kMedidaFund, "")
SENVORA_RECORD_CLASS(SPower, Medida, tag::kSPower, "VA")
SENVORA_RECORD_CLASS(PActiva, Medida, tag::kPActiva, "W")
SENVORA_RECORD_CLASS(PReactiva, Medida, tag::kPReactiva, "VAR")
SENVORA_RECORD_CLASS(EActiva, Medida, tag::kEActiva, "Wh")
SENVORA_RECORD_CLASS(EReactiva, Medida, tag::kEReactiva, "VARh")
SENVORA_RECORD_CLASS(FactorPotencia, Medida, tag::kFactorPotencia, "")
SENVORA_RECORD_CLASS(DFactorPotencia, Medida, tag::kDFactorPotencia, "")
SENVORA_RECORD_CLASS(CosenoPhi, Medida, tag::kCosenoPhi, "")
SENVORA_RECORD_CLASS(Distorsion, Medida, tag::kDistorsion, "%")
SENVORA_RECORD_CLASS(DistorsionW, Medida, tag::kDistorsionW, "%")
SENVORA_RECORD_CLASS(Mains1, Medida, tag::kMains1, "%")
SENVORA_RECORD_CLASS(Mains2, Medida, tag::kMains2, "%")
SENVORA_RECORD_CLASS(Mains1V, Medida, tag::kMains1V, " V")
SENVORA_RECORD_CLASS(Mains2V, Medida, tag::kMains2V, " V")
SENVORA_RECORD_CLASS(EspectroW, Espectro, tag::kEspectroW, "")
SENVORA_RECORD_CLASS(InterEspectro, Espectro, tag::kInterEspectro, "")
SENVORA_RECORD_CLASS(Plt, Pst, tag::kPlt, "")
SENVORA_RECORD_CLASS(Pst1min, Pst, tag::kPst1min, "")
SENVORA_RECORD_CLASS(PF5, Pst, tag::kPF5, "")
SENVORA_RECORD_CLASS(DesequilibrioVzero, Desequilibrio, tag::kDesequilibrioVzero, "%")
SENVORA_RECORD_CLASS(DesequilibrioAneg, Desequilibrio, tag::kDesequilibrioAneg, "%")
SENVORA_RECORD_CLASS(DesequilibrioAzero, Desequilibrio, tag::kDesequilibrioAzero, "%")
SENVORA_RECORD_CLASS(Frecuencia, Desequilibrio, tag::kFrecuencia, " Hz")
SENVORA_RECORD_CLASS(SequencePosVolt, Desequilibrio, tag::kSequencePosVolt, "  V")
SENVORA_RECORD_CLASS(SequenceNegVolt, Desequilibrio, tag::kSequenceNegVolt, "  V")
SENVORA_RECORD_CLASS(SequenceZeroVolt, Desequilibrio, tag::kSequenceZeroVolt, " V")
SENVORA_RECORD_CLASS(SequencePosAmp, Desequilibrio, tag::kSequencePosAmp, " A")
SENVORA_RECORD_CLASS(SequenceNegAmp, Desequilibrio, tag::kSequenceNegAmp, " A")
SENVORA_RECORD_CLASS(SequenceZeroAmp, Desequilibrio, tag::kSequenceZeroAmp, " A")

#undef SENVORA_RECORD_CLASS

// The 46 tags a data file can hold, in the order of the record table.
extern const std::array<char, 46> kStoredTags;

// A new record of the class the tag names; null for a tag no class has ('E' included).
std::unique_ptr<BaseEvent> CreateRecord(char tag);

// A data window's record list owns its records.
using RecordList = std::vector<std::unique_ptr<BaseEvent>>;
using BitmapList = std::vector<std::unique_ptr<MapaDeBits>>;

} // namespace senvora
