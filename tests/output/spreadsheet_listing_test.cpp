// The printed spreadsheet's lines and pages, on a page of 3300 x 2550 units (landscape letter
// at 300 dpi): unit w = 157, date at 78, duration at 627, value titles from 862, interval
// values from 863.

#include "output/spreadsheet_listing.h"

#include "platform/datetime.h"
#include "tests/output/export_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

namespace senvora {
namespace {

constexpr int kW = 157;
constexpr int kValueX = 863;    // x0 + 5w
constexpr int kDurationX = 627; // trunc(x0 + 3.5w)
constexpr int kLineHeight = 25;

DateTime At(int minutes, int ms = 0) {
    // Adds minutes to a fixed base time and turns milliseconds into a fraction of a day through
    // kMsPerDay, so At(0, 45) prints with "45ms".
    return EncodeDate(2026, 3, 5) + EncodeTime(9, 5, 7, 0) + minutes * kOneMinute + ms / kMsPerDay;
}

class Listing : public ::testing::Test {
protected:
    // The source points at this fixture's own records, counts and marks, so tests edit those
    // members and the next listing built sees the change. The window At(0)..At(10000) holds every
    // time used except in the walk test. Title 0 is padded with spaces so the walk test can check
    // that "Date" comes out trimmed.
    Listing() {
        source.Records = &records;
        source.TypeCounts = &counts;
        source.WindowStart = At(0);
        source.WindowEnd = At(10000);
        for (int p = 0; p < kPanels; ++p)
            source.Marks[p] = &marks[p];
        for (int k = 0; k < kListingColumns; ++k)
            titles[k] = QStringLiteral("T%1").arg(k);
        titles[0] = QStringLiteral("  Date ");
    }

    template <typename T> T& Add(DateTime time) { return test::AddRecord<T>(records, time); }

    template <typename T = Medida>
    T& AddValues(DateTime time, std::initializer_list<int> channels, float base) {
        T& record = Add<T>(time);
        for (int c : channels) {
            record.Present[c] = 1;
            record.Min[c] = base;
            record.Avg[c] = base + 1;
            record.Max[c] = base + 2;
        }
        return record;
    }

    // Marks the channels both created and shown on the panel.
    void Show(int panel, std::initializer_list<int> channels) {
        for (int c : channels)
            marks[panel].Created[c] = marks[panel].Shown[c] = 1;
    }

    ListingGeometry Geometry(int height = 2550) const {
        return SpreadsheetGeometry(3300, height, kLineHeight);
    }

    // The lines of the last record added, each as text -> x.
    std::vector<std::multimap<QString, int>> Lines() {
        // A new listing is built on every call, so changes to marks or source between calls take
        // effect. A multimap is used because the same text can sit at several x positions. Tests
        // use count or std::prev(upper_bound) to reach repeated entries.
        SpreadsheetListing listing(source, words, titles, QLocale::c(), Geometry());
        std::vector<std::multimap<QString, int>> result;
        for (const ListingLine& line : listing.LinesOf(*records.back())) {
            std::multimap<QString, int> texts;
            for (const ListingText& t : line)
                texts.emplace(t.text, t.x);
            result.push_back(texts);
        }
        return result;
    }

    std::vector<ListingPage> Pages(int height = 2550) {
        SpreadsheetListing listing(source, words, titles, QLocale::c(), Geometry(height));
        std::vector<ListingPage> pages;
        ListingPage page;
        // NextPage fills the reused page until it returns false, and each filled page is copied
        // into the result.
        while (listing.NextPage(page))
            pages.push_back(page);
        return pages;
    }

