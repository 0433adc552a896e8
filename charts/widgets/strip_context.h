#pragma once
// What a strip builder reads besides its chart: the data window's records, header and panel,
// the shown-series switches, the words and the trace colours of the main window. The data
// window (or the report) fills one and hands it down; the builders never reach for a form.

#include "charts/chart_records.h"
#include "charts/widgets/chart_registry.h"
#include "model/configuration.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>

namespace senvora {

class GraficosPanel;

// A quantity's trace colours in the order minimum, maximum, average.
using ColourTriple = std::array<ColourRef, 3>;

// The main window's words the strips use, English until translated.
struct StripWords {
    QString CadenaMin = QStringLiteral("Min");
    QString CadenaMax = QStringLiteral("Max");
    QString CadenaAvg = QStringLiteral("Avg");
    QString CadenaTime = QStringLiteral("Time");
    QString CadenaFactorCresta = QStringLiteral("CF");
    QString CadenaCrestFactor = QStringLiteral("Crest Factor");
    QString CadenaDC = QStringLiteral("DC");
    QString CadenaFundamental = QStringLiteral("Fundamental");
    // Captions of the Voltage and Amps quantity buttons.
    QString PeriodoNormal = QStringLiteral("Normal Period");
    QString MedioCiclo = QStringLiteral("Half Cycle");
    QString Pico = QStringLiteral("Peak");
    QStringList Fases_Euro{"L1", "L2", "L3", "N", "Total"};
    QStringList Fases_US{"A", "B", "C", "N", "Total"};
    QStringList Fases_Euro_Delta{"L12", "L23", "L31", "N", "Total"};
    QStringList Fases_US_Delta{"A-B", "B-C", "C-A", "N", "Total"};
};

struct DisplayFlags {
    bool ShowMin = true;
    bool ShowMax = true;
    bool ShowAvg = true;
    bool ShowEvents = true;
};

struct StripContext {
    const ChartRecords* Records = nullptr;
    const Configuration* Config = nullptr;
    // The page's panel: unit exponents and fixed-axis flags.
    const GraficosPanel* Panel = nullptr;
    DisplayFlags Flags;
    StripWords Words;
    ColourTriple Tension{0x0000FF, 0x00FF00, 0xFF0000};
    ColourTriple Corriente{0x0000FF, 0x00FF00, 0xFF0000};
    ColourTriple FCresta{0x0000FF, 0x00FF00, 0xFF0000};
    QLocale Locale;
};

} // namespace senvora
