#pragma once
// The strips of the Harmonics and Power Harmonics pages: per channel either the histogram of
// the window (the mean of each chosen order as a bar, its lowest and highest value as
// triangles) or the time evolution of the chosen orders and of the THD.

#include "charts/harmonics.h"
#include "charts/widgets/strip_context.h"
#include "platform/datetime.h"

#include <QString>

class QCustomPlot;

namespace senvora {

class GraficosPanel;

struct HarmonicsStrip {
    HarmonicsPage Page = HarmonicsPage::kHarmonics;
    HarmonicsSelection Selection;
    // Leads each order's line title; English until translated.
    QString Order = QStringLiteral("Order ");
};

// The words' CadenaPorcentaje ("%H1"), the channel's phase name and " (V)", " (A)" or, on the
// Power Harmonics page, " (W)".
QString HarmonicsLeftTitle(const StripContext& context, const HarmonicsStrip& strip, int channel);

// `context.Panel` is the page's panel (its fixed-axis flags). With `mouse_panel` the strip's
// mouse move and release are bound to it (time evolution) or unbound (histogram).
void BuildHarmonicsHistogramStrip(QCustomPlot& chart, const StripContext& context,
                                  const HarmonicsStrip& strip, int channel, DateTime from,
                                  DateTime to, GraficosPanel* mouse_panel = nullptr);
void BuildHarmonicsEvolutionStrip(QCustomPlot& chart, const StripContext& context,
                                  const HarmonicsStrip& strip, int channel, DateTime from,
                                  DateTime to, GraficosPanel* mouse_panel = nullptr);

} // namespace senvora
