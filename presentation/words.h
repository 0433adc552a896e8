#pragma once
// The words the windows draw with besides their controls' own captions: one table names each
// word's field in Words, the object name of the hidden label (or list) that carries it on its
// form, and its English text. The forms create their hidden labels from the table, the form
// translator translates them with the form, and WordsFrom (in the windows) reads them back, so
// the grid, the summary, the charts, the export and the printers all take the same words.

#include <QString>
#include <QStringList>

#include <span>

namespace senvora {

struct Words {
    // Main window: hidden lists.
    QStringList Fases_Euro;
    QStringList Fases_US;
    QStringList Fases_Euro_Delta;
    QStringList Fases_US_Delta;
    QStringList CabecerasSumario;
    QStringList CabecerasRejilla;
    // Main window: hidden labels.
    QString CadenaCorriente;
    QString CadenaSPower;
    QString CadenaPActiva;
    QString CadenaPReactiva;
    QString CadenaEActiva;
    QString CadenaEReactiva;
    QString CadenaDistorsion;
    QString CadenaTension;
    QString CadenaFrecuencia;
    QString CadenaFPotencia;
    QString CadenaArmonicoCorriente;
    QString CadenaArmonicoTension;
    QString CadenaPico;
    QString CadenaMedioCiclo;
    QString CadenaFactorCresta;
    QString CadenaSignaling;
    QString CadenaDesequilibrio;
    QString CadenaPst;
    QString CadenaPlt;
    QString CadenaMessageBoxExportar;
    QString CadenaMainsSignaling;
    QString CadenaCosPhi;
    QString CadenaPhase;
    QString CadenaCrestFactor;
    QString CadenaFundamental;
    QString CadenaMainsPreferences;
    QString CadenaDC;
    QString CadenaDPF;
    QString CadenaPF5;
    QString CadenaPst1min;
    QString CadenaMin;
    QString CadenaAvg;
    QString CadenaMax;
    QString CadenaDate;
    QString CadenaTime;
    QString CadenaVolts;
    QString CadenaAmps;
    QString Cadena1V3s;
    QString Cadena2V3s;
    QString CadenaMains1;
    QString CadenaMains2;
    QString CadenaNoMeasurements;
    QString CadenaVn;
    QString CadenaAn;
    QString CadenaVpos;
    QString CadenaVneg;
    QString CadenaVzero;
    QString CadenaApos;
    QString CadenaAneg;
    QString CadenaAzero;
    QString CadenaMainsS1V3s;
    QString CadenaMainsS2V3s;
    QString CadenaMainsS1;
    QString CadenaMainsS2;
    QString CadenaType;
    QString CadenaDuration;
    QString CadenaDip;
    QString CadenaLowCurrent;
    QString CadenaSwell;
    QString CadenaHighCurrent;
    QString CadenaRapidVoltageChange;
    QString CadenaTransient;
    QString CadenaInterruption;
    QString CadenaMsec;
    QString CadenaIntervWithMeas;
    QString CadenaExportData;
    // Data window: hidden labels (its "CadenaPico" names a swell, unlike the main window's).
    QString CadenaCanal;
    QString CadenaDesde;
    QString CadenaHasta;
    QString CadenaHueco;
    QString CadenaInterrupcion;
    QString CadenaPicoSwell;
    QString CadenaTransitorio;
    QString CadenaPorcentaje;
    QString CadenaRangoArmonico;
    // Data window: the power factor box's and the Voltage and Amps quantity buttons' captions.
    QString CheckFactorPotencia;
    QString RadioButtonPeriodoNormal;
    QString RadioButtonMedioCiclo;
    QString RadioButtonPico;
    // Through the message catalogs only.
    QString CadenaVRT;
    QString Days;
};

// The form that carries a word.
// The form that carries a word: as a hidden label of the main window or of the data window, as
// the caption of a data window control, or in the message catalogs only.
enum class WordHome { MainWindow, DataWindow, DataWindowCaption, Catalog };

struct WordEntry {
    QString Words::*Field;
    const char* ObjectName; // of the hidden label on its form; the text itself for Catalog
    const char* English;
    WordHome Home;
};

struct WordListEntry {
    QStringList Words::*Field;
    const char* ObjectName;
    std::span<const char* const> English;
};

std::span<const WordEntry> WordTable();
// The hidden lists, all on the main window.
std::span<const WordListEntry> WordListTable();

// Every word in English, as the forms are built before translation.
const Words& EnglishWords();

} // namespace senvora
