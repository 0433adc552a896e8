#include "charts/widgets/replot.h"

#include <QEvent>
#include <QObject>
#include <qcustomplot.h>

namespace senvora {

namespace {

const char kWatcherName[] = "ReplotOnShow";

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
        if (watched == chart_ && event->type() == QEvent::Show && pending_) {
            pending_ = false;
            chart_->replot(QCustomPlot::rpRefreshHint);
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

} // namespace

void ReplotWhenVisible(QCustomPlot& chart) {
    ReplotOnShow& watcher = WatcherOf(chart);
    const bool visible = chart.isVisible();
    watcher.SetPending(!visible);
    if (visible)
        chart.replot(QCustomPlot::rpQueuedReplot);
}

} // namespace senvora
