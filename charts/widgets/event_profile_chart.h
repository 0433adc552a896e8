#pragma once
// The Event Profiles strip of one channel: the minimum, maximum and average RMS values of a
// profile against the time since its start.

#include "charts/widgets/strip_context.h"
#include "model/records.h"

class QCustomPlot;

namespace senvora {

// "m:ss" since the profile's start; an hour or more stays in minutes ("75:00"). With `tenths`,
// "m:ss.t" for the ticks of a window of a few seconds.
QString ElapsedLabel(DateTime elapsed, bool tenths = false);

// `context.Panel` is the Event Profiles panel; `colours` the profile's trace triple.
// `profile` null (an index outside the list or at another record) leaves the strip empty with
// its axes set up.
void BuildEventProfileStrip(QCustomPlot& chart, const StripContext& context,
                            const ColourTriple& colours, const PerfilRMS* profile, int channel,
                            const QString& axis_title);

} // namespace senvora
