// The report dialog's spreadsheet printer: it reads the active data window's records, chart
// panels, event channels and grid titles and hands them to the listing in output/widgets.

#include "charts/widgets/graficos_panel.h"
#include "output/widgets/spreadsheet_print.h"
#include "ui/data_window/data_window.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/grid/grid_view.h"
#include "ui/main_window/main_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>

namespace senvora {

namespace {

QString Caption(const QLabel* label, const QString& fallback) {
    return label != nullptr ? label->text() : fallback;
}

SpreadsheetWords SpreadsheetWordsFrom(const TVP* vp, const TVen1& window) {
    const GridWords grid = GridWordsFrom(vp, window);
    SpreadsheetWords w;
    w.CadenaTension = grid.CadenaTension;
    w.CadenaCorriente = grid.CadenaCorriente;
    w.CadenaPico = grid.CadenaPico;
    w.CadenaMedioCiclo = grid.CadenaMedioCiclo;
    w.CadenaCrestFactor = grid.CadenaCrestFactor;
    w.CadenaFundamental = grid.CadenaFundamental;
    w.CadenaDC = grid.CadenaDC;
    w.CadenaSPower = grid.CadenaSPower;
    w.CadenaPReactiva = grid.CadenaPReactiva;
    w.CadenaPActiva = grid.CadenaPActiva;
    w.CadenaEReactiva = grid.CadenaEReactiva;
    w.CadenaEActiva = grid.CadenaEActiva;
    w.CadenaFrecuencia = grid.CadenaFrecuencia;
    w.CadenaDesequilibrio = grid.CadenaDesequilibrio;
    w.CadenaVn = grid.CadenaVn;
    w.CadenaVzero = grid.CadenaVzero;
    w.CadenaVpos = grid.CadenaVpos;
    w.CadenaVneg = grid.CadenaVneg;
    w.CadenaAn = grid.CadenaAn;
    w.CadenaApos = grid.CadenaApos;
    w.CadenaAneg = grid.CadenaAneg;
    w.CadenaAzero = grid.CadenaAzero;
    w.CadenaPst = grid.CadenaPst;
    w.CadenaPlt = grid.CadenaPlt;
    w.CadenaPst1min = grid.CadenaPst1min;
    w.CadenaPF5 = grid.CadenaPF5;
    w.CadenaNoMeasurements = grid.CadenaNoMeasurements;
    w.CadenaHueco = grid.CadenaHueco;
    w.CadenaPicoSwell = grid.CadenaPicoSwell;
    w.CadenaInterrupcion = grid.CadenaInterrupcion;
    w.CadenaTransitorio = grid.CadenaTransitorio;
    w.CheckFactorPotencia = grid.CheckFactorPotencia;
    w.Days = grid.Days;
    if (vp != nullptr) {
        w.CadenaCosPhi = Caption(vp->CadenaCosPhi, w.CadenaCosPhi);
        w.CadenaMainsSignaling = Caption(vp->CadenaMainsSignaling, w.CadenaMainsSignaling);
        w.CadenaMainsS1 = Caption(vp->CadenaMainsS1, w.CadenaMainsS1);
        w.CadenaMainsS2 = Caption(vp->CadenaMainsS2, w.CadenaMainsS2);
        w.CadenaMainsS1V3s = Caption(vp->CadenaMainsS1V3s, w.CadenaMainsS1V3s);
        w.CadenaMainsS2V3s = Caption(vp->CadenaMainsS2V3s, w.CadenaMainsS2V3s);
    }
    if (window.CheckDFactorPotencia != nullptr)
        w.CheckDFactorPotencia = window.CheckDFactorPotencia->text();
    return w;
}

} // namespace

void TDlgInforme::PrintSpreadsheet() {
    TVen1* window = PrintedWindow();
    if (window == nullptr)
        return;
    std::array<PanelMarks, kPanels> marks;
    SpreadsheetSource source;
    source.Records = &window->Records;
    source.Tipo = window->Config.Tipo;
    source.WindowStart = window->WindowStart;
    source.WindowEnd = window->WindowEnd;
    source.TypeCounts = &window->TypeCounts;
    for (int p = 0; p < kPanels; ++p) {
        const GraficosPanel& panel = window->Panels[static_cast<std::size_t>(p)];
        marks[p].Shown = panel.Shown;
        marks[p].Created = panel.Created;
        marks[p].UnitExponent = panel.UnitExponent;
        source.Marks[p] = &marks[p];
    }
    source.EventChannelShown = window->EventChannelShown;
    std::array<QString, kListingColumns> titles;
    for (int c = 0; c < kListingColumns && c < window->Rejilla->columnCount(); ++c) {
        if (const QTableWidgetItem* item = window->Rejilla->horizontalHeaderItem(c))
            titles[c] = item->text();
    }
    // A page that cannot be started fails the job, which File > Print reports when it ends it.
    senvora::PrintSpreadsheet(*Job, source, SpreadsheetWordsFrom(main_window_, *window), titles,
                              window->windowTitle());
}

} // namespace senvora
