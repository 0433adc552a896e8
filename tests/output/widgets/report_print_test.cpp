// The composed report printed to PDF at 300 dpi on landscape A4 and read back with poppler:
// pages of three graphs with their headers, a graph whose legend takes it two cells, the window
// captions in the titles, the builders asked for each window's records, whole-range sections, a
// range with a gap, a range without a record, and a printer that refuses the job. The data window
// is stood in for by a source that draws each graph as the trace of its channel's averages.

#include "output/widgets/report_print.h"
#include "tests/support/add_record.h"
#include "tests/support/print_fixture.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

using testing::DarkPixels;
using testing::PageText;
using testing::PdfPageSizes;
using testing::PdfWords;
using testing::RasterisePage;
using testing::SetUpPdf;

const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);
const DateTime kDay = EncodeDate(2026, 3, 9);
const DateTime kHour = 1.0 / 24.0;

void AddValues(RecordList& records, DateTime from, DateTime to) {
    for (int k = 0; from + k * 10 * kOneMinute < to - kOneSecond; ++k) {
        auto record = std::make_unique<Medida>();
        record->Time = from + k * 10 * kOneMinute;
        for (int c = 0; c < 3; ++c) {
            record->Present[c] = 1;
            record->Avg[c] = static_cast<float>(230 + c + (k % 7));
        }
        records.push_back(std::move(record));
    }
}

struct Call {
    ReportGraphJob job;
    DateTime from = 0;
    DateTime to = 0;
    int plot = 0;    // the plot's height in the printed picture
    int picture = 0; // the picture's
};

class FakeSource : public ReportSource {
public:
    const RecordList& Records() const override { return records; }
    const ChartRecords& Index() override {
        if (!index.Describes(records))
            index.Rebuild(records);
        return index;
    }
    QString FileCaption() const override { return QStringLiteral("/data/site/report.qrn"); }
    ReportStrips ShownStrips() const override { return strips; }
    ReportTitles Titles() const override { return titles; }
    PrintWords Words() const override { return {}; }
    ReportChartWords ChartWords() const override { return {}; }
    std::shared_ptr<void> KeepPageControls() override {
        ++kept;
        return std::shared_ptr<void>(nullptr, [this](void*) { ++released; });
    }
    void ShowAllTransientChannels() override { transient_channels_shown = true; }
    void BuildGraph(QCustomPlot& chart, const ReportGraphJob& job, bool, DateTime from,
                    DateTime to) override {
        calls.push_back({job, from, to});
        // The last layout of each graph is the one it is printed at.
        QObject::disconnect(&chart, &QCustomPlot::afterLayout, nullptr, nullptr);
        QObject::connect(&chart, &QCustomPlot::afterLayout, [this, &chart] {
            calls.back().plot = chart.axisRect()->height();
            calls.back().picture = chart.viewport().height();
        });
        for (int i = 0; job.legend && i < legend_entries; ++i) {
            QCPGraph* entry = chart.addGraph();
            entry->setName(QStringLiteral("Порядок %1 L%2").arg(i / 4).arg(i % 4 + 1));
            entry->addToLegend();
        }
        chart.legend->setVisible(job.legend && legend_entries > 0);
        QCPGraph* graph = chart.addGraph();
        const int channel = job.channel % 3;
        for (const auto& record : records)
            if (const auto* m = dynamic_cast<const Medida*>(record.get());
                m != nullptr && m->Time >= from && m->Time <= to)
                graph->addData(m->Time, m->Avg[static_cast<std::size_t>(channel)]);
        chart.rescaleAxes();
    }
    void PrintSummaryPage(PrintJob& job, DateTime, DateTime) override {
        ++summaries;
        PrintPageHeader(job, QStringLiteral("Summary"), FileCaption());
    }

    RecordList records;
    ChartRecords index;
    ReportStrips strips;
    ReportTitles titles;
    int legend_entries = 0; // in the legend of a section's first graph
    std::vector<Call> calls;
    int kept = 0;
    int released = 0;
    int summaries = 0;
    bool transient_channels_shown = false;
};

class ReportPrintTest : public testing::PrintToPdfTest {
protected:
    ReportOutcome Print(const QString& path, const ReportRequest& request) {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdf(printer, path, true);
        PrintJob job(printer, PrintWords{}, kBritish);
        return PrintReport(job, source, request);
    }

