/*
 * Checks how chart strips get their axis titles. PhaseName picks a word from PhaseWords by
 * topology, naming letter and channel. UnitSuffix builds the bracketed unit with its prefix.
 * FitAxisTitle shortens a title to a pixel width, measured by a function the caller supplies. The
 * fitting tests measure with SixEach so that room given in letters maps to whole characters, and
 * they pass the page's sibling titles through Others so that a shortened title stays distinct from
 * them. Fixed cases pin exact outputs, while sweeps over every room check rules that must hold at
 * any width.
 */
#include "charts/axis_titles.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// Each set lists three phases, then the neutral, then the total; the expected names show the delta
// sets used for channels 0 to 2 of delta and wye-without-neutral wirings.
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
    // Traced: channel 4 of a three-element delta gives L1 and channel 6 of a wye gives C, so
    // channels past the total restart at the first phase with line names.
    for (const auto& c : cases) {
        Configuration config;
        config.Topol = c.topol;
        config.NomFa = c.nom_fa;
        EXPECT_EQ(PhaseName(c.channel, config, words).toStdString(), c.name)
            << c.topol << c.nom_fa << c.channel;
    }
}

TEST(AxisTitles, UnitSuffixNamesThousandsAndMillions) {
    // The first argument is a power-of-ten exponent and true selects amperes; 9 comes out with no
    // prefix, so an exponent outside the named ones falls back to the bare unit.
    EXPECT_EQ(UnitSuffix(0, false).toStdString(), " (V)");
    EXPECT_EQ(UnitSuffix(3, false).toStdString(), " (kV)");
    EXPECT_EQ(UnitSuffix(6, true).toStdString(), " (MA)");
    EXPECT_EQ(UnitSuffix(9, true).toStdString(), " (A)");
}

// Six pixels a letter, whatever the letter.
double SixEach(const QString& text) {
    // Every title here has one UTF-16 unit per visible letter, so 6 × n pixels hold exactly n of
    // them.
    return 6.0 * static_cast<double>(text.size());
}

// In order: at 14 letters the title fits whole, at 13 the blanks inside the brackets go, at 11 the
// blank before the bracket too, and at 10 the units are cut with an ellipsis. At 4 only the name
// remains, because no unit letter would fit after the bracket, and at 1 even the name fails, so
// the result is empty.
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
        // QString::left with a negative count returns the whole string, so a title with no
        // bracket, such as Total, is its own name.
        const QString name = whole.left(whole.indexOf('(')).trimmed();
        // Room steps one pixel at a time, so most widths fall between whole letters.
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

// The titles of one page's strips, as the builders set them.
const std::vector<std::vector<const char*>>& Pages() {
    static const std::vector<std::vector<const char*>> pages = {
        {"%H1L1 (V)", "%H1L2 (V)", "%H1L3 (V)", "%H1N (V)", "%H1L1 (A)", "%H1L2 (A)", "%H1L3 (A)",
         "%H1N (A)"},
        {"L1 (V)", "L1 (Crest factor)", "L2 (V)", "L2 (Crest factor)", "L1 (A)", "L2 (A)"},
        {"L1 ( kW, kVAR)", "L1(PF,DPF)", "L2 ( kW, kVAR)", "L2(PF,DPF)", "Total ( kW, kVAR)"},
        {"%H1A (V)", "%H1B (V)", "%H1C (V)", "%H1A (A)"},
        {"L12 (kV)", "L23 (kV)", "L1 (A)", "L2 (A)"},
        {"L1 (V)", "L1 (A)"},
        // Names that share letters of their first word.
        {"THDV L1 (%)", "THDA L1 (%)"},
        {"Total (kW)", "Total (PF)"},
        // Two axes may bear one title; a third still tells them from itself.
        {"L1 (V)", "L1 (V)", "L2 (V)"},
        {"Frequency", "Frequency"},
    };
    return pages;
}

// A repeated title at another index stays in the list, which the last two pages rely on.
QStringList Others(const std::vector<const char*>& page, std::size_t self) {
    QStringList others;
    for (std::size_t i = 0; i < page.size(); ++i)
        if (i != self)
            others << QString::fromUtf8(page[i]);
    return others;
}

