/*
 * Tests the grid presentation. FillGridRows writes records into GridCells from a scroll position
 * onward. ScrollGrid turns a scroll bar request into a grid position and a time window.
 * BuildGridHeader and ColumnsOfBox set the column titles, widths and group boxes from a
 * Configuration. Test records fall on a fixed day, one minute apart: Rms gives a phase 1 row,
 * optionally with a current row, and Tagged makes other kinds. Fill bundles English words, a UK
 * locale and the cells. Row 0 holds the headings, and listed records start at row 1.
 */
#include "presentation/grid_model.h"

#include "platform/datetime.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// The UK locale gives day/month/year dates, as in "01/03/2026".
const QLocale kUk(QLocale::English, QLocale::UnitedKingdom);
const double kDay = EncodeDate(2026, 3, 1);

// A one-phase RMS record (one row) at minute i of the day.
std::unique_ptr<BaseEvent> Rms(int minute, bool withCurrent = false) {
    // Phase 1 is marked present and its average is set to the minute, so minute 3 shows "3 V" in
    // column 4.
    auto m = std::make_unique<Medida>();
    m->Time = kDay + minute * kOneMinute;
    m->Present[0] = 1;
    m->Avg[0] = static_cast<float>(minute);
    if (withCurrent) {
        // A present channel 4 adds a second row, which shows "1 A" in column 4.
        m->Present[4] = 1;
        m->Avg[4] = 1;
    }
    return m;
}

std::unique_ptr<BaseEvent> Tagged(char tag, int minute) {
    auto r = CreateRecord(tag);
    r->Time = kDay + minute * kOneMinute;
    return r;
}

struct Fill {
    Words words = EnglishWords();
    RowContext context;
    GridCells cells;
    Fill() {
        // context holds a pointer to this object's own words member, set once both members exist.
        context.Words = &words;
        context.Locale = kUk;
    }
    void Run(const RecordList& records, int first, int visible) {
        FillGridRows(records, first, visible, context, cells);
    }
    // The RMS value in the Avg column of phase 1, or "-" for a row without one.
    std::vector<std::string> Column4(int rows) const {
        std::vector<std::string> out;
        for (int r = 1; r <= rows; ++r)
            out.push_back(cells.Cell(r, 4).isEmpty() ? "-" : cells.Cell(r, 4).toStdString());
        return out;
    }
    std::string Text(int row, int column) const { return cells.Cell(row, column).toStdString(); }
};

TEST(GridFill, ListsFromTheScrollPositionAndEmptiesTheRowBelow) {
    RecordList records;
    for (int i = 0; i < 10; ++i)
        records.push_back(Rms(i));
    Fill f;
    // Rows 1 to 6 start as "stale" to show which rows the fill writes or clears.
    for (int r = 1; r <= 6; ++r)
        f.cells.Set(r, 4, "stale");
    // From record 3 with four places, rows 1 to 4 get minutes 3 to 6, row 5 is cleared, and row 6
    // is left as it was.
    f.Run(records, 3, 4);
    EXPECT_EQ(f.Column4(6), (std::vector<std::string>{"3 V", "4 V", "5 V", "6 V", "-", "stale"}));
    EXPECT_TRUE(f.cells.Cell(5, 0).isEmpty()); // the partly visible row under the listing
    // The date column shows the time down to milliseconds.
    EXPECT_EQ(f.Text(1, 0), "01/03/2026 00:03:00 0ms");
}

TEST(GridFill, LeadingSpectraAndProfilesTakeNoPlace) {
    RecordList records;
    // 'A' and 'R' records before the measurements take no place, so four places still list minutes
    // 1 to 4.
    records.push_back(Tagged('A', 0));
    records.push_back(Tagged('R', 0));
    records.push_back(Tagged('A', 0));
    for (int i = 1; i <= 5; ++i)
        records.push_back(Rms(i));
    Fill f;
    f.Run(records, 0, 4);
    EXPECT_EQ(f.Column4(5), (std::vector<std::string>{"1 V", "2 V", "3 V", "4 V", "-"}));
}

