#pragma once
// The charts a data window's page shows, as the tests that look at a page read them, and the
// boxes those tests tick to choose what a page shows.

#include "ui/data_window/data_window.h"

#include <QCheckBox>
#include <QRadioButton>
#include <qcustomplot.h>

#include <array>

#include <vector>

namespace senvora {

// The charts a page shows: its panel's shown strips, or its single chart.
inline std::vector<QCustomPlot*> PageCharts(TVen1& data, int page) {
    switch (page) {
    case kPageStatistics:
        return {data.Histograma};
    case kPageDips:
        return {data.GrDips};
    case kPageTransients:
        return {data.GrTrans};
    case kPageFastVoltageChanges:
        return {data.GraficoVRT};
    default:
        break;
    }
    std::vector<QCustomPlot*> charts;
    const GraficosPanel& panel = data.Panels[static_cast<std::size_t>(PanelOfPage(page))];
    for (int i = 0; i < kStrips; ++i)
        if (panel.ShownStrip(i))
            charts.push_back(panel.Charts[static_cast<std::size_t>(i)]);
    return charts;
}

// The time evolution with every order and the rest ticked: some fifty legend entries.
inline void EveryOrder(QRadioButton* evolution, const std::array<QCheckBox*, 12>& orders,
                       QCheckBox* rest) {
    evolution->setChecked(true);
    for (QCheckBox* order : orders)
        order->setChecked(true);
    rest->setChecked(true);
}

inline void TickEveryBox(QWidget& page) {
    for (QCheckBox* box : page.findChildren<QCheckBox*>())
        box->setChecked(true);
}

} // namespace senvora
