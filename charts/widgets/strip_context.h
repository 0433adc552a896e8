#pragma once
// What a strip builder reads besides its chart: the data window's view (records, header,
// shown-series switches) and panel, the words and the trace colours of the main window. The data
// window (or the report) fills one and hands it down; the builders never reach for a form.

#include "charts/chart_records.h"
#include "charts/widgets/chart_registry.h"
#include "presentation/data_set_view.h"
#include "presentation/words.h"

#include <QLocale>

#include <array>

namespace senvora {

class GraficosPanel;

// A quantity's trace colours in the order minimum, maximum, average.
using ColourTriple = std::array<ColourRef, 3>;

struct StripContext {
    // The index over View->Records.
    const ChartRecords* Records = nullptr;
    // The data window: its header and the shown-series switches.
    const DataSetView* View = nullptr;
    // The page's panel: unit exponents and fixed-axis flags.
    const GraficosPanel* Panel = nullptr;
    senvora::Words Words = EnglishWords();
    ColourTriple Tension{0x0000FF, 0x00FF00, 0xFF0000};
    ColourTriple Corriente{0x0000FF, 0x00FF00, 0xFF0000};
    ColourTriple FCresta{0x0000FF, 0x00FF00, 0xFF0000};
    QLocale Locale;
};

} // namespace senvora
