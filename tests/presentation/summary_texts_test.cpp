// The Summary page's table per instrument type and the write-through of the user's edits.
#include "presentation/summary_texts.h"
#include "presentation/words.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// The summary's row titles as the untranslated program words them.
const QStringList kTitles = EnglishWords().CabecerasSumario;

// Input points into the fixture's own config and counts, so a test sets them after constructing
// the Fixture and before calling Input. The pointers stay valid only while the Fixture lives.
struct Fixture {
    Configuration config;
    TypeCountArray counts{};
    // The first time is 14:05:33 on 3 May and the last is midnight on 10 May. The UK English
    // locale writes dates as day/month/year, which the contains checks below rely on.
    SummaryInput Input(bool has_records = true) {
        SummaryInput in;
        in.config = &config;
        in.counts = &counts;
        in.has_records = has_records;
        in.first_time = EncodeDate(2026, 5, 3) + EncodeTime(14, 5, 33, 0);
        in.last_time = EncodeDate(2026, 5, 10);
        in.row_titles = kTitles;
        in.intervals_without_meas_title = "Number of intervals without measurements";
        in.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
        return in;
    }
};

// An unknown type code such as 'H' gives an empty model text.
TEST(SummaryTexts, ModelTextPerInstrument) {
    EXPECT_EQ(ModelText('1'), "ZARBO KQ6480");
    EXPECT_EQ(ModelText('3'), "ZARBO 718");
    EXPECT_EQ(ModelText('4'), "ZARBO 914/915");
    EXPECT_EQ(ModelText('F'), "ZARBO 6290");
    EXPECT_EQ(ModelText('H'), "");
}

// Names cover wiring indices 0 to 9. Both 10 and -1 fall outside and give an empty text.
TEST(SummaryTexts, WiringNames) {
    EXPECT_EQ(WiringText(0), "Wye mode");
    EXPECT_EQ(WiringText(5), "Single phase without neutral mode");
    EXPECT_EQ(WiringText(9), "Wye 2 1/2 element mode");
    EXPECT_EQ(WiringText(10), "");
    EXPECT_EQ(WiringText(-1), "");
}

// The interval is a DateTime day fraction, written as hours, minutes, seconds and milliseconds
// with no zero padding.
TEST(SummaryTexts, IntervalText) {
    EXPECT_EQ(IntervalText(10 * kOneMinute), "0h 10m 0s 0ms");
    EXPECT_EQ(IntervalText(EncodeTime(1, 2, 3, 250)), "1h 2m 3s 250ms");
}

// Without records the table holds the single model cell at column 2, row 0, and sets no column
// widths.
TEST(SummaryTexts, WithoutRecordsOnlyTheModel) {
    Fixture f;
    f.config.Tipo = '3';
    const SummaryTable table = BuildSummaryTable(f.Input(false));
    ASSERT_EQ(table.cells.size(), 1u);
    EXPECT_EQ(table.cells[0], (SummaryCell{2, 0, "ZARBO 718"}));
    EXPECT_TRUE(table.column_widths.empty());
}

