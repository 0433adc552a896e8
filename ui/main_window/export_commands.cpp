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
#include "ui/main_window/work_progress.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace senvora {

namespace {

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

// A written export leaves no other trace on screen; failures have their own messages.
void ShowExportedTo(TVP& mainWindow, const QString& path) {
    mainWindow.statusBar()->showMessage(
        Translate("Exported to %1").arg(QDir::toNativeSeparators(path)));
}

void SetDialogBoxes(TExportDialog& dialog, const ExportBoxes& boxes) {
    for (int i = 0; i < kExportBoxes; ++i)
        if (QCheckBox* box = dialog.CheckBoxes(i))
            box->setChecked(boxes[i].ticked);
}

} // namespace

// Returns true only when SaveExport reports the file as Written, and false when there is no main
// window or dialog, or when the write fails or is cancelled. The boxes, words, view and locale are
// all taken before the write begins, so the writer works on inputs that stay fixed while it runs.
bool TVen1::ExportToText(const QString& fileName) {
    const TVP* vp = VP;
    if (vp == nullptr || vp->ExportDialog == nullptr)
        return false;
    const ExportChoice boxes = ChosenBoxes(*vp->ExportDialog);
    const Words words = WordsFrom(vp);
    const DataSetView view = View();
    const QLocale locale;
    const ExportFileStatus status = SaveExport(fileName, words, [&](QIODevice& out) {
        // The progress is created inside the write, so it covers only the writing and ends when
        // the lambda returns.
        WorkProgress progress(VP,
                              Translate("Exporting to %1...").arg(QFileInfo(fileName).fileName()));
        if (WriteTextExport(out, view, boxes, locale, words, progress.Step()))
            return ExportWrite::Done;
        // A writer that returns false is told apart afterwards: a cancel through the progress
        // gives Cancelled, and anything else gives Failed.
        return progress.Cancelled() ? ExportWrite::Cancelled : ExportWrite::Failed;
    });
    return status == ExportFileStatus::Written;
}

// Nothing happens without an active data window. PrepareExportDialog sets each box's starting tick
// and whether it can be changed, and this runs every time, because the transient export disables
// every box.
void TVP::BotonExportarClick() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr || ExportDialog == nullptr)
        return;
    const ExportBoxes boxes = PrepareExportDialog(this);
    for (int i = 0; i < kExportBoxes; ++i) {
        ExportDialog->SetInitVal(i, boxes[i].ticked);
        ExportDialog->SetEnabled(i, boxes[i].enabled);
    }
    ExportDialog->setWindowTitle(WordsFrom(this).CadenaExportData);
    if (CurrentCommandDialogs().runModal(*ExportDialog) != QDialog::Accepted)
        return;
    const QString name = ExportDialog->ChosenFile();
    // An empty name, or an export that did not write, leaves the status bar as it was.
    if (!name.isEmpty() && window->ExportToText(name))
        ShowExportedTo(*this, name);
}

void TVP::ExportTransient3Click() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr || ExportDialog == nullptr)
        return;
    // The transient is the record at the cursor's TransientIndex. A negative or out-of-range
    // index, or a record there that is not a Transitorio, leads to the message below.
    const int index = window->Cursors.TransientIndex;
    const auto* transient = index >= 0 && static_cast<std::size_t>(index) < window->Records.size()
                                ? dynamic_cast<const Transitorio*>(
                                      window->Records[static_cast<std::size_t>(index)].get())
                                : nullptr;
    const Words words = WordsFrom(this);
    if (transient == nullptr) {
        ShowMessage(Translate("No transient is shown to export."), words.CadenaExportData);
        return;
    }
    // Every box is disabled because the transient writer takes no box choice: its channels come
    // from TransientChannelShown. The next File > Export call enables the boxes again.
    for (int i = 0; i < kExportBoxes; ++i)
        ExportDialog->SetEnabled(i, false);
    ExportDialog->setWindowTitle("File for Transient data"); // a literal, not translated
    if (CurrentCommandDialogs().runModal(*ExportDialog) != QDialog::Accepted)
        return;
    const QString name = ExportDialog->ChosenFile();
    if (name.isEmpty())
        return;
    // The sample rate is picked by ChooseSampleRate from what FindLastFrequency returns for the
    // records up to this index.
    const int rate = ChooseSampleRate(FindLastFrequency(window->Records, index));
    const ChannelFlags shown = window->TransientChannelShown;
    const QLocale locale;
    const ExportFileStatus status = SaveExport(name, words, [&](QIODevice& out) {
        return WriteTransientExport(out, *transient, shown, rate, locale) ? ExportWrite::Done
                                                                          : ExportWrite::Failed;
    });
    if (status == ExportFileStatus::Written)
        ShowExportedTo(*this, name);
}

void TVP::ExportDialogSelectionChange() {
    if (ExportDialog == nullptr)
        return;
    // A click on the events box goes to one handler and a click on any other box goes to the
    // other, so each side can clear the other.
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

// Reads every box as enabled with its current tick, applies the rule for a quantity-box click, and
// writes back only the ticks.
void TVP::ExportDialogCheckBoxParameterMouseUp() {
    ExportBoxes boxes = DialogBoxes(*ExportDialog);
    ReleaseOnQuantityBox(boxes);
    SetDialogBoxes(*ExportDialog, boxes);
}

void TVP::ExportDialogCheckBoxEventMouseUp() {
    // Like the quantity handler, but it applies the rule for a click on the events box.
    ExportBoxes boxes = DialogBoxes(*ExportDialog);
    ReleaseOnEventsBox(boxes);
    SetDialogBoxes(*ExportDialog, boxes);
}

TExportDialog* CreateExportDialog(TVP* owner) {
    auto* dialog = new TExportDialog(nullptr);
    // The names are translated in the order of kExportBoxNames, and that order is the one the box
    // indices use everywhere in this file.
    QStringList names;
    for (const char* name : kExportBoxNames)
        names << Translate(name);
    dialog->SetCheckBoxesNames(names);
    QObject::connect(dialog, &TExportDialog::FolderChanged, owner,
                     &TVP::ExportDialogSelectionChange);
    return dialog;
}

} // namespace senvora
