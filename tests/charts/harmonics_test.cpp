/*
 * Tests the harmonics charts. It covers the control updates that enable and check boxes from
 * record counts and instrument, the fallback choice for the evolution, and the order lists and
 * colours. It also covers the per-order histogram over a time window, the bars drawn from it, and
 * the evolution reduced to one value per step. AddSpectrum and AddThd build one record of a given
 * type with a single channel filled, Ramp makes values that are easy to trace, Choose builds a
 * selection and AllOn a control set to change. Records are indexed with ChartRecords before any
 * computation reads them.
 */
#include "charts/harmonics.h"
#include "model/instrument_codes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace senvora {
namespace {

constexpr char kAnalyser = instrument::kAnalyser91x;
constexpr char kRecorder = instrument::kRecorder6480;
const DateTime kDay = EncodeDate(2024, 5, 6);
DateTime At(int h, int m) {
    return kDay + EncodeTime(h, m, 0, 0);
}

template <class T>
void AddSpectrum(RecordList& records, DateTime t, int channel, std::vector<float> values) {
    auto r = std::make_unique<T>();
    r->Time = t;
    // Only the given channel is marked present and filled; the record's other channels are left as
    // constructed.
    r->Present[static_cast<std::size_t>(channel)] = 1;
    r->Orders[static_cast<std::size_t>(channel)] = values;
    records.push_back(std::move(r));
}

template <class T> void AddThd(RecordList& records, DateTime t, int channel, float value) {
    auto r = std::make_unique<T>();
    r->Time = t;
    r->Present[static_cast<std::size_t>(channel)] = 1;
    r->Avg[static_cast<std::size_t>(channel)] = value;
    records.push_back(std::move(r));
}

// Orders 0 to n-1 valued base + order.
std::vector<float> Ramp(int n, float base) {
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        v[static_cast<std::size_t>(k)] = base + static_cast<float>(k);
    return v;
}

HarmonicsSelection Choose(bool thd, std::initializer_list<int> orders, bool rest = false) {
    HarmonicsSelection s;
    s.Thd = thd;
    for (int k : orders)
        s.Orders[static_cast<std::size_t>(k)] = true;
    s.Rest = rest;
    return s;
}

// Every control is enabled, with only the THD and order 3 checked; the other orders, the rest and
// the interharmonics box are enabled but unchecked.
HarmonicsControls AllOn() {
    HarmonicsControls c;
    c.Thd = {true, true};
    c.Orders.fill({true, false});
    c.Orders[3] = {true, true};
    c.Rest = {true, false};
    c.Interharmonics = {true, false};
    return c;
}

TEST(HarmonicsControls, BoxesFollowTheCountsAndTheInstrument) {
    // The counts are spectra, THD and interharmonic records in that order, as the case names show.
    struct Case {
        const char* name;
        HarmonicsCounts counts;
        char tipo;
        bool thd, order0, order1, orders3, inter_enabled, inter_checked;
    } cases[] = {
        {"spectra and THD", {5, 5, 0}, kAnalyser, true, true, true, true, false, false},
        {"spectra only", {5, 0, 0}, kAnalyser, false, true, true, true, false, false},
        {"recorder computes THD", {5, 0, 0}, kRecorder, true, false, false, true, false, false},
        {"interharmonics only", {0, 0, 5}, kAnalyser, false, true, true, true, true, true},
        {"THD only", {0, 5, 0}, kAnalyser, true, false, false, false, false, false},
    };
    // The recorder with spectra only gets its THD enabled and checked, because it computes one,
    // but order 0 unchecked and order 1 disabled. With THD records only, no order box is enabled
    // and order 3 loses its check.
    for (const Case& c : cases) {
        HarmonicsControls controls = AllOn();
        // Orders 0 and 1 start checked, so each case shows whether the update unchecks or disables
        // them.
        controls.Orders[0].Checked = controls.Orders[1].Checked = true;
        UpdateHarmonicsControls(controls, c.counts, c.tipo);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(controls.Thd.Checked, c.thd);
        EXPECT_EQ(controls.Thd.Enabled, c.thd);
        EXPECT_EQ(controls.Orders[0].Checked, c.order0);
        EXPECT_EQ(controls.Orders[1].Enabled, c.order1);
        EXPECT_EQ(controls.Orders[3].Checked, c.orders3);
        EXPECT_EQ(controls.Rest.Enabled, c.orders3);
        EXPECT_EQ(controls.Interharmonics.Enabled, c.inter_enabled);
        EXPECT_EQ(controls.Interharmonics.Checked, c.inter_checked);
    }
    // The power page goes only by its counts: THD records enable and check the THD and switch off
    // order 3 and the rest, while spectra do the opposite.
    HarmonicsControls power = AllOn();
    UpdatePowerHarmonicsControls(power, {0, 3, 0});
    EXPECT_EQ(power.Thd, (ControlState{true, true}));
    EXPECT_EQ(power.Orders[3], (ControlState{false, false}));
    EXPECT_EQ(power.Rest, (ControlState{false, false}));
    UpdatePowerHarmonicsControls(power = AllOn(), {3, 0, 0});
    EXPECT_EQ(power.Thd, (ControlState{false, false}));
    EXPECT_EQ(power.Orders[3], (ControlState{true, true}));
}

TEST(HarmonicsControls, AnEmptyChoiceFallsBackToTheThdOrOrderThree) {
    HarmonicsControls c = AllOn();
    // With nothing checked, DefaultEvolutionChoice checks the THD while it is enabled and returns
    // true. Once the THD is disabled it checks order 3 instead.
    c.Thd.Checked = c.Orders[3].Checked = false;
    EXPECT_TRUE(DefaultEvolutionChoice(c));
    EXPECT_TRUE(c.Thd.Checked);
    EXPECT_FALSE(c.Orders[3].Checked);
    c.Thd = {false, false};
    EXPECT_TRUE(DefaultEvolutionChoice(c));
    EXPECT_TRUE(c.Orders[3].Checked);
    // Something chosen already: nothing changes.
    c.Orders[3].Checked = false;
    c.Rest.Checked = true;
    EXPECT_FALSE(DefaultEvolutionChoice(c));
    EXPECT_FALSE(c.Orders[3].Checked);
}

TEST(Harmonics, OrdersOfTheEvolutionAndTheirColours) {
    const HarmonicsSelection s = Choose(true, {5, 3}, true);
    // With THD, orders 5 and 3 and the rest chosen, the list holds no THD entry. It has orders 3
    // and 5 sorted first, then the rest from 12 upwards, ending at 40 for the clamp (29 orders)
    // and 50 for the analyser.
    const std::vector<int> clamp = EvolutionOrders(s, instrument::kClamp718);
    ASSERT_EQ(clamp.size(), 2u + 29u);
    EXPECT_EQ(clamp.front(), 3);
    EXPECT_EQ(clamp[2], 12);
    EXPECT_EQ(clamp.back(), 40);
    EXPECT_EQ(EvolutionOrders(s, kAnalyser).back(), 50);
    struct Colour {
        int order;
        std::uint32_t colour;
    } colours[] = {{0, 0x000000}, {1, 0x00FFFF}, {2, 0xFF0000},  {3, 0xFF0000}, {4, 0x0000FF},
                   {14, 0},       {15, 0},       {16, 0xFF0000}, {50, 0xFFFF00}};
    // Orders 14 and 15 map to 0, and order 16 maps to the same value as orders 2 and 3.
    for (const Colour& c : colours)
        EXPECT_EQ(HarmonicOrderColour(c.order), c.colour) << c.order;
}

// Channel 0 spectra of 51, 20 and 8 values, THD records, a spectrum of another channel only, a
// THD record without channel 0, and records just outside the window.
class HarmonicsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Ramp's base makes each value name its record: the 10:00 spectrum gives order k the value
        // k, the 10:10 one 10 + k, and the 10:30 one 20 + k.
        AddSpectrum<Espectro>(records, At(9, 50), 0, Ramp(51, 1000)); // before the window
        AddSpectrum<Espectro>(records, At(10, 0), 0, Ramp(51, 0));    // at the start
        AddThd<Distorsion>(records, At(10, 0), 0, 2.0f);
        AddSpectrum<Espectro>(records, At(10, 10), 0, Ramp(20, 10));
        AddThd<Distorsion>(records, At(10, 10), 0, 4.0f);
        AddSpectrum<Espectro>(records, At(10, 20), 1, Ramp(51, 500)); // channel 1 only
        AddThd<Distorsion>(records, At(10, 20), 1, 99.0f);
        AddSpectrum<Espectro>(records, At(10, 30), 0, Ramp(8, 20)); // at the end
        AddSpectrum<EspectroW>(records, At(10, 10), 0, Ramp(10, 300));
        AddThd<DistorsionW>(records, At(10, 10), 0, 7.0f);
        AddSpectrum<InterEspectro>(records, At(10, 10), 0, {0.5f, 0.25f, 0.125f, 0.0625f});
        AddSpectrum<Espectro>(records, At(10, 40), 0, Ramp(51, 1000)); // after the window
        index.Rebuild(records);
    }

    HarmonicsHistogram Histogram(HarmonicsPage page, bool inter = false, char tipo = kAnalyser,
                                 int channel = 0) {
        // Every histogram here covers 10:00 to 10:30 with both ends in, so the 9:50 and 10:40
        // spectra stay out; only page, interharmonics, instrument and channel vary.
        return ComputeHarmonicsHistogram(index, page, inter, tipo, channel, At(10, 0), At(10, 30));
    }

    RecordList records;
    ChartRecords index;
};

