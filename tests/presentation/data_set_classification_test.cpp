// Counting a data set's records per type code, marking the strips that hold data, the unit
// exponents, and the pages that follow from the counts.
#include "presentation/data_set_classification.h"
#include "tests/support/add_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace senvora {
namespace {

// Appends a record of type T with the given time through test::AddRecord and returns it, so the
// caller can set its channel or flags before classifying.
template <typename T> T& Add(RecordList& records, double time = 45000.0) {
    return test::AddRecord<T>(records, time);
}

// Marks each listed channel present and gives it the same maximum; the maximum is what the unit
// exponent of the voltage and amps panel is derived from.
template <typename T>
T& AddMeasure(RecordList& records, std::initializer_list<int> channels, float max = 1.0f) {
    T& record = Add<T>(records);
    for (int c : channels) {
        record.Present[c] = 1;
        record.Max[c] = max;
    }
    return record;
}

TEST(Classification, VoltageAndCurrentChannelsAreCountedApart) {
    struct Case {
        const char* name;
        char tag;
        TypeCounter voltage;
        TypeCounter current;
    };
    // Each code gets channel 0 and channel 5, one in each half of the eight. One record then
    // counts once on the voltage counter and once on the current counter, and both channels are
    // marked shown and created on the voltage and amps strip and marked as present.
    const Case cases[] = {
        {"rms", 'M', kCountMV, kCountMA},         {"half cycle", 'G', kCountGV, kCountGA},
        {"peak", 'Q', kCountQV, kCountQA},        {"crest factor", 'J', kCountJV, kCountJA},
        {"fundamental", 'd', kCountdV, kCountdA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordList records;
        auto record = CreateRecord(c.tag);
        auto* medida = dynamic_cast<Medida*>(record.get());
        ASSERT_NE(medida, nullptr);
        medida->Present[0] = medida->Present[5] = 1;
        records.push_back(std::move(record));
        const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 0);
        EXPECT_EQ(r.Counts[c.voltage], 1);
        EXPECT_EQ(r.Counts[c.current], 1);
        const PanelMarks& panel = r.Panels[kPanelVoltageAmps];
        EXPECT_EQ(panel.Shown, (ChannelFlags{1, 0, 0, 0, 0, 1, 0, 0}));
        EXPECT_EQ(panel.Created, (ChannelFlags{1, 0, 0, 0, 0, 1, 0, 0}));
        EXPECT_EQ(r.ChannelPresent, (ChannelFlags{1, 0, 0, 0, 0, 1, 0, 0}));
    }
}

TEST(Classification, DcCountsOncePerSideAndMarksNoStrip) {
    RecordList records;
    // A DC record counts once for the voltage side if channel 0 is present and once for the
    // current side if channel 4 is, whatever else it carries. Records one and three give mA 2,
    // only record one gives mV 1, and channels 1, 2 and 5 count for nothing.
    AddMeasure<MedidaDC>(records, {0, 1, 2, 4, 5}); // voltage and current side
    AddMeasure<MedidaDC>(records, {1, 5});          // neither channel 0 nor 4
    AddMeasure<MedidaDC>(records, {4});             // current side only
    const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 0);
    EXPECT_EQ(r.Counts[kCountmV], 1);
    EXPECT_EQ(r.Counts[kCountmA], 2);
    // DC creates no strips and marks no channel present, and DC counts alone make neither page 2
    // nor page 3 visible.
    EXPECT_EQ(r.Panels[kPanelVoltageAmps].Created, ChannelFlags{});
    EXPECT_EQ(r.ChannelPresent, ChannelFlags{});
    const PageDecisions pages = DecidePages(r.Counts);
    EXPECT_FALSE(pages.Visible[2]);
    EXPECT_FALSE(pages.Visible[3]);
}

