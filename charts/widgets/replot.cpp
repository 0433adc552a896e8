#include "charts/widgets/replot.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <qcustomplot.h>

#include <vector>

namespace senvora {

namespace {

const char kWatcherName[] = "ReplotOnShow";

int g_holds = 0;
// The charts to draw when the last hold ends.
std::vector<QPointer<QCustomPlot>> g_held;

void Hold(QCustomPlot& chart) {
    for (const QPointer<QCustomPlot>& held : g_held)
        if (held == &chart)
            return;
    g_held.emplace_back(&chart);
}

// Lives as the chart's child; replots it before its first paint after being shown.
class ReplotOnShow : public QObject {
public:
    explicit ReplotOnShow(QCustomPlot& chart) : QObject(&chart), chart_(&chart) {
        setObjectName(QString::fromLatin1(kWatcherName));
        chart.installEventFilter(this);
    }
    void SetPending(bool pending) { pending_ = pending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != chart_)
            return false;
        if (event->type() == QEvent::Show && pending_) {
            pending_ = false;
            chart_->replot(QCustomPlot::rpRefreshHint);
        } else if (event->type() == QEvent::Resize && g_holds > 0) {
            // What the chart's own handler does, less the drawing, which waits for the hold.
            chart_->setViewport(chart_->rect());
            Hold(*chart_);
            return true;
        }
        return false;
    }

private:
    QCustomPlot* chart_;
    bool pending_ = false;
};

ReplotOnShow& WatcherOf(QCustomPlot& chart) {
    if (QObject* found = chart.findChild<QObject*>(QString::fromLatin1(kWatcherName),
                                                   Qt::FindDirectChildrenOnly))
        return *static_cast<ReplotOnShow*>(found);
    return *new ReplotOnShow(chart);
}

// Draws the chart with `priority` when it is on screen, else before its next paint once shown.
void DrawOrWaitForShow(QCustomPlot& chart, QCustomPlot::RefreshPriority priority) {
    const bool visible = chart.isVisible();
    WatcherOf(chart).SetPending(!visible);
    if (visible)
        chart.replot(priority);
}

} // namespace

void FollowReplotRules(QCustomPlot& chart) {
    WatcherOf(chart);
}

void ReplotWhenVisible(QCustomPlot& chart) {
    if (g_holds > 0) {
        WatcherOf(chart);
        Hold(chart);
        return;
    }
    DrawOrWaitForShow(chart, QCustomPlot::rpQueuedReplot);
}

ChartDrawingHold::ChartDrawingHold() {
    ++g_holds;
}

ChartDrawingHold::~ChartDrawingHold() {
    if (--g_holds > 0)
        return;
    // Now, not queued: the page is painted as soon as the event loop comes round. Drawing one
    // chart may ask for another (a strip whose title changed fits its neighbours' again): those
    // are drawn in this pass too, not queued past the busy cursor that covers it. A few rounds
    // settle any such chain; what asks for more is queued as usual.
    const int kRounds = 3;
    ++g_holds;
    for (int round = 0; round < kRounds && !g_held.empty(); ++round) {
        std::vector<QPointer<QCustomPlot>> held;
        held.swap(g_held);
        for (const QPointer<QCustomPlot>& chart : held)
            if (!chart.isNull())
                DrawOrWaitForShow(*chart, QCustomPlot::rpRefreshHint);
    }
    --g_holds;
    std::vector<QPointer<QCustomPlot>> left;
    left.swap(g_held);
    for (const QPointer<QCustomPlot>& chart : left)
        if (!chart.isNull())
            DrawOrWaitForShow(*chart, QCustomPlot::rpQueuedReplot);
}

} // namespace senvora
