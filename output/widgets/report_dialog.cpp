/*
 * Builds the report dialog's widgets, prepares them for one data window and reads the user's
 * choice back as a ReportRequest. The constructor builds the form once. FormShow must run before
 * each showing: it builds calendar_ from the records and fills the day and hour lists from it. The
 * four list handlers keep the begin day and hour from passing the end day and hour by comparing
 * list positions. Request reads the lists' item data, not their text, and reads the section boxes
 * in the order that SectionBoxes gives.
 */
#include "output/widgets/report_dialog.h"

#include "platform/format.h"
#include "platform/widgets/form_translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace senvora {

namespace {

// Stores the new box in the caller's member through the reference and also returns it, so one
// expression both fills the member and adds the box to a layout.
QCheckBox* Check(QWidget* parent, QCheckBox*& member, const char* name, const char* caption) {
    member = new QCheckBox(caption, parent);
    member->setObjectName(name);
    return member;
}

// The list is not editable, so the user can only pick an existing entry, and its item data is what
// Request reads.
QComboBox* List(QWidget* parent, QComboBox*& member, const char* name) {
    member = new QComboBox(parent);
    member->setObjectName(name);
    member->setEditable(false);
    return member;
}

} // namespace

// TranslateForm runs last, once every widget and caption exists.
ReportDialogForm::ReportDialogForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setObjectName("DlgInforme");
    BuildForm();
    GroupIntervals.fill(0);
    TranslateForm(this);
}

void ReportDialogForm::BuildForm() {
    setWindowTitle("Report Writer Assistant");
    setModal(true);
    auto* outer = new QVBoxLayout(this);

    auto* range = new QHBoxLayout;
    GroupBoxInicial = new QGroupBox("Initial Date/Time:", this);
    GroupBoxInicial->setObjectName("GroupBoxInicial");
    auto* initial = new QHBoxLayout(GroupBoxInicial);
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
    ImprimirTitulo->setChecked(true);
    GroupBoxIntervalo = new QGroupBox("Group Interval", this);
    GroupBoxIntervalo->setObjectName("GroupBoxIntervalo");
    auto* interval = new QHBoxLayout(GroupBoxIntervalo);
    interval->addWidget(List(GroupBoxIntervalo, SelIntervalo, "SelIntervalo"));
    // Request passes this list's position as interval_index, and PrintReport looks that position
    // up in GroupIntervalSpans, so the entries must stay in the order of those spans.
    SelIntervalo->addItems({"1 Week", "1 Day", "12 Hours", "6 Hours", "3 Hours", "1 Hour",
                            "30 minutes", "15 minutes", "10 minutes", "5 minutes", "1 minute"});
    options->addWidget(GroupBoxIntervalo);
    outer->addLayout(options);
    outer->addWidget(Check(this, ForzarLimites, "ForzarLimites", "Force Exact Day/Hour Limit"));

    GroupBoxGraficos = new QGroupBox("Print Graphs for:", this);
    GroupBoxGraficos->setObjectName("GroupBoxGraficos");
    auto* graphs = new QGridLayout(GroupBoxGraficos);
    QWidget* gb = GroupBoxGraficos;
    // The grid places the boxes by caption, not by their numbers; SectionBoxes is what ties each
    // box to its section.
    graphs->addWidget(Check(gb, CheckBox2, "CheckBox2", "Voltage and Amps"), 0, 0);
    graphs->addWidget(Check(gb, CheckBox6, "CheckBox6", "Frequency/Unbalance%"), 1, 0);
    graphs->addWidget(Check(gb, CheckBox12, "CheckBox12", "Unbalance V/A"), 2, 0);
    graphs->addWidget(Check(gb, CheckBox7, "CheckBox7", "Flicker"), 3, 0);
    graphs->addWidget(Check(gb, CheckBox5, "CheckBox5", "Harmonics"), 4, 0);
    graphs->addWidget(List(gb, ComboBoxHistogramEvolution, "ComboBoxHistogramEvolution"), 4, 1);
    // Request counts any position other than 1 as a histogram, so only "Time evolution" turns
    // histograms off.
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
    connect(Button2, &QPushButton::clicked, this, &ReportDialogForm::Button2Click);
    connect(BotonInformeOK, &QPushButton::clicked, this, [this] { BotonInformeOKClick(); });
    // Only the user's choice runs the handlers; code that sets a list runs them itself.
    connect(SelDiaInic, &QComboBox::activated, this, &ReportDialogForm::SelDiaInicChange);
    connect(SelDiaFin, &QComboBox::activated, this, &ReportDialogForm::SelDiaFinChange);
    connect(SelHoraInic, &QComboBox::activated, this, &ReportDialogForm::SelHoraInicChange);
    connect(SelHoraFin, &QComboBox::activated, this, &ReportDialogForm::SelHoraFinChange);

    CadenaNombreFichero = new QLabel("Filename:", this);
    CadenaNombreFichero->setObjectName("CadenaNombreFichero");
    CadenaNombreFichero->hide();
    CadenaFecha = new QLabel("Date:", this);
    CadenaFecha->setObjectName("CadenaFecha");
    CadenaFecha->hide();
}