    static ReportRequest Request(DateTime begin_day, DateTime end_day, int interval,
                                 std::initializer_list<ReportSection> sections) {
        ReportRequest request;
        request.Summary = false;
        request.Choice.begin_day = begin_day;
        request.Choice.begin_hour = 0;
        request.Choice.end_day = end_day;
        request.Choice.end_hour = 23;
        request.Choice.interval_index = interval;
        for (ReportSection s : sections)
            Set(request.Sections, s, true);
        return request;
    }

    // Dark pixels in graph cell `cell` of a page rasterised at 50 dpi (a sixth of 300).
    static int CellInk(const QImage& page, int cell) {
        const QRect r = GetGraphCellRect(cell, 1, 3, 3508, 2480).Rect();
        return DarkPixels(
            page, QRect(r.left() / 6 + 2, r.top() / 6 + 2, r.width() / 6 - 4, r.height() / 6 - 4));
    }

    // Which of a printed page's three cells hold a graph ('x'), stay blank ('-') or hold a
    // few stray marks ('?').
    static std::string InkedCells(const QString& path, int page) {
        const QImage image = RasterisePage(path, page, 50);
        std::string cells;
        for (int cell = 0; cell < 3; ++cell) {
            const int ink = CellInk(image, cell);
            cells += ink > 500 ? 'x' : ink == 0 ? '-' : '?';
        }
        return cells;
    }

    FakeSource source;
};

TEST_F(ReportPrintTest, OneDayThreeGraphsAPageEachPageWithItsHeader) {
    AddValues(source.records, kDay, kDay + 3);
    source.strips.VoltageAmps = {1, 1, 1, 0, 0, 0, 0, 0};
    source.strips.Flicker = {1, 0, 0, 0, 0, 0, 0, 0};
    const QString path = Path("report_one_day.pdf");
    ASSERT_EQ(Print(path, Request(kDay + 1, kDay + 1, 1,
                                  {ReportSection::VoltageAmps, ReportSection::Flicker})),
              ReportOutcome::Printed);

    ASSERT_EQ(source.calls.size(), 4u);
    for (const Call& call : source.calls) {
        EXPECT_DOUBLE_EQ(call.from, kDay + 1);
        EXPECT_NEAR(call.to, kDay + 1 + 23 * kHour + 50 * kOneMinute, 1e-9);
    }
    EXPECT_TRUE(source.calls[0].job.legend);
    EXPECT_FALSE(source.calls[1].job.legend);
    EXPECT_TRUE(source.calls[3].job.legend); // the flicker section's first graph
    EXPECT_EQ(source.kept, 1);
    EXPECT_EQ(source.released, 1);

    ASSERT_EQ(PdfPageSizes(path).size(), 2u);
    const auto words = PdfWords(path);
    const QString caption = "From 10/03/2026 00:00:00 to 10/03/2026 23:50:00";
    EXPECT_EQ(PageText(words, 1).count("Voltage and Amps. " + caption), 3);
    EXPECT_TRUE(PageText(words, 2).contains("Flicker. " + caption));
    for (int page : {1, 2}) {
        EXPECT_TRUE(PageText(words, page).contains("Page " + QString::number(page)));
        EXPECT_TRUE(PageText(words, page).contains("report.qrn"));
    }
    EXPECT_EQ(InkedCells(path, 1), "xxx");
    EXPECT_EQ(InkedCells(path, 2), "x--");
}

// A legend of every harmonic order would leave its graph's plot a sliver of its cell: that graph
// takes the next cell as well, and the page plan moves the graphs after it on.
TEST_F(ReportPrintTest, AGraphWhoseLegendWouldSqueezeItsPlotTakesMoreCells) {
    AddValues(source.records, kDay, kDay + 3);
    source.strips.Harmonics = {1, 1, 1, 0, 0, 0, 0, 0};
    source.legend_entries = 52;
    const QString path = Path("report_long_legend.pdf");
    ASSERT_EQ(Print(path, Request(kDay + 1, kDay + 1, 1, {ReportSection::Harmonics})),
              ReportOutcome::Printed);

    ASSERT_EQ(source.calls.size(), 3u);
    EXPECT_TRUE(source.calls[0].job.legend);
    // Millimetres on the 300-dpi page of a picture 1000 pixels wide across the cell.
    const double mm_per_pixel = GetGraphCellRect(0, 1, 3, 3508, 2480).Width() / 1000.0 / 300 * 25.4;
    for (const Call& call : source.calls)
        EXPECT_GE(call.plot * mm_per_pixel, 25.0) << call.plot << " of " << call.picture;
    EXPECT_GT(source.calls[0].picture, source.calls[1].picture) << "the legend's graph is taller";

    ASSERT_EQ(PdfPageSizes(path).size(), 2u);
    EXPECT_EQ(InkedCells(path, 1), "xxx");
    EXPECT_EQ(InkedCells(path, 2), "x--");
}

