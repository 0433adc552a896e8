// The main window's export commands and the data window's text export: File > Export data, the
// transient chart's "Export transient", and the dialog handlers that keep events and quantities
// apart. The writers themselves live in output/; this file hands them the windows' state.

#include "ui/main_window/export_commands.h"

#include "charts/sample_rate.h"
#include "output/export_file.h"
#include "output/text_export.h"
#include "output/widgets/export_dialog.h"
#include "platform/i18n.h"
#include "platform/prompts.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"

#include <QCheckBox>
#include <QLabel>

namespace senvora {

namespace {

QString Caption(const QLabel* label, const QString& fallback) {
    return label ? label->text() : fallback;
}

QStringList Lines(const HiddenList* list, const QStringList& fallback) {
    return list ? list->Lines() : fallback;
}

// The boxes as the dialog holds them after it was shown.
ExportChoice ChosenBoxes(const TExportDialog& dialog) {
    ExportChoice boxes{};
    for (int i = 0; i < kExportChoiceBoxes; ++i)
        boxes[i] = dialog.Checked(i);
    return boxes;
}

ExportBoxes DialogBoxes(const TExportDialog& dialog) {
    ExportBoxes boxes;
    for (int i = 0; i < kExportBoxes; ++i)
        boxes[i] = {dialog.Checked(i), true};
    return boxes;
}

void SetDialogBoxes(TExportDialog& dialog, const ExportBoxes& boxes) {
    for (int i = 0; i < kExportBoxes; ++i)
        if (QCheckBox* box = dialog.CheckBoxes(i))
            box->setChecked(boxes[i].ticked);
}

} // namespace

ExportWords ExportWordsFrom(const TVP* vp) {
    ExportWords w;
    if (vp == nullptr)
        return w;
    w.Fases_Euro = Lines(vp->Fases_Euro, w.Fases_Euro);
    w.Fases_US = Lines(vp->Fases_US, w.Fases_US);
    w.Fases_Euro_Delta = Lines(vp->Fases_Euro_Delta, w.Fases_Euro_Delta);
    w.Fases_US_Delta = Lines(vp->Fases_US_Delta, w.Fases_US_Delta);
    const auto take = [](QString& word, const QLabel* label) { word = Caption(label, word); };
    take(w.CadenaMin, vp->CadenaMin);
    take(w.CadenaAvg, vp->CadenaAvg);
    take(w.CadenaMax, vp->CadenaMax);
    take(w.CadenaDate, vp->CadenaDate);
    take(w.CadenaTime, vp->CadenaTime);
    take(w.CadenaType, vp->CadenaType);
    take(w.CadenaDuration, vp->CadenaDuration);
    take(w.CadenaTension, vp->CadenaTension);
    take(w.CadenaCorriente, vp->CadenaCorriente);
    take(w.CadenaMedioCiclo, vp->CadenaMedioCiclo);
    take(w.CadenaDC, vp->CadenaDC);
    take(w.CadenaFundamental, vp->CadenaFundamental);
    take(w.CadenaArmonicoTension, vp->CadenaArmonicoTension);
    take(w.CadenaArmonicoCorriente, vp->CadenaArmonicoCorriente);
    take(w.CadenaFrecuencia, vp->CadenaFrecuencia);
    take(w.CadenaDesequilibrio, vp->CadenaDesequilibrio);
    take(w.CadenaVn, vp->CadenaVn);
    take(w.CadenaAn, vp->CadenaAn);
    take(w.CadenaVpos, vp->CadenaVpos);
    take(w.CadenaVneg, vp->CadenaVneg);
    take(w.CadenaVzero, vp->CadenaVzero);
    take(w.CadenaApos, vp->CadenaApos);
    take(w.CadenaAneg, vp->CadenaAneg);
    take(w.CadenaAzero, vp->CadenaAzero);
    take(w.CadenaPActiva, vp->CadenaPActiva);
    take(w.CadenaPReactiva, vp->CadenaPReactiva);
    take(w.CadenaSPower, vp->CadenaSPower);
    take(w.CadenaFPotencia, vp->CadenaFPotencia);
    take(w.CadenaPst, vp->CadenaPst);
    take(w.CadenaPlt, vp->CadenaPlt);
    take(w.CadenaEActiva, vp->CadenaEActiva);
    take(w.CadenaEReactiva, vp->CadenaEReactiva);
    take(w.CadenaSignaling, vp->CadenaSignaling);
    take(w.Cadena1V3s, vp->Cadena1V3s);
    take(w.Cadena2V3s, vp->Cadena2V3s);
    take(w.CadenaMains1, vp->CadenaMains1);
    take(w.CadenaMains2, vp->CadenaMains2);
    take(w.CadenaDip, vp->CadenaDip);
    take(w.CadenaLowCurrent, vp->CadenaLowCurrent);
    take(w.CadenaSwell, vp->CadenaSwell);
    take(w.CadenaHighCurrent, vp->CadenaHighCurrent);
    take(w.CadenaRapidVoltageChange, vp->CadenaRapidVoltageChange);
    take(w.CadenaInterruption, vp->CadenaInterruption);
    take(w.CadenaNoMeasurements, vp->CadenaNoMeasurements);
    take(w.CadenaTransient, vp->CadenaTransient);
    take(w.CadenaExportData, vp->CadenaExportData);
    take(w.CadenaMessageBoxExportar, vp->CadenaMessageBoxExportar);
    return w;
}

ExportView ExportViewOf(const TVen1& window) {
    ExportView view;
    view.Records = &window.Records;
    view.Header = &window.Config;
    view.WindowStart = window.WindowStart;
    view.WindowEnd = window.WindowEnd;
    for (int panel = 0; panel < kExportPanels; ++panel)
        view.StripCreated[panel] = window.Panels[panel].Created;
    view.EventChannelShown = window.EventChannelShown;
    view.TransientChannelShown = window.TransientChannelShown;
    view.TransientIndex = window.TransientIndex;
    return view;
}

bool TVen1::ExportToText(const QString& fileName) {
    const TVP* vp = VP;
    if (vp == nullptr || vp->ExportDialog == nullptr)
        return false;
    const ExportChoice boxes = ChosenBoxes(*vp->ExportDialog);
    const ExportWords words = ExportWordsFrom(vp);
    const ExportView view = ExportViewOf(*this);
    const QLocale locale;
    const ExportFileStatus status = SaveExport(fileName, words, [&](QIODevice& out) {
        return WriteTextExport(out, view, boxes, locale, words);
    });
    return status == ExportFileStatus::Written;
}

void TVP::BotonExportarClick() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr || ExportDialog == nullptr)
        return;
    const ExportBoxes boxes = PrepareExportDialog(this);
    for (int i = 0; i < kExportBoxes; ++i) {
        ExportDialog->SetInitVal(i, boxes[i].ticked);
        ExportDialog->SetEnabled(i, boxes[i].enabled);
    }
    ExportDialog->setWindowTitle(Caption(CadenaExportData, "Export Data"));
    if (CurrentCommandDialogs().runModal(*ExportDialog) != QDialog::Accepted)
        return;
    const QString name = ExportDialog->ChosenFile();
    if (!name.isEmpty())
        window->ExportToText(name);
}