// Traced on the first page at 7 letters: %H1 opens every title there, so it gives way to an
// ellipsis, and L1 alone would match both L1 strips, so (V) stays, giving …L1(V) in six letters.
// At 5 letters nothing that short stays distinct, so the result is empty.
TEST(AxisTitles, AShortenedTitleKeepsWhatTellsItsStripFromThePagesOthers) {
    const struct {
        std::size_t page;
        std::size_t title;
        int letters; // of room
        const char* fitted;
    } cases[] = {
        {0, 0, 9, "%H1L1 (V)"},
        {0, 0, 8, "%H1L1(V)"},
        // The name alone would stand on the voltage and on the current strip of L1.
        {0, 0, 7, "\u2026L1(V)"},
        {0, 3, 5, "\u2026N(V)"},
        {0, 4, 6, "\u2026L1(A)"},
        // Nothing shorter tells L1's voltage from its current.
        {0, 0, 5, ""},
        {1, 0, 4, ""},
        {1, 1, 15, "L1(Crestfactor)"},
        {1, 1, 9, "L1(Crest\u2026"},
        {2, 4, 5, "Total"},
        {2, 0, 4, ""},
        {3, 1, 4, "%H1B"},
        {3, 1, 3, "\u2026B"},
        {3, 0, 3, ""},
        {4, 0, 3, "L12"},
        {4, 0, 2, ""},
        // A strip whose name no other strip bears keeps it.
        {4, 2, 2, "L1"},
        // Where the names are all the same, the units tell the strips apart.
        {5, 0, 4, "\u2026(V)"},
        {7, 0, 5, "\u2026(kW)"},
        {7, 1, 4, ""},
        // What the names share ends inside a word: the name is cut at its end instead.
        {6, 0, 7, "THDV L1"},
        {6, 0, 6, "THDV \u2026"},
        // A title the same as another's is shortened as if that one were not there.
        {8, 0, 2, "L1"},
        {9, 0, 5, "Freq\u2026"},
    };
    for (const auto& c : cases) {
        const std::vector<const char*>& page = Pages()[c.page];
        EXPECT_EQ(FitAxisTitle(QString::fromUtf8(page[c.title]), 6.0 * c.letters, SixEach,
                               Others(page, c.title))
                      .toStdString(),
                  c.fitted)
            << page[c.title] << " in " << c.letters << " letters";
    }
}

// A shortening that keeps the strip's own part of its name after an ellipsis starts that part
// where a word starts, never between two of a word's letters.
TEST(AxisTitles, TheOwnPartOfANameAfterAnEllipsisStartsAWord) {
    // Counts shortenings whose kept part is a non-empty, proper piece of the name, so the last
    // check proves the word rule was exercised.
    int own_parts = 0;
    for (const auto& page : Pages()) {
        for (std::size_t i = 0; i < page.size(); ++i) {
            const QString title = QString::fromUtf8(page[i]);
            const QString name = title.left(title.indexOf('(')).trimmed();
            for (int letters = 0; letters <= title.size(); ++letters) {
                const QString fitted = FitAxisTitle(title, 6.0 * letters, SixEach, Others(page, i));
                if (!fitted.startsWith(QChar(0x2026)))
                    continue;
                const qsizetype open = fitted.indexOf('(');
                // Text between the ellipsis and the bracket; with no bracket, a length of -1 runs
                // to the end.
                const QString own = fitted.mid(1, open < 0 ? -1 : open - 1);
                ASSERT_TRUE(name.endsWith(own)) << page[i] << ": " << fitted.toStdString();
                const qsizetype cut = name.size() - own.size();
                // An empty own part means the units alone tell the strips apart, and a zero cut
                // means the whole name was kept; neither has a boundary to check.
                if (own.isEmpty() || cut == 0)
                    continue;
                ++own_parts;
                EXPECT_FALSE(name[cut - 1].isLetter() && name[cut].isLetter())
                    << page[i] << " in " << letters << " letters: " << fitted.toStdString();
            }
        }
    }
    EXPECT_GT(own_parts, 0) << "titles shortened to their own part";
}

TEST(AxisTitles, TwoTitlesOfAPageNeverShortenAlikeWhateverEachOnesRoom) {
    // A bare name against the same name with units, an exact duplicate, and a bare Total against
    // two Totals that differ only in units.
    const std::vector<const char*> pairs[] = {
        {"L2", "L2 (V)"}, {"Frequency", "Frequency"}, {"Total", "Total (kW)", "Total (PF)"}};
    std::vector<std::vector<const char*>> pages = Pages();
    pages.insert(pages.end(), std::begin(pairs), std::end(pairs));
    for (const auto& page : pages) {
        for (std::size_t a = 0; a < page.size(); ++a) {
            for (std::size_t b = a + 1; b < page.size(); ++b) {
                const QString first = QString::fromUtf8(page[a]);
                const QString second = QString::fromUtf8(page[b]);
                if (first == second)
                    continue;
                for (int room_a = 0; room_a <= 6 * first.size(); room_a += 6) {
                    const QString fitted_a = FitAxisTitle(first, room_a, SixEach, Others(page, a));
                    EXPECT_LE(SixEach(fitted_a), room_a);
                    // An empty result drops the title altogether, and two dropped titles do not
                    // count as alike.
                    if (fitted_a.isEmpty())
                        continue;
                    for (int room_b = 0; room_b <= 6 * second.size(); room_b += 6)
                        EXPECT_NE(fitted_a, FitAxisTitle(second, room_b, SixEach, Others(page, b)))
                            << page[a] << " in " << room_a << ", " << page[b] << " in " << room_b;
                }
            }
        }
    }
}

} // namespace
} // namespace senvora
