// Opening a file that takes long: the window keeps running and a dialog names the file.
#include "ui/main_window/open_progress.h"

#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>

namespace senvora {
namespace {

TEST(OpenProgress, AReadPastHalfASecondNamesTheFileWhileTheWindowRuns) {
    QWidget window;
    window.show();
    OpenProgress progress(&window, "/data/long/year.qrn");
    std::promise<void> shown;
    std::future<void> dialogUp = shown.get_future();
    QString label;
    int ticks = 0;
    // The UI thread's timers run during the read; this one watches for the dialog.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ++ticks;
        const QProgressDialog* dialog = progress.Dialog();
        if (label.isEmpty() && dialog != nullptr && dialog->isVisible()) {
            label = dialog->labelText();
            shown.set_value();
        }
    });
    watch.start(20);
    // The read ends once the dialog is up, or fails the test after a long wait.
    progress.Read([&] { dialogUp.wait_for(std::chrono::seconds(20)); });
    watch.stop();

    EXPECT_EQ(label, "Opening year.qrn...");
    // The watch saw the dialog come up during the read, so the window ran meanwhile; it did so
    // more than once, not only for the dialog.
    EXPECT_GE(ticks, 2) << "the window should keep running while the file is read";
    ASSERT_NE(progress.Dialog(), nullptr) << "up until the data is shown";
    progress.Finish();
    EXPECT_EQ(progress.Dialog(), nullptr);
}

TEST(OpenProgress, AQuickReadShowsNothingAndAFailureReachesTheCaller) {
    QWidget window;
    OpenProgress progress(&window, "sample.qrn");
    bool ran = false;
    progress.Read([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(progress.Dialog(), nullptr);
    EXPECT_THROW(progress.Read([] { throw std::runtime_error("disk gone"); }), std::runtime_error);
}

} // namespace
} // namespace senvora
