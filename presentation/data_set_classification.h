#pragma once
// What a data window learns from its records when it shows them: the counters per type code,
// which strips of which chart panel hold data, the unit exponents, the channels that have data
// or events, the bounds of the event kinds, and from that which pages are offered.

#include "model/configuration.h"
#include "model/records.h"
#include "platform/datetime.h"
#include "presentation/pages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace senvora {

// Indexes of the 52 type counters. (V) counts voltage channels 0..3, (A) current channels 4..7;
// letters stand for the record tags.
enum TypeCounter : int {
    kCountA = 0,
    kCounti = 1,
    kCountT = 2,
    kCountI = 3,
    kCountP = 4,
    kCountD = 5,
    kCountMV = 6,
    kCountMA = 7,
    kCountF = 8,
    kCountGV = 9,
    kCountGA = 10,
    kCountQV = 11,
    kCountQA = 12,
    kCountJV = 13,
    kCountJA = 14,
    kCountdV = 15,
    kCountdA = 16,
    kCountW = 17,
    kCountV = 18,
    kCountC = 19,
    kCount1 = 20,
    kCount2 = 21,
    kCount3 = 22,
    kCountK = 23,
    kCountL = 24,
    kCountk = 25,
    kCount5 = 26,
    kCountScreens = 27,
    kCountH = 28,
    kCountR = 29,
    kCounta = 30,
    kCounth = 31,
    kCountw = 32,
    kCountv = 33,
    kCountS = 34,
    kCountO = 35,
    kCounto = 36,
    kCountN = 37,
    kCountn = 38,
    kCountU = 39,
    kCountu = 40,
    kCountx = 41,
    kCountt = 42,
    kCountX = 43,
    kCountY = 44,
    kCountZ = 45,
    kCount9 = 46,
    kCounty = 47,
    kCountz = 48,
    kCountmV = 49,
    kCountmA = 50,
    kCountj = 51,
};
constexpr int kTypeCounters = 52;
using TypeCountArray = std::array<std::int32_t, kTypeCounters>;

constexpr int kMaxUnitExponent = 6; // the largest power of ten that has a prefix (" M")

// The first and last record of each kind the event buttons step through; -1 when there is none
// (the last profile starts at 0).
struct EventBounds {
    std::int32_t FirstEventIndex = -1;
    std::int32_t LastEventIndex = -1;
    std::int32_t FirstTransientIndex = -1;
    std::int32_t LastTransientIndex = -1;
    std::int32_t FirstProfileIndex = -1;
    std::int32_t LastProfileIndex = 0;
};

struct DataSetClassification {
    TypeCountArray Counts{};
    std::array<PanelMarks, kPanels> Panels{};
    ChannelFlags ChannelPresent{};
    ChannelFlags EventChannelShown{};
    EventBounds Bounds;
    // The recording's days as RecordingDays lists them, taken in the same pass.
    std::vector<DateTime> Days;
};

// One record's contribution to a channel's unit exponent: grows by 3 when `max_value` exceeds
// 10 to the power of (exponent + 3), never past kMaxUnitExponent; a maximum that is not finite
// leaves it.
std::int32_t RaiseUnitExponent(std::int32_t exponent, double max_value);

// One pass over the records in order. For 6290 data in wiring 1 it clears channel 7 of the
// harmonic ('A', 'i') and THD ('H') records themselves. Event channels outside 0..7 are counted
// but mark no channel.
DataSetClassification ClassifyDataSet(RecordList& records, const Configuration& config,
                                      std::size_t screen_count);

// The first channel whose Voltage and Amps strip exists (`created`: that panel's exists flags),
// or 0 when none does.
int FirstVoltageAmpsChannel(const ChannelFlags& created);

// Which pages a data set offers and which View>Pages items are enabled.
struct PageDecisions {
    std::array<bool, 17> Visible{};
    bool Graphics2 = false; // Voltage and Amps
    bool Statistics1 = false;
    bool DipsOvervoltages1 = false;
    bool MainsSignaling1 = false;
    bool Transients1 = false;
    bool Harmonics1 = false;
    bool PowerHarmonics1 = false;
    bool Frequency1 = false;
    bool Power1 = false;
    bool Flicker1 = false;
    bool Screens1 = false;
    bool Energy1 = false;
    // With Power1 enabled: these power boxes are unchecked and disabled.
    bool DisablePowerFactor = false;
    bool DisableDPF = false;
    bool DisableCosPhi = false;
};

PageDecisions DecidePages(const TypeCountArray& counts);

} // namespace senvora