// FormShow and Request both index this array by ReportSection, so moving one entry would tick one
// box and print a different section.
std::array<QCheckBox*, kReportSections> ReportDialogForm::SectionBoxes() const {
    // In the order of ReportSection.
    return {CheckBox2,  CheckBox6,  CheckBox12, CheckBox7, CheckBox5, CheckBox8,
            CheckBox10, CheckBox11, CheckBox1,  CheckBox3, CheckBox4, CheckBox9};
}

void ReportDialogForm::FormShow(const RecordList& records, const TypeCountArray& counts,
                                double recording_interval) {
    // Sections without data end up unticked and greyed, so Request reports them as off.
    const ReportSections offered = OfferedSections(counts);
    const std::array<QCheckBox*, kReportSections> boxes = SectionBoxes();
    for (int s = 0; s < kReportSections; ++s) {
        boxes[static_cast<std::size_t>(s)]->setChecked(offered[static_cast<std::size_t>(s)]);
        boxes[static_cast<std::size_t>(s)]->setEnabled(offered[static_cast<std::size_t>(s)]);
    }
    const bool harmonics = Has(offered, ReportSection::Harmonics);
    ComboBoxHistogramEvolution->setEnabled(harmonics);
    if (harmonics)
        ComboBoxHistogramEvolution->setCurrentIndex(0);

    // Whole milliseconds, so that an interval of exactly 420 s is not a hair above it.
    const double seconds = std::round(recording_interval * kMsPerDay) / 1000.0;
    // DefaultGroupInterval turns the rounded seconds into a list position. GroupIntervals is
    // refreshed each time, so it is zero only before the first call.
    SelIntervalo->setCurrentIndex(DefaultGroupInterval(seconds));
    GroupIntervals = GroupIntervalSpans();

    // With no records the four lists stay empty and the early return leaves them so; Request then
    // gives day 0 and hour 0.
    SelDiaInic->clear();
    SelDiaFin->clear();
    SelHoraInic->clear();
    SelHoraFin->clear();
    calendar_ = ReportCalendar(records);
    if (calendar_.empty())
        return;
    // Both day lists get the same entries, so one position means the same day in each, and the
    // handlers compare positions across the two lists.
    for (std::size_t i = 0; i < calendar_.size(); ++i) {
        const QString text = FormatDateTime(QStringLiteral("ddddd"), calendar_[i].day, locale());
        SelDiaInic->addItem(text, calendar_[i].day);
        SelDiaFin->addItem(text, calendar_[i].day);
    }
    // The handlers are called directly because they are connected only to activated, which
    // programmatic selection does not emit; the begin hours start at the day's first hour and the
    // end hours at its last.
    SelDiaInic->setCurrentIndex(0);
    SelDiaFin->setCurrentIndex(SelDiaFin->count() - 1);
    SelDiaInicChange();
    SelDiaFinChange();
}

