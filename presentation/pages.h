#pragma once
// The data window's pages and chart panels: their numbers, and which panel draws which page.

#include "model/records.h"

#include <array>
#include <cstdint>

namespace senvora {

// Page indexes of HojaPestanyas.
enum DataWindowPage : int {
    kPageSummary = 0,
    kPageSpreadsheet = 1,
    kPageVoltageAmps = 2,
    kPageStatistics = 3,
    kPageDips = 4,
    kPageTransients = 5,
    kPageHarmonics = 6,
    kPageFrequency = 7,
    kPagePower = 8,
    kPageFlicker = 9,
    kPageScreens = 10,
    kPageThd = 11,
    kPageProfiles = 12,
    kPageEnergy = 13,
    kPageFastVoltageChanges = 14,
    kPageMainsSignaling = 15,
    kPagePowerHarmonics = 16,
};
constexpr int kDataWindowPages = 17;

constexpr int kPanels = 11;
// Panels by page: Voltage and Amps 0, Harmonics 1, Power 2, Flicker 3, (unused) 4, Power
// Harmonics 5, THD 6, Event Profiles 7, Energy 8, Mains Signaling 9, Frequency/Unbalance 10.
enum PanelIndex : int {
    kPanelVoltageAmps = 0,
    kPanelHarmonics = 1,
    kPanelPower = 2,
    kPanelFlicker = 3,
    kPanelPowerHarmonics = 5,
    kPanelThd = 6,
    kPanelProfiles = 7,
    kPanelEnergy = 8,
    kPanelMainsSignaling = 9,
    kPanelFrequency = 10,
};

// Rows of the Voltage and Amps panel's unit exponents.
enum UnitExponentRow : int {
    kRowRms = 0,
    kRowPeak = 1,
    kRowHalfCycle = 2,
    kRowDc = 3,
    kRowFund = 4
};
constexpr int kExponentRows = 5;

// The strip flags and unit exponents of one chart panel, as the classification of a data set
// marks them: which strips exist (Created) and are shown, and the powers of ten (0, 3, 6) that
// a channel's values are divided by. The Voltage and Amps panel uses every UnitExponentRow, the
// other panels row 0 only.
struct PanelMarks {
    ChannelFlags Shown{};
    ChannelFlags Created{};
    std::array<std::array<std::int32_t, kChannels>, kExponentRows> UnitExponent{};
};

// The chart panel of a page, or -1 for a page without one.
int PanelOfPage(int page);
// The page of a chart panel, or -1 for panel 4.
int PageOfPanel(int panel);

} // namespace senvora