TEST(Classification, PanelsChannelsAndCountersPerCode) {
    struct Case {
        char tag;
        int panel;
        TypeCounter counter;
        int channels; // how many of the eight present channels are examined
    };
    // With all eight channels present, the count equals the number of channels the code examines.
    // Harmonics, power harmonics and flicker codes look at all eight, while power, energy and
    // mains signalling codes look only at the first four, and Created marks exactly those.
    const Case cases[] = {
        {'H', kPanelHarmonics, kCountH, 8},      {'A', kPanelHarmonics, kCountA, 8},
        {'i', kPanelHarmonics, kCounti, 8},      {'a', kPanelPowerHarmonics, kCounta, 8},
        {'h', kPanelPowerHarmonics, kCounth, 8}, {'W', kPanelPower, kCountW, 4},
        {'C', kPanelPower, kCountC, 4},          {'V', kPanelPower, kCountV, 4},
        {'1', kPanelPower, kCount1, 4},          {'2', kPanelPower, kCount2, 4},
        {'3', kPanelPower, kCount3, 4},          {'w', kPanelEnergy, kCountw, 4},
        {'v', kPanelEnergy, kCountv, 4},         {'K', kPanelFlicker, kCountK, 8},
        {'L', kPanelFlicker, kCountL, 8},        {'k', kPanelFlicker, kCountk, 8},
        {'5', kPanelFlicker, kCount5, 8},        {'O', kPanelMainsSignaling, kCountO, 4},
        {'o', kPanelMainsSignaling, kCounto, 4}, {'N', kPanelMainsSignaling, kCountN, 4},
        {'n', kPanelMainsSignaling, kCountn, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.tag));
        RecordList records;
        auto record = CreateRecord(c.tag);
        ASSERT_NE(record, nullptr);
        ChannelFlags* present = nullptr;
        // The codes produce different record classes, each with its own Present array, so the one
        // this record has is found by trying each class in turn.
        if (auto* m = dynamic_cast<Medida*>(record.get()))
            present = &m->Present;
        else if (auto* s = dynamic_cast<Espectro*>(record.get()))
            present = &s->Present;
        else if (auto* p = dynamic_cast<Pst*>(record.get()))
            present = &p->Present;
        ASSERT_NE(present, nullptr);
        present->fill(1);
        records.push_back(std::move(record));
        const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 0);
        EXPECT_EQ(r.Counts[c.counter], c.channels);
        for (int ch = 0; ch < 8; ++ch)
            EXPECT_EQ(r.Panels[c.panel].Created[ch], ch < c.channels ? 1 : 0) << ch;
    }
}

TEST(Classification, ThdMarksHarmonicsAndThdPanels) {
    RecordList records;
    // One THD channel marks the harmonics panel and the THD panel alike, and counts as a present
    // channel.
    AddMeasure<Distorsion>(records, {2});
    const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 0);
    EXPECT_TRUE(r.Panels[kPanelHarmonics].Shown[2]);
    EXPECT_TRUE(r.Panels[kPanelThd].Shown[2]);
    EXPECT_TRUE(r.ChannelPresent[2]);
}

TEST(Classification, PerRecordCounters) {
    RecordList records;
    // Each of the twelve codes gets two records, so each counter reads 2, one per record. The last
    // argument of ClassifyDataSet, 3 here, comes back as the screens count.
    for (char tag : std::string("FUuxtXYZyz9j")) {
        auto record = CreateRecord(tag);
        ASSERT_NE(record, nullptr) << tag;
        records.push_back(std::move(record));
        records.push_back(CreateRecord(tag));
    }
    const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 3);
    for (TypeCounter counter : {kCountF, kCountU, kCountu, kCountx, kCountt, kCountX, kCountY,
                                kCountZ, kCounty, kCountz, kCount9, kCountj})
        EXPECT_EQ(r.Counts[counter], 2) << counter;
    EXPECT_EQ(r.Counts[kCountScreens], 3);
}

TEST(Classification, UnitExponentGrowsOncePerRecordAndStopsAtSix) {
    const float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<float> maxima;
        int exponent;
    };
    // The cases show the rule: a record whose maximum, taken at the exponent reached so far, is
    // above 1000 raises the exponent by 3, once per record, up to 6. So 5000 alone gives 3 and 5e6
    // alone also gives only 3, while 5000 then 5e6 gives 6 because 5e6/1000 = 5000 is still above
    // 1000. Infinite and NaN maxima leave the exponent as it was.
    const Case cases[] = {
        {"small values", {230.0f, 999.0f}, 0},
        {"exactly a thousand stays", {1000.0f}, 0},
        {"one kilovolt record", {5000.0f}, 3},
        {"one record of megavolts rises by one step", {5e6f}, 3},
        {"kilo then mega", {5000.0f, 5e6f}, 6},
        {"never past mega", {5e6f, 5e9f, 5e12f, 5e15f}, 6},
        {"an infinite maximum moves nothing", {kInfinity}, 0},
        {"nor does one that is not a number", {std::nanf("")}, 0},
        {"kilo stays kilo past an infinite maximum", {5000.0f, kInfinity, -kInfinity}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordList records;
        for (float max : c.maxima)
            AddMeasure<Medida>(records, {1}, max);
        const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 0);
        EXPECT_EQ(r.Panels[kPanelVoltageAmps].UnitExponent[kRowRms][1], c.exponent);
    }
}

