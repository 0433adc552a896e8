#pragma once
// Decisions behind the data window's page controls that need no window: the Statistics
// channel of a radio button, the aggregation edits of the Energy page, the remembered energy
// scales, the transient zoom rectangle and the keys the spreadsheet grid takes.

#include <QLocale>
#include <QRect>
#include <QString>
#include <array>

namespace senvora {

// The channel of a Statistics radio button: the digit after "SelCanal" minus one (a name
// without a digit there counts as 1). On the single-phase recorder (instrument '1') the
// fourth button, when checked, shows channel 1.
int StatisticsChannelOfButton(const QString& name, char tipo, bool selCanal4Checked);

// ---- Energy aggregation -------------------------------------------------------------------
// The Energy page aggregates in intervals given by a minutes edit and a seconds edit. An
// aggregation shorter than the recording interval is replaced by the interval itself. The
// minutes edit holds whole minutes: up to 59, or up to the interval's minutes when the
// recording interval is an hour or longer, so that such an interval can be met at all.

struct AggregationEdits {
    QString minutes;
    QString seconds;
};

// The interval's whole minutes (hours included) and seconds; the seconds text is 0.5 (with the
// locale's decimal separator) when the interval has a millisecond part and halfSecond is set.
AggregationEdits IntervalAggregationEdits(double interval, const QLocale& locale, bool halfSecond);

// Leaving the minutes edit: the edits' new texts (the seconds edit is kept as typed unless the
// interval replaces both).
AggregationEdits MinutesEditLeft(const QString& minutes, const QString& seconds, double interval,
                                 const QLocale& locale);
// Leaving the seconds edit.
AggregationEdits SecondsEditLeft(const QString& minutes, const QString& seconds, double interval,
                                 const QLocale& locale);

// The aggregation interval of the two edits in days (minutes may exceed 59; the seconds edit may
// hold a decimal fraction in the locale's form). Texts that are not numbers, and negative
// numbers, count as 0.
double AggregationSpan(const QString& minutes, const QString& seconds, const QLocale& locale);

// ---- Remembered energy scales -----------------------------------------------------------
// The left-axis scale of an energy strip: automatic, or a fixed range of whole numbers.
struct AxisScale {
    bool automatic = true;
    int maximum = 0;
    int minimum = 0;
};

constexpr int kEnergyStrips = 4;

// For each energy strip one scale for plain display and one for aggregated display. The
// program keeps one set for its whole run, shared by all data windows.
struct EnergyScaleMemory {
    std::array<AxisScale, kEnergyStrips> plain;
    std::array<AxisScale, kEnergyStrips> aggregated;
};
EnergyScaleMemory& RememberedEnergyScales();

// Turning aggregation on (or off) for a strip: remembers the strip's current scale as the
// plain (or aggregated) one and returns the scale to apply. The current range is truncated to
// whole numbers and remembered only when the axis is not automatic.
AxisScale SwitchEnergyScale(EnergyScaleMemory& memory, int strip, bool aggregatedNow,
                            bool currentAutomatic, double currentMaximum, double currentMinimum);

// ---- Transient chart zoom -------------------------------------------------------------------
// The pixel rectangle a drag from `press` to `release` zooms to: ordered corners, at least 50
// pixels wide and tall, growing right and down from the top-left corner.
QRect TransientZoomRect(QPoint press, QPoint release);

// ---- Spreadsheet keys ---------------------------------------------------------------------
enum class GridKey { PassToGrid, ScrollUp, ScrollDown, Swallow };
// Left and Right move between columns as usual; Up and Down scroll by one record; the grid
// takes no other key (so Page Down, Home and typing do nothing).
GridKey GridKeyAction(int key);

} // namespace senvora