TEST_F(HarmonicsWindow, EachOrderIsAveragedOverItsOwnValues) {
    const HarmonicsHistogram h = Histogram(HarmonicsPage::kHarmonics);
    // Order 3 in all three spectra, order 10 in two, order 30 in one.
    EXPECT_EQ(h.Orders[3].Count, 3);
    EXPECT_DOUBLE_EQ(h.Orders[3].Mean(), (3 + 13 + 23) / 3.0);
    EXPECT_DOUBLE_EQ(h.Orders[3].Minimum, 3);
    EXPECT_DOUBLE_EQ(h.Orders[3].Maximum, 23);
    // The 8-value spectrum lacks order 10, so the mean is over 10 and 20 alone rather than
    // counting a zero.
    EXPECT_EQ(h.Orders[10].Count, 2);
    EXPECT_DOUBLE_EQ(h.Orders[10].Mean(), (10 + 20) / 2.0);
    EXPECT_EQ(h.Orders[30].Count, 1);
    // The longest spectrum counts, not the last one.
    EXPECT_EQ(h.LongestSpectrum, 51);
    // The 99 at 10:20 is on channel 1 and left out, leaving 2 and 4 with mean 3.
    EXPECT_EQ(h.Thd.Count, 2);
    EXPECT_DOUBLE_EQ(h.Thd.Mean(), 3.0);
}

