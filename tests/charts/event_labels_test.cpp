// The event labels of a strip: above their markers, below them at the strip's top, inside the
// strip always; of two that would overlap the more extreme one; and every one that has room,
// however many markers crowd the strip. The placer places, over generated crowds, exactly the
// labels and boxes that the rule's plainest form does.

#include "charts/event_labels.h"
#include "tests/support/event_labels_reference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace senvora {
namespace {

const QRectF kStrip(0, 0, 400, 100);
const QSizeF kBox(24, 12);

EventLabel At(double x, double y, double rank = 0) {
    return {QPointF(x, y), kBox, 4, rank};
}

void ExpectInsideAndApart(const std::vector<std::optional<QRectF>>& placed) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i])
            continue;
        EXPECT_TRUE(kStrip.contains(*placed[i])) << "label " << i;
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[j]) {
                EXPECT_FALSE(placed[i]->toAlignedRect().intersects(placed[j]->toAlignedRect()))
                    << i << " and " << j;
            }
        }
    }
}

TEST(EventLabels, SitAboveTheirMarkerAndInsideTheStripAtItsEdges) {
    const std::vector<EventLabel> labels{
        At(100, 60), // room above
        At(200, 5),  // at the top edge: below its marker
        At(2, 50),   // at the left edge: moved right
        At(399, 98), // at the bottom right corner: moved up and left
    };
    const auto placed = PlaceEventLabels(labels, kStrip);
    ASSERT_EQ(placed.size(), 4u);
    for (const auto& box : placed)
        ASSERT_TRUE(box.has_value());
    EXPECT_EQ(*placed[0], QRectF(88, 44, 24, 12));
    EXPECT_EQ(*placed[1], QRectF(188, 9, 24, 12));
    EXPECT_EQ(placed[2]->left(), 0);
    EXPECT_EQ(placed[3]->right(), 400);
    EXPECT_LE(placed[3]->bottom(), 100);
    ExpectInsideAndApart(placed);
}

TEST(EventLabels, OfTwoThatWouldOverlapTheMoreExtremeIsShown) {
    // Three rapid changes a few pixels apart ("7.1 7 12.6" piled up): only 12.6 stays, and a
    // label clear of it stays too.
    const std::vector<EventLabel> labels{At(100, 50, 7.1), At(106, 50, 7.0), At(112, 50, 12.6),
                                         At(300, 50, 1.0)};
    const auto placed = PlaceEventLabels(labels, kStrip);
    EXPECT_FALSE(placed[0]);
    EXPECT_FALSE(placed[1]);
    EXPECT_TRUE(placed[2]);
    EXPECT_TRUE(placed[3]);
    // Boxes a fraction of a pixel apart would share a pixel column on the screen.
    const auto near = PlaceEventLabels({At(100.5, 50, 2), At(124.8, 50, 1)}, kStrip);
    EXPECT_TRUE(near[0]);
    EXPECT_FALSE(near[1]) << "drawn into the first one's last pixel column";
    const auto apart = PlaceEventLabels({At(100.5, 50, 2), At(125.5, 50, 1)}, kStrip);
    EXPECT_TRUE(apart[1]) << "a whole pixel apart";
    // Equal ranks: the earlier one.
    const auto tie = PlaceEventLabels({At(100, 50, 1), At(104, 50, 1)}, kStrip);
    EXPECT_TRUE(tie[0]);
    EXPECT_FALSE(tie[1]);
}