    RecordList records;
    TypeCountArray counts{};
    std::array<PanelMarks, kPanels> marks{};
    SpreadsheetSource source;
    const Words& words = EnglishWords();
    std::array<QString, kListingColumns> titles;
};

int XOf(const std::multimap<QString, int>& line, const QString& text) {
    // Returns -1 when the text is not on the line, so a test can check that a value is absent.
    const auto it = line.find(text);
    return it == line.end() ? -1 : it->second;
}

TEST_F(Listing, GeometryFollowsThePageWidth) {
    const ListingGeometry g = Geometry();
    EXPECT_EQ(g.Unit, kW);
    EXPECT_EQ(g.Left, 78);
    EXPECT_EQ(g.DurationX, kDurationX);
    EXPECT_EQ(g.ValueTitleX, 862);
    EXPECT_EQ(g.ValueX, kValueX);
    EXPECT_EQ(g.FirstTitleY, 318);
}

TEST_F(Listing, IntervalLinesScaleByTheirRowAndKeepTheirGroups) {
    // Both counts are set, so a current line comes even though the record holds no current.
    counts[kCountMV] = counts[kCountMA] = 1;
    marks[kPanelVoltageAmps].UnitExponent[kRowRms][0] = 3;
    // Channel 2 sits in the third group of three columns (Min, Avg, Max), which puts its Min at
    // kValueX + 6 * 157. With exponent 9, 2e6 still prints as "2 MV".
    marks[kPanelVoltageAmps].UnitExponent[kRowRms][2] = 9; // no prefix past a million
    AddValues(At(0, 45), {0, 2}, 12000).Min[2] = 2e6f;

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u); // the current line comes though this record holds no current
    EXPECT_EQ(XOf(lines[0], "Voltage"), 78 + 2 * kW);
    EXPECT_EQ(XOf(lines[0], "12 kV"), kValueX);
    EXPECT_EQ(XOf(lines[0], "12.002 kV"), kValueX + 2 * kW);
    EXPECT_EQ(XOf(lines[0], "2 MV"), kValueX + 6 * kW); // L1 printed, L2 left empty
    EXPECT_EQ(XOf(lines[1], "Current"), 78 + 2 * kW);
    EXPECT_EQ(lines[1].size(), 2u);
    EXPECT_EQ(XOf(lines[0], "05/03/2026 9:05:07 45ms"), 78);
}

TEST_F(Listing, CrestFactorIsNotScaledAsVolts) {
    counts[kCountJV] = 1;
    // Exponent 3 on the voltage RMS row does not touch the crest factor. 1.414 prints as is, and
    // its average 2.414 prints one unit right.
    marks[kPanelVoltageAmps].UnitExponent[kRowRms][0] = 3;
    AddValues<MedidaCrestFactor>(At(0), {0}, 1.414f);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(XOf(lines[0], "V Crest Factor"), 78 + 2 * kW);
    EXPECT_EQ(XOf(lines[0], "1.414"), kValueX);
    EXPECT_EQ(XOf(lines[0], "2.414"), kValueX + kW);
}

TEST_F(Listing, Kq6480PlacesItsNeutralUnderN) {
    // This Tipo selects the KQ6480 layout. Channel 1's value lands in the fourth group, at kValueX
    // + 9 * 157, after the empty L2 and L3 groups.
    source.Tipo = '1';
    counts[kCountMV] = counts[kCountGV] = 1;
    AddValues(At(0), {0, 1}, 230);
    auto lines = Lines();
    EXPECT_EQ(XOf(lines[0], "230 V"), kValueX);
    EXPECT_EQ(lines[0].count("230 V"), 2u);
    EXPECT_EQ(std::prev(lines[0].upper_bound("230 V"))->second, kValueX + 9 * kW);
    // The half-cycle line ends before its fourth channel.
    AddValues<MedidaHalfCycle>(At(0), {0, 1, 3}, 5);
    lines = Lines();
    std::vector<int> xs;
    for (const auto& [text, x] : lines[0])
        if (text == "5 V")
            xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<int>{kValueX, kValueX + 9 * kW}));
}