TEST_F(HarmonicsWindow, BarsOfChosenOrdersWithValuesOnly) {
    HarmonicsHistogram h = Histogram(HarmonicsPage::kHarmonics);
    // The THD sits at X 1 and order k at k + 2, so order 3 is at 5 and order 5 at 7. Order 5's
    // maximum of 25 comes from the 10:30 spectrum.
    std::vector<HistogramBar> bars = HistogramBars(h, Choose(true, {3, 5}));
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].Label, "THD");
    EXPECT_EQ(bars[0].X, 1);
    EXPECT_EQ(bars[1].Label, "3");
    EXPECT_EQ(bars[1].X, 5);
    EXPECT_EQ(bars[2].X, 7);
    EXPECT_DOUBLE_EQ(bars[2].Maximum, 25);

    // The rest alone gives one bar per order from 50 down to 12 in falling order, 39 bars, with X
    // again the order plus 2.
    bars = HistogramBars(h, Choose(false, {}, true));
    ASSERT_EQ(bars.size(), 39u); // orders 50 down to 12
    EXPECT_EQ(bars.front().Label, "50");
    EXPECT_EQ(bars.front().X, 52);
    EXPECT_EQ(bars.back().X, 14);

    // Channel 2 holds nothing: the chosen places keep their labels, none has a bar (and no
    // division by zero made one).
    bars = HistogramBars(Histogram(HarmonicsPage::kHarmonics, false, kAnalyser, 2),
                         Choose(true, {0, 3, 11}, true));
    // There are four places, the THD and orders 0, 3 and 11; the rest adds none because the
    // channel has no spectrum.
    ASSERT_EQ(bars.size(), 4u);
    for (const HistogramBar& bar : bars)
        EXPECT_EQ(bar.Count, 0) << bar.Label.toStdString();
    EXPECT_EQ(bars[3].Label, "11");
    // THD values but no spectra: only the THD has a bar.
    RecordList thd_only;
    AddThd<Distorsion>(thd_only, At(10, 0), 0, 3.0f);
    const ChartRecords thd_index(thd_only);
    bars = HistogramBars(ComputeHarmonicsHistogram(thd_index, HarmonicsPage::kHarmonics, false,
                                                   kAnalyser, 0, At(10, 0), At(10, 30)),
                         Choose(true, {3}));
    // Order 3 keeps its place, so two bars come back, the second with count 0.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].Count, 1);
    EXPECT_DOUBLE_EQ(bars[0].Mean, 3);
    EXPECT_EQ(bars[1].Count, 0);
}

