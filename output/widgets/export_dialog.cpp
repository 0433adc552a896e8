/*
 * Builds the export save dialog on Qt's own file dialog and adds a panel of check boxes under its
 * controls. The constructor sets the save options and places the panel in a new bottom row of the
 * dialog's grid layout. DoShow makes the boxes lazily at each show, from the names, start states
 * and enabled flags the owner set beforehand, and hides boxes past the end of a shorter name list
 * instead of deleting them. Checked and CheckBoxes read the boxes afterwards.
 */
#include "output/widgets/export_dialog.h"

#include "platform/i18n.h"
#include "platform/widgets/file_dialog_listing.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QShowEvent>
#include <algorithm>

namespace senvora {

namespace {

constexpr int kBoxesPerRow = 4;
constexpr int kBoxWidth = 150;
constexpr int kRowHeight = 20;

} // namespace

TExportDialog::TExportDialog(QWidget* owner) : QFileDialog(owner) {
    // Every box starts ticked and changeable until the owner says otherwise; boxes_ starts all
    // null through its brace initialiser.
    init_val_.fill(true);
    enabled_.fill(true);
    setObjectName("ExportDialog");
    // Qt's own dialog, since a native one cannot carry the boxes, listing folders without
    // opening their files; the exports ask before they replace a file themselves.
    ListByNameAndKind(*this);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setDefaultSuffix("txt");
    setNameFilter(Translate("Text file, tab delimited") + " (*.txt)");
    selectFile("Untitled.txt");
    setSizeGripEnabled(true);
    setWindowTitle("QUARNEX Export Dialog");

    panel_ = new QWidget(this);
    panel_->setObjectName("ExportDialogPanel");
    grid_ = new QGridLayout(panel_);
    grid_->setContentsMargins(2, 2, 2, 2);
    grid_->setHorizontalSpacing(0);
    grid_->setVerticalSpacing(0);
    // The panel spans every column of the grid; if the layout is not a grid, the panel is never
    // placed.
    if (auto* main = qobject_cast<QGridLayout*>(layout()))
        main->addWidget(panel_, main->rowCount(), 0, 1, main->columnCount());
    connect(this, &QFileDialog::directoryEntered, this, &TExportDialog::FolderChanged);
}

void TExportDialog::SetCheckBoxesNames(const QStringList& names) {
    names_ = names.mid(0, kMaxBoxes);
}

void TExportDialog::SetInitVal(int i, bool on) {
    if (i >= 0 && i < kMaxBoxes)
        init_val_[i] = on;
}

void TExportDialog::SetEnabled(int i, bool on) {
    if (i >= 0 && i < kMaxBoxes)
        enabled_[i] = on;
}

bool TExportDialog::Checked(int i) const {
    // A box made for an earlier, longer name list still exists but reads as unticked once its name
    // is gone.
    if (i < 0 || i >= names_.size() || boxes_[i] == nullptr)
        return false;
    return boxes_[i]->isChecked();
}

QCheckBox* TExportDialog::CheckBoxes(int i) const {
    return i >= 0 && i < kMaxBoxes ? boxes_[i] : nullptr;
}

QString TExportDialog::ChosenFile() const {
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void TExportDialog::DoShow() {
    for (int i = 0; i < kMaxBoxes; ++i) {
        QCheckBox* box = boxes_[i];
        if (i >= names_.size()) {
            if (box != nullptr)
                box->hide();
            continue;
        }
        if (box == nullptr) {
            box = new QCheckBox(panel_);
            box->setObjectName(QStringLiteral("CheckBox%1").arg(i));
            box->setMinimumHeight(kRowHeight);
            // Box i goes to row i / 4, column i % 4, so box 9 sits in row 2, column 1.
            grid_->addWidget(box, i / kBoxesPerRow, i % kBoxesPerRow);
            boxes_[i] = box;
        }
        box->setText(names_[i]);
        // Wider where a language's name of the quantity needs it.
        box->setMinimumWidth(std::max(kBoxWidth, box->sizeHint().width()));
        // Start state and enabled flag are applied again at every show, overwriting whatever the
        // user left at the previous show.
        box->setChecked(init_val_[i]);
        box->setEnabled(enabled_[i]);
        box->show();
    }
    panel_->setVisible(!names_.isEmpty());
    // Emitted after the boxes exist, so a slot can reach them through CheckBoxes.
    emit FolderChanged();
}

void TExportDialog::showEvent(QShowEvent* event) {
    DoShow();
    QFileDialog::showEvent(event);
}

} // namespace senvora
