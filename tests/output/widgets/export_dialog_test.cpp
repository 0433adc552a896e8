// The export dialog's boxes: made at the first show from the names, four to a row, set from
// InitVal and Enabled at every show, read back through Checked.

#include "output/widgets/export_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace senvora {
namespace {

QStringList Names(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("Box %1").arg(i);
    return names;
}

TEST(ExportDialog, BoxesStandFourToARowFromTheNames) {
    TExportDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "QUARNEX Export Dialog");
    dialog.SetCheckBoxesNames(Names(35));
    EXPECT_EQ(dialog.CheckBoxes(0), nullptr);
    EXPECT_FALSE(dialog.Checked(0)); // nothing to read before the first show
    dialog.show();
    for (int i : {0, 3, 4, 34}) {
        QCheckBox* box = dialog.CheckBoxes(i);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Box %1").arg(i));
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(box->isEnabled());
    }
    EXPECT_EQ(dialog.CheckBoxes(35), nullptr);
    // Row i div 4, column i mod 4 of the panel's grid.
    for (int i : {0, 3, 4, 34}) {
        QCheckBox* box = dialog.CheckBoxes(i);
        auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
        ASSERT_NE(grid, nullptr);
        int row = -1, column = -1, row_span = 0, column_span = 0;
        grid->getItemPosition(grid->indexOf(box), &row, &column, &row_span, &column_span);
        EXPECT_EQ(row, i / 4) << i;
        EXPECT_EQ(column, i % 4) << i;
    }
    dialog.hide();
}

TEST(ExportDialog, EveryShowSetsTheBoxesAgain) {
    TExportDialog dialog;
    dialog.SetCheckBoxesNames(Names(6));
    dialog.SetInitVal(1, false);
    dialog.SetEnabled(2, false);
    dialog.SetInitVal(2, true);
    dialog.show();
    EXPECT_TRUE(dialog.Checked(0));
    EXPECT_FALSE(dialog.Checked(1));
    EXPECT_TRUE(dialog.Checked(2)); // greyed, in its InitVal state
    EXPECT_FALSE(dialog.CheckBoxes(2)->isEnabled());
    dialog.CheckBoxes(0)->setChecked(false);
    QCheckBox* first = dialog.CheckBoxes(0);
    dialog.hide();
    EXPECT_FALSE(dialog.Checked(0)); // what the user left, read after the dialog closed

    dialog.SetEnabled(2, true);
    dialog.show();
    EXPECT_EQ(dialog.CheckBoxes(0), first); // the boxes of the first show are kept
    EXPECT_TRUE(dialog.Checked(0));
    EXPECT_TRUE(dialog.CheckBoxes(2)->isEnabled());
    EXPECT_FALSE(dialog.Checked(6));
    EXPECT_FALSE(dialog.Checked(-1));
    dialog.hide();
}

TEST(ExportDialog, NamesStopAtSixtyFour) {
    TExportDialog dialog;
    dialog.SetCheckBoxesNames(Names(70));
    EXPECT_EQ(dialog.CheckBoxesNames().size(), TExportDialog::kMaxBoxes);
    dialog.show();
    EXPECT_NE(dialog.CheckBoxes(63), nullptr);
    EXPECT_FALSE(dialog.Checked(64));
    dialog.hide();
}

TEST(ExportDialog, WithoutNamesNoBoxIsChecked) {
    TExportDialog dialog;
    QSignalSpy opened(&dialog, &TExportDialog::FolderChanged);
    dialog.show();
    EXPECT_EQ(opened.count(), 1); // the owner hears of the opening once the boxes exist
    for (int i = 0; i < TExportDialog::kMaxBoxes; ++i)
        EXPECT_FALSE(dialog.Checked(i));
    dialog.hide();
}

} // namespace
} // namespace senvora
