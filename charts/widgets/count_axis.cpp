#include "charts/widgets/count_axis.h"

#include <qcustomplot.h>

namespace senvora {

void UseWholeNumberTicks(QCPAxis& axis) {
    if (dynamic_cast<QCPAxisTickerFixed*>(axis.ticker().data()) == nullptr) {
        auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
        ticker->setTickStep(1.0);
        // Whole multiples of one: 1, 2, 5, 10 ... as the range grows, never a fraction.
        ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
        axis.setTicker(ticker);
    }
    axis.setSubTicks(false);
}

} // namespace senvora
