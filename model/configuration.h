#pragma once
// The recording header of one data set: which instrument made it, how it was set up, and the
// user's texts. Texts are kept as the Windows-1252 bytes the data file holds.

#include "model/instrument_codes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace senvora {

// Wiring modes of Configuration::Topol.
enum Wiring : std::int32_t {
    kWye = 0,
    kTwoElementDelta = 1,
    kSinglePhaseNeutral = 2,
    kSplitPhase = 3,
    kThreeElementDelta = 4,
    kSinglePhaseNoNeutral = 5,
    kWyeNoNeutral = 6,
    kDeltaHighLeg = 7,
    kDeltaOpenLeg = 8,
    kWyeTwoAndHalf = 9,
};

class Configuration {
public:
    // Copies everything but Me, NomFa and Notes, which the target keeps.
    void Assign(Configuration source);

    double Interval = 0; // recording interval, a date-time span in days
    std::string Client;
    std::string Location;
    char Tipo = instrument::kNone; // instrument code
    std::int32_t Me = 0;           // memory size in bytes
    std::int32_t PC = 1;
    std::int32_t PT = 1;
    std::int32_t ST = 1000;
    std::int32_t SC = 1000;
    std::array<std::int32_t, 4> ClampCode{1, 1, 1, 1}; // entry k belongs to channel 4 + k
    std::int32_t SampleRate = 6400;
    std::array<std::int32_t, 8> Dip{};
    std::array<std::int32_t, 8> Pico{};
    std::array<std::int32_t, 8> Umbral{};
    std::array<std::uint8_t, 8> Interrupciones{};
    std::array<std::uint8_t, 8> ChannelOn{};
    float VNom = 230.0f;
    float CNom = 1.0f;
    float FNom = 0.0f;
    std::int32_t Idiom = 0;
    std::int32_t Topol = 0;
    char NomFa = 'E'; // 'E' names the phases L1 L2 L3, anything else A B C
    std::vector<std::string> Notes;
};

// The current-channel scale factor of a clamp range code; 0 for a code without a range.
double ClampRangeTable(int code);

// The wirings whose voltages are measured between lines: the two deltas and wye without
// neutral.
bool IsLineToLineWiring(const Configuration& config);

} // namespace senvora
