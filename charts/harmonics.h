#pragma once
// What the Harmonics and Power Harmonics pages draw, decided without a chart: the state of the
// pages' boxes from the data set's counts, the orders chosen, the histogram of a window (per
// order the mean, the lowest and the highest value) and the time evolution of the chosen
// orders and of the THD, one point per display step.

#include "charts/chart_records.h"
#include "charts/voltage_amps_controls.h"
#include "platform/datetime.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace senvora {

enum class HarmonicsPage { kHarmonics, kPowerHarmonics };

// The record tags a page reads; a page without interharmonics has Inter 0.
struct HarmonicsCodes {
    char Spectrum = 0;
    char Thd = 0;
    char Inter = 0;
};
HarmonicsCodes CodesOf(HarmonicsPage page);

inline constexpr int kOrderBoxes = 12;     // the boxes of orders 0 to 11
inline constexpr int kSpectrumOrders = 51; // the values of a spectrum that are used

struct HarmonicsCounts {
    std::int64_t Spectra = 0;
    std::int64_t Thd = 0;
    std::int64_t Inter = 0;
};

// The THD box, the order boxes, "Rest" and "Interharmonics" (the Harmonics page only).
struct HarmonicsControls {
    ControlState Thd;
    std::array<ControlState, kOrderBoxes> Orders{};
    ControlState Rest;
    ControlState Interharmonics;
    bool operator==(const HarmonicsControls&) const = default;
};

// The boxes as the data set allows them; `tipo` is the header's instrument type (the KQ6480's
// THD comes from its spectra, and it has no orders 0 and 1).
void UpdateHarmonicsControls(HarmonicsControls& controls, const HarmonicsCounts& counts, char tipo);
void UpdatePowerHarmonicsControls(HarmonicsControls& controls, const HarmonicsCounts& counts);

struct HarmonicsSelection {
    bool Thd = false;
    std::array<bool, kOrderBoxes> Orders{};
    bool Rest = false;
    bool Interharmonics = false;
};

HarmonicsSelection SelectionOf(const HarmonicsControls& controls);

// With nothing chosen, the time evolution shows the THD when its box can be checked, else
// order 3. True when the controls changed.
bool DefaultEvolutionChoice(HarmonicsControls& controls);

// The orders the time evolution draws, ascending: the checked boxes, then 12 up to the
// instrument's last order when "Rest" is checked (40 on the clamp meter, 50 otherwise).
std::vector<int> EvolutionOrders(const HarmonicsSelection& selection, char tipo);

// The trace colour of an order (0xBBGGRR); the THD takes order 0's.
std::uint32_t HarmonicOrderColour(int order);

// The lowest, highest and summed values of one order (or of the THD) and how many there were.
struct OrderValues {
    double Sum = 0;
    double Minimum = 0;
    double Maximum = 0;
    std::int64_t Count = 0;

    void Add(double value);
    double Mean() const { return Sum / static_cast<double>(Count); }
};

struct HarmonicsHistogram {
    std::array<OrderValues, kSpectrumOrders> Orders{};
    OrderValues Thd;
    // The most values of this channel any spectrum of the window held (at most 51).
    int LongestSpectrum = 0;
};

// Every spectrum (interharmonic spectrum while those are chosen) and THD record of the page
// with its time in [from, to] and the channel present.
HarmonicsHistogram ComputeHarmonicsHistogram(const ChartRecords& records, HarmonicsPage page,
                                             bool interharmonics, char tipo, int channel,
                                             DateTime from, DateTime to);

// A place on the histogram's order axis; a bar with its markers when Count is above 0.
struct HistogramBar {
    double X = 0;
    QString Label;
    std::int64_t Count = 0;
    double Mean = 0;
    double Minimum = 0;
    double Maximum = 0;
};

// The places of the chosen orders: "Rest" from the longest spectrum's last order down to 12 at
// x = order + 2, the THD at x = 1, the boxes' orders at x = order + 2. An order without values
// keeps its place and label but has no bar.
std::vector<HistogramBar> HistogramBars(const HarmonicsHistogram& histogram,
                                        const HarmonicsSelection& selection);

struct TimeValue {
    DateTime Time = 0;
    double Value = 0;
};

struct EvolutionLine {
    int Order = -1; // -1: the THD
    std::vector<TimeValue> Points;
};

struct HarmonicsEvolution {
    // The THD first when chosen, then the orders of EvolutionOrders.
    std::vector<EvolutionLine> Lines;
    // A record of the page lay in the window.
    bool AnyRecord = false;
};

// The chosen lines over [from, to], one point per display step holding the highest value the
// step saw, stamped at the step's first record.
HarmonicsEvolution ComputeHarmonicsEvolution(const ChartRecords& records, HarmonicsPage page,
                                             const HarmonicsSelection& selection, char tipo,
                                             int channel, DateTime from, DateTime to,
                                             DateTime step);

} // namespace senvora
