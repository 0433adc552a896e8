/*
 * Fits the value-axis titles of each strip chart after every layout. One StripTitles object is
 * attached to each chart and remembers, per axis, the whole title a builder set and the shortened
 * one it drew. When the drawn label no longer matches, it knows that a builder has changed it.
 * Fitting measures the text against the plot's height and against the titles of the other strips
 * on the same page, which are the charts sharing this chart's parent. When a strip's whole title
 * changes, the strips beside it refit and are replotted only if their own drawn title changed.
 */
#include "charts/widgets/strip_titles.h"

#include "charts/axis_titles.h"
#include "charts/widgets/replot.h"

#include <QFontMetricsF>
#include <qcustomplot.h>

namespace senvora {

namespace {

// A blank title keeps a strip's plot aligned with the others and says the axis is not in use.
bool Blank(const QString& title) {
    return title.trimmed().isEmpty();
}

} // namespace

// Parented to the chart, so it goes away with the chart; refits every time the chart finishes a
// layout.
StripTitles::StripTitles(QCustomPlot& chart) : QObject(&chart), chart_(&chart) {
    // After the layout, when the plot's height is known; the titles' length takes no margin.
    connect(&chart, &QCustomPlot::afterLayout, this, &StripTitles::FitAll);
}

void StripTitles::Fit(QCustomPlot& chart) {
    // Only direct children are searched, so each chart gets at most one fitter, however many times
    // ResetStrip calls this.
    if (chart.findChild<StripTitles*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new StripTitles(chart);
}

QString StripTitles::Whole(const QCPAxis& axis) {
    QCustomPlot* chart = axis.parentPlot();
    const auto* titles = chart != nullptr
                             ? chart->findChild<StripTitles*>(QString(), Qt::FindDirectChildrenOnly)
                             : nullptr;
    if (titles != nullptr) {
        // Index 1 is for yAxis2; any other axis uses slot 0 and is then rejected by the check
        // below.
        const std::size_t i = &axis == chart->yAxis2 ? 1 : 0;
        const Title& title = titles->titles_[i];
        // The stored whole title counts only if the axis still draws the text fitted here. Once a
        // builder sets a new label, that label is itself the whole title.
        if ((&axis == chart->yAxis || &axis == chart->yAxis2) && axis.label() == title.Drawn &&
            !title.Whole.isEmpty())
            return title.Whole;
    }
    return axis.label();
}

std::vector<StripTitles*> StripTitles::Siblings() const {
    std::vector<StripTitles*> siblings;
    const QWidget* page = chart_->parentWidget();
    if (page == nullptr)
        return siblings;
    // The page is every chart that is a direct child of this chart's parent widget.
    for (QCustomPlot* chart : page->findChildren<QCustomPlot*>(Qt::FindDirectChildrenOnly)) {
        if (chart == chart_)
            continue;
        if (auto* titles = chart->findChild<StripTitles*>(QString(), Qt::FindDirectChildrenOnly))
            siblings.push_back(titles);
    }
    return siblings;
}

QStringList StripTitles::OthersOnPage() const {
    QStringList others;
    for (const StripTitles* sibling : Siblings()) {
        const QCustomPlot& chart = *sibling->chart_;
        // Hidden strips don't compete, so a visible strip may show a title that a hidden one also
        // shows.
        if (chart.isHidden())
            continue;
        for (const QCPAxis* axis : {chart.yAxis, chart.yAxis2})
            if (axis->visible() && !Blank(Whole(*axis)))
                others << Whole(*axis);
    }
    return others;
}

void StripTitles::FitAll() {
    const std::array<QString, 2> before{titles_[0].Whole, titles_[1].Whole};
    FitTitles();
    // Only a new whole title reaches the siblings. A change limited to drawn text leaves them
    // alone, so their refits and replots don't ripple back here.
    if (before[0] == titles_[0].Whole && before[1] == titles_[1].Whole)
        return;
    // The others were fitted to this strip's old titles.
    for (StripTitles* sibling : Siblings())
        if (sibling->FitTitles())
            ReplotWhenVisible(*sibling->chart_);
}

bool StripTitles::FitTitles() {
    QCPAxis* axes[] = {chart_->yAxis, chart_->yAxis2};
    bool changed = false;
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        QCPAxis* axis = axes[i];
        Title& title = titles_[i];
        const QString label = axis->label();
        // An empty Whole also covers the first fit. Room -1 forces the title to be measured again.
        if (label != title.Drawn || title.Whole.isEmpty()) {
            // A builder has set a title since the last fitting.
            title = Title{label, label, -1, QFont(), {}};
        }
        if (!axis->visible() || Blank(title.Whole))
            continue;
        // The page's other titles, plus this strip's other visible axis, are what the shortened
        // title must stay distinct from.
        QStringList others = OthersOnPage();
        // This strip's other axis counts among the page's titles too.
        const QCPAxis* other_axis = axes[1 - i];
        if (other_axis->visible() && !Blank(Whole(*other_axis)))
            others << Whole(*other_axis);
        const int room = axis->axisRect()->height();
        // Same height, font and rivals as last time means the drawn title would come out the same.
        // For example, a relayout that keeps a 120-pixel plot measures nothing.
        if (room == title.Room && axis->labelFont() == title.Font && others == title.Others)
            continue;
        title.Room = room;
        title.Font = axis->labelFont();
        title.Others = others;
        const QFontMetricsF metrics(title.Font);
        // The room is the plot rectangle's height in pixels, and the lambda measures a candidate's
        // width in this axis's label font.
        const QString drawn = FitAxisTitle(
            title.Whole, room,
            [&metrics](const QString& text) { return metrics.horizontalAdvance(text); }, others);
        changed = changed || drawn != title.Drawn;
        title.Drawn = drawn;
        axis->setLabel(title.Drawn);
    }
    return changed;
}

} // namespace senvora
