/*
 * Checks the index searches over a record list and the max/min helpers over profile series against
 * hand-counted answers. Each search case names a tag string, and ListOf turns it into a list of
 * records made by CreateRecord, so position i holds the record for character i. First and Last
 * wrap the two measurement searches, which take no start index, so all searches share the Search
 * signature and one parameterised test runs them. ProfileRangeTest fills one PerfilRMS by hand,
 * and its tests call the range helpers on sub-ranges, empty ranges and absent channels.
 */
#include "model/record_searches.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace senvora {
namespace {

RecordList MakeList(std::string_view tags) {
    RecordList records;
    for (char tag : tags)
        records.push_back(CreateRecord(tag));
    return records;
}

// Each list is built on its first request and kept in a function-local static map for the rest of
// the run. std::less<> lets find take the string_view without building a std::string.
const RecordList& ListOf(std::string_view tags) {
    static std::map<std::string, RecordList, std::less<>> lists;
    auto found = lists.find(tags);
    if (found == lists.end())
        found = lists.emplace(std::string(tags), MakeList(tags)).first;
    return found->second;
}

// Positions:             0123456789A
constexpr auto kMixed = "IMDRFTSMjPR";

using Search = std::int32_t (*)(const RecordList&, std::int32_t);

// The index argument is ignored so the measurement searches fit the Search pointer type.
std::int32_t First(const RecordList& records, std::int32_t) {
    return FirstMeasurementIndex(records);
}
std::int32_t Last(const RecordList& records, std::int32_t) {
    return LastMeasurementIndex(records);
}

// name becomes the test's suffix, index is the start position (unused by First and Last), and
// expected is the position the search must return.
struct SearchCase {
    const char* name;
    Search search;
    const char* tags;
    std::int32_t index;
    std::int32_t expected;
};

class RecordSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RecordSearchTest, FindsTheExpectedPosition) {
    const SearchCase& c = GetParam();
    // The expected positions count characters of tags, so the list must have one record per
    // character before the search result can be compared.
    ASSERT_EQ(ListOf(c.tags).size(), std::string_view(c.tags).size()) << "unknown tag in list";
    EXPECT_EQ(c.search(ListOf(c.tags), c.index), c.expected);
}

