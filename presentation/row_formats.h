#pragma once
// What each record type writes into the spreadsheet grid: how many rows it makes, the name in
// column 1, the duration of an event in column 2 and the values of the five column groups
// (phase 1, phase 2, phase 3, neutral, total; Min Avg Max each) in columns 3 to 17.
// Plain functions over plain inputs, so every row can be checked without a window.

#include "model/records.h"
#include "presentation/grid_cells.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace senvora {

// The words the grid shows, taken from the two windows' hidden labels, lists and check boxes
// (already translated). Each field carries the name of the component it comes from; the
// defaults are the English captions.
struct GridWords {
    // Main window.
    QStringList CabecerasRejilla{"Date", "Function", "Duration"};
    QStringList Fases_Euro{"L1", "L2", "L3", "N", "Total"};
    QStringList Fases_US{"A", "B", "C", "N", "Total"};
    QStringList Fases_Euro_Delta{"L12", "L23", "L31", "N", "Total"};
    QStringList Fases_US_Delta{"A-B", "B-C", "C-A", "N", "Total"};
    QString CadenaMin = "Min";
    QString CadenaAvg = "Avg";
    QString CadenaMax = "Max";
    QString CadenaTension = "Voltage";
    QString CadenaCorriente = "Current";
    QString CadenaPico = "Peak";
    QString CadenaMedioCiclo = "Half Cycle";
    QString CadenaFundamental = "Fundamental";
    QString CadenaCrestFactor = "Crest Factor";
    QString CadenaDC = "DC";
    QString CadenaSPower = "Apparent Power";
    QString CadenaPActiva = "Active Power";
    QString CadenaPReactiva = "Reactive Power";
    QString CadenaEActiva = "Active Energy";
    QString CadenaEReactiva = "Reactive Energy";
    QString CadenaSignaling = "Signaling";
    QString CadenaFrecuencia = "Frequency";
    QString CadenaDesequilibrio = "Unbalance";
    QString CadenaVn = "Vn";
    QString CadenaAn = "An";
    QString CadenaVpos = "Vpos";
    QString CadenaVneg = "Vneg";
    QString CadenaVzero = "Vzero";
    QString CadenaApos = "Apos";
    QString CadenaAneg = "Aneg";
    QString CadenaAzero = "Azero";
    QString CadenaPst = "Pst";
    QString CadenaPlt = "Plt";
    QString CadenaPst1min = "Pst1min";
    QString CadenaPF5 = "PF5";
    QString CadenaNoMeasurements = "No Measurements";
    // Data window (its CadenaPico names a swell, unlike the main window's).
    QString CheckFactorPotencia = "Power Factor";
    QString CadenaHueco = "Dip";
    QString CadenaPicoSwell = "Swell";
    QString CadenaVRT = "Rapid Voltage Change";
    QString CadenaInterrupcion = "Interruption";
    QString CadenaTransitorio = "Transient";
    // "days, " through the catalogs.
    QString Days = "days, ";
};

// What the row writers read besides the record itself.
struct RowContext {
    const GridWords* Words = nullptr; // never null while writing
    QLocale Locale;
    char Tipo = '?'; // the data set's instrument code; '1' places channel 1 in the neutral group
    // Unit exponents (powers of ten) of the Voltage and Amps panel by row and channel: row 0
    // RMS, 1 peak, 2 half cycle, 3 DC, 4 fundamental.
    std::array<std::array<std::int32_t, kChannels>, 5> VoltageAmpsExponents{};
    // Unit exponents of the Power panel; channels 0 to 3 are phases 1 to 3 and the total.
    std::array<std::int32_t, kChannels> PowerExponents{};
    // Channels whose strip exists on the Voltage and Amps, Power, Flicker or THD panel: a
    // transient is marked only on these.
    ChannelFlags TransientMarkChannels{};
};

// The record's time as "<short date> <long time> <ms>ms", the milliseconds rounded.
QString RecordTimeText(double time, const QLocale& locale);

// Hours, minutes, seconds and milliseconds of a span's fraction of a day, and its whole days,
// after rounding the span to the millisecond. A span that is negative or not a number counts
// as 0.
struct DurationParts {
    std::int64_t days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int msec = 0;
};
DurationParts SplitDuration(double span);
// "2h. 5m. 30s. " or, below an hour, "0m. 1s. 250ms. ".
QString ShortDurationText(double span);
// "3days, 4h. 12m. " from one day up (daysWord after the number), else the short form.
QString LongDurationText(double span, const QString& daysWord);

// Writes the record's rows from `row` on (the row already holds timeText in column 0; a
// further row is cleared and gets timeText first) and returns the rows completed: 0, 1 or 2.
int WriteRecordRows(const RowContext& context, const BaseEvent& record, const QString& timeText,
                    int row, GridCells& cells);

} // namespace senvora
