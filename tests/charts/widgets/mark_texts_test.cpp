// The kept texts of marks and the least widths that spare making them.
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/mark_texts.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>
#include <random>

namespace senvora {
namespace {

class MarkTextsTest : public ::testing::Test {
protected:
    MarkTextsTest()
        : graph(*ChartRegistry::Of(chart).AddGraph(SeriesKind::kPoints, chart.yAxis).Graph) {}
    void Points(const QVector<double>& values) {
        QVector<QCPGraphData> points;
        for (int i = 0; i < values.size(); ++i)
            points.append(QCPGraphData(i, values[i]));
        graph.SetPoints(points, true);
    }

    QCustomPlot chart;
    ChartGraph& graph;
    MarkTexts texts;
};

// A label's least width is never more than its box's, in any font or locale the marks take:
// a larger one would leave out a label that fits.
TEST_F(MarkTextsTest, TheLeastWidthNeverPassesTheBox) {
    QVector<double> values{0,        -0.0004, 0.5,        1,   -1,    11,      111.11,
                           1111.111, -1234.5, 99999.9995, 1e9, 117.1, 11111111};
    std::mt19937 random(3);
    for (int i = 0; i < 3000; ++i)
        values.append(std::uniform_real_distribution<double>(-1e5, 1e5)(random) /
                      std::pow(10.0, i % 6));
    Points(values);
    QFont bold(QStringLiteral("Liberation Sans"), 9);
    bold.setBold(true);
    QFont narrow(QStringLiteral("DejaVu Sans"), 7);
    narrow.setLetterSpacing(QFont::PercentageSpacing, 90);
    // A gap's label is its duration, however large its point's value.
    std::vector<QString> gaps;
    for (int i = 0; i < values.size(); ++i)
        gaps.push_back(i % 2 == 0 ? QStringLiteral("1 h") : QStringLiteral("2 h\n5 min"));
    for (const bool labelled : {false, true}) {
        SCOPED_TRACE(labelled ? "the graph's own labels" : "numbers");
        graph.SetLabels(labelled ? gaps : std::vector<QString>{});
        int spared = 0;
        for (const QFont& font :
             {graph.MarkFont(), bold, narrow, QFont(QStringLiteral("Serif"), 11)})
            for (const QLocale& locale :
                 {QLocale::c(), QLocale(QLocale::German), QLocale(QLocale::French)}) {
                graph.SetMarkFont(font);
                graph.SetLocale(locale);
                MarkTextShelf& shelf = texts.ShelfOf(graph);
                for (int i = 0; i < values.size(); ++i) {
                    const double least = shelf.LeastWidth(graph, values[i]);
                    const MeasuredText& measured = shelf.Of(graph, i, values[i]);
                    EXPECT_LE(least, measured.Size.width()) << measured.Text.toStdString();
                    spared += least > 0.6 * measured.Size.width();
                }
            }
        // The bound is near enough to the width to turn most crowded numbers down.
        if (!labelled) {
            EXPECT_GT(spared, values.size() * 12 / 2);
        }
    }
}

// Texts are kept by the values, fonts and locales that make them, never by a mark's place: new
// points at the same places, another font or locale read and measure anew.
TEST_F(MarkTextsTest, KeptTextsFollowTheValuesTheFontAndTheLocale) {
    Points({1234.5, 7});
    const MeasuredText first = texts.ShelfOf(graph).Of(graph, 0, 1234.5);
    EXPECT_EQ(first.Text, QStringLiteral("1,234.5"));
    Points({8, 1234.5});
    EXPECT_EQ(texts.ShelfOf(graph).Of(graph, 0, 8).Text, QStringLiteral("8"));
    EXPECT_EQ(texts.ShelfOf(graph).Of(graph, 1, 1234.5).Size, first.Size);
    graph.SetLocale(QLocale(QLocale::German));
    EXPECT_EQ(texts.ShelfOf(graph).Of(graph, 1, 1234.5).Text, QStringLiteral("1.234,5"));
    QFont larger = graph.MarkFont();
    larger.setPointSize(12);
    graph.SetMarkFont(larger);
    const MeasuredText& large = texts.ShelfOf(graph).Of(graph, 1, 1234.5);
    EXPECT_DOUBLE_EQ(large.Size.width(),
                     QFontMetricsF(larger).horizontalAdvance(QStringLiteral("1.234,5")) + 4);
    graph.SetLabels({QStringLiteral("1 h"), QStringLiteral("2 h\n5 min")});
    const MeasuredText& label = texts.ShelfOf(graph).Of(graph, 1, 1234.5);
    EXPECT_EQ(label.Text, QStringLiteral("2 h\n5 min"));
    EXPECT_DOUBLE_EQ(label.Size.height(), 2 * QFontMetricsF(larger).height() + 2);
}

} // namespace
} // namespace senvora
