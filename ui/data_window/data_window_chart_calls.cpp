// The data window's chart operations. The strip builders, the statistics, dips and transient
// charts draw nothing until the chart builders join them; the calls are made where and when
// the pages need them, so the builders slot in without touching the callers. The screen
// picture needs no chart and works already.

#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QLabel>
#include <QPixmap>

namespace senvora {

void TVen1::RedrawCharts() {}

// Both builders end by refreshing the event buttons for the record they showed, so stepping
// through transients and profiles works even while the drawing itself is still missing.
namespace {
void RefreshEventButtonsFor(const RecordList& records, int index, char tag) {
    if (index >= 0 && index < static_cast<int>(records.size()) && records[index]->Tag == tag &&
        VP != nullptr)
        VP->UpdateEventButtons();
}
} // namespace

void TVen1::BuildTransientChart(QCustomPlot*, int index, int) {
    RefreshEventButtonsFor(Records, index, 'T');
}

void TVen1::BuildEventProfileChart(QCustomPlot*, int, int index) {
    RefreshEventButtonsFor(Records, index, 'R');
}
void TVen1::ShowHarmonicsPage(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::ShowPowerHarmonicsPage(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::BuildDipSwellClassChart(QCustomPlot*, DateTime, DateTime) {}
void TVen1::DrawStatisticsPage(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::BuildFrequencyUnbalanceChart(QCustomPlot*, int, DateTime, DateTime) {}
void TVen1::BuildPowerChart(QCustomPlot*, int, DateTime, DateTime, bool) {}
void TVen1::BuildFlickerChart(QCustomPlot*, int, DateTime, DateTime, bool) {}
void TVen1::BuildEnergyChart(QCustomPlot*, int, DateTime, DateTime, bool) {}

void TVen1::ShowScreenBitmap(const MapaDeBits& screen) {
    QPixmap picture;
    if (!screen.Data.empty() &&
        picture.loadFromData(screen.Data.data(), static_cast<uint>(screen.Data.size()), "BMP"))
        BitmapPantalla->setPixmap(picture);
    else
        BitmapPantalla->clear();
}

} // namespace senvora