TEST_F(ReportPrintTest, IntervalsAfterAGapNameTheirOwnHours) {
    AddValues(source.records, kDay + 8 * kHour, kDay + 10 * kHour);
    AddValues(source.records, kDay + 2 + 14.5 * kHour, kDay + 2 + 16 * kHour);
    source.strips.VoltageAmps = {1, 0, 0, 0, 0, 0, 0, 0};
    ReportRequest request = Request(kDay, kDay + 2, 5, {ReportSection::VoltageAmps});
    request.Choice.force_limits = true;
    const QString path = Path("report_gap.pdf");
    ASSERT_EQ(Print(path, request), ReportOutcome::Printed);

    ASSERT_EQ(source.calls.size(), 4u);
    EXPECT_NEAR(source.calls[1].from, kDay + 9 * kHour + 10 * kOneMinute, 1e-9);
    EXPECT_NEAR(source.calls[2].from, kDay + 2 + 14.5 * kHour, 1e-9);
    EXPECT_NEAR(source.calls[3].to, kDay + 2 + 15 * kHour + 50 * kOneMinute, 1e-9);

    ASSERT_EQ(PdfPageSizes(path).size(), 2u);
    const auto words = PdfWords(path);
    const QString all = PageText(words, 1) + ' ' + PageText(words, 2);
    for (const char* caption : {"From 09/03/2026 08:00:00 to 09/03/2026 09:00:00",
                                "From 09/03/2026 09:00:00 to 09/03/2026 10:00:00",
                                "From 11/03/2026 14:00:00 to 11/03/2026 15:00:00",
                                "From 11/03/2026 15:00:00 to 11/03/2026 15:50:00"})
        EXPECT_TRUE(all.contains(caption)) << caption;
    EXPECT_FALSE(all.contains("10/03/2026")); // the day without records
}

TEST_F(ReportPrintTest, EverySectionThenTheWholeRange) {
    AddValues(source.records, kDay, kDay + 3);
    auto transient = std::make_unique<Transitorio>();
    transient->Time = kDay + 1.5;
    source.records.insert(source.records.begin() + 300, std::move(transient));
    auto profile = std::make_unique<PerfilRMS>();
    profile->Time = kDay + 2.5;
    profile->ProfilePresent[0] = profile->ProfilePresent[4] = 1;
    source.records.insert(source.records.begin() + 400, std::move(profile));
    auto last = std::make_unique<Transitorio>(); // the recording's last record
    last->Time = kDay + 2 + 23 * kHour + 55 * kOneMinute;
    source.records.push_back(std::move(last));
    ReportStrips& s = source.strips;
    s.VoltageAmps = {1, 0, 0, 0, 1, 0, 0, 0};
    s.Harmonics = {1, 0, 0, 0, 0, 0, 0, 0};
    s.Frequency = s.Unbalance = true;
    s.Flicker = s.Power = s.Energy = s.MainsSignaling = {1, 0, 0, 0, 0, 0, 0, 0};
    source.titles.EnergyAggregation = "Aggregation interval:5m. 0s.";
    ReportRequest request = Request(kDay, kDay + 2, 0, {});
    request.Sections.fill(true);
    request.Summary = true;
    const QString path = Path("report_every_section.pdf");
    ASSERT_EQ(Print(path, request), ReportOutcome::Printed);

    // 2 voltage and amps, harmonics, frequency, unbalance, flicker, power, energy, mains, 2
    // transients, 2 profile channels; statistics of strip 0 and the dips classes: 15 graphs.
    ASSERT_EQ(source.calls.size(), 15u);
    EXPECT_EQ(source.calls[9].job.record, 300);
    EXPECT_EQ(source.calls[10].job.record, static_cast<int>(source.records.size()) - 1);
    EXPECT_TRUE(source.transient_channels_shown);
    EXPECT_EQ(source.summaries, 1);
    const Call& statistics = source.calls[13];
    EXPECT_EQ(statistics.job.graph, ReportGraph::Statistics);
    EXPECT_DOUBLE_EQ(statistics.from, kDay);
    EXPECT_NEAR(statistics.to, kDay + 2 + 23 * kHour + 55 * kOneMinute, 1e-9);

    const std::vector<testing::PdfPage> pages = PdfPageSizes(path);
    ASSERT_EQ(pages.size(), 6u); // the summary and 15 graphs three to a page
    const auto words = PdfWords(path);
    EXPECT_TRUE(PageText(words, 1).contains("Summary"));
    const QString caption = "From 09/03/2026 00:00:00 to 11/03/2026 23:55:00";
    EXPECT_TRUE(PageText(words, 3).contains("Frequency/Unbalance%. " + caption));
    EXPECT_TRUE(PageText(words, 3).contains("Unbalance V/A. " + caption));
    EXPECT_TRUE(PageText(words, 4).contains("Energy. " + caption + " Aggregation interval:5m."));
    EXPECT_TRUE(PageText(words, 6).contains("Statistics. " + caption));
    EXPECT_TRUE(PageText(words, 6).contains("Dips and Swells. " + caption));
    EXPECT_TRUE(PageText(words, 6).contains("Page 6"));
}

