#pragma once
// The report dialog's form: date and hour range, group interval and the chart sections of a
// printed report. It is the last form created at start-up; its creation opens the data file
// named on the command line, once every other form exists.

#include "output/widgets/print_page.h"
#include "platform/datetime.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace senvora {

class GraficosPanel;
class TVP;
class TVen1;

class TDlgInforme : public QDialog {
    Q_OBJECT
public:
    // arguments: the program's arguments after its name, naming the file to open.
    TDlgInforme(TVP* mainWindow, const QStringList& arguments, QWidget* parent = nullptr);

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
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QCheckBox* CheckBox8 = nullptr;
    QCheckBox* CheckBox9 = nullptr;
    QCheckBox* CheckBox10 = nullptr;
    QCheckBox* CheckBox11 = nullptr;
    QCheckBox* CheckBox12 = nullptr;
    QComboBox* ComboBoxHistogramEvolution = nullptr;
    QPushButton* BotonInformeOK = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* CadenaNombreFichero = nullptr;
    QLabel* CadenaFecha = nullptr;

    // Spans of the SelIntervalo entries in days; zero until the dialog is shown.
    std::array<double, 11> GroupIntervals{};

    // ---- Page printers (ui/dialogs/report_dialog_pages.cpp) ----------------------------------
    // Each draws a page of the active data window on the open job `Job`, which whoever opened
    // the job (File > Print, the report) sets for its length; they do nothing without a job or
    // a data window.
    PrintJob* Job = nullptr;
    // The texts the printed furniture uses for `window`: the dialog's "Filename:" and "Date:"
    // labels and the window's "From  " and " to ", as translated.
    PrintWords Words(const TVen1& window) const;
    void PrintSummaryPage(DateTime from, DateTime to);
    void PrintGraphPanel(const GraficosPanel& panel);
    void PrintStatisticsPage();
    void PrintDipsSwellsPage();
    void PrintFrequencyPage();
    void PrintFastVoltageChangesPage();
    void PrintTransientPage();
    void PrintSpreadsheet();

private:
    void BuildForm();
    // The active data window with a job to print it on; null otherwise.
    TVen1* PrintedWindow() const;
    // The active page's title on a chart printout of `window`.
    QString PageTitle(const TVen1& window) const;

    TVP* main_window_ = nullptr;
};

} // namespace senvora
