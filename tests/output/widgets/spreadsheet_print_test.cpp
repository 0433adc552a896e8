// The spreadsheet listing printed to PDF (A4 across, 300 dpi) and read back with poppler: the
// pages, the titles on each of them, every record once and in order across the page breaks,
// the page numbers, and a device that cannot start a page.

#include "output/widgets/print_page.h"
#include "output/widgets/spreadsheet_print.h"
#include "platform/format.h"
#include "presentation/grid_model.h"
#include "tests/support/print_fixture.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace senvora {
namespace {

using testing::FindWord;
using testing::PageText;
using testing::PdfWord;
using testing::PdfWords;
using testing::SetUpPdf;

const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

DateTime At(int minutes) {
    return EncodeDate(2026, 3, 5) + EncodeTime(8, 0, 0, 0) + minutes * kOneMinute;
}

// A device whose pages after the first cannot be started, as a printer that fails mid-job.
class NoSecondPage : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override { return false; }
};

class SpreadsheetPrintTest : public testing::PrintToPdfTest {
protected:
    void SetUp() override {
        source.Records = &records;
        source.TypeCounts = &counts;
        source.WindowStart = At(0);
        source.WindowEnd = At(100000);
        for (int p = 0; p < kPanels; ++p)
            source.Marks[p] = &marks[p];
        counts[kCountMV] = counts[kCountMA] = 1;
        Configuration config;
        config.Tipo = 'F';
        const GridHeader header = BuildGridHeader(config, EnglishWords());
        std::copy(header.titles.begin(), header.titles.end(), titles.begin());
    }
    // Records of a volts-and-amps line each, ten minutes apart, 230 V + i on L1.
    void AddRecords(int count) {
        for (int i = 0; i < count; ++i) {
            auto m = std::make_unique<Medida>();
            m->Time = At(10 * i);
            m->Present[0] = m->Present[4] = 1;
            m->Min[0] = m->Avg[0] = m->Max[0] = 230.0f + static_cast<float>(i);
            m->Min[4] = m->Avg[4] = m->Max[4] = 5.0f;
            records.push_back(std::move(m));
        }
    }

    // The listing of the window, landscape, as one print job into `path`.
    void PrintToPdf(const QString& path) {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdf(printer, path, true);
        PrintJob job(printer, PrintWords{}, kBritish);
        ASSERT_TRUE(job.Begin());
        EXPECT_TRUE(PrintSpreadsheet(job, source, words, titles, "Recorded data1"));
        ASSERT_TRUE(job.End());
    }

    RecordList records;
    TypeCountArray counts{};
    std::array<PanelMarks, kPanels> marks{};
    SpreadsheetSource source;
    const Words& words = EnglishWords();
    std::array<QString, kListingColumns> titles;
};

TEST_F(SpreadsheetPrintTest, PagesCarryTheTitlesAndEveryRecordInOrder) {
    constexpr int kRecords = 80;
    AddRecords(kRecords);
    const QString path = Path("spreadsheet.pdf");
    ASSERT_NO_FATAL_FAILURE(PrintToPdf(path));

    const auto sizes = testing::PdfPageSizes(path);
    ASSERT_EQ(sizes.size(), 3u);
    for (const auto& size : sizes)
        EXPECT_GT(size.WidthPt, size.HeightPt);

    const std::vector<PdfWord> pdf = PdfWords(path);
    const double unit = 3508 / 21;
    static const QRegularExpression clock(QStringLiteral(R"(^\d{1,2}:\d\d:\d\d$)"));
    static const QRegularExpression number(QStringLiteral(R"(^\d{3}$)"));
    QStringList times;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const PdfWord* date = FindWord(pdf, page, "Date");
        ASSERT_NE(date, nullptr);
        EXPECT_NEAR(date->Left, unit / 2, 3);
        EXPECT_NEAR(date->Top, 2480 / 8, 20);
        const PdfWord* duration = FindWord(pdf, page, "Duration");
        ASSERT_NE(duration, nullptr);
        // "L1 Min" stands over the first value column, within a unit of the values.
        const PdfWord* l1 = FindWord(pdf, page, "L1");
        ASSERT_NE(l1, nullptr);
        EXPECT_LT(duration->Left, l1->Left);
        const PdfWord* value = nullptr;
        for (const PdfWord& word : pdf)
            if (word.Page == page && number.match(word.Text).hasMatch() &&
                word.Top > date->Bottom) {
                value = &word;
                break;
            }
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(value->Left, l1->Left, 3);
        EXPECT_TRUE(PageText(pdf, page).contains(QStringLiteral("Page %1").arg(page)));
        EXPECT_TRUE(PageText(pdf, page).contains("Recorded data1"));
        for (const PdfWord& word : pdf) {
            if (word.Page != page)
                continue;
            EXPECT_LT(word.Top, 0.98 * 2480) << word.Text.toStdString();
            if (clock.match(word.Text).hasMatch())
                times << word.Text;
        }
    }
    // Each record's voltage and current lines, never split over a page break.
    QStringList expected;
    for (int i = 0; i < kRecords; ++i) {
        const QString time = FormatDateTime("h:nn:ss", At(10 * i), kBritish);
        expected << time << time;
    }
    EXPECT_EQ(times, expected);
}

TEST_F(SpreadsheetPrintTest, AnEmptyWindowPrintsNothing) {
    AddRecords(3);
    source.WindowStart = At(1000);
    const QString path = Path("spreadsheet-empty.pdf");
    ASSERT_NO_FATAL_FAILURE(PrintToPdf(path));
    EXPECT_EQ(testing::PdfPageSizes(path).size(), 1u);
    EXPECT_TRUE(PdfWords(path).empty());
}

TEST_F(SpreadsheetPrintTest, APageThatCannotStartStopsTheListing) {
    AddRecords(80);
    NoSecondPage writer(Path("spreadsheet-broken.pdf"));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    PrintJob job(writer, PrintWords{}, kBritish);
    ASSERT_TRUE(job.Begin());
    EXPECT_FALSE(PrintSpreadsheet(job, source, words, titles, "Recorded data1"));
    EXPECT_TRUE(job.Failed());
    EXPECT_EQ(job.PageNumber(), 1);
}

} // namespace
} // namespace senvora
