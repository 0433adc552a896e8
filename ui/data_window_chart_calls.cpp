// The data window's chart operations. The strip builders, the statistics, dips and transient
// charts draw nothing until the chart builders join them; the calls are made where and when
// the pages need them, so the builders slot in without touching the callers. The screen
// picture and the channel-box mirror need no chart and work already.

#include "ui/data_window.h"
#include "ui/forms.h"
#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>

namespace senvora {

void TVen1::RedrawCharts() {}

void TVen1::BuildTransientChart(QCustomPlot*, int, int) {}
void TVen1::BuildEventProfileChart(QCustomPlot*, int, int) {}
void TVen1::ShowHarmonicsPage(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::ShowPowerHarmonicsPage(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::BuildDipSwellClassChart(QCustomPlot*, DateTime, DateTime) {}
void TVen1::DrawStatisticsPage(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::BuildFrequencyUnbalanceChart(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::BuildPowerChart(QCustomPlot*, int, DateTime, DateTime, bool) {}
void TVen1::BuildFlickerChart(QCustomPlot*, int, DateTime, DateTime, bool) {}
void TVen1::BuildEnergyChart(QCustomPlot*, int, DateTime, DateTime, bool) {}

void TVen1::SyncChannelChecks() {
    TVP* vp = VP;
    if (!vp)
        return;
    const std::array<QCheckBox*, kChannels> boxes{vp->CheckCanal1, vp->CheckCanal2, vp->CheckCanal3,
                                                  vp->CheckCanal4, vp->CheckCanal5, vp->CheckCanal6,
                                                  vp->CheckCanal7, vp->CheckCanal8};
    const std::array<QAction*, kChannels> items{vp->N11, vp->N21, vp->N31, vp->N41,
                                                vp->N51, vp->N61, vp->N71, vp->N81};
    vp->CheckHandlersEnabled = false;
    for (int n = 0; n < kChannels; ++n) {
        boxes[n]->setChecked(TransientChannelShown[n]);
        items[n]->setChecked(TransientChannelShown[n]);
    }
    vp->CheckHandlersEnabled = true;
}

void TVen1::ShowScreenBitmap(const MapaDeBits& screen) {
    QPixmap picture;
    if (!screen.Data.empty() &&
        picture.loadFromData(screen.Data.data(), static_cast<uint>(screen.Data.size()), "BMP"))
        BitmapPantalla->setPixmap(picture);
    else
        BitmapPantalla->clear();
}

} // namespace senvora
