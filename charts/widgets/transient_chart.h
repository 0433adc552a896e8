#pragma once
// The Transients page: the waveform of one transient record, voltages on the left axis and
// currents on the right one, scaled against the voltages by the current factor.

#include "model/records.h"

#include <QLocale>
#include <QString>

#include <array>

class QCustomPlot;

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

// Sets the chart's one-line title above the axis rect, adding the element on first use;
// an empty text removes it.
void SetChartTitle(QCustomPlot& chart, const QString& text);

} // namespace senvora