TEST(Classification, OnlyUnitBearingRowsTakeExponents) {
    struct Case {
        const char* name;
        char tag;
        int channel;
        int panel;
        int row;
        int exponent;
    };
    // A maximum of 5e4 on one channel raises a unit-bearing row to 3. The loops then check that
    // only the named panel, row and channel changed, and that ratio and DC rows stay at 0.
    const Case cases[] = {
        {"peak", 'Q', 0, kPanelVoltageAmps, kRowPeak, 3},
        {"half cycle", 'G', 1, kPanelVoltageAmps, kRowHalfCycle, 3},
        {"fundamental", 'd', 2, kPanelVoltageAmps, kRowFund, 3},
        {"rms", 'M', 3, kPanelVoltageAmps, kRowRms, 3},
        {"active power", 'W', 3, kPanelPower, 0, 3},
        {"active energy", 'w', 2, kPanelEnergy, 0, 3},
        {"mains signalling voltage", 'O', 1, kPanelMainsSignaling, 0, 3},
        // Ratios and plain numbers have no unit to prefix.
        {"crest factor", 'J', 3, kPanelVoltageAmps, kRowRms, 0},
        {"power factor", '1', 0, kPanelPower, 0, 0},
        {"dc", 'm', 0, kPanelVoltageAmps, kRowDc, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordList records;
        auto record = CreateRecord(c.tag);
        auto& medida = dynamic_cast<Medida&>(*record);
        medida.Present[c.channel] = 1;
        medida.Max[c.channel] = 5e4f;
        records.push_back(std::move(record));
        const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 0);
        for (int panel = 0; panel < kPanels; ++panel)
            for (int row = 0; row < kExponentRows; ++row)
                for (int channel = 0; channel < kChannels; ++channel) {
                    const bool named = panel == c.panel && row == c.row && channel == c.channel;
                    EXPECT_EQ(r.Panels[panel].UnitExponent[row][channel], named ? c.exponent : 0)
                        << panel << " " << row << " " << channel;
                }
    }
}

// With Tipo 'F' and Topol 1, the classifier drops channel 7 from the harmonics and THD panels and
// also clears it in the spectrum, interharmonic and THD records' own Present arrays, so
// ClassifyDataSet writes to the records it is given. kCountA falls from 2 to 1 as the spectrum's
// channel 7 goes, while the RMS strip keeps channel 7.
TEST(Classification, Logger6290InWiringOneDropsChannel7OfHarmonics) {
    for (bool rule_applies : {true, false}) {
        SCOPED_TRACE(rule_applies ? "6290 wiring 1" : "6290 wiring 0");
        Configuration config;
        config.Tipo = 'F';
        config.Topol = rule_applies ? 1 : 0;
        RecordList records;
        Espectro& spectrum = Add<Espectro>(records);
        spectrum.Present[6] = spectrum.Present[7] = 1;
        InterEspectro& inter = Add<InterEspectro>(records);
        inter.Present[7] = 1;
        Distorsion& thd = AddMeasure<Distorsion>(records, {7});
        AddMeasure<Medida>(records, {7}); // RMS keeps its channel 7
        const DataSetClassification r = ClassifyDataSet(records, config, 0);
        EXPECT_EQ(r.Panels[kPanelHarmonics].Created[7], rule_applies ? 0 : 1);
        EXPECT_EQ(r.Panels[kPanelThd].Created[7], rule_applies ? 0 : 1);
        EXPECT_EQ(spectrum.Present[7], rule_applies ? 0 : 1);
        EXPECT_EQ(inter.Present[7], rule_applies ? 0 : 1);
        EXPECT_EQ(thd.Present[7], rule_applies ? 0 : 1);
        EXPECT_EQ(r.Counts[kCountA], rule_applies ? 1 : 2);
        EXPECT_EQ(r.Panels[kPanelVoltageAmps].Created[7], 1);
    }
}