TEST_F(Listing, PowerGroupsFollowTheShownStrips) {
    Show(kPanelPower, {0, 1, 2, 3});
    // Channels 0, 2 and 3 hold 1000 W. Exponent 3 on channel 3, the total, makes it "1 kW".
    AddValues<PActiva>(At(0), {0, 2, 3}, 1000);
    marks[kPanelPower].UnitExponent[0][3] = 3;
    // L2 absent: its group stays empty while the Voltage and Amps panel shows strip 1 ...
    Show(kPanelVoltageAmps, {0, 1, 2});
    // Strip 1 is shown on the voltage panel, so the groups are L1 at 0, an empty L2 at 3 units, L3
    // at 6 and the total at 12 units from kValueX.
    auto lines = Lines();
    EXPECT_EQ(XOf(lines[0], "Active Power"), 78 + 2 * kW);
    EXPECT_EQ(XOf(lines[0], "1000 W"), kValueX);
    EXPECT_EQ(lines[0].count("1000 W"), 2u);
    EXPECT_EQ(XOf(lines[0], "1 kW"), kValueX + 12 * kW); // total
    // ... and L3 and the total move one group left when it does not.
    marks[kPanelVoltageAmps].Shown[1] = 0;
    lines = Lines();
    EXPECT_EQ(std::prev(lines[0].upper_bound("1000 W"))->second, kValueX + 3 * kW);
    EXPECT_EQ(XOf(lines[0], "1 kW"), kValueX + 9 * kW);
}

TEST_F(Listing, SingleValuesOnlyUnderL1AndOnlyWithTheirStrip) {
    Desequilibrio& u = Add<Desequilibrio>(At(0));
    u.Present[0] = 1;
    u.Min = 0.5f;
    u.Avg = 0.75f;
    u.Max = 1;
    auto lines = Lines();
    // Without power strip 0 shown, the line holds only its title and one other text, with no
    // values.
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(XOf(lines[0], "Unbalance Vn"), 78 + 2 * kW);
    Show(kPanelPower, {0});
    lines = Lines();
    EXPECT_EQ(XOf(lines[0], "0.5%"), kValueX);
    EXPECT_EQ(XOf(lines[0], "1%"), kValueX + 2 * kW);
}

TEST_F(Listing, DistortionAlwaysGivesBothLinesAndFlickerItsMiddleColumn) {
    // The THD panel shows channel 1 only. Channel 0 is present but hidden, so channel 1's 2.5%
    // takes the first value column. The second line, "THD A", still comes with no values.
    Show(kPanelThd, {1});
    Show(kPanelFlicker, {0, 2});
    AddValues<Distorsion>(At(0), {0, 1}, 2.5f);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(XOf(lines[0], "2.5%"), kValueX); // channel 0 hidden: channel 1 closes up
    EXPECT_EQ(lines[1].size(), 2u);
    EXPECT_EQ(XOf(lines[1], "THD A"), 78 + 2 * kW);

    Pst& pst = Add<Pst>(At(0));
    // The flicker panel shows channels 0 and 2. Pst takes the middle column of each group: 0.25 at
    // kValueX + 157, and 0.75 at kValueX + 4 * 157 after hidden channel 1 closes up. Hidden
    // channel 1's 0.5 is not printed.
    pst.Present = {1, 1, 1, 0, 0, 0, 0, 0};
    pst.Value = {0.25f, 0.5f, 0.75f};
    lines = Lines();
    EXPECT_EQ(XOf(lines[0], "Pst "), 78 + 2 * kW);
    EXPECT_EQ(XOf(lines[0], "0.25"), kValueX + kW);
    EXPECT_EQ(XOf(lines[0], "0.75"), kValueX + 4 * kW);
    EXPECT_EQ(XOf(lines[0], "0.5"), -1);
}

