// How a row of tabs that does not fit shares its room.
#include "presentation/tab_widths.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// Worked case: wanted 50, 120 and 80 with room 190. The 50 tab fits, leaving 140 for the two wider
// tabs, so each gets 70. With room 191 the spare pixel goes to the first shortened tab. The least
// width can push the total past the room, and a tab already narrower than the least keeps its own
// width.
TEST(ShareTabRoom, TheWidestGiveWayFirstToOneCommonWidth) {
    const struct {
        const char* name;
        std::vector<int> wanted;
        int room;
        int least;
        std::vector<int> widths;
    } cases[] = {
        {"room enough: every tab as wide as it wants", {50, 120, 80}, 300, 20, {50, 120, 80}},
        {"exactly enough", {50, 120, 80}, 250, 20, {50, 120, 80}},
        {"the widest alone gives way", {50, 120, 80}, 230, 20, {50, 100, 80}},
        {"the two widest meet at one width", {50, 120, 80}, 190, 20, {50, 70, 70}},
        {"the common width as wide as fits", {50, 120, 80}, 192, 20, {50, 71, 71}},
        {"a pixel left over goes to the first shortened tab", {50, 120, 80}, 191, 20, {50, 71, 70}},
        {"every tab shortened alike", {60, 90, 75}, 150, 20, {50, 50, 50}},
        {"a short tab keeps its word", {30, 200, 200, 200}, 330, 20, {30, 100, 100, 100}},
        {"never below the least width", {60, 90, 75}, 30, 20, {20, 20, 20}},
        {"a tab narrower than the least keeps its own width", {10, 90, 75}, 30, 20, {10, 20, 20}},
        {"no tabs", {}, 100, 20, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShareTabRoom(c.wanted, c.room, c.least), c.widths) << c.name;
}

} // namespace
} // namespace senvora
