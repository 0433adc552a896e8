// How many legend entries stand side by side in the room a strip gives them.
#include "charts/legend_columns.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(LegendColumns, AsManyAsFitThenSpreadEvenlyOverTheRows) {
    const std::vector<int> six{100, 60, 60, 100, 60, 60};
    struct Case {
        const char* name;
        std::vector<int> widths;
        int room;
        int columns;
    } cases[] = {
        // 100 + 60 + 60 + 100 + 60 + 60 and five gaps of 8
        {"all in one row", six, 480, 6},
        {"one pixel short: five fit, spread as three and three", six, 479, 3},
        {"two a row", six, 210, 2},
        {"one a row", six, 150, 1},
        {"not even one column fits: one", six, 40, 1},
        {"seven that fit four a row: four and three stay", {50, 50, 50, 50, 50, 50, 50}, 224, 4},
        {"no entries", {}, 100, 1},
    };
    // Entry i goes to column i modulo the column count, and each column is as wide as its widest
    // entry. For "two a row", three columns need 100 + 60 + 60 + 2·8 = 236 > 210 while two need
    // 100 + 100 + 8 = 208. For 479, five fit, giving two rows, and six entries over two rows give
    // three a row.
    for (const Case& c : cases) {
        EXPECT_EQ(LegendColumns(c.widths, 8, c.room), c.columns) << c.name;
        // A single column may be wider than the room, so the width is checked only for more
        // columns.
        if (c.columns > 1) {
            EXPECT_LE(LegendWidth(c.widths, c.columns, 8), c.room) << c.name;
        }
    }
}

TEST(LegendColumns, AColumnIsAsWideAsItsWidestEntry) {
    // Columns of {100, 100} and {60, 60}: 100 + 8 + 60.
    EXPECT_EQ(LegendWidth({100, 60, 100, 60}, 2, 8), 168);
    // Nine columns for four entries use only four, so only three gaps are added.
    EXPECT_EQ(LegendWidth({100, 60, 100, 60}, 9, 8), 100 + 60 + 100 + 60 + 3 * 8);
    EXPECT_EQ(LegendWidth({}, 3, 8), 0);
}

} // namespace
} // namespace senvora
