/*
 * Opens the open dialog and then the save dialog on a folder of special files, and lets the driver
 * list the folder, type into the dialog and leave it. Each pass checks that no file is chosen and
 * that the driver recorded the unnamed type, with sixty seconds before the watchdog reports a
 * dialog stuck waiting.
 */
#include "platform/widgets/qt_prompts.h"
#include "tests/support/file_dialog_driver.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(FileDialogListing, SpecialFilesAreListedTypedIntoAndLeftWithoutAReadOfTheirContent) {
    const SpecialFolder folder;
    const struct {
        const char* dialog;
        bool save;
    } cases[] = {{"open", false}, {"save", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        const Watchdog watchdog(std::chrono::seconds(60), "a file dialog waits on a read");
        std::string type;
        DriveFileDialog(folder.ListTypeAndLeave(type));
        QtPrompts prompts;
        const FileDialogRequest request{"", folder.Path(), "All files|*.*", "", "", false};
        const std::optional<QString> chosen =
            c.save ? prompts.SaveFile(request) : prompts.OpenFile(request);
        EXPECT_EQ(chosen, std::nullopt);
        EXPECT_EQ(type, SpecialFolder::UnnamedType());
    }
}

} // namespace
} // namespace senvora