TEST_F(Listing, EventsByChannelWithTheirDurations) {
    source.EventChannelShown = {1, 1, 1, 1, 1, 1, 0, 0};
    // dipX = 627 + trunc(235.5) = 862 and swellX = 627 + trunc(549.5) = 1176. With channels 0 to 5
    // shown, channel 2's swell is the third voltage group (+6 units). Channel 5 is the second
    // shown current (+3 units), and channel 4 is the first.
    const int dipX = kDurationX + 235;   // trunc(xD + 1.5w)
    const int swellX = kDurationX + 549; // trunc(xD + 3.5w)
    struct Case {
        char tag;
        int channel;
        double duration;
        const char* function;
        const char* value;
        const char* durationText;
        int x;
    } cases[] = {
        {'D', 0, (65 * 1000 + 20) / kMsPerDay, "Dip", "180 V", "1m. 5s. 20ms. ", dipX},
        {'P', 2, 1 + 3.0 / 24, "Swell", "180 V", "1days, 3h. 0m. ", swellX + 6 * kW},
        // Currents count only the currents shown below them, so they stay under the titles.
        {'P', 5, 1 / 86400.0, "High Current", "180 A", "0m. 1s. 0ms. ", swellX + 3 * kW},
        {'D', 4, 1 / 86400.0, "Low Current", "180 A", "0m. 1s. 0ms. ", dipX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // Add<Pico> binds to Dip&, so the same fields are set for both tags.
        Dip& d = c.tag == 'D' ? Add<Dip>(At(0)) : Add<Pico>(At(0));
        d.Channel = static_cast<std::uint8_t>(c.channel);
        d.Duration = c.duration;
        d.Value = 180;
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(XOf(lines[0], c.function), 78 + 2 * kW);
        EXPECT_EQ(XOf(lines[0], c.durationText), kDurationX);
        EXPECT_EQ(XOf(lines[0], c.value), c.x);
    }
    // A hidden channel, or one past the last, gives no line.
    Add<Dip>(At(0)).Channel = 6;
    EXPECT_TRUE(Lines().empty());
    Add<Dip>(At(0)).Channel = 200;
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Listing, InterruptionsAndGapsReadInDays) {
    source.EventChannelShown = {1, 1, 0, 0, 0, 0, 0, 0};
    source.Tipo = '1';
    Interrupcion& first = Add<Interrupcion>(At(0));
    // 7203 seconds as days prints "2h. 0m. 3s. ", with "0" in the first value column at dipX.
    first.Duration = (2 * 3600 + 3) / 86400.0;
    Interrupcion& second = Add<Interrupcion>(At(1));
    second.Channel = 1;
    SinMedidas& gap = Add<SinMedidas>(At(2));
    gap.Duration = 1 + 2.5 / 24;

    SpreadsheetListing listing(source, words, titles, QLocale::c(), Geometry());
    const int base = kDurationX + 235;
    const auto one = listing.LinesOf(*records[0]);
    ASSERT_EQ(one.size(), 1u);
    std::multimap<QString, int> texts;
    for (const ListingText& t : one[0])
        texts.emplace(t.text, t.x);
    EXPECT_EQ(XOf(texts, "2h. 0m. 3s. "), kDurationX);
    EXPECT_EQ(XOf(texts, "0"), base);
    // The KQ6480's second interruption of a pair goes under the neutral.
    const auto two = listing.LinesOf(*records[1]);
    // Starts above any x on the page, so the minimum finds the leftmost "0".
    int lowest = 1 << 30;
    for (const ListingText& t : two[0])
        if (t.text == "0")
            lowest = std::min(lowest, t.x);
    EXPECT_EQ(lowest, base + 9 * kW);
    const auto three = listing.LinesOf(*records[2]);
    // The gap's line is its first text, its title, then its duration, in that order.
    ASSERT_EQ(three[0].size(), 3u);
    EXPECT_EQ(three[0][1].text, "No Measurements");
    // 1 + 2.5 / 24 days prints as one day, 2 hours, 30 minutes.
    EXPECT_EQ(three[0][2].text, "1days, 2h. 30m. ");
}

TEST_F(Listing, TransientMarksStayUnderTheTitles) {
    // Created without Shown. The three marks come in the middle columns of the first three groups,
    // apart from the title at 78 + 2 * 157.
    for (int c : {0, 2, 4, 5})
        marks[kPanelVoltageAmps].Created[c] = 1;
    Add<Transitorio>(At(0));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    std::vector<int> xs;
    for (const auto& [text, x] : lines[0])
        if (text == "Transient" && x != 78 + 2 * kW)
            xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<int>{kValueX + kW, kValueX + 4 * kW, kValueX + 7 * kW}));
}

