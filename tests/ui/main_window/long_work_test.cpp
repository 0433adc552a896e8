// Export, File > Print and Print Report of a long recording through their real dialogs: the
// progress dialog comes up over the running work with its bar moving, Cancel stops the work, and
// a cancelled export or print leaves no file (an earlier one as it was) and says so. The
// progress dialog is made to show at once and the program to run at every step of the work, and
// the user's watch runs at every turn of the program, so nothing here depends on how long the
// work takes.
// Also: a report of a period that holds no record says so and asks for no printer.

#include "output/widgets/export_dialog.h"
#include "presentation/pages.h"
#include "tests/support/file_contents.h"
#include "tests/ui/main_window/print_commands_fixture.h"
#include "ui/main_window/work_progress.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace senvora {
namespace {

constexpr int kDays = 15;

// Two weeks of one-minute values on eight channels.
TVen1* LongRecording(QMdiArea* area) {
    TVen1* data = TVen1::CreateInArea(area);
    const DateTime first = EncodeDate(2026, 1, 1);
    data->Records.reserve(kDays * 1440);
    for (int i = 0; i < kDays * 1440; ++i) {
        auto m = std::make_unique<Medida>();
        m->Time = first + i * kOneMinute;
        for (int c = 0; c < kChannels; ++c) {
            m->Present[c] = 1;
            m->Min[c] = static_cast<float>(220 + i % 7);
            m->Avg[c] = static_cast<float>(230 + i % 3);
            m->Max[c] = static_cast<float>(240 + i % 5);
        }
        data->Records.push_back(std::move(m));
    }
    data->Config.Interval = kOneMinute;
    data->ShowDataSet();
    data->setWindowTitle("long.qrn");
    return data;
}

class LongWorkTest : public PrintingCommandsTest {
protected:
    void SetUp() override {
        WorkProgress::SetQuietPeriodForTests(0);
        PrintingCommandsTest::SetUp();
        // The user watches the progress dialog and presses Cancel once its bar has moved.
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible() || cancelled)
                return;
            labels << dialog->labelText();
            if (dialog->value() > 0) {
                moved = true;
                if (cancel) {
                    dialog->findChild<QPushButton*>()->click();
                    cancelled = true;
                }
            }
        });
        watch_.start(0);
    }
    void TearDown() override {
        watch_.stop();
        WorkProgress::SetQuietPeriodForTests(-1);
        PrintingCommandsTest::TearDown();
    }

    QStringList labels;
    bool moved = false;
    bool cancel = true;
    bool cancelled = false;

private:
    QTimer watch_;
};

TEST_F(LongWorkTest, ACancelledExportLeavesTheEarlierFileAndSaysSo) {
    TVen1* data = LongRecording(window.MdiArea);
    const QString path = dir.filePath("long.txt");
    PutFile(path, "earlier export");
    prompts.ExpectMessage(PromptButton::Yes); // replace it
    prompts.ExpectMessage(PromptButton::Ok);
    EXPECT_FALSE(data->ExportToText(path));
    EXPECT_TRUE(cancelled);
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.front(), "Exporting to long.txt...");
    EXPECT_EQ(LastMessage(), "The export was cancelled: " + path +
                                 " was not written; the earlier file of that name was kept "
                                 "unchanged.");
    EXPECT_EQ(FileContents(path), "earlier export");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"long.txt"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress dialog is gone";
}

TEST_F(LongWorkTest, AnExportLeftToRunEndsWithTheWholeFile) {
    TVen1* data = LongRecording(window.MdiArea);
    cancel = false;
    const QString path = dir.filePath("whole.txt");
    EXPECT_TRUE(data->ExportToText(path));
    EXPECT_TRUE(moved);
    // A header line and one row per minute.
    EXPECT_EQ(FileContents(path).count("\r\n"), kDays * 1440);
    EXPECT_TRUE(prompts.prompts.empty());
}

TEST_F(LongWorkTest, ACancelledReportLeavesNoFileAndSaysSo) {
    LongRecording(window.MdiArea);
    pdf = dir.filePath("long-report.pdf");
    dialogs.runModal = [this](QDialog& d) {
        if (&d != &report)
            return 0;
        report.SelIntervalo->setCurrentIndex(5); // 1 Hour: a page and more an hour
        report.BotonInformeOK->click();
        return report.result();
    };
    prompts.ExpectMessage(PromptButton::Ok);
    window.PrintReport->setEnabled(true);
    window.PrintReport->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(cancelled);
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.front(), "Printing the report...");
    EXPECT_EQ(LastMessage(), "Printing was cancelled: nothing was printed.");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_FALSE(PrinterIsPrinting());
}

TEST_F(LongWorkTest, ACancelledListingLeavesTheEarlierFileAndSaysSo) {
    TVen1* data = LongRecording(window.MdiArea);
    data->HojaPestanyas->setCurrentIndex(kPageSpreadsheet);
    pdf = dir.filePath("long-listing.pdf");
    PutFile(pdf, "earlier listing");
    prompts.ExpectMessage(PromptButton::Ok);
    window.FilePrintClick();
    EXPECT_TRUE(cancelled);
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.front(), "Printing...");
    EXPECT_EQ(LastMessage(), "Printing was cancelled: nothing was printed.");
    EXPECT_EQ(FileContents(pdf), "earlier listing");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"long-listing.pdf"});
}

// The sample's last day holds only its final midnight: a report of that hour would span no time.
TEST_F(LongWorkTest, AReportOfAPeriodWithoutRecordsSaysSoAndAsksForNoPrinter) {
    ASSERT_NE(OpenSample(), nullptr);
    pdf = dir.filePath("empty-period.pdf");
    dialogs.runModal = [this](QDialog& d) {
        if (&d != &report)
            return 0;
        report.SelDiaInic->setCurrentIndex(report.SelDiaInic->count() - 1);
        report.SelDiaInicChange();
        report.BotonInformeOK->click();
        return report.result();
    };
    prompts.ExpectMessage(PromptButton::Ok);
    window.PrintReport->setEnabled(true);
    window.PrintReport->trigger();
    EXPECT_EQ(report.SelHoraInic->currentText(), "0 h.");
    EXPECT_EQ(report.SelHoraFin->currentText(), "0 h.");
    EXPECT_EQ(LastMessage(), "The chosen period holds no records: there is nothing to print.");
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(prompts.Pending(), 0u);
}

} // namespace
} // namespace senvora