// Worked from kMixed: a previous search starts just before the index, because from 2 it passes the
// D at 2 that NextEventIndex stops on, and from 5 it passes the F at 4 to reach the R at 3. A next
// search starts just after the index, so from 2 it skips that D and stops on the R at 3. A failed
// previous or next search returns 0, the same value as a hit at position 0. FirstMeasurementIndex
// returns -1 only for an empty list and the last index when no record is a measurement.
INSTANTIATE_TEST_SUITE_P(
    Lists, RecordSearchTest,
    ::testing::Values(
        SearchCase{"FirstOfEmpty", First, "", 0, -1},
        SearchCase{"FirstOfMixed", First, kMixed, 0, 1},
        SearchCase{"FirstOfEventsOnlyIsLastIndex", First, "DTR", 0, 2},
        SearchCase{"LastOfMixed", Last, kMixed, 0, 7},
        SearchCase{"LastOfEventsOnly", Last, "DTR", 0, 0},
        SearchCase{"LastOfEmpty", Last, "", 0, 0},

        SearchCase{"PreviousEventFromZero", PreviousEventIndex, kMixed, 0, 0},
        SearchCase{"PreviousEventFromSize", PreviousEventIndex, kMixed, 11, 10},
        SearchCase{"PreviousEventSkipsMeasurements", PreviousEventIndex, kMixed, 5, 3},
        SearchCase{"PreviousEventFoundAtZeroLooksLikeNone", PreviousEventIndex, kMixed, 2, 0},
        SearchCase{"OnlyEventAtZero", PreviousEventIndex, "DMMMMM", 5, 0},
        SearchCase{"PreviousEventBeyondSizeStartsAtEnd", PreviousEventIndex, kMixed, 1000, 10},
        SearchCase{"PreviousEventNegativeStart", PreviousEventIndex, kMixed, -3, 0},
        SearchCase{"PreviousEventOfEmpty", PreviousEventIndex, "", 0, 0},
        SearchCase{"PreviousTransient", PreviousTransientIndex, kMixed, 11, 5},
        SearchCase{"PreviousTransientNone", PreviousTransientIndex, kMixed, 5, 0},
        SearchCase{"PreviousProfile", PreviousProfileIndex, kMixed, 9, 3},
        SearchCase{"PreviousProfileFromSize", PreviousProfileIndex, kMixed, 11, 10},

        SearchCase{"NextEventStopsAtDip", NextEventIndex, kMixed, 1, 2},
        SearchCase{"NextEventStopsAtProfile", NextEventIndex, kMixed, 2, 3},
        SearchCase{"NextEventStopsAtVrt", NextEventIndex, kMixed, 5, 6},
        SearchCase{"NextEventStopsAtNoMeasurements", NextEventIndex, kMixed, 7, 8},
        SearchCase{"NextEventFromLast", NextEventIndex, kMixed, 10, 0},
        SearchCase{"NextEventOfEmpty", NextEventIndex, "", 0, 0},
        SearchCase{"NextTransientSkipsDipAndProfile", NextTransientIndex, kMixed, 1, 5},
        SearchCase{"NextTransientNone", NextTransientIndex, kMixed, 5, 0},
        SearchCase{"NextProfile", NextProfileIndex, kMixed, 3, 10},
        SearchCase{"NextProfileFromMinusOneScansFromZero", NextProfileIndex, kMixed, -1, 3},
        SearchCase{"NextProfileBelowMinusOneFindsNothing", NextProfileIndex, kMixed, -2, 0},
        SearchCase{"NextProfileFromHugeIndex", NextProfileIndex, kMixed,
                   std::numeric_limits<std::int32_t>::max(), 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Channel 2 has four points in both series, and channel 3 holds only negative values. Channel 4
// has series but its ProfilePresent flag stays 0, so the tests show that the flag, not the series,
// decides whether a channel counts.
class ProfileRangeTest : public ::testing::Test {
protected:
    ProfileRangeTest() {
        profile.HasMax = 1;
        profile.HasMin = 1;
        profile.ProfilePresent[2] = 1;
        profile.MaxSeries[2] = {1, 5, 3, 7};
        profile.MinSeries[2] = {4, 2, 6, 1};
        profile.ProfilePresent[3] = 1;
        profile.MaxSeries[3] = {-5, -2};
        profile.MinSeries[3] = {-5, -2};
        profile.MaxSeries[4] = {9}; // channel 4 not flagged present
        profile.MinSeries[4] = {9};
    }
    PerfilRMS profile;
    static constexpr float kInf = std::numeric_limits<float>::infinity();
};

// Ranges include both ends: 0..3 covers all of {1,5,3,7} for a max of 7, and 1..2 covers 5,3 of
// the max series and 2,6 of the min series.
TEST_F(ProfileRangeTest, ExtremesOverRanges) {
    EXPECT_EQ(PerfilRMSMaxOverRange(profile, 2, 0, 3), 7);
    EXPECT_EQ(PerfilRMSMinOverRange(profile, 2, 0, 3), 1);
    EXPECT_EQ(PerfilRMSMaxOverRange(profile, 2, 1, 2), 5);
    EXPECT_EQ(PerfilRMSMinOverRange(profile, 2, 1, 2), 2);
    // A range beyond the end stops at the end of the series.
    EXPECT_EQ(PerfilRMSMaxOverRange(profile, 2, 2, 100), 7);
    EXPECT_EQ(PerfilRMSMinOverRange(profile, 2, 1, 100), 1);
    // A start of 4 is past the last index 3, so no point is read and the max keeps its starting 0.
    EXPECT_EQ(PerfilRMSMaxOverRange(profile, 2, 4, 100), 0);
}

TEST_F(ProfileRangeTest, EmptyRangesAndNegativeValues) {
    // An empty range returns the starting values of the scans: 0 for the max and infinity for the
    // min.
    EXPECT_EQ(PerfilRMSMaxOverRange(profile, 2, 3, 1), 0);
    EXPECT_EQ(PerfilRMSMinOverRange(profile, 2, 3, 1), kInf);
    EXPECT_EQ(PerfilRMSMaxOverRange(profile, 2, -1, 3), 0); // compared as unsigned: no point
    EXPECT_EQ(PerfilRMSMinOverRange(profile, 2, -1, 3), kInf);
    EXPECT_EQ(PerfilRMSMaxOverRange(profile, 3, 0, 1), 0); // never below 0
    // The min has no floor: it starts at infinity and takes -5, the first value of channel 3.
    EXPECT_EQ(PerfilRMSMinOverRange(profile, 3, 0, 1), -5);
}

// Channel 4 and the out-of-range channels 8 and -1 all give the empty results of 0 and infinity.
TEST_F(ProfileRangeTest, AbsentChannelOrSeries) {
    EXPECT_EQ(PerfilRMSMaxOverRange(profile, 4, 0, 0), 0);
    EXPECT_EQ(PerfilRMSMinOverRange(profile, 4, 0, 0), kInf);
    EXPECT_EQ(PerfilRMSMaxOverRange(profile, 8, 0, 0), 0);
    EXPECT_EQ(PerfilRMSMinOverRange(profile, -1, 0, 0), kInf);
    // HasMax and HasMin switch off only their own helper: with HasMax at 0 the min over channel 2
    // is still 1.
    profile.HasMax = 0;
    EXPECT_EQ(PerfilRMSMaxOverRange(profile, 2, 0, 3), 0);
    EXPECT_EQ(PerfilRMSMinOverRange(profile, 2, 0, 3), 1);
    profile.HasMin = 0;
    EXPECT_EQ(PerfilRMSMinOverRange(profile, 2, 0, 3), kInf);
}

} // namespace
} // namespace senvora
