// The printed summary's counts, as the screen's summary counts: the range found from both ends,
// RMS, DC, harmonic and energy recordings per channel, every other kind per record.

#include "output/summary_counts.h"

#include "model/record_tags.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

struct Fixture {
    RecordList records;
    BaseEvent& Add(char tag, DateTime time) {
        records.push_back(CreateRecord(tag));
        records.back()->Time = time;
        return *records.back();
    }
};

TEST(SummaryCounts, ChannelsOfTheChannelKindsAndRecordsOfTheOthers) {
    Fixture f;
    auto& rms = static_cast<Medida&>(f.Add(tag::kMedida, 1.0));
    rms.Present = {1, 1, 1, 0, 1, 1, 0, 0}; // three voltages and two currents
    auto& harmonics = static_cast<Espectro&>(f.Add(tag::kEspectro, 1.1));
    harmonics.Present = {1, 0, 0, 0, 1, 1, 0, 0};
    auto& energy = static_cast<Medida&>(f.Add(tag::kEActiva, 1.1));
    energy.Present = {1, 1, 1, 1, 0, 0, 0, 0};
    auto& reactive = static_cast<Medida&>(f.Add(tag::kEReactiva, 1.1));
    reactive.Present = {0, 0, 0, 1, 0, 0, 0, 0};
    auto& dc = static_cast<Medida&>(f.Add(tag::kMedidaDC, 1.1));
    dc.Present = {1, 0, 0, 0, 1, 0, 0, 0};
    for (char kind : {tag::kFrecuencia, tag::kDip, tag::kDip, tag::kPico, tag::kInterrupcion,
                      tag::kTransitorio, tag::kPerfilRMS, tag::kVRT, tag::kPst})
        f.Add(kind, 1.2);

    const SummaryCounts all = CountSummary(f.records, 0.5, 2.0);
    EXPECT_EQ(all.Rms, 5);
    EXPECT_EQ(all.Harmonics, 3);
    EXPECT_EQ(all.ActiveEnergy, 4);
    EXPECT_EQ(all.ReactiveEnergy, 1);
    EXPECT_EQ(all.Dc, 1); // voltage channel 1's
    EXPECT_EQ(all.Frequency, 1);
    EXPECT_EQ(all.Dips, 2);
    EXPECT_EQ(all.Swells, 1);
    EXPECT_EQ(all.Interruptions, 1);
    EXPECT_EQ(all.Transients, 1);
    EXPECT_EQ(all.Profiles, 1);
    EXPECT_EQ(all.RapidVoltageChanges, 1);
    // The list starts after `from`: its first record's time is shown, not `from`.
    EXPECT_DOUBLE_EQ(all.First, 1.0);
    EXPECT_DOUBLE_EQ(all.Last, 1.2);
}

TEST(SummaryCounts, WithoutRmsOrVoltageDcTheHalfCycleAndCurrentDcCount) {
    Fixture f;
    auto& half = static_cast<Medida&>(f.Add(tag::kMedidaHalfCycle, 1.0));
    half.Present = {1, 1, 0, 0, 1, 0, 0, 0};
    auto& dc = static_cast<Medida&>(f.Add(tag::kMedidaDC, 1.0));
    dc.Present = {0, 0, 0, 0, 1, 0, 0, 0};
    const SummaryCounts counts = CountSummary(f.records, 0.5, 2.0);
    EXPECT_EQ(counts.Rms, 3);
    EXPECT_EQ(counts.Dc, 1);
    // With RMS records in the range, the half-cycle ones are not counted.
    static_cast<Medida&>(f.Add(tag::kMedida, 1.5)).Present = {1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(CountSummary(f.records, 0.5, 2.0).Rms, 1);
}

TEST(SummaryCounts, RangeBoundsAreInclusiveAndAnEmptyRangeKeepsTheTimes) {
    Fixture f;
    for (double t : {1.0, 2.0, 3.0, 4.0})
        f.Add(tag::kFrecuencia, t);
    SummaryCounts middle = CountSummary(f.records, 2.0, 3.0);
    EXPECT_EQ(middle.Frequency, 2);
    EXPECT_DOUBLE_EQ(middle.First, 2.0);
    EXPECT_DOUBLE_EQ(middle.Last, 3.0);

    SummaryCounts gap = CountSummary(f.records, 2.2, 2.8);
    EXPECT_EQ(gap.Frequency, 0);
    EXPECT_DOUBLE_EQ(gap.First, 2.2);
    EXPECT_DOUBLE_EQ(gap.Last, 2.8);

    SummaryCounts none = CountSummary(RecordList{}, 5.0, 6.0);
    EXPECT_DOUBLE_EQ(none.First, 5.0);
    EXPECT_DOUBLE_EQ(none.Last, 6.0);
}

} // namespace
} // namespace senvora