// Column 0 holds the row titles, column 1 the values and column 2 the instrument details.
TEST(SummaryTexts, ClampMeterShowsModelWiringTimesAndCounts) {
    Fixture f;
    f.config.Tipo = '3';
    f.config.Topol = 5;
    f.config.Interval = 10 * kOneMinute;
    f.counts[kCountMV] = 10;
    f.counts[kCountMA] = 4;
    f.counts[kCountGV] = 99; // RMS counts win over half-cycle counts
    f.counts[kCountmA] = 7;
    f.counts[kCountF] = 1;
    f.counts[kCountA] = 2;
    f.counts[kCountD] = 3;
    f.counts[kCountP] = 4;
    f.counts[kCountI] = 5;
    f.counts[kCountT] = 6;
    f.counts[kCountR] = 7;
    f.counts[kCountw] = 8;
    f.counts[kCountv] = 9;
    f.counts[kCountS] = 10;
    const SummaryTable t = BuildSummaryTable(f.Input());
    EXPECT_EQ(t.At(2, 0), "ZARBO 718");
    EXPECT_EQ(t.At(2, 1), "Single phase without neutral mode");
    for (int row = 0; row < 15; ++row)
        EXPECT_EQ(t.At(0, row), kTitles[row]);
    EXPECT_TRUE(t.At(1, 0).contains("03/05/2026"));
    EXPECT_TRUE(t.At(1, 0).contains("14:05:33"));
    EXPECT_TRUE(t.At(1, 1).contains("10/05/2026"));
    EXPECT_EQ(t.At(1, 2), "0h 10m 0s 0ms");
    // Row 3 is 14, from MV 10 plus MA 4. Row 4 takes the mA count.
    EXPECT_EQ(t.At(1, 3), "14");
    EXPECT_EQ(t.At(1, 4), "7");
    // Rows 5 to 14 take the counts F, A, D, P, I, T, R, w, v and S in that order.
    const char* expected[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(t.At(1, 5 + i), expected[i]) << 5 + i;
    EXPECT_EQ(t.At(0, 15), "");
    // Each pair is a column index and its width in pixels.
    EXPECT_EQ(t.column_widths, (std::vector<std::pair<int, int>>{{0, 230}, {1, 180}}));
}

// With no RMS count at all, row 3 falls back to the half-cycle count: GA 12 alone gives "12".
TEST(SummaryTexts, HalfCycleOnlyAndNoRmsAtAll) {
    Fixture f;
    f.counts[kCountGA] = 12;
    EXPECT_EQ(BuildSummaryTable(f.Input()).At(1, 3), "12");
}

// A 6290 recording of events holds none of the interval kinds: every count row reads a
// number, 0 included, as the printed summary prints them.
TEST(SummaryTexts, LoggerOfEventsShowsEveryCountZeroIncluded) {
    Fixture f;
    f.config.Tipo = 'F';
    f.counts[kCountD] = 2;
    f.counts[kCountR] = 2;
    const SummaryTable t = BuildSummaryTable(f.Input());
    // D lands on row 7 and R on row 11, following the order of rows 5 to 14. Rows 3 and 4 read 0
    // even though no interval counts were set.
    const char* expected[] = {"0", "0", "0", "0", "2", "0", "0", "0", "2", "0", "0", "0"};
    for (int row = 3; row < 15; ++row)
        EXPECT_EQ(t.At(1, row), expected[row - 3]) << kTitles[row].toStdString();
    EXPECT_EQ(t.At(0, 15), "");
    EXPECT_EQ(t.At(1, 15), "");
}

// For code '1', column 2 shows Dip[0] and Pico[0] as thresholds instead of the wiring. Row 15
// takes its title from intervals_without_meas_title and shows the j count.
TEST(SummaryTexts, RecorderShowsThresholdsInsteadOfWiring) {
    Fixture f;
    f.config.Tipo = '1';
    f.config.Topol = 0;
    f.config.Dip[0] = 207;
    f.config.Pico[0] = 253;
    f.counts[kCountj] = 4;
    const SummaryTable t = BuildSummaryTable(f.Input());
    EXPECT_EQ(t.At(2, 0), "ZARBO KQ6480");
    EXPECT_EQ(t.At(2, 1), "Dip Threshold = 207");
    EXPECT_EQ(t.At(2, 2), "Swell Threshold = 253");
    EXPECT_EQ(t.At(0, 15), "Number of intervals without measurements");
    EXPECT_EQ(t.At(1, 15), "4");
}

// For code 'H', columns 2 and 3 each hold one channel: on or off, dip, swell, threshold, and
// "Interruption Recording" only when Interrupciones is non-zero.
TEST(SummaryTexts, TorvikHShowsTwoChannelsSettings) {
    Fixture f;
    f.config.Tipo = 'H';
    f.config.ChannelOn = {1, 0};
    f.config.Dip = {200, 190};
    f.config.Pico = {250, 260};
    f.config.Umbral = {5, 6};
    f.config.Interrupciones = {0, 1};
    const SummaryTable t = BuildSummaryTable(f.Input());
    EXPECT_EQ(t.At(2, 0), "Channel 1 (On)");
    EXPECT_EQ(t.At(3, 0), "Channel 2 (Off)");
    EXPECT_EQ(t.At(2, 1), "Dip Threshold = 200");
    EXPECT_EQ(t.At(3, 2), "Swell Threshold = 260");
    EXPECT_EQ(t.At(2, 3), "Threshold = 5");
    EXPECT_EQ(t.At(2, 4), "");
    EXPECT_EQ(t.At(3, 4), "Interruption Recording");
}

// ApplyEditText returns true only when the stored text changes. It compares after converting to
// the file's code page, so applying "Müller" again returns false.
TEST(SummaryTexts, EditsWriteThroughOnlyOnChange) {
    std::string client = "ACME";
    EXPECT_FALSE(ApplyEditText(client, "ACME"));
    EXPECT_TRUE(ApplyEditText(client, "ACMEx"));
    EXPECT_EQ(client, "ACMEx");
    EXPECT_TRUE(ApplyEditText(client, "Müller"));
    EXPECT_EQ(client, "M\xFCller"); // kept as the data file's code page
    EXPECT_FALSE(ApplyEditText(client, "Müller"));
}

// ApplyMemoLines returns whether the notes changed. MemoLines splits on newlines, and an empty
// text gives no lines at all rather than one empty line.
TEST(SummaryTexts, MemoLinesAgainstNotes) {
    std::vector<std::string> notes{"one", "two", "three"};
    EXPECT_FALSE(ApplyMemoLines(notes, {"one", "two", "three"}));
    EXPECT_TRUE(ApplyMemoLines(notes, {"one", "2", "three"}));
    EXPECT_EQ(notes, (std::vector<std::string>{"one", "2", "three"}));
    EXPECT_TRUE(ApplyMemoLines(notes, {"one", "three"})); // a line deleted: rebuilt
    EXPECT_EQ(notes, (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(MemoLines(""), QStringList{});
    EXPECT_EQ(MemoLines("a\nb"), (QStringList{"a", "b"}));
}

} // namespace
} // namespace senvora
