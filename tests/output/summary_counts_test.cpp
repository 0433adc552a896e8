// The printed summary's counts: the range found from both ends, RMS and harmonic recordings
// counted per shown channel, every other kind per record.

#include "output/summary_counts.h"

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

const std::array<bool, 4> kAllRms{true, true, true, true};
const std::array<bool, kChannels> kAllHarmonics{true, true, true, true, true, true, true, true};

TEST(SummaryCounts, ChannelsOfShownStripsAndRecordsOfEachKind) {
    Fixture f;
    auto& rms = static_cast<Medida&>(f.Add('M', 1.0));
    rms.Present = {1, 1, 1, 0, 1, 1, 0, 0}; // three voltages (currents are not RMS strips here)
    auto& harmonics = static_cast<Espectro&>(f.Add('A', 1.1));
    harmonics.Present = {1, 0, 0, 0, 1, 1, 0, 0};
    for (char tag : {'m', 'F', 'D', 'D', 'P', 'I', 'T', 'R', 'w', 'v', 'S', 'K'})
        f.Add(tag, 1.2);

    SummaryCounts all = CountSummary(f.records, 0.5, 2.0, kAllRms, kAllHarmonics);
    EXPECT_EQ(all.Rms, 3);
    EXPECT_EQ(all.Harmonics, 3);
    EXPECT_EQ(all.Dc, 1);
    EXPECT_EQ(all.Frequency, 1);
    EXPECT_EQ(all.Dips, 2);
    EXPECT_EQ(all.Swells, 1);
    EXPECT_EQ(all.Interruptions, 1);
    EXPECT_EQ(all.Transients, 1);
    EXPECT_EQ(all.Profiles, 1);
    EXPECT_EQ(all.ActiveEnergy, 1);
    EXPECT_EQ(all.ReactiveEnergy, 1);
    EXPECT_EQ(all.RapidVoltageChanges, 1);
    // The list starts after `from`: its first record's time is shown, not `from`.
    EXPECT_DOUBLE_EQ(all.First, 1.0);
    EXPECT_DOUBLE_EQ(all.Last, 1.2);

    // A channel held by the record but hidden on its page is not counted.
    SummaryCounts hidden = CountSummary(f.records, 0.5, 2.0, {true, false, true, true},
                                        {false, true, true, true, true, false, true, true});
    EXPECT_EQ(hidden.Rms, 2);
    EXPECT_EQ(hidden.Harmonics, 1);
}

TEST(SummaryCounts, RangeBoundsAreInclusiveAndAnEmptyRangeKeepsTheTimes) {
    Fixture f;
    for (double t : {1.0, 2.0, 3.0, 4.0})
        f.Add('F', t);
    SummaryCounts middle = CountSummary(f.records, 2.0, 3.0, kAllRms, kAllHarmonics);
    EXPECT_EQ(middle.Frequency, 2);
    EXPECT_DOUBLE_EQ(middle.First, 2.0);
    EXPECT_DOUBLE_EQ(middle.Last, 3.0);

    SummaryCounts gap = CountSummary(f.records, 2.2, 2.8, kAllRms, kAllHarmonics);
    EXPECT_EQ(gap.Frequency, 0);
    EXPECT_DOUBLE_EQ(gap.First, 2.2);
    EXPECT_DOUBLE_EQ(gap.Last, 2.8);

    SummaryCounts none = CountSummary(RecordList{}, 5.0, 6.0, kAllRms, kAllHarmonics);
    EXPECT_DOUBLE_EQ(none.First, 5.0);
    EXPECT_DOUBLE_EQ(none.Last, 6.0);
}

} // namespace
} // namespace senvora