// A period after the recording, and the hour that holds only the recording's last instant: no
// graph would span any time, so no job is opened.
TEST_F(ReportPrintTest, APeriodWithoutRecordsPrintsNothing) {
    AddValues(source.records, kDay, kDay + 1);
    test::AddRecord<Medida>(source.records, kDay + 1); // midnight, the last record
    source.strips.VoltageAmps = {1, 0, 0, 0, 0, 0, 0, 0};
    const ReportRequest later =
        Request(kDay + 5, kDay + 5, 2,
                {ReportSection::VoltageAmps, ReportSection::Statistics, ReportSection::DipsSwells});
    ReportRequest last_hour = later;
    last_hour.Choice.begin_day = last_hour.Choice.end_day = kDay + 1;
    last_hour.Choice.end_hour = 0;
    for (const ReportRequest& request : {later, last_hour}) {
        const QString path = Path("report_empty_range.pdf");
        EXPECT_EQ(Print(path, request), ReportOutcome::EmptyPeriod);
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_TRUE(source.calls.empty());
    EXPECT_EQ(source.kept, 0);
    // The hour before it holds records.
    last_hour.Choice.begin_day = last_hour.Choice.end_day = kDay;
    last_hour.Choice.begin_hour = last_hour.Choice.end_hour = 23;
    EXPECT_EQ(Print(Path("report_last_hour.pdf"), last_hour), ReportOutcome::Printed);
    EXPECT_FALSE(source.calls.empty());
}

// The progress hears of every graph in order; a cancel stops the drawing at once, and neither
// the PDF nor its temporary file is left, while an earlier file of that name stays as it was.
TEST_F(ReportPrintTest, ACancelledReportLeavesNoFileAndAnEarlierOneAsItWas) {
    AddValues(source.records, kDay, kDay + 1);
    source.strips.VoltageAmps = {1, 1, 1, 0, 0, 0, 0, 0};
    const ReportRequest request = Request(kDay, kDay, 5, {ReportSection::VoltageAmps});
    const QString path = dir_.filePath("report_cancelled.pdf");
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier report");
    }
    std::vector<std::int64_t> steps;
    std::int64_t total = 0;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, path, true);
    PrintJob job(printer, PrintWords{}, kBritish);
    job.SetProgress([&](std::int64_t done, std::int64_t of) {
        steps.push_back(done);
        total = of;
        return steps.size() < 5;
    });
    EXPECT_EQ(PrintReport(job, source, request), ReportOutcome::Cancelled);
    // 24 hourly windows of three graphs each, and the summary's step.
    EXPECT_EQ(total, 24 * 3 + 1);
    EXPECT_EQ(steps, (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(source.calls.size(), 3u); // the fifth step stopped the fourth graph
    EXPECT_EQ(source.released, 1);      // the page controls are given back
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier report");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"report_cancelled.pdf"});
    EXPECT_EQ(printer.outputFileName(), path);
}

TEST_F(ReportPrintTest, APrinterThatRefusesTheJobPrintsNothing) {
    AddValues(source.records, kDay, kDay + 1);
    source.strips.VoltageAmps = {1, 0, 0, 0, 0, 0, 0, 0};
    const QString path = dir_.filePath("no such folder/report.pdf");
    EXPECT_EQ(Print(path, Request(kDay, kDay, 2, {ReportSection::VoltageAmps})),
              ReportOutcome::CouldNotBegin);
    EXPECT_TRUE(source.calls.empty());
    EXPECT_EQ(source.kept, 0);
    EXPECT_FALSE(QFile::exists(path));

    source.records.clear();
    EXPECT_EQ(Print(Path("report_none.pdf"), Request(kDay, kDay, 2, {})), ReportOutcome::NoRecords);
}

} // namespace
} // namespace senvora
