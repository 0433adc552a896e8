#include "charts/axis_titles.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

struct PhaseWords {
    QStringList Fases_Euro{"L1", "L2", "L3", "N", "Total"};
    QStringList Fases_US{"A", "B", "C", "N", "Total"};
    QStringList Fases_Euro_Delta{"L12", "L23", "L31", "N", "Total"};
    QStringList Fases_US_Delta{"A-B", "B-C", "C-A", "N", "Total"};
};

TEST(AxisTitles, DeltaWiringsNameTheVoltageChannelsLineToLine) {
    const PhaseWords words;
    const struct {
        std::int32_t topol;
        char nom_fa;
        int channel;
        const char* name;
    } cases[] = {
        {kThreeElementDelta, 'E', 0, "L12"},
        {kThreeElementDelta, 'E', 3, "N"},
        {kThreeElementDelta, 'E', 4, "L1"},
        {kTwoElementDelta, 'U', 1, "B-C"},
        {kWyeNoNeutral, 'E', 2, "L31"},
        {kWye, 'E', 2, "L3"},
        {kWye, 'U', 6, "C"},
        {kSplitPhase, 'E', 0, "L1"},
    };
    for (const auto& c : cases) {
        Configuration config;
        config.Topol = c.topol;
        config.NomFa = c.nom_fa;
        EXPECT_EQ(PhaseName(c.channel, config, words).toStdString(), c.name)
            << c.topol << c.nom_fa << c.channel;
    }
}

TEST(AxisTitles, UnitSuffixNamesThousandsAndMillions) {
    EXPECT_EQ(UnitSuffix(0, false).toStdString(), " (V)");
    EXPECT_EQ(UnitSuffix(3, false).toStdString(), " (kV)");
    EXPECT_EQ(UnitSuffix(6, true).toStdString(), " (MA)");
    EXPECT_EQ(UnitSuffix(9, true).toStdString(), " (A)");
}

} // namespace
} // namespace senvora
