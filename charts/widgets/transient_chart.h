#pragma once
// The Transients page: the waveform of one transient record, voltages on the left axis and
// currents on the right one, scaled against the voltages by the current factor.

#include "model/records.h"

#include <QLocale>
#include <QString>

class QCustomPlot;

namespace senvora {

struct TransientView {
    ChannelFlags Shown{};
    int SampleRate = 32000;
    QString ChannelCaption = QStringLiteral("Channel ");
    QLocale Locale;
};

// Clears the chart and draws `transient`; returns the current factor k used.
double BuildTransientWaveform(QCustomPlot& chart, const Transitorio& transient,
                              const TransientView& view);

// Sets the chart's one-line title above the axis rect, adding the element on first use;
// an empty text removes it.
void SetChartTitle(QCustomPlot& chart, const QString& text);

} // namespace senvora