TEST(Classification, EventsMarkTheirChannelAndBounds) {
    RecordList records;
    AddMeasure<Medida>(records, {0});             // 0
    Add<Dip>(records).Channel = 2;                // 1
    Add<Transitorio>(records);                    // 2
    Add<Pico>(records).Channel = 5;               // 3
    Add<Interrupcion>(records).Channel = 1;       // 4
    PerfilRMS& profile = Add<PerfilRMS>(records); // 5
    profile.ProfilePresent[6] = 1;
    Add<VRT>(records).Channel = 3; // 6
    Add<Transitorio>(records);     // 7
    Add<SinMedidas>(records);      // 8: periodic, not an event here
    const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 0);
    EXPECT_EQ(r.Counts[kCountD], 1);
    EXPECT_EQ(r.Counts[kCountP], 1);
    EXPECT_EQ(r.Counts[kCountI], 1);
    EXPECT_EQ(r.Counts[kCountS], 1);
    EXPECT_EQ(r.Counts[kCountT], 2);
    EXPECT_EQ(r.Counts[kCountR], 1);
    EXPECT_EQ(r.Counts[kCountj], 1);
    // The event bounds span indices 1 to 7, leaving out the SinMedidas record at 8; transients sit
    // at 2 and 7 and the profile at 5. Event channels from the Channel fields go to both
    // EventChannelShown and ChannelPresent, but the profile's channel 6 goes only to
    // EventChannelShown and the profiles panel.
    EXPECT_EQ(r.Bounds.FirstEventIndex, 1);
    EXPECT_EQ(r.Bounds.LastEventIndex, 7);
    EXPECT_EQ(r.Bounds.FirstTransientIndex, 2);
    EXPECT_EQ(r.Bounds.LastTransientIndex, 7);
    EXPECT_EQ(r.Bounds.FirstProfileIndex, 5);
    EXPECT_EQ(r.Bounds.LastProfileIndex, 5);
    EXPECT_EQ(r.EventChannelShown, (ChannelFlags{0, 1, 1, 1, 0, 1, 1, 0}));
    EXPECT_EQ(r.ChannelPresent, (ChannelFlags{1, 1, 1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(r.Panels[kPanelProfiles].Created, (ChannelFlags{0, 0, 0, 0, 0, 0, 1, 0}));
}

TEST(Classification, EventChannelOutsideTheEightIsCountedButMarksNothing) {
    RecordList records;
    // Channel numbers of 8 and above, up to 255, are still counted and widen the event bounds to 0
    // through 3, but they set no flag in either channel array.
    Add<Dip>(records).Channel = 8;
    Add<Pico>(records).Channel = 255;
    Add<Interrupcion>(records).Channel = 200;
    Add<VRT>(records).Channel = 9;
    const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 0);
    EXPECT_EQ(r.Counts[kCountD] + r.Counts[kCountP] + r.Counts[kCountI] + r.Counts[kCountS], 4);
    EXPECT_EQ(r.EventChannelShown, ChannelFlags{});
    EXPECT_EQ(r.ChannelPresent, ChannelFlags{});
    EXPECT_EQ(r.Bounds.FirstEventIndex, 0);
    EXPECT_EQ(r.Bounds.LastEventIndex, 3);
}

TEST(Classification, EmptyDataSetDefaults) {
    RecordList records;
    // With no records every count is zero and FirstEventIndex is -1, while LastProfileIndex reads
    // 0. FirstVoltageAmpsChannel of an empty strip set also answers 0, the same as a strip on
    // channel 0.
    const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 0);
    EXPECT_EQ(r.Counts, TypeCountArray{});
    EXPECT_EQ(r.Bounds.FirstEventIndex, -1);
    EXPECT_EQ(r.Bounds.LastProfileIndex, 0);
    EXPECT_EQ(FirstVoltageAmpsChannel(r.Panels[kPanelVoltageAmps].Created), 0);
}

