// The Statistics page's channel and trace buttons.

#include "ui/data_window/data_window.h"

#include "presentation/page_control_rules.h"
#include <QRadioButton>

namespace senvora {

void TVen1::SelCanal1Click(QObject* sender) {
    const QString name = sender ? sender->objectName() : QString();
    StatisticsChannel = StatisticsChannelOfButton(name, Config.Tipo, SelCanal[3]->isChecked());
    DrawStatisticsPage(Histograma, StatisticsChannel, WindowStart, WindowEnd);
}

void TVen1::SelMaximoClick() {
    RedrawCharts();
}

} // namespace senvora
