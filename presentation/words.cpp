/*
 * Holds the word tables. kWords ties each QString field of Words, through a pointer to member, to
 * its carrier's object name, its English text and its form. kLists does the same for the
 * QStringList fields, taking their English lines from the arrays above it. WordTable and
 * WordListTable hand out both tables as spans. MakeEnglishWords walks both tables to fill one
 * Words with every English text, and EnglishWords builds that once and keeps it.
 */
#include "presentation/words.h"

#include <array>

namespace senvora {

namespace {

// Each of the four phase arrays has five lines in the same order: three phases or phase pairs,
// then "N" and "Total".
constexpr const char* kFasesEuro[] = {"L1", "L2", "L3", "N", "Total"};
constexpr const char* kFasesUS[] = {"A", "B", "C", "N", "Total"};
// The delta variants name line pairs in place of single phases.
constexpr const char* kFasesEuroDelta[] = {"L12", "L23", "L31", "N", "Total"};
constexpr const char* kFasesUSDelta[] = {"A-B", "B-C", "C-A", "N", "Total"};
// Fifteen summary headings; the list's length comes from this array alone, since its span in
// kLists takes its size from it.
constexpr const char* kCabecerasSumario[] = {"First Recording",
                                             "Last Recording",
                                             "Recording interval",
                                             "Number of RMS recordings",
                                             "Number or DC recordings",
                                             "Number of frequency recordings",
                                             "Number of harmonic recordings",
                                             "Number of dips",
                                             "Number of swells",
                                             "Number of interruptions",
                                             "Number of recorded transients",
                                             "Number of voltage profiles",
                                             "Number of active energy recordings",
                                             "Number of reactive energy recordings",
                                             "Number of rapid voltage changes"};
// Three grid column headings.
constexpr const char* kCabecerasRejilla[] = {"Date", "Function", "Duration"};

// Object names need not be unique across forms: the data window's swell label is also named
// "CadenaPico", like the main window's peak label, so only name and home together tell them apart.
// Fields may share English text ("Dip" for CadenaDip and CadenaHueco), yet each keeps its own
// entry and carrier. Blanks at the ends of texts such as " to ", "From  " and " already exists.
// Replace it?" are part of the words and are carried as written.
constexpr WordEntry kWords[] = {
    {&Words::CadenaCorriente, "CadenaCorriente", "Current", WordHome::MainWindow},
    {&Words::CadenaSPower, "CadenaSPower", "Apparent Power", WordHome::MainWindow},
    {&Words::CadenaPActiva, "CadenaPActiva", "Active Power", WordHome::MainWindow},
    {&Words::CadenaPReactiva, "CadenaPReactiva", "Reactive Power", WordHome::MainWindow},
    {&Words::CadenaEActiva, "CadenaEActiva", "Active Energy", WordHome::MainWindow},
    {&Words::CadenaEReactiva, "CadenaEReactiva", "Reactive Energy", WordHome::MainWindow},
    {&Words::CadenaDistorsion, "CadenaDistorsion", "Magnitude", WordHome::MainWindow},
    {&Words::CadenaTension, "CadenaTension", "Voltage", WordHome::MainWindow},
    {&Words::CadenaFrecuencia, "CadenaFrecuencia", "Frequency", WordHome::MainWindow},
    {&Words::CadenaFPotencia, "CadenaFPotencia", "Power Factor", WordHome::MainWindow},
    {&Words::CadenaArmonicoCorriente, "CadenaArmonicoCorriente", "Amps Harmonics",
     WordHome::MainWindow},
    {&Words::CadenaArmonicoTension, "CadenaArmonicoTension", "Volts Harmonics",
     WordHome::MainWindow},
    {&Words::CadenaPico, "CadenaPico", "Peak", WordHome::MainWindow},
    {&Words::CadenaMedioCiclo, "CadenaMedioCiclo", "Half Cycle", WordHome::MainWindow},
    {&Words::CadenaFactorCresta, "CadenaFactorCresta", "CF", WordHome::MainWindow},
    {&Words::CadenaSignaling, "CadenaSignaling", "Signaling", WordHome::MainWindow},
    {&Words::CadenaDesequilibrio, "CadenaDesequilibrio", "Unbalance", WordHome::MainWindow},
    {&Words::CadenaPst, "CadenaPst", "Pst", WordHome::MainWindow},
    {&Words::CadenaPlt, "CadenaPlt", "Plt", WordHome::MainWindow},
    {&Words::CadenaMessageBoxExportar, "CadenaMessageBoxExportar", " already exists. Replace it?",
     WordHome::MainWindow},
    {&Words::CadenaMainsSignaling, "CadenaMainsSignaling", "Mains Signaling", WordHome::MainWindow},
    {&Words::CadenaCosPhi, "CadenaCosPhi", "Cos Phi", WordHome::MainWindow},
    {&Words::CadenaPhase, "CadenaPhase", "Phase", WordHome::MainWindow},
    {&Words::CadenaCrestFactor, "CadenaCrestFactor", "Crest Factor", WordHome::MainWindow},
    {&Words::CadenaFundamental, "CadenaFundamental", "Fundamental", WordHome::MainWindow},
    {&Words::CadenaMainsPreferences, "CadenaMainsPreferences", "Mains Signaling ",
     WordHome::MainWindow},
    {&Words::CadenaDC, "CadenaDC", "DC", WordHome::MainWindow},
    {&Words::CadenaDPF, "CadenaDPF", "DPF", WordHome::MainWindow},
    {&Words::CadenaPF5, "CadenaPF5", "PF5", WordHome::MainWindow},
    {&Words::CadenaPst1min, "CadenaPst1min", "Pst1min", WordHome::MainWindow},
    {&Words::CadenaMin, "CadenaMin", "Min", WordHome::MainWindow},
    {&Words::CadenaAvg, "CadenaAvg", "Avg", WordHome::MainWindow},
    {&Words::CadenaMax, "CadenaMax", "Max", WordHome::MainWindow},
    {&Words::CadenaDate, "CadenaDate", "Date", WordHome::MainWindow},
    {&Words::CadenaTime, "CadenaTime", "Time", WordHome::MainWindow},
    {&Words::CadenaVolts, "CadenaVolts", "Volts", WordHome::MainWindow},
    {&Words::CadenaAmps, "CadenaAmps", "Amps", WordHome::MainWindow},
    {&Words::Cadena1V3s, "Cadena1V3s", "1V3s", WordHome::MainWindow},
    {&Words::Cadena2V3s, "Cadena2V3s", "2V3s", WordHome::MainWindow},
    {&Words::CadenaMains1, "CadenaMains1", "1%", WordHome::MainWindow},
    {&Words::CadenaMains2, "CadenaMains2", "2%", WordHome::MainWindow},
    {&Words::CadenaNoMeasurements, "CadenaNoMeasurements", "No Measurements", WordHome::MainWindow},
    {&Words::CadenaVn, "CadenaVn", "Vn", WordHome::MainWindow},
    {&Words::CadenaAn, "CadenaAn", "An", WordHome::MainWindow},
    {&Words::CadenaVpos, "CadenaVpos", "Vpos", WordHome::MainWindow},
    {&Words::CadenaVneg, "CadenaVneg", "Vneg", WordHome::MainWindow},
    {&Words::CadenaVzero, "CadenaVzero", "Vzero", WordHome::MainWindow},
    {&Words::CadenaApos, "CadenaApos", "Apos", WordHome::MainWindow},
    {&Words::CadenaAneg, "CadenaAneg", "Aneg", WordHome::MainWindow},
    {&Words::CadenaAzero, "CadenaAzero", "Azero", WordHome::MainWindow},
    {&Words::CadenaMainsS1V3s, "CadenaMainsS1V3s", "Mains1V3s", WordHome::MainWindow},
    {&Words::CadenaMainsS2V3s, "CadenaMainsS2V3s", "Mains2V3s", WordHome::MainWindow},
    {&Words::CadenaMainsS1, "CadenaMainsS1", "Mains1%", WordHome::MainWindow},
    {&Words::CadenaMainsS2, "CadenaMainsS2", "Mains2%", WordHome::MainWindow},
    {&Words::CadenaType, "CadenaType", "Type", WordHome::MainWindow},
    {&Words::CadenaDuration, "CadenaDuration", "Duration", WordHome::MainWindow},
    {&Words::CadenaDip, "CadenaDip", "Dip", WordHome::MainWindow},
    {&Words::CadenaLowCurrent, "CadenaLowCurrent", "Low Current", WordHome::MainWindow},
    {&Words::CadenaSwell, "CadenaSwell", "Swell", WordHome::MainWindow},
    {&Words::CadenaHighCurrent, "CadenaHighCurrent", "High Current", WordHome::MainWindow},
    {&Words::CadenaRapidVoltageChange, "CadenaRapidVoltageChange", "Rapid Voltage Change",
     WordHome::MainWindow},
    {&Words::CadenaTransient, "CadenaTransient", "Transient", WordHome::MainWindow},
    {&Words::CadenaInterruption, "CadenaInterruption", "Interruption", WordHome::MainWindow},
    {&Words::CadenaMsec, "CadenaMsec", "msec", WordHome::MainWindow},
    {&Words::CadenaIntervWithMeas, "CadenaIntervWithMeas",
     "Number of intervals without measurements", WordHome::MainWindow},
    {&Words::CadenaExportData, "CadenaExportData", "Export Data", WordHome::MainWindow},
    {&Words::CadenaCanal, "CadenaCanal", "Channel ", WordHome::DataWindow},
    {&Words::CadenaDesde, "CadenaDesde", "From  ", WordHome::DataWindow},
    {&Words::CadenaHasta, "CadenaHasta", " to ", WordHome::DataWindow},
    {&Words::CadenaHueco, "CadenaHueco", "Dip", WordHome::DataWindow},
    {&Words::CadenaInterrupcion, "CadenaInterrupcion", "Interruption", WordHome::DataWindow},
    {&Words::CadenaPicoSwell, "CadenaPico", "Swell", WordHome::DataWindow},
    {&Words::CadenaTransitorio, "CadenaTransitorio", "Transient", WordHome::DataWindow},
    {&Words::CadenaPorcentaje, "CadenaPorcentaje", "%H1", WordHome::DataWindow},
    {&Words::CadenaRangoArmonico, "CadenaRangoArmonico", "Harmonic Order", WordHome::DataWindow},
    {&Words::CheckFactorPotencia, "CheckFactorPotencia", "Power Factor",
     WordHome::DataWindowCaption},
    {&Words::RadioButtonPeriodoNormal, "RadioButtonPeriodoNormal", "Normal Period",
     WordHome::DataWindowCaption},
    {&Words::RadioButtonMedioCiclo, "RadioButtonMedioCiclo", "Half Cycle",
     WordHome::DataWindowCaption},
    {&Words::RadioButtonPico, "RadioButtonPico", "Peak", WordHome::DataWindowCaption},
    {&Words::CadenaVRT, "Rapid Voltage Change", "Rapid Voltage Change", WordHome::Catalog},
    {&Words::Days, "days, ", "days, ", WordHome::Catalog},
};

// Each span takes its length from its array, so the lists get 5, 5, 5, 5, 15 and 3 lines.
constexpr WordListEntry kLists[] = {
    {&Words::Fases_Euro, "Fases_Euro", kFasesEuro},
    {&Words::Fases_US, "Fases_US", kFasesUS},
    {&Words::Fases_Euro_Delta, "Fases_Euro_Delta", kFasesEuroDelta},
    {&Words::Fases_US_Delta, "Fases_US_Delta", kFasesUSDelta},
    {&Words::CabecerasSumario, "CabecerasSumario", kCabecerasSumario},
    {&Words::CabecerasRejilla, "CabecerasRejilla", kCabecerasRejilla},
};

// Assigns each word through its member pointer and appends each list line to an empty list of a
// fresh Words, so each list ends with exactly its array's lines; a field named in neither table
// stays empty.
Words MakeEnglishWords() {
    Words words;
    for (const WordEntry& word : kWords)
        words.*word.Field = QString::fromUtf8(word.English);
    for (const WordListEntry& list : kLists)
        for (const char* line : list.English)
            (words.*list.Field).append(QString::fromUtf8(line));
    return words;
}

} // namespace

std::span<const WordEntry> WordTable() {
    // Spans over constexpr arrays with static storage, valid for the whole run.
    return kWords;
}

std::span<const WordListEntry> WordListTable() {
    return kLists;
}

const Words& EnglishWords() {
    // Built once on first use; C++ makes this initialisation thread-safe.
    static const Words words = MakeEnglishWords();
    return words;
}

} // namespace senvora