TEST_F(HarmonicsWindow, PageKindsInterharmonicsAndComputedThd) {
    // The power page reads only the EspectroW and DistorsionW records: order 3 of Ramp(10, 300) is
    // 303 and the THD is 7.
    const HarmonicsHistogram power = Histogram(HarmonicsPage::kPowerHarmonics);
    EXPECT_EQ(power.Orders[3].Count, 1);
    EXPECT_DOUBLE_EQ(power.Orders[3].Mean(), 303);
    EXPECT_DOUBLE_EQ(power.Thd.Mean(), 7);

    // Interharmonics read the InterEspectro record instead. Its fourth value, 0.0625, is order 3,
    // and its four values set LongestSpectrum.
    const HarmonicsHistogram inter = Histogram(HarmonicsPage::kHarmonics, true);
    EXPECT_EQ(inter.Orders[3].Count, 1);
    EXPECT_DOUBLE_EQ(inter.Orders[3].Mean(), 0.0625);
    EXPECT_EQ(inter.LongestSpectrum, 4);

    // The recorder's THD: from each spectrum's own orders 2 and up.
    RecordList kq;
    AddSpectrum<Espectro>(kq, At(10, 0), 0, {9, 100, 3, 4});
    AddSpectrum<Espectro>(kq, At(10, 10), 0, {9, 100, 6, 0, 8});
    const ChartRecords kq_index(kq);
    const HarmonicsHistogram h = ComputeHarmonicsHistogram(
        kq_index, HarmonicsPage::kHarmonics, false, kRecorder, 0, At(10, 0), At(10, 30));
    // Order 0's 9 and order 1's 100 stay out of the sum. The first spectrum gives √(3² + 4²) = 5
    // and the second √(6² + 0² + 8²) = 10, with order 1 at 100 in both.
    EXPECT_EQ(h.Thd.Count, 2);
    EXPECT_DOUBLE_EQ(h.Thd.Minimum, 5);
    EXPECT_DOUBLE_EQ(h.Thd.Maximum, 10);
}

