#pragma once
// The report dialog's form: the date and hour range, the summary page, the group interval and
// the chart sections of a printed report of one data window. Its owner prepares it for the data
// window (FormShow) before showing it; the program's dialog (TDlgInforme, ui/dialogs) prints
// the report from Request() when BotonInformeOK is pressed.
//
// The day and hour lists keep their values as item data: a day's text is the short date of
// the user's locale and is never read back.

#include "output/report_plan.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace senvora {

// Everything the report needs of the dialog.
struct ReportRequest {
    ReportChoice Choice;
    ReportSections Sections{};
    bool Summary = true;
    bool Histogram = true; // harmonics as histograms, else as time evolution
};

class ReportDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit ReportDialogForm(QWidget* parent = nullptr);

    QGroupBox* GroupBoxInicial = nullptr;
    QComboBox* SelDiaInic = nullptr;
    QComboBox* SelHoraInic = nullptr;
    QGroupBox* GroupBoxFinal = nullptr;
    QComboBox* SelDiaFin = nullptr;
    QComboBox* SelHoraFin = nullptr;
    QCheckBox* ImprimirTitulo = nullptr;
    QGroupBox* GroupBoxIntervalo = nullptr;
    QComboBox* SelIntervalo = nullptr;
    QCheckBox* ForzarLimites = nullptr;
    QGroupBox* GroupBoxGraficos = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // Dips and Swells
    QCheckBox* CheckBox2 = nullptr;  // Voltage and Amps
    QCheckBox* CheckBox3 = nullptr;  // Statistics
    QCheckBox* CheckBox4 = nullptr;  // Transients
    QCheckBox* CheckBox5 = nullptr;  // Harmonics
    QCheckBox* CheckBox6 = nullptr;  // Frequency/Unbalance%
    QCheckBox* CheckBox7 = nullptr;  // Flicker
    QCheckBox* CheckBox8 = nullptr;  // Power
    QCheckBox* CheckBox9 = nullptr;  // Event Profiles
    QCheckBox* CheckBox10 = nullptr; // Energy
    QCheckBox* CheckBox11 = nullptr; // Mains Signaling
    QCheckBox* CheckBox12 = nullptr; // Unbalance V/A
    QComboBox* ComboBoxHistogramEvolution = nullptr;
    QPushButton* BotonInformeOK = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* CadenaNombreFichero = nullptr;
    QLabel* CadenaFecha = nullptr;

    // Spans of the SelIntervalo entries in days; zero until the dialog is first prepared.
    std::array<double, kGroupIntervalCount> GroupIntervals{};

    // Prepares the dialog for a data window: the sections with data offered and ticked, the
    // others off and greyed, the interval for the recording interval (in days), the day lists
    // from the first to the last day and the hour lists of those days. The summary and
    // force-limit boxes keep what the user last gave them.
    void FormShow(const RecordList& records, const TypeCountArray& counts,
                  double recording_interval);

    // The lists' handlers: the begin day never after the end day, the end hour never before the
    // begin hour on a single day. The user's choice runs them; code that sets a list calls them.
    void SelDiaInicChange();
    void SelDiaFinChange();
    void SelHoraInicChange();
    void SelHoraFinChange();
    void Button2Click();
    // Closes the dialog with result OK; the program's dialog prints the report first.
    virtual void BotonInformeOKClick();

    // The dialog's present choice. An hour list without a selection counts as hour 0.
    ReportRequest Request() const;

private:
    void BuildForm();
    void FillHours(QComboBox* days, QComboBox* hours, bool select_last);
    std::array<QCheckBox*, kReportSections> SectionBoxes() const;

    std::vector<ReportDay> calendar_;
};

} // namespace senvora