void TVP::ExportTransient3Click() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr || ExportDialog == nullptr)
        return;
    const int index = window->TransientIndex;
    const auto* transient = index >= 0 && static_cast<std::size_t>(index) < window->Records.size()
                                ? dynamic_cast<const Transitorio*>(
                                      window->Records[static_cast<std::size_t>(index)].get())
                                : nullptr;
    const ExportWords words = ExportWordsFrom(this);
    if (transient == nullptr) {
        ShowMessage(Translate("No transient is shown to export."), words.CadenaExportData);
        return;
    }
    for (int i = 0; i < kExportBoxes; ++i)
        ExportDialog->SetEnabled(i, false);
    ExportDialog->setWindowTitle("File for Transient data");
    if (CurrentCommandDialogs().runModal(*ExportDialog) != QDialog::Accepted)
        return;
    const QString name = ExportDialog->ChosenFile();
    if (name.isEmpty())
        return;
    const int rate = ChooseSampleRate(FindLastFrequency(window->Records, index));
    const ChannelFlags shown = window->TransientChannelShown;
    const QLocale locale;
    SaveExport(name, words, [&](QIODevice& out) {
        return WriteTransientExport(out, *transient, shown, rate, locale);
    });
}

void TVP::ExportDialogSelectionChange() {
    if (ExportDialog == nullptr)
        return;
    for (int i = 0; i < kExportBoxes; ++i) {
        QCheckBox* box = ExportDialog->CheckBoxes(i);
        if (box == nullptr)
            continue;
        // Bound once; the dialog reports every folder change.
        if (i == kEventsBox)
            connect(box, &QCheckBox::clicked, this, &TVP::ExportDialogCheckBoxEventMouseUp,
                    Qt::UniqueConnection);
        else
            connect(box, &QCheckBox::clicked, this, &TVP::ExportDialogCheckBoxParameterMouseUp,
                    Qt::UniqueConnection);
    }
}

void TVP::ExportDialogCheckBoxParameterMouseUp() {
    ExportBoxes boxes = DialogBoxes(*ExportDialog);
    ReleaseOnQuantityBox(boxes);
    SetDialogBoxes(*ExportDialog, boxes);
}

void TVP::ExportDialogCheckBoxEventMouseUp() {
    ExportBoxes boxes = DialogBoxes(*ExportDialog);
    ReleaseOnEventsBox(boxes);
    SetDialogBoxes(*ExportDialog, boxes);
}

TExportDialog* CreateExportDialog(TVP* owner) {
    auto* dialog = new TExportDialog(nullptr);
    QStringList names;
    for (const char* name : kExportBoxNames)
        names << Translate(name);
    dialog->SetCheckBoxesNames(names);
    QObject::connect(dialog, &TExportDialog::FolderChanged, owner,
                     &TVP::ExportDialogSelectionChange);
    return dialog;
}

} // namespace senvora
