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

// Six pixels a letter, whatever the letter.
double SixEach(const QString& text) {
    return 6.0 * static_cast<double>(text.size());
}

TEST(AxisTitles, ATitleTooLongForItsStripLosesBlanksThenUnitsButKeepsItsStripsName) {
    const struct {
        const char* title;
        int letters; // of room
        const char* fitted;
    } cases[] = {
        {"L2 ( kW, kVAR)", 14, "L2 ( kW, kVAR)"},
        {"L2 ( kW, kVAR)", 13, "L2 (kW,kVAR)"},
        {"L2 ( kW, kVAR)", 11, "L2(kW,kVAR)"},
        {"L2 ( kW, kVAR)", 10, "L2(kW,kVA\u2026"},
        {"L2 ( kW, kVAR)", 5, "L2(k\u2026"},
        {"L2 ( kW, kVAR)", 4, "L2"},
        {"L2 ( kW, kVAR)", 1, ""},
        {"Total(PF,DPF)", 9, "Total(PF\u2026"},
        {"\u0418\u0442\u043e\u0433\u043e ( MWh, MVARh)", 6, "\u0418\u0442\u043e\u0433\u043e"},
        {"Frequency", 5, "Freq\u2026"},
        {" ", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitAxisTitle(QString::fromUtf8(c.title), 6.0 * c.letters, SixEach),
                  QString::fromUtf8(c.fitted))
            << c.title << " in " << c.letters << " letters";
}

TEST(AxisTitles, AFittedTitleFitsAndStartsWithTheStripsNameWhereverTheNameFits) {
    for (const char* title : {"L1 ( MWh, MVARh)", "Total(PF,DPF,Cos Phi)", "L3 (V)", "Total"}) {
        const QString whole = QString::fromUtf8(title);
        const QString name = whole.left(whole.indexOf('(')).trimmed();
        for (int room = 0; room <= 6 * whole.size(); ++room) {
            const QString fitted = FitAxisTitle(whole, room, SixEach);
            EXPECT_LE(SixEach(fitted), room) << title << " in " << room;
            if (SixEach(name) <= room) {
                EXPECT_TRUE(fitted.startsWith(name))
                    << title << " in " << room << ": " << fitted.toStdString();
            }
        }
    }
}

} // namespace
} // namespace senvora