TEST(EventLabels, ACrowdIsThinnedNeverEmptiedAndOnesOutsideTheStripAreNotShown) {
    // Eleven markers in 400 pixels, ten of them a label's width apart: every one is labelled
    // but the one that overlaps its more extreme neighbour.
    std::vector<EventLabel> crowd;
    for (int i = 0; i < 10; ++i)
        crowd.push_back(At(20 + 40 * i, 50, 2));
    crowd.push_back(At(30, 50, 1));
    // A long label alone in its own height, below a crowd of markers on one spot.
    crowd.push_back({QPointF(200, 95), QSizeF(60, 12), 4, 0});
    for (int i = 0; i < 30; ++i)
        crowd.push_back(At(200 + (i % 3), 50, 3));
    // Markers left and right of the strip (the time window cuts them).
    crowd.push_back(At(-30, 50, 9));
    crowd.push_back(At(430, 50, 9));
    const auto placed = PlaceEventLabels(crowd, kStrip);
    ExpectInsideAndApart(placed);
    for (int i : {0, 1, 2, 3, 6, 7, 8, 9})
        EXPECT_TRUE(placed[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(placed[10]);
    EXPECT_TRUE(placed[11]) << "the label that fits";
    EXPECT_FALSE(placed[crowd.size() - 2]);
    EXPECT_FALSE(placed[crowd.size() - 1]);
}

// A label whose box would end exactly at the strip's top has room above its marker; a pixel
// higher, the top would cut it, and it goes below.
TEST(EventLabels, ABoxEndingAtTheStripsTopStaysAboveOnePixelHigherGoesBelow) {
    const struct {
        const char* name;
        QRectF strip;
        double marker_y;
        double top; // of the box placed
    } cases[] = {
        {"exactly at the top", kStrip, 16, 0},
        {"a pixel higher", kStrip, 15, 19},
        {"half a pixel inside", kStrip, 16.5, 0.5},
        {"at a fractional top", QRectF(10.5, 3.25, 380, 90), 19.25, 3.25},
        {"a pixel higher than a fractional top", QRectF(10.5, 3.25, 380, 90), 18.25, 22.25},
    };
    for (const auto& c : cases) {
        const auto placed = PlaceEventLabels({At(200, c.marker_y)}, c.strip);
        ASSERT_TRUE(placed[0]) << c.name;
        EXPECT_EQ(placed[0]->top(), c.top) << c.name;
    }
}

// A strip exactly as tall as a label shows it; one lower, by a pixel or by less, shows none.
// The strip asks the placer first whether a label is surely left out: it must not be.
TEST(EventLabels, AStripLowerThanALabelShowsNone) {
    const struct {
        double height;
        bool shown;
    } cases[] = {{12, true}, {12.5, true}, {11, false}, {11.75, false}, {10, false}};
    for (const auto& c : cases) {
        const QRectF strip(0, 0, 400, c.height);
        const EventLabel label = At(100, 5);
        EXPECT_EQ(PlaceEventLabels({label}, strip)[0].has_value(), c.shown) << c.height;
        EXPECT_EQ(
            EventLabelPlacer(strip).SurelyLeftOut(label.At, label.Gap, kBox.height(), kBox.width()),
            !c.shown)
            << c.height;
    }
}

// A crowd's markers are first turned down by their own pixel column: taken exactly where the
// label placed before covers that column over the rows the new label's box would cover, and a
// label it turns down is one the placer would not show.
TEST(EventLabels, AMarkersColumnIsTakenWhereALabelCoversItsRows) {
    const struct {
        double x;
        double y;
        bool taken;
    } cases[] = {
        {87.9, 50, false}, {88, 50, true},    {111.9, 50, true},  {112, 50, false},  // beside
        {100, 62, false},  {100, 61.9, true}, {100, 38, false},   {100, 38.1, true}, // below, above
        {0, 50, false},    {400, 50, false},  {100, 11.9, false},                    // edges
    };
    for (const auto& c : cases) {
        EventLabelPlacer placer(kStrip);
        ASSERT_TRUE(placer.Place(At(100, 50))); // pixels 88..111 by 34..45
        const EventLabel label = At(c.x, c.y);
        EXPECT_EQ(placer.ColumnTaken(label.At, label.Gap, kBox.height()), c.taken)
            << c.x << ", " << c.y;
        if (c.taken) {
            EXPECT_FALSE(placer.Place(label)) << c.x << ", " << c.y;
        }
    }
}

// The grid keeps a column's rows 64 to a word: a box within the second word, or reaching into
// it from the first, is taken by a label there exactly at its first and last rows.
TEST(EventLabels, AMarkersColumnIsTakenAcrossTheWordsOfItsRows) {
    const struct {
        double y;
        bool taken;
    } cases[] = {
        {79, true},    // rows 63..74 (the grid's second word): the label's first row is its last
        {78, false},   // rows 62..73, reaching from the first word: clear
        {78.5, true},  // rows 62..74
        {101, true},   // rows 85..96: the label's last row is its first
        {102, false},  // rows 86..97
        {101.5, true}, // rows 85..97
    };
    for (const auto& c : cases) {
        EventLabelPlacer placer(kStrip);
        ASSERT_TRUE(placer.Place(At(100, 90))); // pixels 88..111 by 74..85
        const EventLabel label = At(100, c.y);
        EXPECT_EQ(placer.ColumnTaken(label.At, label.Gap, kBox.height()), c.taken) << c.y;
    }
}

// A year's marks come in long runs of one value, their boxes on the same rows: whether a
// column is taken must not hang on how many marks before it shared those rows, nor on whether
// the labels placed since meet them.
TEST(EventLabels, AMarkersColumnIsTakenHoweverLongTheRunOfMarksOnItsRows) {
    const struct {
        double x;
        double y;
        bool taken;
    } asked[] = {
        {100, 50, true},  {87.9, 50, false}, {112, 50, false}, // placed on the run's rows 34..45
        {200, 50, true},                                       // rows 40..51, meeting them
        {300, 50, false},                                      // rows 74..85, below them
        {300, 90, true},  {100, 90, false},                    // on rows 74..85 themselves
        {300, 50, false}, {100, 50, true},                     // and back
    };
    for (const int run : {1, 64, 500}) {
        EventLabelPlacer placer(kStrip);
        for (int i = 0; i < run; ++i) {
            const EventLabel mark = At(10 + (i * 7) % 380, 50);
            ASSERT_FALSE(placer.ColumnTaken(mark.At, mark.Gap, kBox.height())) << run;
        }
        ASSERT_TRUE(placer.Place(At(100, 50)));
        ASSERT_TRUE(placer.Place(At(200, 56)));
        ASSERT_TRUE(placer.Place(At(300, 90)));
        for (const auto& c : asked) {
            const EventLabel mark = At(c.x, c.y);
            EXPECT_EQ(placer.ColumnTaken(mark.At, mark.Gap, kBox.height()), c.taken)
                << "after " << run << " marks, at " << c.x << ", " << c.y;
        }
    }
}

// A run's columns, told once as it starts and kept as labels are placed, answer for every x
// of the run as ColumnTaken does: on a strip of whole or fractional pixels, on rows the labels
// meet or miss, at the strip's edges, and after labels placed meeting its rows, missing them,
// or outside the strip's pixels; a run that cannot start takes no column.
TEST(EventLabels, ARunsColumnsAreTakenAsEachMarkersColumnIs) {
    for (const QRectF strip : {kStrip, QRectF(10.5, 3.25, 380.75, 93.5)}) {
        const auto expect_as_columns = [&](EventLabelPlacer& placer, double y, bool started,
                                           const char* when) {
            int taken = 0;
            for (double x = strip.left() - 3; x <= strip.right() + 3; x += 0.25) {
                const bool column = placer.ColumnTaken(QPointF(x, y), 4, kBox.height());
                EXPECT_EQ(placer.RunColumnTaken(x), column) << when << ": " << x << ", " << y;
                taken += column;
            }
            EXPECT_TRUE(started || taken == 0) << when << ": " << y;
        };
        EventLabelPlacer placer(strip);
        ASSERT_TRUE(placer.Place(At(100, 50)));
        ASSERT_TRUE(placer.Place(At(140.5, 57.3)));
        ASSERT_TRUE(placer.Place(At(385, 30)));
        ASSERT_TRUE(placer.Place(At(strip.left() + 5, 50))); // against the left edge
        // Rows the labels meet, by their first or last row alone, or miss.
        for (const double y : {50.0, 51.5, 57.3, 61.5, 38.5, 62.0, 90.0, 20.0, 4.0})
            expect_as_columns(placer, y, placer.StartRun(y, 4, kBox.height()), "as it starts");
        const bool started = placer.StartRun(50, 4, kBox.height());
        ASSERT_TRUE(started);
        ASSERT_TRUE(placer.Place(At(250, 50)));   // on the run's rows
        ASSERT_TRUE(placer.Place(At(300, 56)));   // meeting them
        ASSERT_TRUE(placer.Place(At(200, 90)));   // below them
        ASSERT_TRUE(placer.Place(At(330, 61.5))); // by its first row alone
        expect_as_columns(placer, 50, started, "after labels placed");
        // A run that cannot start, its boxes taller than the strip, keeps nothing of the one
        // before it, whose columns were taken.
        ASSERT_FALSE(placer.StartRun(50, 4, strip.height() + 1));
        for (double x = strip.left() - 3; x <= strip.right() + 3; x += 0.25)
            EXPECT_FALSE(placer.RunColumnTaken(x)) << x;
    }
    // A strip lower than the box: no column of any run is taken.
    EventLabelPlacer low(QRectF(0, 0, 400, 10));
    EXPECT_FALSE(low.StartRun(5, 4, kBox.height()));
    EXPECT_FALSE(low.RunColumnTaken(200));
}

TEST(EventLabels, ACrowdOfRankedLabelsNeverOverlapsNorLeavesTheStrip) {
    std::vector<EventLabel> labels;
    for (int i = 0; i < 9; ++i)
        labels.push_back(At(15 + 11 * i * i % 390, (i * 37) % 100, (i * 7) % 5));
    const auto placed = PlaceEventLabels(labels, kStrip);
    ExpectInsideAndApart(placed);
    int shown = 0;
    for (const auto& box : placed)
        shown += box.has_value();
    EXPECT_GT(shown, 1);
}

// ---- The placer against the rule's plainest form ----------------------------------------

struct Case {
    std::string Name;
    QRectF Strip;
    std::vector<EventLabel> Labels;
};

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    int Whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // A label as the strip makes them: a text's width and a line or two of a small font, a
    // gap of 0 or 4, ranks often tied.
    EventLabel Label(double x, double y) {
        const double line = Whole(0, 1) == 0 ? 11 : 13.5;
        return {QPointF(x, y), QSizeF(4 + Uniform(3, 36), 2 + line * Whole(1, 2)),
                Whole(0, 1) == 0 ? 0.0 : 4.0,
                Whole(0, 2) == 0 ? Uniform(-50, 50) : static_cast<double>(Whole(0, 4))};
    }
    std::mt19937& Random() { return random_; }

private:
    std::mt19937 random_;
};

std::vector<Case> GeneratedCases() {
    std::vector<Case> cases;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Generator g(seed);
        const std::string tag = " " + std::to_string(seed);
        // Marks anywhere in and around a strip of whole or of fractional pixels.
        for (const QRectF strip : {QRectF(0, 0, 400, 100), QRectF(10.5, 3.25, 380.75, 93.5)}) {
            Case c{"random" + tag, strip, {}};
            for (int i = 0; i < 300; ++i)
                c.Labels.push_back(g.Label(g.Uniform(strip.left() - 10, strip.right() + 10),
                                           g.Uniform(strip.top() - 5, strip.bottom() + 5)));
            cases.push_back(std::move(c));
        }
        // Marks on the strip's edges and corners, and a pixel's fraction inside them.
        Case edges{"edges" + tag, QRectF(20.5, 10, 300, 80.5), {}};
        const QRectF& e = edges.Strip;
        for (const double x : {e.left(), e.left() + 0.5, e.right() - 0.5, e.right(),
                               e.left() - 0.01, e.right() + 0.01, e.center().x()})
            for (const double y : {e.top(), e.top() + 0.5, e.bottom() - 0.5, e.bottom()})
                edges.Labels.push_back(g.Label(x, y));
        cases.push_back(std::move(edges));
        // A strip lower or narrower than most labels.
        Case small{"small strip" + tag, QRectF(0, 0, 30, 14), {}};
        for (int i = 0; i < 40; ++i)
            small.Labels.push_back(g.Label(g.Uniform(0, 30), g.Uniform(0, 14)));
        cases.push_back(std::move(small));
        // A crowd on one pixel column, at whole and fractional x.
        Case column{"one column" + tag, QRectF(0, 0, 400, 100), {}};
        for (int i = 0; i < 400; ++i)
            column.Labels.push_back(g.Label(i % 2 == 0 ? 200 : 200.3, g.Uniform(0, 100)));
        cases.push_back(std::move(column));
        // A year's dips and swells on a wide strip, on a few levels.
        Case year{"year" + tag, QRectF(40, 5, 1180, 98), {}};
        for (int i = 0; i < 3000; ++i)
            year.Labels.push_back(g.Label(g.Uniform(40, 1220), 20 + 15 * g.Whole(0, 4)));
        cases.push_back(std::move(year));
    }
    return cases;
}