TEST(GridFill, RecordsWithoutRowUseUpAPlace) {
    RecordList records;
    records.push_back(Rms(1));
    // The four places go to minute 1, 'a', 'i' and minute 4. The two tagged records write no row,
    // so rows 1 and 2 are filled and row 3 is emptied.
    records.push_back(Tagged('a', 2));
    records.push_back(Tagged('i', 3));
    records.push_back(Rms(4));
    records.push_back(Rms(5));
    records.push_back(Rms(6));
    Fill f;
    f.Run(records, 0, 4);
    EXPECT_EQ(f.Column4(5), (std::vector<std::string>{"1 V", "4 V", "-", "-", "-"}));
    EXPECT_TRUE(f.cells.Cell(3, 0).isEmpty());
}

TEST(GridFill, TwoRowRecordsRunPastTheVisibleRowsAndStopAtTheLastGridRow) {
    RecordList records;
    for (int i = 0; i < 3; ++i)
        records.push_back(Rms(i, true));
    Fill f;
    // Each record fills a voltage row and a current row. Two places fill rows 1 to 4 with "0 V",
    // "1 A", "1 V", "1 A", and row 5 stays empty.
    f.Run(records, 0, 2); // two places, four rows
    EXPECT_EQ(f.Column4(5), (std::vector<std::string>{"0 V", "1 A", "1 V", "1 A", "-"}));

    RecordList many;
    for (int i = 0; i < 80; ++i)
        many.push_back(Rms(i, true));
    Fill full;
    // With kGridRows - 1 places of two-row records, filling stops at the last grid row, which
    // holds the voltage row of a record after the previous record's current row.
    full.Run(many, 0, kGridRows - 1);
    EXPECT_EQ(full.Text(kGridRows - 1, 1), "Voltage");
    EXPECT_EQ(full.Text(kGridRows - 2, 1), "Current");
}

TEST(GridFill, EmptyListEmptiesTheVisibleRows) {
    Fill f;
    for (int r = 1; r <= 5; ++r)
        f.cells.Set(r, 0, "old");
    f.cells.Set(0, 0, "Date");
    // With three visible rows, rows 1 to 4 are cleared, one more than visible. Row 5 and the
    // heading in row 0 are left alone.
    f.Run(RecordList{}, 0, 3);
    for (int r = 1; r <= 4; ++r)
        EXPECT_TRUE(f.cells.Cell(r, 0).isEmpty()) << r;
    EXPECT_EQ(f.Text(5, 0), "old");
    EXPECT_EQ(f.Text(0, 0), "Date");
}

TEST(GridScrollTest, IgnoredWhenUnmovedOrWhenEverythingFits) {
    RecordList records;
    for (int i = 0; i < 5; ++i)
        records.push_back(Rms(i));
    // A request equal to the current position does nothing; six visible rows already hold all five
    // records; and an empty list has nothing to scroll.
    EXPECT_FALSE(ScrollGrid(records, 2, 2, 4, 3, kDay, kOneMinute).moved);
    EXPECT_FALSE(ScrollGrid(records, 1, 0, 4, 6, kDay, kOneMinute).moved);
    EXPECT_FALSE(ScrollGrid(RecordList{}, 1, 0, 0, 0, kDay, kOneMinute).moved);
}

TEST(GridScrollTest, MovesTheTimeWindowToTheRequestedRecord) {
    RecordList records;
    for (int i = 0; i < 20; ++i)
        records.push_back(Rms(10 * i));
    const double width = 30 * kOneMinute;
    // Record 5 is at minute 50, so a 30-minute window runs from minute 50 to minute 80.
    const GridScroll s = ScrollGrid(records, 5, 4, 15, 5, kDay, width);
    ASSERT_TRUE(s.moved);
    EXPECT_EQ(s.position, 5);
    EXPECT_DOUBLE_EQ(s.windowStart, kDay + 50 * kOneMinute);
    EXPECT_DOUBLE_EQ(s.windowEnd, kDay + 80 * kOneMinute);
}

