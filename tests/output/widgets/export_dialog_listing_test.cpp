/*
 * Opens the export dialog on a folder of special files and checks that it comes back rejected,
 * with the listed type matching the folder's unnamed type.
 */
#include "output/widgets/export_dialog.h"
#include "tests/support/file_dialog_driver.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(ExportDialog, ListsAFolderOfSpecialFilesWithoutAReadOfTheirContent) {
    const SpecialFolder folder;
    // A sixty-second bound, so a dialog stuck waiting on a read is caught instead of hanging the
    // run.
    const Watchdog watchdog(std::chrono::seconds(60), "the export dialog waits on a read");
    std::string type;
    DriveFileDialog(folder.ListTypeAndLeave(type));
    TExportDialog dialog(nullptr);
    dialog.setNameFilter("All files (*)");
    dialog.setDirectory(folder.Path());
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(type, SpecialFolder::UnnamedType());
}

} // namespace
} // namespace senvora
