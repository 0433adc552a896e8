// When a chart page is built: a control set while its page is behind leaves that page alone
// until its visit, which shows it as built afresh; the Energy page's Refresh and Accumulate
// redraw with what they set; and a page nothing changed is not built again at its next visit.
#include "charts/widgets/scale_dialog.h"
#include "presentation/page_control_rules.h"
#include "tests/ui/main_window/main_window_fixture.h"
#include "tests/ui/main_window/page_charts.h"
#include "tests/ui/main_window/page_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <qcustomplot.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace senvora {
namespace {

// The series a page's charts hold now: a build of the page frees them all.
std::vector<QPointer<QCPAbstractPlottable>> SeriesOf(TVen1& data, int page) {
    std::vector<QPointer<QCPAbstractPlottable>> series;
    for (QCustomPlot* chart : PageCharts(data, page))
        for (int i = 0; i < chart->plottableCount(); ++i)
            series.emplace_back(chart->plottable(i));
    return series;
}

bool AnyBuilt(const std::vector<QPointer<QCPAbstractPlottable>>& series) {
    return std::any_of(series.begin(), series.end(),
                       [](const QPointer<QCPAbstractPlottable>& s) { return s.isNull(); });
}

class PageRedrawRulesTest : public SampleShownTest {
protected:
    void SetUp() override {
        SampleShownTest::SetUp();
        // The remembered energy scales live for the whole run; each test starts from none.
        RememberedEnergyScales() = {};
    }
    void TearDown() override {
        TDialogoGraficos::SetRunner(nullptr);
        RememberedEnergyScales() = {};
        SampleShownTest::TearDown();
    }

    // The page as a first visit builds it.
    PageLook BuiltAfresh(int page) {
        data->StaleChartPages.set(static_cast<std::size_t>(page));
        ShowPage(kPageSummary);
        ShowPage(page);
        return LookOf(*data, page);
    }
};

// Each control set while its page is behind: the page is neither built nor drawn then, and its
// visit shows it as a fresh build with the control's new state does.
TEST_F(PageRedrawRulesTest, AControlSetWhileItsPageIsBehindDrawsThePageAtItsVisit) {
    const struct {
        const char* name;
        int page;
        std::function<void(TVen1&)> set;
    } controls[] = {
        {"Power: reactive power", kPagePower, [](TVen1& d) { d.CheckPReactiva->click(); }},
        {"Flicker: Plt", kPageFlicker, [](TVen1& d) { d.CheckPlt->click(); }},
        {"Energy: reactive energy", kPageEnergy, [](TVen1& d) { d.CheckEReactiva->click(); }},
    };
    for (const auto& control : controls) {
        ASSERT_TRUE(data->HojaPestanyas->isTabVisible(control.page)) << control.name;
        ShowPage(control.page);
        const PageLook before = LookOf(*data, control.page);
        ShowPage(kPageSummary);
        const std::vector<QPointer<QCPAbstractPlottable>> series = SeriesOf(*data, control.page);
        ASSERT_FALSE(series.empty()) << control.name;
        int drawings = 0;
        std::vector<QMetaObject::Connection> links;
        for (QCustomPlot* chart : PageCharts(*data, control.page))
            links.push_back(
                QObject::connect(chart, &QCustomPlot::beforeReplot, [&drawings] { ++drawings; }));
        control.set(*data);
        QCoreApplication::processEvents();
        for (const QMetaObject::Connection& link : links)
            QObject::disconnect(link);
        EXPECT_FALSE(AnyBuilt(series)) << control.name << ": built while behind";
        EXPECT_EQ(drawings, 0) << control.name << ": drawn while behind";

        ShowPage(control.page);
        const PageLook visited = LookOf(*data, control.page);
        EXPECT_FALSE(visited == before) << control.name << ": the visit shows the old picture";
        EXPECT_EQ(visited.words, BuiltAfresh(control.page).words) << control.name;
    }
}

// Refresh draws the energy strips with the aggregation interval of the two edits.
TEST_F(PageRedrawRulesTest, EnergyRefreshRedrawsWithTheIntervalOfTheEdits) {
    ASSERT_TRUE(data->HojaPestanyas->isTabVisible(kPageEnergy));
    ShowPage(kPageEnergy);
    data->CheckAcum->setChecked(true);
    QCoreApplication::processEvents();
    const PageLook before = LookOf(*data, kPageEnergy);
    data->MinAgregarE->setText(QStringLiteral("30"));
    data->SecAgregarE->setText(QStringLiteral("0"));
    data->SpeedButton1->click();
    QCoreApplication::processEvents();
    const PageLook refreshed = LookOf(*data, kPageEnergy);
    EXPECT_NE(refreshed.words, before.words) << "the interval of the edits is not drawn";
    const PageLook afresh = BuiltAfresh(kPageEnergy);
    EXPECT_EQ(refreshed.words, afresh.words);
    EXPECT_TRUE(refreshed.pictures == afresh.pictures) << "the picture differs";
}

// A range fixed in the scale dialog belongs to the plain display: ticking Accumulate draws the
// aggregated values at the aggregated display's own (automatic) scale, and unticking it brings
// the fixed range back.
TEST_F(PageRedrawRulesTest, AccumulateDrawsAtTheScaleOfTheDisplayItSwitchesTo) {
    TDialogoGraficos dialog;
    ASSERT_TRUE(data->HojaPestanyas->isTabVisible(kPageEnergy));
    data->CheckAcum->setChecked(false);
    ShowPage(kPageEnergy);
    GraficosPanel& panel = data->Panels[kPanelEnergy];
    ASSERT_TRUE(panel.ShownStrip(0));
    QCustomPlot& strip = *panel.Charts[0];
    TDialogoGraficos::SetRunner([](TDialogoGraficos& d) {
        d.EscalaManual->click();
        d.EscalaInf->setText(QStringLiteral("0"));
        d.EscalaSup->setText(QStringLiteral("5"));
        d.BotonOKClick();
    });
    panel.ShowScaleDialog(&strip, strip.yAxis);
    ASSERT_TRUE(panel.LeftAxisFixed[0]);

    data->CheckAcum->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel.LeftAxisFixed[0]);
    const QString aggregated = RangeText(strip.yAxis->range());
    EXPECT_NE(aggregated, QStringLiteral("0..5"));
    EXPECT_EQ(LookOf(*data, kPageEnergy).words, BuiltAfresh(kPageEnergy).words);