TEST(GridScrollTest, PastTheMaximumTheBarStaysButTheWindowMoves) {
    RecordList records;
    for (int i = 0; i < 20; ++i)
        records.push_back(Rms(10 * i));
    // Position 16 is past the maximum of 15, so the bar stays at 15, but the window starts at
    // record 16's time, minute 160.
    const GridScroll s = ScrollGrid(records, 16, 15, 15, 5, kDay, kOneMinute);
    ASSERT_TRUE(s.moved);
    EXPECT_EQ(s.position, 15);
    EXPECT_DOUBLE_EQ(s.windowStart, kDay + 160 * kOneMinute);
}

TEST(GridScrollTest, AWindowEndingAfterTheLastRecordEndsThereAndKeepsItsWidth) {
    RecordList records;
    for (int i = 0; i < 10; ++i)
        records.push_back(Rms(10 * i));
    const double width = 60 * kOneMinute;
    // Record 7 at minute 70 plus 60 minutes would end at 130, past the last record at 90, so the
    // window ends at 90 and starts at 30.
    const GridScroll s = ScrollGrid(records, 7, 0, 5, 5, kDay, width);
    EXPECT_DOUBLE_EQ(s.windowEnd, kDay + 90 * kOneMinute);
    EXPECT_DOUBLE_EQ(s.windowStart, kDay + 30 * kOneMinute);
}

TEST(GridScrollTest, ScreensGiveNoTimeAndAnInvalidIndexKeepsTheWindow) {
    RecordList records;
    for (int i = 0; i < 10; ++i)
        records.push_back(Rms(10 * i));
    // Record 3 becomes a 'B' screen record, stamped at minute 999.
    records[3] = Tagged('B', 999);
    const double width = 5 * kOneMinute;
    // Asking for the screen gives a window start of minute 40, record 4's time, rather than the
    // screen's own stamp.
    EXPECT_DOUBLE_EQ(ScrollGrid(records, 3, 0, 5, 5, kDay, width).windowStart,
                     kDay + 40 * kOneMinute);
    const double start = kDay + 20 * kOneMinute;
    // An index of -1 still moves the bar to 0 but keeps the given window start; an index past the
    // list keeps it too.
    const GridScroll below = ScrollGrid(records, -1, 0, 5, 5, start, width);
    EXPECT_TRUE(below.moved);
    EXPECT_EQ(below.position, 0);
    EXPECT_DOUBLE_EQ(below.windowStart, start);
    EXPECT_DOUBLE_EQ(ScrollGrid(records, 50, 0, 5, 5, start, width).windowStart, start);
}

TEST(GridHeaderTest, TitlesAndPhaseNamesByWiringAndNaming) {
    Words words = EnglishWords();
    Configuration config;
    // A default Configuration gives phase names L1 up to N and Total, with Min, Avg and Max
    // columns for each group.
    GridHeader h = BuildGridHeader(config, words);
    EXPECT_EQ(h.titles[0], "Date");
    EXPECT_EQ(h.titles[1], "Function");
    EXPECT_EQ(h.titles[2], "Duration");
    EXPECT_EQ(h.boxes[kBoxDuration].caption, "Duration");
    EXPECT_EQ(h.titles[3], "L1 Min");
    EXPECT_EQ(h.titles[13], "N Avg");
    EXPECT_EQ(h.titles[17], "Total Max");
    EXPECT_EQ(h.boxes[kBoxTotal].caption, "Total");
    // Date is 160 wide, Function 147 and Duration 100, and each of the fifteen group columns is 80
    // wide.
    EXPECT_EQ(h.widths, (std::array<int, kGridColumns>{160, 147, 100, 80, 80, 80, 80, 80, 80, 80,
                                                       80, 80, 80, 80, 80, 80, 80, 80}));
    struct Case {
        int topol;
        char naming;
        QString first;
    };
    // Wiring 1 and 6 with naming 'E' give "L12", 4 with 'U' gives "A-B", 2 with 'U' gives "A", and
    // 9 with 'E' gives "L1"; the box caption matches the column title.
    for (const Case& c : {Case{1, 'E', "L12"}, Case{4, 'U', "A-B"}, Case{6, 'E', "L12"},
                          Case{2, 'U', "A"}, Case{9, 'E', "L1"}}) {
        config.Topol = c.topol;
        config.NomFa = c.naming;
        h = BuildGridHeader(config, words);
        EXPECT_EQ(h.titles[3], c.first + " Min") << c.topol;
        EXPECT_EQ(h.boxes[kBoxPhase1].caption, c.first) << c.topol;
    }
}

