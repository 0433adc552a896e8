#pragma once
// The save dialog of the exports: Qt's own file dialog with a panel of up to 64 named check
// boxes under its controls, four to a row. The owner names the boxes, sets before each show
// which start ticked and which can be changed, runs the dialog and then reads the boxes.

#include <QFileDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QGridLayout;
class QShowEvent;

namespace senvora {

class TExportDialog : public QFileDialog {
    Q_OBJECT
public:
    static constexpr int kMaxBoxes = 64;

    explicit TExportDialog(QWidget* owner = nullptr);

    // Line i names box i; lines past the 64th are dropped.
    QStringList CheckBoxesNames() const { return names_; }
    void SetCheckBoxesNames(const QStringList& names);

    // The state box i takes, and whether it can be changed, at each show (all set at first).
    void SetInitVal(int i, bool on);
    void SetEnabled(int i, bool on);

    // The present state of box i; false for a box without a name or not yet shown.
    bool Checked(int i) const;
    // Box i, once a show has made it; null before.
    QCheckBox* CheckBoxes(int i) const;
    // The file chosen when the dialog was accepted.
    QString ChosenFile() const;

    // Makes the boxes the names ask for and sets them from InitVal and Enabled; every show runs
    // it, then tells the owner through FolderChanged.
    void DoShow();

signals:
    // The dialog opened (its boxes exist) or the user entered another folder.
    void FolderChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList names_;
    std::array<bool, kMaxBoxes> init_val_;
    std::array<bool, kMaxBoxes> enabled_;
    std::array<QCheckBox*, kMaxBoxes> boxes_{};
    QWidget* panel_ = nullptr;
    QGridLayout* grid_ = nullptr;
};

} // namespace senvora