    data->CheckAcum->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel.LeftAxisFixed[0]);
    EXPECT_EQ(RangeText(strip.yAxis->range()), QStringLiteral("0..5"));
    EXPECT_EQ(LookOf(*data, kPageEnergy).words, BuiltAfresh(kPageEnergy).words);
}

// The scale dialog changes no picture while it is open, nor when it is cancelled; O.K. draws
// the page as a fresh build with the chosen scale draws it, an automatic scale included.
TEST_F(PageRedrawRulesTest, TheScaleDialogChangesThePictureOnlyOnOK) {
    TDialogoGraficos dialog;
    GraficosPanel& panel = data->Panels[kPanelVoltageAmps];
    const PageLook first = BuiltAfresh(kPageVoltageAmps);
    ASSERT_TRUE(panel.ShownStrip(0));
    QCustomPlot& l1 = *panel.Charts[0];
    // Opens the dialog on L1's axis title as a click does, lets the dialog come up as the active
    // window, looks at the page, and makes the choice.
    const auto open = [&](const std::function<void(TDialogoGraficos&)>& choose) {
        PageLook shown;
        TDialogoGraficos::SetRunner([&](TDialogoGraficos& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            shown = LookOf(*data, kPageVoltageAmps);
            choose(d);
        });
        QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 30), QPointF(5, 30),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        emit l1.axisClick(l1.yAxis, QCPAxis::spAxisLabel, &click);
        dialog.hide();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        return shown;
    };
    const auto manual = [](TDialogoGraficos& d) {
        d.EscalaManual->click();
        d.EscalaInf->setText(QStringLiteral("100"));
        d.EscalaSup->setText(QStringLiteral("150"));
        d.BotonOKClick();
    };

    EXPECT_EQ(open([](TDialogoGraficos& d) { d.BotonCancelarDlgGrafClick(); }), first)
        << "changed while open";
    EXPECT_EQ(LookOf(*data, kPageVoltageAmps), first) << "changed by Cancel";

    open([](TDialogoGraficos& d) { d.BotonOKClick(); }); // O.K. on the automatic scale
    EXPECT_EQ(LookOf(*data, kPageVoltageAmps), first) << "automatic is not the page's own";

    open(manual);
    const PageLook fixed = LookOf(*data, kPageVoltageAmps);
    EXPECT_EQ(RangeText(l1.yAxis->range()), QStringLiteral("100..150"));
    EXPECT_EQ(fixed, BuiltAfresh(kPageVoltageAmps));

    // Automatic then Cancel: the fixed flag is cleared at once, the picture stays.
    EXPECT_EQ(open([](TDialogoGraficos& d) {
                  d.EscalaAutomatica->click();
                  d.BotonCancelarDlgGrafClick();
              }),
              fixed);
    EXPECT_FALSE(panel.LeftAxisFixed[0]);
    EXPECT_EQ(LookOf(*data, kPageVoltageAmps), fixed);

    open(manual);
    open([](TDialogoGraficos& d) {
        d.EscalaAutomatica->click();
        d.BotonOKClick();
    });
    EXPECT_EQ(LookOf(*data, kPageVoltageAmps), first) << "automatic after a fixed range";
}

// A strip page that nothing changed since its last visit is shown as it was: its next visit
// builds none of its strips again.
TEST_F(PageRedrawRulesTest, AnUnchangedPageIsNotBuiltAgainAtItsNextVisit) {
    for (int page : {kPageVoltageAmps, kPageHarmonics, kPagePower, kPageFlicker, kPageEnergy,
                     kPageMainsSignaling, kPagePowerHarmonics}) {
        if (!data->HojaPestanyas->isTabVisible(page))
            continue;
        ShowPage(page);
        const PageLook first = LookOf(*data, page);
        const std::vector<QPointer<QCPAbstractPlottable>> series = SeriesOf(*data, page);
        ASSERT_FALSE(series.empty()) << "page " << page;
        ShowPage(kPageSummary);
        ShowPage(page);
        EXPECT_FALSE(AnyBuilt(series)) << "page " << page << ": built again";
        EXPECT_EQ(LookOf(*data, page).words, first.words) << "page " << page;
    }
}

} // namespace
} // namespace senvora
