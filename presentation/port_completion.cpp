#include "presentation/port_completion.h"

#include <algorithm>

namespace senvora {

void CompletePortList(QStringList& selectorItems, QStringList& portList) {
    for (int n = 1; n <= 9; ++n) {
        const QString name = QString("COM%1").arg(n);
        if (selectorItems.contains(name) || portList.contains(name))
            continue;
        // With lists of equal length the index n - 1 always exists; the bound keeps a
        // shorter list from being indexed past its end.
        selectorItems.insert(std::min<qsizetype>(n - 1, selectorItems.size()), name);
        portList.insert(std::min<qsizetype>(n - 1, portList.size()), name);
    }
}

} // namespace senvora
