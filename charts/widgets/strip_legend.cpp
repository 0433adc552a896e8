#include "charts/widgets/strip_legend.h"

#include "charts/legend_columns.h"

#include <qcustomplot.h>

#include <algorithm>
#include <vector>

namespace senvora {

namespace {

// Between the legend and the top value label under it.
constexpr int kGapBelow = 2;
// Between the legend and the chart's left and right edges.
constexpr int kSideGap = 2;

bool HasEntries(const QCPLegend& legend) {
    for (int i = 0; i < legend.elementCount(); ++i)
        if (legend.elementAt(i) != nullptr)
            return true;
    return false;
}

// The row above the plotting rectangle: it holds the legend at its own size, centred, and is
// exactly as high as the legend wrapped to the chart's width.
class LegendRow : public QCPLayoutGrid {
public:
    explicit LegendRow(QCPLegend* legend) { addElement(0, 0, legend); }

    QCPLegend* Legend() const { return qobject_cast<QCPLegend*>(element(0, 0)); }

    // Wraps the legend's entries to a chart `width` pixels wide; the row's height.
    int Fit(int width) {
        QCPLegend* legend = Legend();
        if (legend == nullptr || !legend->visible())
            return 0;
        std::vector<int> widths;
        for (int i = 0; i < legend->elementCount(); ++i)
            if (QCPLayoutElement* entry = legend->elementAt(i))
                widths.push_back(entry->minimumOuterSizeHint().width());
        if (widths.empty())
            return 0;
        const QMargins margins = legend->margins();
        const int room = width - 2 * kSideGap - margins.left() - margins.right();
        const int columns = LegendColumns(widths, legend->columnSpacing(), room);
        if (legend->wrap() != columns || legend->fillOrder() != QCPLayoutGrid::foColumnsFirst) {
            legend->setWrap(columns);
            legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
        }
        return Height();
    }

    QSize minimumOuterSizeHint() const override { return QSize(0, Height()); }
    QSize maximumOuterSizeHint() const override { return QSize(QWIDGETSIZE_MAX, Height()); }

    void update(UpdatePhase phase) override {
        if (phase == upPreparation) {
            // An empty legend would still draw its frame, squeezed into the row's no height.
            const QCPLegend* legend = Legend();
            setVisible(legend != nullptr && HasEntries(*legend));
            if (mParentPlot != nullptr)
                Fit(mParentPlot->viewport().width());
        }
        QCPLayoutGrid::update(phase);
    }

protected:
    void updateLayout() override {
        QCPLegend* legend = Legend();
        if (legend == nullptr)
            return;
        const QSize size = legend->minimumOuterSizeHint();
        const int width = std::min(size.width(), mRect.width());
        legend->setOuterRect(QRect(mRect.left() + (mRect.width() - width) / 2, mRect.top(), width,
                                   std::min(size.height(), mRect.height())));
    }

private:
    int Height() const {
        const QCPLegend* legend = Legend();
        if (legend == nullptr || !legend->visible() || !HasEntries(*legend))
            return 0;
        return legend->minimumOuterSizeHint().height() + kGapBelow;
    }
};

LegendRow* RowOf(const QCustomPlot& chart) {
    return chart.legend != nullptr ? dynamic_cast<LegendRow*>(chart.legend->layout()) : nullptr;
}

} // namespace

void PlaceLegendAbove(QCustomPlot& chart) {
    QCPLegend* legend = chart.legend;
    if (legend == nullptr || RowOf(chart) != nullptr)
        return;
    if (QCPLayout* holder = legend->layout())
        holder->take(legend);
    QCPLayoutGrid* grid = chart.plotLayout();
    int row = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->element(r, 0) == chart.axisRect())
            row = r;
    grid->insertRow(row);
    grid->addElement(row, 0, new LegendRow(legend));
    // A compact row: the toolkit's padding inside the legend's frame is for a box over a plot.
    legend->setMargins(QMargins(4, 1, 4, 1));
    // The row is as high as its legend, nothing while it is hidden: no spacing of its own.
    grid->setRowSpacing(0);
}

int LegendRoom(QCustomPlot& chart, int width) {
    LegendRow* row = RowOf(chart);
    return row != nullptr ? row->Fit(width) : 0;
}

} // namespace senvora
