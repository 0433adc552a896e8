// Every check box and radio button of the sample's chart pages, each clicked once as a user
// does: the page then shows what the same page built afresh with the same states shows (its
// charts' series, axes, legends and picture), drawn at once and under the busy cursor.
#include "tests/ui/main_window/main_window_fixture.h"
#include "tests/ui/main_window/page_charts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QRadioButton>
#include <qcustomplot.h>

#include <algorithm>
#include <map>
#include <vector>

namespace senvora {
namespace {

QString Range(const QCPRange& range) {
    return QStringLiteral("%1..%2").arg(range.lower, 0, 'g', 8).arg(range.upper, 0, 'g', 8);
}

QString Describe(const QCPAxis& axis) {
    if (!axis.visible())
        return QStringLiteral("hidden");
    QString text = QStringLiteral("'%1' %2").arg(axis.label(), Range(axis.range()));
    // The labels of the ticks as last drawn: a chart built but not drawn again keeps the old.
    if (axis.tickLabels())
        text += QStringLiteral(" [") + QStringList(axis.tickVectorLabels()).join('|') + ']';
    return text;
}

// What a chart shows, in words: where it lies, its series, axes and legend.
QString Describe(QCustomPlot& chart) {
    QStringList lines;
    lines << QStringLiteral("chart at %1,%2 %3x%4")
                 .arg(chart.x())
                 .arg(chart.y())
                 .arg(chart.width())
                 .arg(chart.height());
    for (int i = 0; i < chart.plottableCount(); ++i) {
        const QCPAbstractPlottable& series = *chart.plottable(i);
        if (!series.visible())
            continue;
        QString line = QStringLiteral("series '%1'").arg(series.name());
        if (QCPPlottableInterface1D* data = chart.plottable(i)->interface1D()) {
            bool found = false;
            const QCPRange keys = chart.plottable(i)->getKeyRange(found);
            line += QStringLiteral(" %1 points, keys %2").arg(data->dataCount()).arg(Range(keys));
            const QCPRange values = chart.plottable(i)->getValueRange(found);
            line += QStringLiteral(", values %1").arg(Range(values));
        }
        lines << line;
    }
    lines << QStringLiteral("bottom ") + Describe(*chart.xAxis)
          << QStringLiteral("left ") + Describe(*chart.yAxis)
          << QStringLiteral("right ") + Describe(*chart.yAxis2);
    if (chart.legend->visible())
        for (int i = 0; i < chart.legend->itemCount(); ++i)
            if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(chart.legend->item(i)))
                lines << QStringLiteral("legend '%1'").arg(entry->plottable()->name());
    return lines.join('\n');
}

// A page as the user sees it: its charts in words and as painted on the screen.
struct PageLook {
    QString words;
    std::vector<QImage> pictures;
};

PageLook LookOf(TVen1& data, int page) {
    PageLook look;
    for (QCustomPlot* chart : PageCharts(data, page)) {
        // What is on the screen: the chart's last drawing, not what its model would draw now.
        look.pictures.push_back(chart->grab().toImage());
        look.words += Describe(*chart) + '\n';
    }
    return look;
}

// The cursor each drawing of the page's charts ran under, while it lives.
class ReplotWatch {
public:
    ReplotWatch(TVen1& data, int page) {
        for (QCustomPlot* chart : PageCharts(data, page))
            links_.push_back(QObject::connect(chart, &QCustomPlot::beforeReplot, [this] {
                const QCursor* cursor = QApplication::overrideCursor();
                shapes_.push_back(cursor != nullptr ? cursor->shape() : Qt::ArrowCursor);
            }));
    }
    ~ReplotWatch() {
        for (const QMetaObject::Connection& link : links_)
            QObject::disconnect(link);
    }
    ReplotWatch(const ReplotWatch&) = delete;
    ReplotWatch& operator=(const ReplotWatch&) = delete;

