/*
 * Checks the dip-and-swell table. VoltageClassOf places a value among descending bounds and
 * DurationClassOf places a duration among fixed steps. CountDipSwellClasses counts a ChartRecords
 * index over a window into a voltage-row by duration-column grid, with the largest count, row
 * labels and a kilovolt flag. One index is recounted under changed Configuration.
 */
#include "charts/dip_swell_classes.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

const DateTime kDay = EncodeDate(2024, 5, 6);

template <class T>
void AddEvent(RecordList& records, DateTime t, float value, DateTime duration, int channel) {
    auto r = std::make_unique<T>();
    r->Time = t;
    r->Value = value;
    r->Duration = duration;
    r->Channel = static_cast<std::uint8_t>(channel);
    records.push_back(std::move(r));
}

TEST(DipSwellClasses, ClassesOfValuesAndDurations) {
    // Eleven descending bounds make ten rows; a bound opens its own row, 180 lies between 195 and
    // 161 for row 6, anything at or above 1000 goes to row 0, anything at or below 2 to row 9, and
    // NaN gives -1.
    std::array<float, kVoltageClasses + 1> bounds{1000, 460, 345, 276, 253, 207,
                                                  195,  161, 92,  2,   0};
    struct Case {
        double value;
        int h;
    } values[] = {{180, 6}, {260, 3}, {1500, 0}, {1000, 0}, {460, 1}, {0, 9}, {-5, 9}, {2, 9}};
    for (const Case& c : values)
        EXPECT_EQ(VoltageClassOf(c.value, bounds), c.h) << c.value;
    EXPECT_EQ(VoltageClassOf(std::nan(""), bounds), -1);
    struct Duration {
        double ms;
        int d;
    } durations[] = {{50, 0},   {100, 1},   {150, 1},   {500, 2},   {2000, 3},
                     {3000, 4}, {59999, 5}, {60000, 6}, {300000, 6}};
    for (const Duration& c : durations)
        EXPECT_EQ(DurationClassOf(c.ms * kOneSecond / 1000), c.d) << c.ms;
    EXPECT_EQ(DurationClassColour(0), 0x00FFFFu);
    EXPECT_EQ(DurationClassColour(1), 0x00D4FFu);
    EXPECT_EQ(DurationClassColour(6), 0x0000FFu);
}

TEST(DipSwellClasses, CountsOfAWindowWithShownChannelsAndLabels) {
    RecordList records;
    AddEvent<Dip>(records, kDay + 0.1, 180, 150 * kOneSecond / 1000, 0);
    AddEvent<Pico>(records, kDay + 0.2, 260, 2 * kOneSecond, 1);
    AddEvent<Dip>(records, kDay + 0.3, 180, kOneSecond, 2);  // channel not shown
    AddEvent<Dip>(records, kDay + 0.4, 5000, kOneSecond, 0); // above the top bound
    AddEvent<Dip>(records, kDay + 2.0, 180, kOneSecond, 0);  // outside the window
    auto gap = std::make_unique<Interrupcion>();
    gap->Time = kDay + 0.5;
    gap->Duration = 5 * kOneMinute;
    gap->Channel = 2;
    records.push_back(std::move(gap));
    const ChartRecords index(records);
    Configuration config;
    ChannelFlags shown{};
    shown[0] = shown[1] = 1;
    const DipSwellClasses c = CountDipSwellClasses(index, kDay, kDay + 1, config, shown);
    // Four of the six records count: the channel-2 dip and the dip after kDay + 1 drop out, while
    // the interruption, also on channel 2, still lands at row 9, column 6.
    EXPECT_EQ(c.Counts[6][1], 1);
    EXPECT_EQ(c.Counts[3][3], 1);
    EXPECT_EQ(c.Counts[0][3], 1);
    EXPECT_EQ(c.Counts[9][6], 1);
    int total = 0;
    for (const auto& row : c.Counts)
        for (int n : row)
            total += n;
    EXPECT_EQ(total, 4);
    EXPECT_EQ(c.Largest, 1);
    EXPECT_FALSE(c.Kilovolts);
    EXPECT_EQ(c.Labels[0].toStdString(), "[1000,460]");
    EXPECT_EQ(c.Labels[9].toStdString(), "[2,0]");

    // A ratio of 200: PT 200 and ST 1000 (f = PT × 1000 / ST).
    config.PT = 200;
    const DipSwellClasses kv = CountDipSwellClasses(index, kDay, kDay + 1, config, shown);
    EXPECT_TRUE(kv.Kilovolts);
    EXPECT_EQ(kv.Labels[0].toStdString(), "[200,92]");
    EXPECT_EQ(kv.Labels[9].toStdString(), "[0.4,0]");
    // A header without a usable ratio counts as a direct connection.
    config.ST = 0;
    EXPECT_EQ(CountDipSwellClasses(index, kDay, kDay + 1, config, shown).Labels[0].toStdString(),
              "[1000,460]");

    const DipSwellClasses empty = CountDipSwellClasses(index, kDay + 5, kDay + 6, config, shown);
    EXPECT_EQ(empty.Largest, 0);
}

} // namespace
} // namespace senvora
