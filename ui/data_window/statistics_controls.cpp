// The Statistics page's channel and trace buttons.

#include "ui/data_window/data_window.h"

#include "presentation/page_control_rules.h"
#include "ui/data_window/page_controls.h"
#include <QRadioButton>

namespace senvora {

void TVen1::SelCanal1Click(QObject* sender) {
    const QString name = sender ? sender->objectName() : QString();
    StatisticsChannel = StatisticsChannelOfButton(name, Config.Tipo, SelCanal[3]->isChecked());
    RedrawPageOfControl(*this, kPageStatistics);
}

// Only the Statistics page reads these buttons.
void TVen1::SelMaximoClick() {
    RedrawPageOfControl(*this, kPageStatistics);
}

} // namespace senvora