    const std::vector<Qt::CursorShape>& Shapes() const { return shapes_; }

private:
    std::vector<QMetaObject::Connection> links_;
    std::vector<Qt::CursorShape> shapes_;
};

class PageBoxesRedrawTest : public SampleShownTest {
protected:
    // The page as a first visit builds it: drawn again from nothing when shown again.
    PageLook BuiltAfresh(int page) {
        data->StaleChartPages.set(static_cast<std::size_t>(page));
        ShowPage(kPageSummary);
        ShowPage(page);
        return LookOf(*data, page);
    }
};

constexpr int kChartPages[] = {
    kPageVoltageAmps, kPageStatistics, kPageDips,   kPageHarmonics,      kPageFrequency,
    kPagePower,       kPageFlicker,    kPageEnergy, kPageMainsSignaling, kPagePowerHarmonics};

TEST_F(PageBoxesRedrawTest, EveryBoxRedrawsItsPageAtOnceAsBuiltAfreshUnderTheBusyCursor) {
    int clicked = 0;
    for (int page : kChartPages) {
        if (!data->HojaPestanyas->isTabVisible(page))
            continue;
        ShowPage(page);
        QWidget* sheet = data->PageSheet(page);
        ASSERT_NE(sheet, nullptr);
        // From the last to the first: on Frequency/Unbalance the percent boxes are then
        // clicked with Frequency still ticked.
        QList<QAbstractButton*> boxes = sheet->findChildren<QAbstractButton*>();
        std::reverse(boxes.begin(), boxes.end());
        for (QAbstractButton* box : boxes) {
            if (qobject_cast<QCheckBox*>(box) == nullptr &&
                qobject_cast<QRadioButton*>(box) == nullptr)
                continue;
            if (!box->isVisible() || !box->isEnabled())
                continue;
            const std::string where =
                QStringLiteral("page %1, '%2'").arg(page).arg(box->text()).toStdString();
            const bool before = box->isChecked();
            std::vector<Qt::CursorShape> shapes;
            {
                const ReplotWatch watch(*data, page);
                box->click();
                // Whatever the click queued is drawn before the next look.
                QCoreApplication::processEvents();
                shapes = watch.Shapes();
            }
            ++clicked;
            const PageLook shown = LookOf(*data, page);
            const PageLook afresh = BuiltAfresh(page);
            EXPECT_EQ(shown.words.toStdString(), afresh.words.toStdString()) << where;
            EXPECT_TRUE(shown.pictures == afresh.pictures) << where << ": the picture differs";
            if (box->isChecked() != before) {
                EXPECT_FALSE(shapes.empty()) << where << ": nothing drawn";
                EXPECT_EQ(std::count(shapes.begin(), shapes.end(), Qt::WaitCursor),
                          static_cast<std::ptrdiff_t>(shapes.size()))
                    << where << ": drawn without the busy cursor";
            }
        }
    }
    // Of the sample's pages' boxes, those it has data for.
    EXPECT_GE(clicked, 54);
}

// A page drawn again at its next visit (after a change of the time window, say) shows its new
// picture under the busy cursor: the last drawing of each of its charts runs under it.
TEST_F(PageBoxesRedrawTest, APageDrawnAgainAtItsVisitIsPaintedUnderTheBusyCursor) {
    for (int page : kChartPages) {
        if (!data->HojaPestanyas->isTabVisible(page))
            continue;
        ShowPage(page);
        ShowPage(kPageSummary);
        data->StaleChartPages.set(static_cast<std::size_t>(page));
        const std::vector<QCustomPlot*> charts = PageCharts(*data, page);
        std::map<const QCustomPlot*, Qt::CursorShape> last;
        std::vector<QMetaObject::Connection> links;
        for (QCustomPlot* chart : charts)
            links.push_back(QObject::connect(chart, &QCustomPlot::beforeReplot, [&last, chart] {
                const QCursor* cursor = QApplication::overrideCursor();
                last[chart] = cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
            }));
        ShowPage(page);
        for (const QMetaObject::Connection& link : links)
            QObject::disconnect(link);
        EXPECT_EQ(last.size(), charts.size()) << "page " << page << ": a chart not drawn";
        for (const auto& [chart, shape] : last)
            EXPECT_EQ(shape, Qt::WaitCursor)
                << "page " << page << ": its last drawing without the busy cursor";
    }
}

} // namespace
} // namespace senvora
