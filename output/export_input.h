#pragma once
// What the text and transient exports read of one data window, and the words they write. The
// exports are plain functions over these, so they run and are tested without a window.

#include "model/configuration.h"
#include "model/records.h"
#include "platform/datetime.h"

#include <QString>
#include <QStringList>
#include <array>

namespace senvora {

// Chart panels whose strip marks choose an export group's channels.
enum ExportPanel : int {
    kExportPanelVoltageAmps = 0,
    kExportPanelHarmonics = 1,
    kExportPanelPower = 2,
    kExportPanelFlicker = 3,
    kExportPanelThd = 6,
    kExportPanelEnergy = 8,
    kExportPanelMainsSignaling = 9,
};
constexpr int kExportPanels = 11;

// A read-only picture of the data window.
struct ExportView {
    const RecordList* Records = nullptr; // never null while exporting
    const Configuration* Header = nullptr;
    DateTime WindowStart = 0;
    DateTime WindowEnd = 0;
    // Per chart panel, the strips that exist because the data set holds values for them.
    std::array<ChannelFlags, kExportPanels> StripCreated{};
    ChannelFlags EventChannelShown{};
    ChannelFlags TransientChannelShown{};
    int TransientIndex = -1;
};

// The translated words the export writes; the defaults are the English captions.
struct ExportWords {
    QStringList Fases_Euro{"L1", "L2", "L3", "N", "Total"};
    QStringList Fases_US{"A", "B", "C", "N", "Total"};
    QStringList Fases_Euro_Delta{"L12", "L23", "L31", "N", "Total"};
    QStringList Fases_US_Delta{"A-B", "B-C", "C-A", "N", "Total"};
    QString CadenaMin = "Min";
    QString CadenaAvg = "Avg";
    QString CadenaMax = "Max";
    QString CadenaDate = "Date";
    QString CadenaTime = "Time";
    QString CadenaType = "Type";
    QString CadenaDuration = "Duration";
    QString CadenaTension = "Voltage";
    QString CadenaCorriente = "Current";
    QString CadenaMedioCiclo = "Half Cycle";
    QString CadenaDC = "DC";
    QString CadenaFundamental = "Fundamental";
    QString CadenaArmonicoTension = "Volts Harmonics";
    QString CadenaArmonicoCorriente = "Amps Harmonics";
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
    QString CadenaPActiva = "Active Power";
    QString CadenaPReactiva = "Reactive Power";
    QString CadenaSPower = "Apparent Power";
    QString CadenaFPotencia = "Power Factor";
    QString CadenaPst = "Pst";
    QString CadenaPlt = "Plt";
    QString CadenaEActiva = "Active Energy";
    QString CadenaEReactiva = "Reactive Energy";
    QString CadenaSignaling = "Signaling";
    QString Cadena1V3s = "1V3s";
    QString Cadena2V3s = "2V3s";
    QString CadenaMains1 = "1%";
    QString CadenaMains2 = "2%";
    QString CadenaDip = "Dip";
    QString CadenaLowCurrent = "Low Current";
    QString CadenaSwell = "Swell";
    QString CadenaHighCurrent = "High Current";
    QString CadenaRapidVoltageChange = "Rapid Voltage Change";
    QString CadenaInterruption = "Interruption";
    QString CadenaNoMeasurements = "No Measurements";
    QString CadenaTransient = "Transient";
    QString CadenaExportData = "Export Data";
    QString CadenaMessageBoxExportar = " already exists. Replace it?";
};

} // namespace senvora