const char* Outcome(const std::optional<QRectF>& box) {
    return box ? "shows it" : "leaves it out";
}

bool SameBox(const std::optional<QRectF>& a, const std::optional<QRectF>& b) {
    if (!a || !b)
        return !a && !b;
    return a->x() == b->x() && a->y() == b->y() && a->width() == b->width() &&
           a->height() == b->height();
}

// The placer used as the strip uses it: each label in the rule's order, first asked whether its
// marker's column is taken, then whether its place is surely taken, with a least width at or
// below its own.
std::vector<std::optional<QRectF>> PlaceAskingFirst(const Case& c, Generator& g, int& turned_down,
                                                    int& column_taken) {
    std::vector<std::optional<QRectF>> placed(c.Labels.size());
    EventLabelPlacer placer(c.Strip);
    for (std::size_t i : test::ReferenceOrder(c.Labels)) {
        const EventLabel& label = c.Labels[i];
        if (placer.ColumnTaken(label.At, label.Gap, label.Size.height())) {
            ++column_taken;
            continue;
        }
        const double least = label.Size.width() * g.Uniform(0.05, 1.0);
        if (placer.SurelyLeftOut(label.At, label.Gap, label.Size.height(), least)) {
            ++turned_down;
            continue;
        }
        placed[i] = placer.Place(label);
    }
    return placed;
}