TEST_F(Listing, WalkTakesTheWindowInListOrder) {
    counts[kCountMV] = 1;
    source.WindowStart = At(10);
    source.WindowEnd = At(20);
    // In list order, At(5) is skipped as before the start. 1e308 is passed over and the walk goes
    // on. The Dip at At(8) comes after the first in-window record and is printed. At(21) is past
    // the end and stops the walk, so At(15) after it is never printed.
    AddValues(At(5), {0}, 100);  // before the window
    AddValues(At(10), {0}, 200); // first in the window
    AddValues(1e308, {0}, 600);  // damaged time: passed by, the walk goes on
    Add<Dip>(At(8)).Value = 300; // listed later, stamped before the start: printed
    source.EventChannelShown[0] = 1;
    AddValues(At(21), {0}, 400); // after the end: the walk stops here
    AddValues(At(15), {0}, 500); // never reached
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    QStringList texts;
    for (const PlacedText& t : pages[0].texts)
        texts << t.text;
    EXPECT_EQ(texts.first(), "Date"); // trimmed
    EXPECT_TRUE(texts.contains("200 V"));
    EXPECT_TRUE(texts.contains("300 V"));
    EXPECT_FALSE(texts.contains("100 V"));
    EXPECT_FALSE(texts.contains("400 V"));
    EXPECT_FALSE(texts.contains("500 V"));
    EXPECT_FALSE(texts.contains("600 V"));

    // An empty window gives no page at all.
    source.WindowStart = At(30);
    EXPECT_TRUE(Pages().empty());
}

TEST_F(Listing, PagesRepeatTheTitlesAndNeverSplitARecord) {
    counts[kCountMV] = counts[kCountMA] = 1; // two lines a record
    // 40 two-line records at 17 a page fill 17, 17 and 6. The empty Espectro record still lands on
    // page 3.
    const int height = 1000;                 // titles at 125, full from 960: 17 records a page
    for (int i = 0; i < 40; ++i)
        AddValues(At(i), {0, 4}, static_cast<float>(i));
    Add<Espectro>(At(41)); // prints nothing, but its page still gets the titles
    const auto pages = Pages(height);
    ASSERT_EQ(pages.size(), 3u);
    int records_listed = 0;
    for (const ListingPage& page : pages) {
        EXPECT_EQ(page.texts.front().text, "Date");
        EXPECT_EQ(page.texts.front().y, 125);
        int last_y = 0;
        int voltage = 0;
        int current = 0;
        for (const PlacedText& t : page.texts) {
            last_y = std::max(last_y, t.y);
            voltage += t.text == "Voltage";
            current += t.text == "Current";
        }
        // Equal Voltage and Current counts on a page show that no record's two lines were split
        // across pages.
        EXPECT_EQ(voltage, current);
        records_listed += voltage;
        // The last record may start its second line below the bottom band, never further.
        EXPECT_LT(last_y, 960 + kLineHeight);
    }
    EXPECT_EQ(records_listed, 40);
    // Page 3 holds one text per column title plus 10 texts for each of its 6 records.
    EXPECT_EQ(pages[2].texts.size(), kListingColumns + 6u * 10u);
}

} // namespace
} // namespace senvora
