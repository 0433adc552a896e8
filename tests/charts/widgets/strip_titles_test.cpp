// The value axes' titles of the strips of one page, shortened at each layout: never two alike,
// each told from the others by what is its own, and whole again wherever a user reads it in the
// scale dialog.
#include "charts/widgets/scale_dialog.h"
#include "charts/widgets/strip_titles.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <array>

namespace senvora {
namespace {

const std::array<QString, 4> kTitles{"%H1L1 (V)", "%H1L2 (V)", "%H1L1 (A)", "%H1L2 (A)"};

// Four strips of one page, whose plots are just high enough for "…L1(V)": the name alone,
// "%H1L1", would fit too, and is what each would draw without knowing the others.
class StripTitlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        page.resize(400, 800);
        for (std::size_t i = 0; i < charts.size(); ++i) {
            charts[i] = new QCustomPlot(&page);
            StripTitles::Fit(*charts[i]);
            charts[i]->yAxis->setLabel(kTitles[i]);
        }
        page.show();
        const QFontMetricsF metrics(charts[0]->yAxis->labelFont());
        const double room = metrics.horizontalAdvance(QStringLiteral("\u2026L1(V)")) + 1;
        ASSERT_LT(room, metrics.horizontalAdvance(QStringLiteral("%H1L1(V)")));
        ASSERT_GE(room, metrics.horizontalAdvance(QStringLiteral("%H1L1")));
        for (QCustomPlot* chart : charts) {
            chart->resize(400, 200);
            chart->replot();
            const int margins = chart->height() - chart->axisRect()->height();
            chart->resize(400, margins + static_cast<int>(room));
            chart->replot();
        }
        // Nothing left queued to lay them out again.
        QCoreApplication::processEvents();
    }

    QWidget page;
    std::array<QCustomPlot*, 4> charts{};
};

// The column left of a strip's plot, where its left axis draws its title, as the screen shows it.
QImage TitleColumn(QCustomPlot& chart) {
    return chart.grab(QRect(0, 0, chart.axisRect()->left(), chart.height())).toImage();
}

TEST_F(StripTitlesTest, TheStripsOfAPageKeepWhatTellsThemApart) {
    const QString own[] = {"L1(V)", "L2(V)", "L1(A)", "L2(A)"};
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const QString drawn = charts[i]->yAxis->label();
        EXPECT_TRUE(drawn.endsWith(own[i])) << drawn.toStdString();
        EXPECT_NE(drawn, kTitles[i]) << "shortened";
        EXPECT_EQ(StripTitles::Whole(*charts[i]->yAxis), kTitles[i]);
    }

    // A builder gives the current strip of L1 another title: the voltage strip's name alone
    // tells it apart now, drawn once the event loop comes round.
    const QImage before = TitleColumn(*charts[0]);
    charts[2]->yAxis->setLabel(QStringLiteral("%H1L3 (A)"));
    charts[2]->replot();
    QCoreApplication::processEvents();
    EXPECT_EQ(charts[0]->yAxis->label(), QStringLiteral("%H1L1"));
    const QImage shown = TitleColumn(*charts[0]);
    EXPECT_FALSE(shown == before) << "the new title on screen";
    charts[0]->replot();
    EXPECT_TRUE(shown == TitleColumn(*charts[0])) << "the screen as a drawing now shows it";

    // A hidden strip is not one of the page's.
    charts[2]->yAxis->setLabel(kTitles[2]);
    charts[2]->hide();
    charts[0]->resize(charts[0]->width(), charts[0]->height() + 1);
    charts[0]->replot();
    EXPECT_EQ(charts[0]->yAxis->label(), QStringLiteral("%H1L1"));
}

TEST_F(StripTitlesTest, TheScaleDialogNamesTheAxisByItsWholeTitle) {
    ASSERT_NE(charts[0]->yAxis->label(), kTitles[0]) << "drawn shortened";
    TDialogoGraficos::SetRunner([](TDialogoGraficos&) {});
    TDialogoGraficos dialog;
    dialog.OpenForAxis(charts[0]->yAxis, QPoint(20, 20));
    TDialogoGraficos::SetRunner(nullptr);
    EXPECT_EQ(dialog.LabelChannel->text(), kTitles[0]);
}

} // namespace
} // namespace senvora