// When the day list has no selection, its position is -1 and the hour list stays empty. Each item
// shows, for example, "14 h." and keeps 14 as its data.
void ReportDialogForm::FillHours(QComboBox* days, QComboBox* hours, bool select_last) {
    hours->clear();
    const int day = days->currentIndex();
    if (day < 0 || day >= static_cast<int>(calendar_.size()))
        return;
    for (int h : calendar_[static_cast<std::size_t>(day)].hours)
        hours->addItem(QString::number(h) + QStringLiteral(" h."), h);
    hours->setCurrentIndex(select_last ? hours->count() - 1 : 0);
}

// If the end day now lies before the begin day, the end day moves up to it and its hours are
// refilled. SelDiaFinChange then finds the two in order and does not call back. For example,
// choosing begin position 3 while the end is at 1 sets the end to 3 and selects that day's last
// hour.
void ReportDialogForm::SelDiaInicChange() {
    SelHoraInic->clear();
    if (SelDiaFin->currentIndex() < SelDiaInic->currentIndex()) {
        SelDiaFin->setCurrentIndex(SelDiaInic->currentIndex());
        SelDiaFinChange();
    }
    FillHours(SelDiaInic, SelHoraInic, false);
}

// This mirrors SelDiaInicChange: an end day picked before the begin day pulls the begin day back
// to it.
void ReportDialogForm::SelDiaFinChange() {
    SelHoraFin->clear();
    if (SelDiaFin->currentIndex() < SelDiaInic->currentIndex()) {
        SelDiaInic->setCurrentIndex(SelDiaFin->currentIndex());
        SelDiaInicChange();
    }
    FillHours(SelDiaFin, SelHoraFin, true);
}

// Compares positions in the hour lists, not hour values, and only on a single day. Only the end
// hour is ever moved, to the begin hour's position.
void ReportDialogForm::SelHoraInicChange() {
    if (SelDiaInic->currentIndex() == SelDiaFin->currentIndex() &&
        SelHoraFin->currentIndex() < SelHoraInic->currentIndex())
        SelHoraFin->setCurrentIndex(SelHoraInic->currentIndex());
}

// An end hour picked before the begin hour on the same day snaps back to the begin hour.
void ReportDialogForm::SelHoraFinChange() {
    SelHoraInicChange();
}

void ReportDialogForm::Button2Click() {
    reject();
}

void ReportDialogForm::BotonInformeOKClick() {
    accept();
}

// Days come from item data as doubles; with empty lists the invalid data converts to 0.
ReportRequest ReportDialogForm::Request() const {
    ReportRequest request;
    const auto hour = [](const QComboBox* list) {
        bool ok = false;
        const int h = list->currentData().toInt(&ok);
        return ok ? h : 0;
    };
    request.Choice.begin_day = SelDiaInic->currentData().toDouble();
    request.Choice.begin_hour = hour(SelHoraInic);
    request.Choice.end_day = SelDiaFin->currentData().toDouble();
    request.Choice.end_hour = hour(SelHoraFin);
    request.Choice.interval_index = SelIntervalo->currentIndex();
    request.Choice.force_limits = ForzarLimites->isChecked();
    const std::array<QCheckBox*, kReportSections> boxes = SectionBoxes();
    for (int s = 0; s < kReportSections; ++s)
        request.Sections[static_cast<std::size_t>(s)] =
            boxes[static_cast<std::size_t>(s)]->isChecked();
    request.Summary = ImprimirTitulo->isChecked();
    // A position of -1 (no selection) also counts as a histogram.
    request.Histogram = ComboBoxHistogramEvolution->currentIndex() != 1;
    return request;
}

} // namespace senvora