TEST(Classification, FirstVoltageAmpsChannelIsTheFirstStrip) {
    RecordList records;
    // The answer is the lowest created channel, not the first one added: channel 6 comes first in
    // the list, yet 2 is returned.
    AddMeasure<Medida>(records, {6});
    AddMeasure<MedidaPeak>(records, {2});
    const DataSetClassification r = ClassifyDataSet(records, Configuration{}, 0);
    EXPECT_EQ(FirstVoltageAmpsChannel(r.Panels[kPanelVoltageAmps].Created), 2);
}

// Lists the indices of the visible pages among the 17 that the decisions hold.
std::vector<int> VisiblePages(const PageDecisions& d) {
    std::vector<int> pages;
    for (int p = 0; p < 17; ++p)
        if (d.Visible[p])
            pages.push_back(p);
    return pages;
}

TEST(PageDecisions, PagesOfTypicalDataSets) {
    struct Case {
        const char* name;
        std::vector<std::pair<TypeCounter, int>> counts;
        std::vector<int> pages;
    };
    // Pages 0 and 1 show even with no counts, while DC counts alone and rapid changes (kCountS)
    // alone add no page. One counter can be enough to open a page, as kCountGV opens pages 2 and 3
    // and kCount9 opens page 7.
    const Case cases[] = {
        {"empty", {}, {0, 1}},
        {"screens only", {{kCountScreens, 2}}, {0, 1, 10}},
        {"dc only", {{kCountmV, 5}, {kCountmA, 5}}, {0, 1}},
        {"events only", {{kCountD, 1}, {kCountT, 1}, {kCountR, 1}}, {0, 1, 4, 5, 12}},
        {"rms and frequency", {{kCountMA, 1}, {kCountF, 1}}, {0, 1, 2, 3, 7}},
        {"half cycle", {{kCountGV, 1}}, {0, 1, 2, 3}},
        {"interharmonics", {{kCounti, 1}}, {0, 1, 6}},
        {"power harmonics", {{kCounth, 1}}, {0, 1, 16}},
        {"apparent power", {{kCountC, 1}}, {0, 1, 8}},
        {"pf5 flicker", {{kCount5, 1}}, {0, 1, 9}},
        {"mains signalling", {{kCounto, 1}}, {0, 1, 15}},
        {"energy", {{kCountv, 1}}, {0, 1, 13}},
        {"sequence", {{kCount9, 1}}, {0, 1, 7}},
        {"rapid changes only", {{kCountS, 3}}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeCountArray counts{};
        for (auto [counter, value] : c.counts)
            counts[counter] = value;
        EXPECT_EQ(VisiblePages(DecidePages(counts)), c.pages);
    }
}

TEST(PageDecisions, MenuItemsFollowTheirOwnCounters) {
    TypeCountArray counts{};
    // Each count here opens its page without the counter its menu item needs, so the pages show
    // while Harmonics1, Frequency1, Flicker1 and Power1 stay false.
    counts[kCounti] = 1; // harmonics page without 'A'
    counts[kCountU] = 1; // frequency page without 'F'
    counts[kCountk] = 1; // flicker page without Pst or Plt
    counts[kCountC] = 1; // power page with apparent power only
    PageDecisions d = DecidePages(counts);
    EXPECT_TRUE(d.Visible[6]);
    EXPECT_FALSE(d.Harmonics1);
    EXPECT_TRUE(d.Visible[7]);
    EXPECT_FALSE(d.Frequency1);
    EXPECT_TRUE(d.Visible[9]);
    EXPECT_FALSE(d.Flicker1);
    EXPECT_TRUE(d.Visible[8]);
    EXPECT_FALSE(d.Power1);
    EXPECT_FALSE(d.DisablePowerFactor); // the boxes are left alone without Power1

    // kCountW sets Power1, and only then are the power factor boxes decided. With kCount2 present
    // as well, the power factor and cos phi boxes are disabled while the DPF box is not.
    counts[kCountW] = 1;
    counts[kCount2] = 1;
    d = DecidePages(counts);
    EXPECT_TRUE(d.Power1);
    EXPECT_TRUE(d.DisablePowerFactor);
    EXPECT_FALSE(d.DisableDPF);
    EXPECT_TRUE(d.DisableCosPhi);
}

} // namespace
} // namespace senvora
