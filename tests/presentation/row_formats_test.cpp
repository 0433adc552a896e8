/*
 * Tests how WriteRecordRows writes one record into the spreadsheet grid. Column 0 holds the
 * record's time and column 1 the quantity's name. Groups of three columns then hold the minimum,
 * average and maximum: 3 to 5, 6 to 8, 9 to 11 and 12 to 14 take the channels, and 15 to 17 take
 * the total. Values are scaled by the exponents in RowContext and written in its locale. Voltage
 * channels go on one row and current channels on the next, and the count of rows written is
 * returned. The Writer helper writes the time first, then calls WriteRecordRows, and compares
 * whole rows. Separate tests cover the short and long duration texts and the rounding of the time
 * text.
 */
#include "presentation/row_formats.h"

#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <map>

namespace senvora {
namespace {

// Two locales, so the tests can see the decimal separator change between "." and ",".
const QLocale kUk(QLocale::English, QLocale::UnitedKingdom);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// 13/12/2026 14:05:33.250
double SampleTime() {
    // Every record made by Make carries this time, so ExpectRow can assume one column 0 text.
    return EncodeDate(2026, 12, 13) + EncodeTime(14, 5, 33, 250);
}

// A tag of 0 keeps the Tag that the record's class sets itself.
template <typename T> std::unique_ptr<T> Make(char tag = 0) {
    auto record = std::make_unique<T>();
    if (tag != 0)
        record->Tag = tag;
    record->Time = SampleTime();
    return record;
}

// Marks the channel present; a channel not marked is skipped however its values are set.
void SetChannel(Medida& m, int c, float min, float avg, float max) {
    m.Present[c] = 1;
    m.Min[c] = min;
    m.Avg[c] = avg;
    m.Max[c] = max;
}

// std::string lets gtest print the two texts in full when they differ.
std::string Str(const QString& text) {
    return text.toStdString();
}

using Row = std::map<int, QString>; // column -> text; every other column empty

// Writes the record at row 1 the way the fill loop does and returns the rows completed.
struct Writer {
    // words is set before the constructor points context.Words at it, so a test that changes
    // words, as the interruption test does, is seen by the writer.
    Words words = EnglishWords();
    RowContext context;
    GridCells cells;
    Writer() {
        context.Words = &words;
        context.Locale = kUk;
    }
    // The row is cleared before the time is set, so text left over from another record cannot leak
    // into this one.
    int Write(const BaseEvent& record, int row = 1) {
        const QString time = RecordTimeText(record.Time, context.Locale);
        cells.ClearRow(row);
        cells.Set(row, 0, time);
        return WriteRecordRows(context, record, time, row, cells);
    }
    std::string Text(int row, int column) const { return cells.Cell(row, column).toStdString(); }
    // The map is taken by value so the default time text can be added. Every column is checked, so
    // a cell not listed must be empty.
    void ExpectRow(int row, Row expected) const {
        if (!expected.count(0))
            expected[0] = "13/12/2026 14:05:33 250ms";
        for (int c = 0; c < kGridColumns; ++c) {
            const QString want = expected.count(c) ? expected.at(c) : QString();
            EXPECT_EQ(Text(row, c), want.toStdString()) << "row " << row << " column " << c;
        }
    }
};

// Exponent 3 on row 0, column 4 turns current 1200 into "1.2 kA", while voltage with exponent 0
// stays in V. Channel 2 lands in columns 9 to 11.
TEST(RowFormats, RmsRecordMakesTwoRowsOneRowOrNoneByItsChannels) {
    Writer w;
    w.context.VoltageAmpsExponents[0][4] = 3;
    auto both = Make<Medida>();
    SetChannel(*both, 0, 229.5f, 230.25f, 231.0f);
    SetChannel(*both, 2, 1, 2, 3);
    SetChannel(*both, 4, 1200, 1500, 1800);
    EXPECT_EQ(w.Write(*both), 2);
    w.ExpectRow(1, {{1, "Voltage"},
                    {3, "229.5 V"},
                    {4, "230.25 V"},
                    {5, "231 V"},
                    {9, "1 V"},
                    {10, "2 V"},
                    {11, "3 V"}});
    w.ExpectRow(2, {{1, "Current"}, {3, "1.2 kA"}, {4, "1.5 kA"}, {5, "1.8 kA"}});

    Writer only;
    auto current = Make<Medida>();
    SetChannel(*current, 7, 0.5f, 0.75f, 1.0f);
    // Current channel 7 alone gives a single current row, with its values in columns 12 to 14.
    EXPECT_EQ(only.Write(*current), 1);
    only.ExpectRow(1, {{1, "Current"}, {12, "0.5 A"}, {13, "0.75 A"}, {14, "1 A"}});

    Writer none;
    EXPECT_EQ(none.Write(*Make<Medida>()), 0);
    none.ExpectRow(1, {}); // only the time text, for the next record to reuse
}

// Each tag reads its exponents from its own row of VoltageAmpsExponents. With exponent 6, current
// channel 5 at 2e6 becomes "2 MA" in columns 6 to 8.
TEST(RowFormats, ChannelQuantityNamesAndExponentRows) {
    struct Case {
        char tag;
        int exponentRow;
        QString voltage;
        QString current;
    };
    const Case cases[] = {
        {'Q', 1, "V Peak", "A Peak"},
        {'G', 2, "V Half Cycle", "A Half Cycle"},
        {'d', 4, "Voltage Fundamental", "Current Fundamental"},
    };
    for (const Case& c : cases) {
        Writer w;
        w.context.VoltageAmpsExponents[c.exponentRow][0] = 3;
        w.context.VoltageAmpsExponents[c.exponentRow][5] = 6;
        auto record = Make<Medida>(c.tag);
        SetChannel(*record, 0, 11000, 11500, 12000);
        SetChannel(*record, 5, 2e6f, 2.5e6f, 3e6f);
        EXPECT_EQ(w.Write(*record), 2) << c.tag;
        w.ExpectRow(1, {{1, c.voltage}, {3, "11 kV"}, {4, "11.5 kV"}, {5, "12 kV"}});
        w.ExpectRow(2, {{1, c.current}, {6, "2 MA"}, {7, "2.5 MA"}, {8, "3 MA"}});
    }
}

// The unit is empty, so each value ends in a bare space, and the kV exponent of row 0 is not
// applied.
TEST(RowFormats, CrestFactorIsNeverScaledByTheRmsUnit) {
    Writer w;
    w.context.VoltageAmpsExponents[0][0] = 3; // the RMS voltage runs in kV
    auto record = Make<MedidaCrestFactor>();
    SetChannel(*record, 0, 1.3f, 1.414f, 1.5f);
    EXPECT_EQ(w.Write(*record), 1);
    w.ExpectRow(1, {{1, "V Crest Factor"}, {3, "1.3 "}, {4, "1.414 "}, {5, "1.5 "}});
}

// For type '1', channel 1 of tags 'M' and 'G' goes to columns 12 to 14 instead of 6 to 8; tag 'J'
// values carry no unit.
TEST(RowFormats, Kq6480PutsChannelOneOfRmsAndHalfCycleIntoTheNeutralGroup) {
    for (char tag : {'M', 'G', 'Q', 'd', 'J'}) {
        Writer w;
        w.context.Tipo = '1';
        auto record = Make<Medida>(tag);
        SetChannel(*record, 0, 1, 1, 1);
        SetChannel(*record, 1, 2, 2, 2);
        ASSERT_EQ(w.Write(*record), 1);
        const bool neutral = tag == 'M' || tag == 'G';
        const int first = neutral ? 12 : 6;
        EXPECT_EQ(w.Text(1, first), Str(tag == 'J' ? "2 " : "2 V")) << tag;
        EXPECT_EQ(w.Text(1, neutral ? 6 : 12), Str("")) << tag;
        EXPECT_EQ(w.Text(1, 3), Str(tag == 'J' ? "1 " : "1 V")) << tag;
    }
}

// Exponent row 3 asks for kV, yet the values stay in V. Channels 0 and 4 each fill columns 3 to 5
// on their own row. Values keep at most three decimals, so 0.0004 shows as "0 A" and 0.001 as
// "0.001 A".
TEST(RowFormats, DcRecordShowsChannelsZeroAndFourUnscaled) {
    Writer w;
    w.context.VoltageAmpsExponents[3][0] = 3;
    auto record = Make<MedidaDC>();
    SetChannel(*record, 0, -1.5f, 0.25f, 1234.5f);
    SetChannel(*record, 1, 9, 9, 9); // not shown
    SetChannel(*record, 4, 0.001f, 0.0004f, 2);
    EXPECT_EQ(w.Write(*record), 2);
    w.ExpectRow(1, {{1, "Voltage DC"}, {3, "-1.5 V"}, {4, "0.25 V"}, {5, "1234.5 V"}});
    w.ExpectRow(2, {{1, "Current DC"}, {3, "0.001 A"}, {4, "0 A"}, {5, "2 A"}});

    Writer current;
    auto onlyCurrent = Make<MedidaDC>();
    SetChannel(*onlyCurrent, 4, 1, 2, 3);
    EXPECT_EQ(current.Write(*onlyCurrent), 1);
    current.ExpectRow(1, {{1, "Current DC"}, {3, "1 A"}, {4, "2 A"}, {5, "3 A"}});
}

// One decimal: 1.24 gives 1.2 and 2.26 gives 2.3. The current row is written even with no current
// channel present.
TEST(RowFormats, ThdAlwaysMakesTwoRowsInTenths) {
    Writer w;
    auto record = Make<Distorsion>();
    SetChannel(*record, 0, 1.24f, 2.26f, 3.0f);
    EXPECT_EQ(w.Write(*record), 2);
    w.ExpectRow(1, {{1, "THD V"}, {3, "1.2%"}, {4, "2.3%"}, {5, "3%"}});
    w.ExpectRow(2, {{1, "THD A"}});
}

// Channel 3 goes to the total columns 15 to 17, which stay in VA here while channel 0 is shown in
// kVA.
TEST(RowFormats, FourChannelQuantitiesPutChannelThreeIntoTheTotal) {
    Writer w;
    w.context.PowerExponents[0] = 3;
    auto power = Make<SPower>();
    SetChannel(*power, 0, 12500, 12500, 12500);
    SetChannel(*power, 3, 100, 200, 300);
    EXPECT_EQ(w.Write(*power), 1);
    w.ExpectRow(1, {{1, "Apparent Power"},
                    {3, "12.5 kVA"},
                    {4, "12.5 kVA"},
                    {5, "12.5 kVA"},
                    {15, "100 VA"},
                    {16, "200 VA"},
                    {17, "300 VA"}});

    struct Case {
        char tag;
        QString name;
        QString avg; // of 0.875
    };
    const Case cases[] = {
        {'1', "Power Factor", "0.875"},
        {'2', "DPF", "0.875"},
        {'3', "Cos Phi", "0.875"},
        {'W', "Active Power", "0.875 W"},
        {'V', "Reactive Power", "0.875 VAR"},
        {'N', "Signaling 1%", "0.875%"},
        {'n', "Signaling 2%", "0.875%"},
        {'O', "Signaling 1V3 s", "0.875 V"},
        {'o', "Signaling 2V3 s", "0.875 V"},
        {'w', "Active Energy", "875.00 mWh"},
        {'v', "Reactive Energy", "875.00 mVARh"},
    };
    // Channel 1's average lands in column 7. Energy picks its prefix from the value, so 0.875 Wh
    // becomes "875.00 mWh".
    for (const Case& c : cases) {
        Writer each;
        auto record = CreateRecord(c.tag);
        // The cast holds because each tag listed makes a record that is a Medida.
        SetChannel(static_cast<Medida&>(*record), 1, 0.875f, 0.875f, 0.875f);
        record->Time = SampleTime();
        EXPECT_EQ(each.Write(*record), 1) << c.tag;
        EXPECT_EQ(each.Text(1, 1), Str(c.name)) << c.tag;
        EXPECT_EQ(each.Text(1, 7), Str(c.avg)) << c.tag;
    }
}

TEST(RowFormats, ApparentPowerFollowsTheExponentAndTheLocale) {
    struct Case {
        int exponent;
        QLocale locale;
        QString text;
    };
    // With exponent 6, 12500 VA is 0.0125 MVA, shown to three decimals as "0,013 MVA".
    const Case cases[] = {
        {3, kUk, "12.5 kVA"},
        {0, kUk, "12500 VA"},
        {3, kGerman, "12,5 kVA"},
        {6, kGerman, "0,013 MVA"},
    };
    for (const Case& c : cases) {
        Writer w;
        w.context.Locale = c.locale;
        w.context.PowerExponents[0] = c.exponent;
        auto power = Make<SPower>();
        SetChannel(*power, 0, 12500, 12500, 12500);
        w.Write(*power);
        EXPECT_EQ(w.Text(1, 4), Str(c.text));
    }
}

TEST(RowFormats, EnergyTakesThePrefixLetterOfTheValue) {
    Writer w;
    auto energy = Make<EActiva>();
    SetChannel(*energy, 3, 1500, 2.5e6f, 230);
    w.Write(*energy);
    // 1500 gives "1.50 kWh" and 2.5e6 gives "2.50 MWh". 230 needs no prefix and leaves two spaces
    // before "Wh".
    w.ExpectRow(1, {{1, "Active Energy"}, {15, "1.50 kWh"}, {16, "2.50 MWh"}, {17, "230.00  Wh"}});
}

// These records hold one Min, Avg and Max, shown in one group starting at column 3 for frequency
// and at column 15 otherwise. Some units print with two spaces, as the expected texts show.
TEST(RowFormats, SingleValueQuantities) {
    struct Case {
        char tag;
        QString name;
        int first;
        QString min; // of 49.875
    };
    const Case cases[] = {
        {'F', "Frequency", 3, "49.875 Hz"},       {'U', "Unbalance Vn", 15, "49.875%"},
        {'x', "Unbalance An", 15, "49.875%"},     {'Y', "Unbalance Vpos", 15, "49.875  V"},
        {'Z', "Unbalance Vneg", 15, "49.875  V"}, {'X', "Unbalance Vzero", 15, "49.875 V"},
        {'y', "Unbalance Apos", 15, "49.875 A"},  {'z', "Unbalance Aneg", 15, "49.875 A"},
        {'9', "Unbalance Azero", 15, "49.875 A"},
    };
    for (const Case& c : cases) {
        Writer w;
        auto record = CreateRecord(c.tag);
        auto& d = static_cast<Desequilibrio&>(*record);
        d.Time = SampleTime();
        d.Present[0] = 1;
        d.Min = 49.875f;
        d.Avg = 50;
        d.Max = 50.125f;
        EXPECT_EQ(w.Write(d), 1) << c.tag;
        EXPECT_EQ(w.Text(1, 1), Str(c.name)) << c.tag;
        EXPECT_EQ(w.Text(1, c.first), Str(c.min)) << c.tag;
        // The maximum sits two columns after the minimum.
        EXPECT_EQ(w.Text(1, c.first + 2), Str(QString(c.min).replace("49.875", "50.125"))) << c.tag;

        Writer absent;
        d.Present[0] = 0;
        // With channel 0 absent, the name is still written and the row still counts.
        EXPECT_EQ(absent.Write(d), 1) << c.tag;
        absent.ExpectRow(1, {{1, c.name}});
    }
    Writer w;
    EXPECT_EQ(w.Write(*Make<DesequilibrioVzero>()), 0); // 'u' and 't' have no row
    EXPECT_EQ(w.Write(*CreateRecord(tag::kDesequilibrioAzero)), 0);
}

// Channels 0 to 3 fill only their average columns 4, 7, 10 and 13, with no unit.
TEST(RowFormats, FlickerFillsTheAvgColumnsOfItsChannels) {
    Writer w;
    auto record = Make<Plt>();
    for (int c = 0; c < 4; ++c) {
        record->Present[c] = 1;
        record->Value[c] = 0.5f + c;
    }
    EXPECT_EQ(w.Write(*record), 1);
    w.ExpectRow(1, {{1, "Plt"}, {4, "0.5"}, {7, "1.5"}, {10, "2.5"}, {13, "3.5"}});
}

// A dip writes its value in the minimum column of its channel's group, and a swell in the maximum
// column. Channel 4 goes to the total group. Channels 5 and 7 are shown nowhere, but the row still
// has its name. A rapid voltage change writes its value into the first column of channel 1's group
// and has no duration.
TEST(RowFormats, DipsAndSwellsByChannel) {
    struct Case {
        char tag;
        int channel;
        int cell; // -1: shown nowhere
    };
    const Case cases[] = {
        {'D', 0, 3}, {'D', 2, 9}, {'D', 4, 15}, {'D', 5, -1}, {'D', 7, -1},
        {'P', 0, 5}, {'P', 1, 8}, {'P', 4, 17}, {'P', 5, -1}, {'S', 1, 6},
    };
    for (const Case& c : cases) {
        Writer w;
        auto record = CreateRecord(c.tag);
        record->Time = SampleTime();
        QString name;
        if (c.tag == 'S') {
            auto& v = static_cast<VRT&>(*record);
            v.Channel = static_cast<std::uint8_t>(c.channel);
            v.Value = 180.5f;
            name = "Rapid Voltage Change";
        } else {
            auto& d = static_cast<Dip&>(*record);
            d.Channel = static_cast<std::uint8_t>(c.channel);
            d.Value = 180.5f;
            d.Duration = 0.25 * kOneSecond;
            name = c.tag == 'D' ? "Dip" : "Swell";
        }
        EXPECT_EQ(w.Write(*record), 1);
        Row row{{1, name}};
        if (c.tag != 'S')
            row[2] = "0m. 0s. 250ms. ";
        if (c.cell >= 0)
            row[c.cell] = "180.5 V";
        SCOPED_TRACE(std::string(1, c.tag) + " channel " + std::to_string(c.channel));
        w.ExpectRow(1, row);
    }
}

TEST(RowFormats, InterruptionsAndPeriodsWithoutMeasurements) {
    Writer w;
    w.words.Days = "Tage, ";
    auto record = Make<Interrupcion>();
    // 26.5 hours becomes "1Tage, 2h. 30m. ", with the day word taken from words.Days.
    record->Duration = (26 * 60 + 30) * kOneMinute;
    record->Channel = 2;
    EXPECT_EQ(w.Write(*record), 1);
    // An interruption writes zeros into its channel's group: channel 2 uses columns 9 to 11.
    w.ExpectRow(1, {{1, "Interruption"}, {2, "1Tage, 2h. 30m. "}, {9, "0"}, {10, "0"}, {11, "0"}});

    Writer kq;
    kq.context.Tipo = '1';
    record->Channel = 1;
    record->Duration = 1.5 * kOneSecond;
    kq.Write(*record);
    // Under type '1', channel 1 uses columns 12 to 14, and 1.5 s is written in the short form.
    kq.ExpectRow(1, {{1, "Interruption"}, {2, "0m. 1s. 500ms. "}, {12, "0"}, {13, "0"}, {14, "0"}});

    Writer none;
    auto gap = Make<SinMedidas>();
    gap->Duration = 3 + 4.2 / 24;
    gap->Channel = 0;
    EXPECT_EQ(none.Write(*gap), 1);
    // 3 days and 4.2 hours give "3days, 4h. 12m. " with the default English day word.
    none.ExpectRow(1, {{1, "No Measurements"}, {2, "3days, 4h. 12m. "}});
}

TEST(RowFormats, TransientMarksOnlyChannelsShownOnAPanel) {
    Writer w;
    w.context.TransientMarkChannels = {1, 0, 1, 0, 1, 0, 0, 0};
    auto record = Make<Transitorio>();
    record->Present = {1, 1, 0, 0, 1, 1, 0, 0};
    EXPECT_EQ(w.Write(*record), 1);
    // Only channels both present and marked appear: channels 0 and 4 give the average columns 4
    // and 16.
    w.ExpectRow(1, {{1, "Transient"}, {4, "Transient"}, {16, "Transient"}});

    Writer kq;
    kq.context.Tipo = '1';
    kq.context.TransientMarkChannels[0] = 1;
    kq.Write(*record);
    // With only channel 0 marked under type '1', column 13 is filled as well as column 4.
    kq.ExpectRow(1, {{1, "Transient"}, {4, "Transient"}, {13, "Transient"}});
}

TEST(RowFormats, SecondRowIsTheRowAfterTheFirst) {
    Writer w;
    w.cells.Set(6, 9, "stale");
    auto record = Make<Medida>();
    SetChannel(*record, 0, 1, 1, 1);
    SetChannel(*record, 4, 2, 2, 2);
    // Written at row 5, the second row is row 6. The stale text in column 9 is cleared, because
    // ExpectRow requires that column to be empty.
    EXPECT_EQ(w.Write(*record, 5), 2);
    w.ExpectRow(6, {{1, "Current"}, {3, "2 A"}, {4, "2 A"}, {5, "2 A"}});
}

TEST(RowFormats, SecondRowPastTheLastGridRowIsDropped) {
    Writer w;
    auto record = Make<Medida>();
    SetChannel(*record, 0, 1, 1, 1);
    SetChannel(*record, 4, 2, 2, 2);
    // At the last grid row the second row is dropped but still counted, and the grid does not
    // grow.
    EXPECT_EQ(w.Write(*record, kGridRows - 1), 2);
    EXPECT_EQ(w.Text(kGridRows - 1, 1), Str("Voltage"));
    EXPECT_EQ(w.cells.RowCount(), kGridRows);
}

TEST(RowFormats, TypesWithoutWriterMakeNoRow) {
    for (char tag : {'A', 'a', 'i', 'h', 'R', 'B', 'E'}) {
        Writer w;
        BaseEvent record;
        record.Tag = tag;
        record.Time = SampleTime();
        EXPECT_EQ(w.Write(record), 0) << tag;
    }
    // A record whose tag promises a class it is not of writes nothing.
    Writer w;
    BaseEvent impostor;
    impostor.Tag = tag::kDip;
    // The record's class is checked, not only its tag, so a plain BaseEvent tagged as a dip writes
    // nothing.
    EXPECT_EQ(w.Write(impostor), 0);
}

TEST(RowFormats, DurationForms) {
    struct Case {
        double span;
        QString shortForm;
        QString longForm;
    };
    // The short form leaves out days: 3 days 4 h 12 m shows as "4h. 12m. 0s. ". Both forms round
    // to the millisecond, so 0.4 ms short of a day becomes a full day in the long form and 0 ms in
    // the short one. Zero, negative and NaN spans all give zeros.
    const Case cases[] = {
        {1.25 * kOneSecond, "0m. 1s. 250ms. ", "0m. 1s. 250ms. "},
        {(2 * 3600 + 5 * 60 + 30.4) * kOneSecond, "2h. 5m. 30s. ", "2h. 5m. 30s. "},
        {3 + (4 * 60 + 12) * kOneMinute, "4h. 12m. 0s. ", "3days, 4h. 12m. "},
        {1 - 0.0004 * kOneSecond, "0m. 0s. 0ms. ", "1days, 0h. 0m. "}, // rounds to a day
        {0.0006 * kOneSecond, "0m. 0s. 1ms. ", "0m. 0s. 1ms. "},
        {0, "0m. 0s. 0ms. ", "0m. 0s. 0ms. "},
        {-1, "0m. 0s. 0ms. ", "0m. 0s. 0ms. "},
        {std::nan(""), "0m. 0s. 0ms. ", "0m. 0s. 0ms. "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str(ShortDurationText(c.span)), Str(c.shortForm)) << c.span;
        EXPECT_EQ(Str(LongDurationText(c.span, "days, ")), Str(c.longForm)) << c.span;
    }
    // The day count is capped at 10000000.
    EXPECT_EQ(SplitDuration(1e300).days, 10000000); // a damaged file cannot overflow it
}

// The time rounds to the nearest millisecond. 0.2496 s shows as 250ms, and 0.9996 s carries into
// the next second as "0ms". The German locale uses its own short date, and milliseconds are not
// zero-padded, as "5ms" shows.
TEST(RowFormats, TimeTextRoundsToTheMillisecond) {
    const double day = EncodeDate(2026, 12, 13);
    EXPECT_EQ(Str(RecordTimeText(day + EncodeTime(14, 5, 33, 250), kUk)),
              "13/12/2026 14:05:33 250ms");
    EXPECT_EQ(Str(RecordTimeText(day + EncodeTime(14, 5, 33, 0) + 0.2496 * kOneSecond, kUk)),
              "13/12/2026 14:05:33 250ms");
    EXPECT_EQ(Str(RecordTimeText(day + EncodeTime(14, 5, 33, 0) + 0.9996 * kOneSecond, kUk)),
              "13/12/2026 14:05:34 0ms");
    EXPECT_EQ(Str(RecordTimeText(day + EncodeTime(7, 0, 0, 5), kGerman)), "13.12.26 07:00:00 5ms");
}

} // namespace
} // namespace senvora
