#pragma once
// The Transients page: the waveform of one transient record, voltages on the left axis and
// currents on the right one, scaled against the voltages by the current factor.

#include "model/records.h"

#include <QLocale>
#include <QString>

#include <array>

class QCustomPlot;
class QRect;

namespace senvora {

struct TransientView {
    ChannelFlags Shown{};
    int SampleRate = 32000;
    QString ChannelCaption = QStringLiteral("Channel ");
    // The legend's names of the channels ("L1 (V)", ...); a channel without one is called by
    // the caption and its number.
    std::array<QString, kChannels> ChannelNames{};
    // The axes' titles: the time at the bottom, volts on the left, amps on the right.
    QString TimeTitle = QStringLiteral("msec");
    QString VoltsTitle = QStringLiteral("Volts");
    QString AmpsTitle = QStringLiteral("Amps");
    QLocale Locale;
};

// Clears the chart and draws `transient`; returns the current factor k used.
double BuildTransientWaveform(QCustomPlot& chart, const Transitorio& transient,
                              const TransientView& view);

// The ranges of the chart's time, volts and amps axes: what a zoom changes and what restoring
// it brings back exactly, so that 0 A lines up with 0 V again.
struct AxisSpan {
    double Lower = 0;
    double Upper = 0;
    bool operator==(const AxisSpan&) const = default;
};
struct TransientAxes {
    AxisSpan Time;
    AxisSpan Volts;
    AxisSpan Amps;
    bool operator==(const TransientAxes&) const = default;
};

TransientAxes TransientAxesOf(const QCustomPlot& chart);
void SetTransientAxes(QCustomPlot& chart, const TransientAxes& axes);
// The axes zoomed to a rectangle of the chart in pixels. Every axis takes the same rectangle,
// so the currents keep their scale against the voltages.
TransientAxes ZoomedTransientAxes(const QCustomPlot& chart, const QRect& zoom);

// Sets the chart's one-line title above the axis rect, adding the element on first use;
// an empty text removes it.
void SetChartTitle(QCustomPlot& chart, const QString& text);

} // namespace senvora
