// File > Print on the spreadsheet page of the sample: the listing of the visible time window,
// printed to PDF at 300 dpi and read back with poppler, and a printer that cannot begin.

#include "output/widgets/print_page.h"
#include "platform/format.h"
#include "presentation/pages.h"
#include "tests/ui/main_window/print_commands_fixture.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace senvora {
namespace {

using testing::RunTool;

// The words of one page (from 1) as poppler reads them.
QStringList PageWords(const QString& pdf, int page) {
    const QString n = QString::number(page);
    return RunTool("pdftotext", {"-f", n, "-l", n, pdf, "-"}).split(QRegularExpression("\\s+"));
}

class PrintSpreadsheetTest : public PrintingCommandsTest {
protected:
    void SetUp() override {
        landscape = false;
        PrintingCommandsTest::SetUp();
    }
};

TEST_F(PrintSpreadsheetTest, ListsTheWindowsRecordsUnderTheGridTitles) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    data->HojaPestanyas->setCurrentIndex(kPageSpreadsheet);
    // A narrow window keeps the listing to a few pages.
    const DateTime start = data->Records.front()->Time;
    data->WindowStart = start;
    data->WindowEnd = start + 2.0 / 24;
    pdf = testing::PrintPath(dir, "sample-spreadsheet.pdf");
    const std::size_t prompted = prompts.prompts.size();
    window.FilePrintClick();
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(prompts.prompts.size(), prompted) << LastMessage().toStdString();

    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Power Quality Monitor report")));
    const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    ASSERT_GE(pages, 1);
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()); // across the paper
    // The printer's own orientation comes back after the job.
    EXPECT_EQ(SharedPrinter().pageLayout().orientation(), QPageLayout::Portrait);

    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QStringList words = PageWords(pdf, page);
        for (const char* title : {"Date", "Function", "Duration", "Min", "Avg", "Max"})
            EXPECT_TRUE(words.contains(title)) << title;
        EXPECT_EQ(words.at(words.indexOf("Page") + 1), QString::number(page));
        EXPECT_TRUE(words.contains(QFileInfo(sample).fileName()));
    }
    // The first record of the window leads the listing, with its milliseconds.
    const QString first = FormatDateTime("h:nn:ss", start, QLocale());
    EXPECT_TRUE(PageWords(pdf, 1).contains(first)) << first.toStdString();
}

TEST_F(PrintSpreadsheetTest, APrinterThatCannotBeginSaysSo) {
    ASSERT_NE(OpenSample(), nullptr);
    window.ActiveDataWindow()->HojaPestanyas->setCurrentIndex(kPageSpreadsheet);
    pdf = dir.filePath("no/such/folder/spreadsheet.pdf");
    prompts.ExpectMessage(PromptButton::Ok);
    window.FilePrint->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(LastMessage(), "The page could not be printed.");
}

} // namespace
} // namespace senvora
