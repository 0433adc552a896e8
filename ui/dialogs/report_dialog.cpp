/*
 * Lays out the report dialog's form: date/time range lists, options, the group-interval list and
 * graph checkboxes. The two helpers create each control and store it in its member field in the
 * same step. The constructor builds the form, clears GroupIntervals, translates the texts and then
 * opens the file named on the command line, so that opening runs only once the form is complete.
 */
#include "ui/dialogs/report_dialog.h"

#include "platform/widgets/form_translator.h"
#include "ui/main_window/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace senvora {

namespace {

// Assigns the new checkbox to the member through the reference and also returns it, so it can be
// placed in a layout within the same expression.
QCheckBox* Check(QWidget* parent, QCheckBox*& member, const char* name, const char* caption) {
    member = new QCheckBox(caption, parent);
    member->setObjectName(name);
    return member;
}

// Like Check, it stores the combo box and returns it. The box is non-editable, so the user can
// only pick listed entries.
QComboBox* List(QWidget* parent, QComboBox*& member, const char* name) {
    member = new QComboBox(parent);
    member->setObjectName(name);
    member->setEditable(false);
    return member;
}

} // namespace

// A fixed-size dialog that stays on top, like the preferences dialog.
TDlgInforme::TDlgInforme(TVP* mainWindow, const QStringList& arguments, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      main_window_(mainWindow) {
    setObjectName("DlgInforme");
    BuildForm();
    GroupIntervals.fill(0);
    TranslateForm(this);
    // Runs last, after the form is built and translated.
    OpenCommandLineFile(mainWindow, arguments);
}

void TDlgInforme::BuildForm() {
    setWindowTitle("Report Writer Assistant");
    setModal(true);
    auto* outer = new QVBoxLayout(this);

    auto* range = new QHBoxLayout;
    GroupBoxInicial = new QGroupBox("Initial Date/Time:", this);
    GroupBoxInicial->setObjectName("GroupBoxInicial");
    auto* initial = new QHBoxLayout(GroupBoxInicial);
    // The day and hour lists are created empty here.
    initial->addWidget(List(GroupBoxInicial, SelDiaInic, "SelDiaInic"));
    initial->addWidget(List(GroupBoxInicial, SelHoraInic, "SelHoraInic"));
    GroupBoxFinal = new QGroupBox("Final Date/Time:", this);
    GroupBoxFinal->setObjectName("GroupBoxFinal");
    auto* final = new QHBoxLayout(GroupBoxFinal);
    final->addWidget(List(GroupBoxFinal, SelDiaFin, "SelDiaFin"));
    final->addWidget(List(GroupBoxFinal, SelHoraFin, "SelHoraFin"));
    range->addWidget(GroupBoxInicial);
    range->addWidget(GroupBoxFinal);
    outer->addLayout(range);

    auto* options = new QHBoxLayout;
    options->addWidget(Check(this, ImprimirTitulo, "ImprimirTitulo", "Print Summary Page"));
    // The summary page is selected by default; every other checkbox starts unchecked.
    ImprimirTitulo->setChecked(true);
    GroupBoxIntervalo = new QGroupBox("Group Interval", this);
    GroupBoxIntervalo->setObjectName("GroupBoxIntervalo");
    auto* interval = new QHBoxLayout(GroupBoxIntervalo);
    interval->addWidget(List(GroupBoxIntervalo, SelIntervalo, "SelIntervalo"));
    // The index runs from 0 ("1 Week") to 10 ("1 minute"). With no current index set, the combo
    // box shows the first entry.
    SelIntervalo->addItems({"1 Week", "1 Day", "12 Hours", "6 Hours", "3 Hours", "1 Hour",
                            "30 minutes", "15 minutes", "10 minutes", "5 minutes", "1 minute"});
    options->addWidget(GroupBoxIntervalo);
    outer->addLayout(options);
    outer->addWidget(Check(this, ForzarLimites, "ForzarLimites", "Force Exact Day/Hour Limit"));

    GroupBoxGraficos = new QGroupBox("Print Graphs for:", this);
    GroupBoxGraficos->setObjectName("GroupBoxGraficos");
    auto* graphs = new QGridLayout(GroupBoxGraficos);
    QWidget* gb = GroupBoxGraficos;
    // Checkboxes fill column 0 in rows 0 to 7 and column 2 in rows 0 to 3. Their numbered names do
    // not follow the visual order.
    graphs->addWidget(Check(gb, CheckBox2, "CheckBox2", "Voltage and Amps"), 0, 0);
    graphs->addWidget(Check(gb, CheckBox6, "CheckBox6", "Frequency/Unbalance%"), 1, 0);
    graphs->addWidget(Check(gb, CheckBox12, "CheckBox12", "Unbalance V/A"), 2, 0);
    graphs->addWidget(Check(gb, CheckBox7, "CheckBox7", "Flicker"), 3, 0);
    graphs->addWidget(Check(gb, CheckBox5, "CheckBox5", "Harmonics"), 4, 0);
    // Placed in column 1 beside Harmonics; it starts on "Histogram".
    graphs->addWidget(List(gb, ComboBoxHistogramEvolution, "ComboBoxHistogramEvolution"), 4, 1);
    ComboBoxHistogramEvolution->addItems({"Histogram", "Time evolution"});
    ComboBoxHistogramEvolution->setCurrentIndex(0);
    graphs->addWidget(Check(gb, CheckBox8, "CheckBox8", "Power"), 5, 0);
    graphs->addWidget(Check(gb, CheckBox10, "CheckBox10", "Energy"), 6, 0);
    graphs->addWidget(Check(gb, CheckBox11, "CheckBox11", "Mains Signaling"), 7, 0);
    graphs->addWidget(Check(gb, CheckBox1, "CheckBox1", "Dips and Swells"), 0, 2);
    graphs->addWidget(Check(gb, CheckBox3, "CheckBox3", "Statistics"), 1, 2);
    graphs->addWidget(Check(gb, CheckBox4, "CheckBox4", "Transients"), 2, 2);
    graphs->addWidget(Check(gb, CheckBox9, "CheckBox9", "Event Profiles"), 3, 2);
    outer->addWidget(GroupBoxGraficos);

    auto* buttons = new QHBoxLayout;
    BotonInformeOK = new QPushButton("O.K.", this);
    BotonInformeOK->setObjectName("BotonInformeOK");
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    buttons->addStretch();
    buttons->addWidget(BotonInformeOK);
    buttons->addWidget(Button2);
    outer->addLayout(buttons);
    // Cancel closes the dialog through reject() directly.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // These labels stay hidden: they only carry the translated "Filename:" and "Date:" texts that
    // Words() reads for printed pages.
    CadenaNombreFichero = new QLabel("Filename:", this);
    CadenaNombreFichero->setObjectName("CadenaNombreFichero");
    CadenaNombreFichero->hide();
    CadenaFecha = new QLabel("Date:", this);
    CadenaFecha->setObjectName("CadenaFecha");
    CadenaFecha->hide();
}

} // namespace senvora