TEST(HarmonicsValues, ValuesThatAreNotNumbersAreLeftOut) {
    RecordList records;
    AddSpectrum<Espectro>(records, At(10, 0), 0, {1, 2, std::numeric_limits<float>::quiet_NaN()});
    AddSpectrum<Espectro>(records, At(10, 10), 0, {1, 4, 6});
    const ChartRecords index(records);
    const HarmonicsHistogram h = ComputeHarmonicsHistogram(index, HarmonicsPage::kHarmonics, false,
                                                           kAnalyser, 0, At(10, 0), At(11, 0));
    // The NaN at order 2 is dropped, so order 2 has one value, 6, while order 1 averages 2 and 4
    // to 3.
    EXPECT_EQ(h.Orders[2].Count, 1);
    EXPECT_DOUBLE_EQ(h.Orders[2].Mean(), 6);
    EXPECT_DOUBLE_EQ(h.Orders[1].Mean(), 3);
}

TEST(HarmonicsEvolution, ReducedToTheHighestValuePerStep) {
    RecordList records;
    // Ten-minute spectra and THD from 10:00 to 12:00; order 3 rises and falls.
    for (int i = 0; i <= 12; ++i) {
        // Order 3 is 10 + i on every third record from i = 1 and i elsewhere. For i = 0 to 12 this
        // gives 0, 11, 2, 3, 14, 5, 6, 17, 8, 9, 20, 11, 12.
        const float v = static_cast<float>(i % 3 == 1 ? 10 + i : i);
        AddSpectrum<Espectro>(records, At(10, 0) + i * 10 * kOneMinute, 0, {0, 100, 1, v});
        AddThd<Distorsion>(records, At(10, 0) + i * 10 * kOneMinute, 0, static_cast<float>(i));
    }
    const ChartRecords index(records);
    const DateTime step = 30 * kOneMinute;
    const HarmonicsEvolution e =
        ComputeHarmonicsEvolution(index, HarmonicsPage::kHarmonics, Choose(true, {3, 7}), kAnalyser,
                                  0, At(10, 0), At(12, 0), step);
    EXPECT_TRUE(e.AnyRecord);
    // The THD line comes first with order -1, then the chosen orders in turn. Order 7 keeps its
    // line even with no points.
    ASSERT_EQ(e.Lines.size(), 3u);
    EXPECT_EQ(e.Lines[0].Order, -1);
    EXPECT_EQ(e.Lines[1].Order, 3);
    EXPECT_TRUE(e.Lines[2].Points.empty()); // no spectrum holds order 7
    // Buckets of three records from 10:00; the last record, at the window's end, is in.
    const std::vector<TimeValue>& order3 = e.Lines[1].Points;
    // Thirty-minute steps from 10:00 take records 0 to 2, 3 to 5, 6 to 8, 9 to 11, and 12 on its
    // own. Each point is stamped at its step's start and holds the step's highest value: 11, 14,
    // 17, 20 and 12.
    ASSERT_EQ(order3.size(), 5u);
    EXPECT_DOUBLE_EQ(order3[0].Time, At(10, 0));
    EXPECT_DOUBLE_EQ(order3[0].Value, 11);
    EXPECT_DOUBLE_EQ(order3[1].Time, At(10, 30));
    EXPECT_DOUBLE_EQ(order3[1].Value, 14);
    EXPECT_DOUBLE_EQ(order3[4].Time, At(12, 0));
    EXPECT_DOUBLE_EQ(order3[4].Value, 12);
    ASSERT_EQ(e.Lines[0].Points.size(), 5u);
    // THD values equal i, so the second step's highest is 5, from 3, 4 and 5.
    EXPECT_DOUBLE_EQ(e.Lines[0].Points[1].Value, 5);

    const HarmonicsEvolution none =
        ComputeHarmonicsEvolution(index, HarmonicsPage::kHarmonics, Choose(true, {3}), kAnalyser, 0,
                                  At(13, 0), At(14, 0), step);
    // A window with no records still yields one line per choice, THD and order 3, each without
    // points.
    EXPECT_FALSE(none.AnyRecord);
    ASSERT_EQ(none.Lines.size(), 2u);
    EXPECT_TRUE(none.Lines[0].Points.empty());
}

} // namespace
} // namespace senvora