TEST(GridHeaderTest, BoxesByWiringAndForTheSinglePhaseRecorder) {
    // Shown groups: phase 1, phase 2, phase 3, neutral, total.
    struct Case {
        int topol;
        char tipo;
        std::array<bool, 5> shown;
    };
    // A shown group is checked and enabled and keeps three 80-wide columns; a hidden group gets
    // width 0. Code '1' shows only phase 1 and neutral for each wiring tried.
    const Case cases[] = {
        {0, 'F', {1, 1, 1, 1, 1}}, {1, 'F', {1, 1, 1, 1, 1}}, {2, 'F', {1, 0, 0, 1, 0}},
        {3, 'F', {1, 1, 0, 1, 0}}, {4, 'F', {1, 1, 1, 0, 1}}, {5, 'F', {1, 0, 0, 0, 0}},
        {6, 'F', {1, 1, 1, 0, 1}}, {7, 'F', {1, 1, 1, 1, 1}}, {0, '1', {1, 0, 0, 1, 0}},
        {4, '1', {1, 0, 0, 1, 0}}, {5, '1', {1, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        Configuration config;
        config.Topol = c.topol;
        config.Tipo = c.tipo;
        const GridHeader h = BuildGridHeader(config, EnglishWords());
        for (int g = 0; g < 5; ++g) {
            // The five group boxes are read as consecutive indices from kBoxPhase1, and group g
            // owns columns 3 + 3g to 5 + 3g.
            const GridBoxState& box = h.boxes[kBoxPhase1 + g];
            SCOPED_TRACE("wiring " + std::to_string(c.topol) + " " + c.tipo + " group " +
                         std::to_string(g));
            EXPECT_EQ(box.checked, c.shown[g]);
            EXPECT_EQ(box.enabled, c.shown[g]);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(h.widths[3 + 3 * g + k], c.shown[g] ? 80 : 0);
        }
    }
}

TEST(GridHeaderTest, EachBoxSwitchesItsColumns) {
    // ColumnsOfBox gives a box's first column, its column count and its width, which is 0 when the
    // box is off: Duration starts at column 2, neutral covers 12 to 14, and Total starts at 15.
    EXPECT_EQ(ColumnsOfBox(kBoxDuration, false).width, 0);
    EXPECT_EQ(ColumnsOfBox(kBoxDuration, true).width, 100);
    EXPECT_EQ(ColumnsOfBox(kBoxDuration, true).first, 2);
    EXPECT_EQ(ColumnsOfBox(kBoxNeutral, true).first, 12);
    EXPECT_EQ(ColumnsOfBox(kBoxNeutral, true).count, 3);
    EXPECT_EQ(ColumnsOfBox(kBoxTotal, false).first, 15);
    EXPECT_EQ(ColumnsOfBox(kBoxTotal, false).width, 0);
    EXPECT_EQ(ColumnsOfBox(kBoxPhase1, true).width, 80);
}

} // namespace
} // namespace senvora
