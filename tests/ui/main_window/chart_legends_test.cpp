// The legends of the sample's chart pages, as the user sees them at the narrowest a data window
// can be, in English, German and Russian: each whole, inside its chart, above its plot and clear
// of every tick, category and event label of the page, and no plot squeezed below a readable
// height, whatever the harmonics boxes ticked. At full width the first strip shows its event
// labels beside its legend.
#include "charts/widgets/strip_labels.h"
#include "tests/support/compiled_catalog.h"
#include "tests/ui/main_window/chart_text_boxes.h"
#include "tests/ui/main_window/page_charts.h"
#include "tests/ui/main_window/translated_window_fixture.h"
#include "ui/data_window/page_bar_layout.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <qcustomplot.h>

#include <array>
#include <functional>

#include <vector>

namespace senvora {
namespace {

// A plot shows at least three value labels of its strip's font one above the other.
constexpr int kReadablePlot = 40;

// What the legends of the charts cover or where they are cut, and the plots squeezed below a
// readable height, in page pixels; `legends` counts the legends shown.
QStringList LegendFaults(const std::vector<QCustomPlot*>& charts, const QString& where,
                         int& legends) {
    for (QCustomPlot* chart : charts)
        chart->replot();
    QStringList faults;
    for (QCustomPlot* chart : charts) {
        const auto describe = [&](const QString& what) {
            faults << QStringLiteral("%1, %2 at y %3: %4")
                          .arg(where, chart->objectName().isEmpty() ? QStringLiteral("strip")
                                                                    : chart->objectName())
                          .arg(chart->y())
                          .arg(what);
        };
        if (chart->axisRect()->rect().height() < kReadablePlot)
            describe(QStringLiteral("plot %1 px high").arg(chart->axisRect()->rect().height()));
        const QCPLegend& legend = *chart->legend;
        if (!legend.visible() || legend.itemCount() == 0)
            continue;
        ++legends;
        const QRect own = legend.outerRect();
        if (!chart->rect().contains(own))
            describe(QStringLiteral("legend runs out of its chart (%1 wide)").arg(chart->width()));
        if (own.intersects(chart->axisRect()->rect()))
            describe(QStringLiteral("legend lies over the plot"));
        for (int i = 0; i < legend.itemCount(); ++i)
            if (const QCPAbstractLegendItem* entry = legend.item(i))
                if (!own.contains(entry->outerRect()))
                    describe(QStringLiteral("legend entry %1 is cut").arg(i));
        const QRect box = own.translated(chart->pos());
        for (QCustomPlot* other : charts) {
            for (const QCPAxis* axis : {other->xAxis, other->yAxis, other->yAxis2})
                for (const QRect& label : TickLabelBoxes(*axis))
                    if (box.intersects(label.translated(other->pos())))
                        describe(QStringLiteral("legend covers a tick label"));
            if (const auto* labels =
                    other->findChild<StripLabels*>(QString(), Qt::FindDirectChildrenOnly))
                for (const QRectF& label : labels->Drawn())
                    if (QRectF(box).intersects(label.translated(other->pos())))
                        describe(QStringLiteral("legend covers an event label"));
        }
    }
    return faults;
}

class ChartLegendsTest : public TranslatedWindowTest {};

// A way of showing a page: its view and boxes.
struct PageView {
    int page;
    const char* name;
    bool legend; // the page shows a legend
    std::function<void(TVen1&)> choose;
};

TEST_F(ChartLegendsTest, AtTheNarrowestWindowEachLegendIsWholeAboveItsPlotAndCoversNoLabel) {
    const auto none = [](TVen1&) {};
    const PageView views[] = {
        {kPageVoltageAmps, "voltage and amps", true, none},
        {kPageStatistics, "statistics", false, none},
        {kPageDips, "dips and swells", true, none},
        {kPageTransients, "transients", true, none},
        {kPageHarmonics, "harmonics histogram", false,
         [](TVen1& d) { d.ArmHistograma->setChecked(true); }},
        {kPageHarmonics, "harmonics, every order in time", true,
         [](TVen1& d) { EveryOrder(d.ArmTiempo, d.Arm, d.Armresto); }},
        {kPageFrequency, "frequency, every box", true,
         [](TVen1& d) { TickEveryBox(*d.HojaFrecuencia); }},
        {kPagePower, "power, every box", true, [](TVen1& d) { TickEveryBox(*d.HojaPotencia); }},
        {kPageFlicker, "flicker, every box", true, [](TVen1& d) { TickEveryBox(*d.HojaFlicker); }},
        {kPageProfiles, "event profiles", false, none},
        {kPageEnergy, "energy", true, none},
        {kPageMainsSignaling, "mains signaling", true, none},
        {kPagePowerHarmonics, "power harmonics histogram", false,
         [](TVen1& d) { d.ArmHistogramaW->setChecked(true); }},
        {kPagePowerHarmonics, "power harmonics, every order in time", true,
         [](TVen1& d) { EveryOrder(d.ArmTiempoW, d.ArmW, d.ArmrestoW); }},
    };
    for (const char* language : {"en", "de", "ru"}) {
        UseLanguage(language);
        NoSerialDevices noPorts;
        TVP translated(noPorts, [](int) {});
        TVen1* data = OpenNarrowestSample(translated);
        if (data == nullptr || HasFatalFailure())
            return;
        int checked = 0;
        for (const PageView& view : views) {
            if (!data->HojaPestanyas->isTabVisible(view.page))
                continue;
            data->HojaPestanyas->setCurrentIndex(view.page);
            view.choose(*data);
            QCoreApplication::processEvents();
            const std::vector<QCustomPlot*> charts = PageCharts(*data, view.page);
            EXPECT_FALSE(charts.empty()) << language << ", " << view.name;
            int legends = 0;
            const QStringList faults =
                LegendFaults(charts, QStringLiteral("%1, %2").arg(language, view.name), legends);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            EXPECT_EQ(legends, view.legend ? 1 : 0) << language << ", " << view.name;
            ++checked;
        }
        EXPECT_GE(checked, 13) << language << ": the sample's chart pages";
        Close(translated);
        RemoveCatalog();
    }
}

// The first strip carries the legend and the events of L1, a dip and a swell among them: their
// labels show.
TEST_F(ChartLegendsTest, TheFirstStripShowsItsEventLabelsBesideItsLegend) {
    NoSerialDevices noPorts;
    TVP translated(noPorts, [](int) {});
    TVen1* data = OpenSample(translated);
    ASSERT_NE(data, nullptr);
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    QCoreApplication::processEvents();
    const GraficosPanel& panel = data->Panels[kPanelVoltageAmps];
    ASSERT_TRUE(panel.ShownStrip(0));
    QCustomPlot& first = *panel.Charts[0];
    first.replot();
    ASSERT_TRUE(first.legend->visible());
    const auto* labels = first.findChild<StripLabels*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(labels, nullptr);
    EXPECT_GE(labels->Drawn().size(), 2u);
    int legends = 0;
    EXPECT_TRUE(LegendFaults(PageCharts(*data, kPageVoltageAmps),
                             QStringLiteral("en at full width"), legends)
                    .isEmpty());
    EXPECT_EQ(legends, 1);
    Close(translated);
}

// A short window, restored or tiled, at the narrowest width in Russian: the strips of a page of
// many keep a readable height, the legend whole, and scroll under the page's row of controls,
// down to the last strip. Where they fit, the page shows no scroll bar.
TEST_F(ChartLegendsTest, InAShortWindowTheStripsKeepTheirHeightAndScroll) {
    ASSERT_TRUE(InstallProgramCatalog("ru"));
    NoSerialDevices noPorts;
    TVP translated(noPorts, [](int) {});
    TVen1* data = OpenSample(translated);
    ASSERT_NE(data, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(data->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showNormal();
    const auto every_order = [](TVen1& d) { EveryOrder(d.ArmTiempo, d.Arm, d.Armresto); };
    const auto every_power_order = [](TVen1& d) { EveryOrder(d.ArmTiempoW, d.ArmW, d.ArmrestoW); };
    const struct {
        int height; // of the data window
        bool scrolls;
        PageView view;
    } cases[] = {
        {560, false, {kPageVoltageAmps, "voltage and amps, eight strips", true, [](TVen1&) {}}},
        {400, true, {kPageVoltageAmps, "voltage and amps, eight strips", true, [](TVen1&) {}}},
        {560, true, {kPageHarmonics, "harmonics, every order in time", true, every_order}},
        {560,
         false,
         {kPagePowerHarmonics, "power harmonics, every order in time", true, every_power_order}},
    };
    for (const auto& c : cases) {
        const QString where = QStringLiteral("ru, %1 px high, %2").arg(c.height).arg(c.view.name);
        frame->resize(1, c.height + frame->height() - data->height());
        data->HojaPestanyas->setCurrentIndex(c.view.page);
        c.view.choose(*data);
        QCoreApplication::processEvents();
        ASSERT_EQ(data->height(), c.height);
        const std::vector<QCustomPlot*> charts = PageCharts(*data, c.view.page);
        ASSERT_GE(charts.size(), 4u) << where.toStdString();
        int legends = 0;
        const QStringList faults = LegendFaults(charts, where, legends);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        EXPECT_EQ(legends, 1) << where.toStdString();

        QScrollArea& area = *data->Panels[static_cast<std::size_t>(PanelOfPage(c.view.page))].Area;
        QWidget* sheet = data->PageSheet(c.view.page);
        EXPECT_EQ(area.mapTo(sheet, QPoint(0, 0)).y(), PageBarBottom(*sheet))
            << where.toStdString() << ": the row of controls stays above the strips";
        QScrollBar& bar = *area.verticalScrollBar();
        EXPECT_EQ(bar.isVisible(), c.scrolls) << where.toStdString();
        EXPECT_EQ(bar.maximum() > 0, c.scrolls) << where.toStdString();
        bar.setValue(bar.maximum());
        const QRect last(charts.back()->mapTo(area.viewport(), QPoint(0, 0)),
                         charts.back()->size());
        EXPECT_TRUE(area.viewport()->rect().contains(last))
            << where.toStdString() << ": the last strip whole at the end";
        bar.setValue(0);
    }
    Close(translated);
    RemoveCatalog();
}

} // namespace
} // namespace senvora