TEST(EventLabels, TheSameLabelsAndBoxesAsTheRuleOverGeneratedCases) {
    int shown = 0;
    int left_out = 0;
    int turned_down = 0;
    int column_taken = 0;
    Generator asking(99);
    for (const Case& c : GeneratedCases()) {
        const auto reference = test::ReferencePlaceAll(c.Labels, c.Strip);
        const auto placed = PlaceEventLabels(c.Labels, c.Strip);
        const auto asked = PlaceAskingFirst(c, asking, turned_down, column_taken);
        ASSERT_EQ(placed.size(), reference.size());
        int differences = 0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            shown += reference[i].has_value();
            left_out += !reference[i].has_value();
            if (!SameBox(placed[i], reference[i]) || !SameBox(asked[i], reference[i])) {
                if (++differences <= 3)
                    ADD_FAILURE() << c.Name << ", label " << i << " at " << c.Labels[i].At.x()
                                  << ", " << c.Labels[i].At.y() << ": the rule "
                                  << Outcome(reference[i]) << ", the placer " << Outcome(placed[i])
                                  << ", asked first " << Outcome(asked[i]);
            }
        }
        EXPECT_EQ(differences, 0) << c.Name;
    }
    // The cases hold both outcomes, and the questions spare the text of many a crowded label,
    // the column alone the most of them.
    EXPECT_GT(shown, 1000);
    EXPECT_GT(left_out, 10000);
    EXPECT_GT(column_taken, left_out / 2);
    EXPECT_GT(turned_down + column_taken, left_out * 3 / 4);
}

} // namespace
} // namespace senvora
