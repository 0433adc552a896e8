// Where tiled data windows go in the main window's area, which the tile never enlarges.
#include "presentation/tile_places.h"

#include <gtest/gtest.h>

#include <vector>

namespace senvora {
namespace {

// The least size every tiled window keeps, and the offset between windows that share one place.
constexpr QSize kLeast{528, 430};
constexpr int kStep = 22;

// Cells are used while each cell holds kLeast, for example 1264x900 as 632x450 cells. Further
// windows share a place and are offset by the step. Each is shrunk so the offsets stay inside that
// place: five in four cells gives 610x430 (632-22, 450-20). When the room is less than the steps
// allow, the offsets are shortened: 20 pixels over three windows gives 0, 10 and 20.
TEST(TilePlaces, SideBySideAndInRowsWhileTheLeastSizeFitsThenSharingPlaces) {
    const struct {
        const char* name;
        QSize area;
        int count;
        std::vector<QRect> places;
    } cases[] = {
        {"one window: the whole area", {1264, 820}, 1, {{0, 0, 1264, 820}}},
        {"two side by side", {1264, 820}, 2, {{0, 0, 632, 820}, {632, 0, 632, 820}}},
        {"three: two columns, two rows, the last cell empty",
         {1264, 900},
         3,
         {{0, 0, 632, 450}, {632, 0, 632, 450}, {0, 450, 632, 450}}},
        {"two in an area too narrow for two columns: one above the other",
         {528, 900},
         2,
         {{0, 0, 528, 450}, {0, 450, 528, 450}}},
        {"four in an area too low for two rows: four columns",
         {2200, 500},
         4,
         {{0, 0, 550, 500}, {550, 0, 550, 500}, {1100, 0, 550, 500}, {1650, 0, 550, 500}}},
        {"two in the narrowest area: one place, the second a title bar lower",
         {528, 600},
         2,
         {{0, 0, 528, 578}, {0, 22, 528, 578}}},
        {"three sharing a place with room for less than the steps: never below the least size",
         {528, 450},
         3,
         {{0, 0, 528, 430}, {0, 10, 528, 430}, {0, 20, 528, 430}}},
        {"five in four places: the fifth shares the first",
         {1264, 900},
         5,
         {{0, 0, 610, 430},
          {632, 0, 632, 450},
          {0, 450, 632, 450},
          {632, 450, 632, 450},
          {22, 20, 610, 430}}},
        {"an area smaller than the least size: the least size, all at the top left",
         {400, 300},
         2,
         {{0, 0, 528, 430}, {0, 0, 528, 430}}},
        {"no window", {1264, 820}, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TilePlaces(c.area, c.count, kLeast, kStep), c.places) << c.name;
}

// However many windows and whatever the area, as long as it holds one window: each is at
// least its least size and lies whole inside the area.
TEST(TilePlaces, EveryWindowKeepsItsLeastSizeInsideTheArea) {
    // Sweeps widths from 528 to 1584 in steps of 97 and heights from 430 to 1290 in steps of 89,
    // for 1 to 10 windows. The steps avoid landing only on multiples of the least size.
    for (int width = kLeast.width(); width <= 3 * kLeast.width(); width += 97)
        for (int height = kLeast.height(); height <= 3 * kLeast.height(); height += 89)
            for (int count = 1; count <= 10; ++count) {
                const QRect area(QPoint(0, 0), QSize(width, height));
                for (const QRect& place : TilePlaces(area.size(), count, kLeast, kStep)) {
                    EXPECT_GE(place.width(), kLeast.width()) << width << "x" << height;
                    EXPECT_GE(place.height(), kLeast.height()) << width << "x" << height;
                    // QRect::contains with a QRect argument requires the place to lie wholly
                    // inside the area.
                    EXPECT_TRUE(area.contains(place))
                        << count << " windows in " << width << "x" << height;
                }
            }
}

} // namespace
} // namespace senvora
