// One run as a user makes it: a download from a simulated instrument on a pseudo-terminal (or a
// 91x export through the stand-in of its vendor library), the data window and its chart pages,
// the text export, File > Print of a chart page and of the spreadsheet, Save As and reopening
// the saved file. Each step is checked against the data the instrument held, decoded directly.
#include "decoders/91x/log_file_91x.h"
#include "decoders/91x/screen_bitmap_91x.h"
#include "model/instrument_codes.h"
#include "model/record_stream.h"
#include "output/widgets/export_dialog.h"
#include "platform/format.h"
#include "platform/library.h"
#include "presentation/download_handover.h"
#include "presentation/pages.h"
#include "tests/end_to_end/served_instruments.h"
#include "tests/end_to_end/user_checks.h"
#include "tests/ui/main_window/download_fixture.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/main_window/instrument_decoding.h"
#include "ui/main_window/main_window_commands.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMdiArea>
#include <QPrinter>
#include <QPushButton>

#include <cmath>
#include <functional>

namespace senvora::sim {
namespace {

// The port number handed to DownloadFixture.
constexpr int kCom = 6;

// One parametrised row: serve builds the simulated instrument, and for the 91x the exported file
// pair, inside the run's temporary directory.
struct InstrumentRun {
    const char* name;
    char tipo;
    std::function<Served(const QTemporaryDir&)> serve;
    const char* device_name;
    const char* instrument_type; // the dialog's choice; empty: the port's own
};

// The two rows sharing the "USB serial" device are the ones that name an instrument type for the
// dialog.
const InstrumentRun kRuns[] = {
    {"Recorder6480", instrument::kRecorder6480, Recorder, "ZARBO 6480 cable", ""},
    {"Clamp718", instrument::kClamp718, Clamp, "Zarbo 718 cable", ""},
    {"Logger6290", instrument::kLogger6290, Logger, "USB serial", "6290"},
    {"Analyser91x", instrument::kAnalyser91x, Analyser, "USB serial", "91x"},
};

using ScriptFunction = void (*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::uint32_t, std::int32_t, bool);
using ServeFunction = void (*)(const char*, const char*);

class EndToEndTest : public DownloadFixture, public ::testing::WithParamInterface<InstrumentRun> {
protected:
    EndToEndTest() : DownloadFixture(kCom) {}
    void SetUp() override {
        DownloadFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // The 91x export goes into this run's own cache; ctest runs the rows side by side.
        qputenv("XDG_CACHE_HOME", dir_.filePath("cache").toLocal8Bit());
        SetVendorLibraryFolder(QStringLiteral(SENVORA_STAND_IN_718_DIR));
    }
    void TearDown() override {
        InstallCommandDialogs(nullptr);
        // The global pointers are aimed at objects that end with the test (the report dialog is
        // local to the test body), so they are nulled before teardown.
        DlgInforme = nullptr;
        if (window_) {
            // Marks each data window unmodified before closing all of them, so closing runs the
            // path for unmodified data.
            for (TVen1* data : window_->DataWindows())
                data->Modified = 0;
            window_->MdiArea->closeAllSubWindows();
        }
        VP = nullptr;
        SetVendorLibraryFolder(QString());
        DownloadFixture::TearDown();
    }

    // The data set as the instrument's own memory decodes, with the header and the clock
    // correction the download handed over.
    DataSet Expected(const InstrumentRun& run, const Served& served) {
        DataSet expected;
        expected.Header = handed_header_;
        // Tipo comes from the row, not from the handed header.
        expected.Header.Tipo = run.tipo;
        if (run.tipo == instrument::kAnalyser91x) {
            decoders::ReadLogFile91x(served.log_file, expected.Records, expected.Header);
            decoders::LoadScreenBitmap91x(served.screen_file, expected.Screens);
        } else {
            // Other instruments decode the raw image the download captured, with the same clock
            // offset, so times line up with the downloaded records.
            DecodeDownloadedImage(expected, served.image, window_->ClockOffset, DecodeRecordStream,
                                  DecodeInstrumentImage);
        }
        return expected;
    }

    // The 91x stand-in beside the test program exports the recorded pair.
    void ServeRecordedPair(const Served& served) {
        QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath("libZarbo_91x.so"));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        const auto script = reinterpret_cast<ScriptFunction>(library.resolve("StandIn91x_Script"));
        const auto serve = reinterpret_cast<ServeFunction>(library.resolve("StandIn91x_Serve"));
        ASSERT_TRUE(script != nullptr && serve != nullptr);
        script(0, 0, 0, 0, 0, 200, false);
        serve(served.log_file.toLocal8Bit().constData(),
              served.screen_file.toLocal8Bit().constData());
    }

    // File > Print of the page to a PDF file; the file's name.
    QString PrintPage(TVen1& data, int page, const QString& name) {
        data.HojaPestanyas->setCurrentIndex(page);
        const QString pdf = testing::PrintPath(dir_, name);
        CommandDialogs dialogs = CurrentCommandDialogs();
        // Replaces only the printer chooser, so the print goes to a PDF with no dialog, keeping
        // the orientation the page set; the null installed afterwards drops the override.
        dialogs.choosePrinter = [&](QPrinter& printer) {
            testing::SetUpPdf(printer, pdf,
                              printer.pageLayout().orientation() == QPageLayout::Landscape);
            return true;
        };
        InstallCommandDialogs(&dialogs);
        window_->FilePrintClick();
        InstallCommandDialogs(nullptr);
        return pdf;
    }

    QTemporaryDir dir_;
    Configuration handed_header_;
};

// Lets gtest print a row by its name.
void PrintTo(const InstrumentRun& run, std::ostream* out) {
    *out << run.name;
}

TEST_P(EndToEndTest, DownloadChartsExportPrintSaveAndReopen) {
    const InstrumentRun& run = GetParam();
    const Served served = run.serve(dir_);
    Connect(served.instrument.get(), run.device_name,
            [this](std::vector<std::uint8_t> image, double offset, Configuration header) {
                // The header is kept before it is moved into OpenDownloadedData, since Expected
                // needs it after the download.
                handed_header_ = header;
                window_->RawDownload = std::move(image);
                window_->ClockOffset = offset;
                return window_->OpenDownloadedData(std::move(header));
            });
    dialog_->OpenFilePair = [this](const QString& data, const QString& screen,
                                   const QString& caption) {
        window_->OpenDatFilePair(data, screen, caption);
    };
    if (run.tipo == instrument::kAnalyser91x)
        ServeRecordedPair(served);
    VP = window_.get();
    TDlgInforme report(window_.get(), {});
    DlgInforme = &report;
    window_->resize(1100, 750);
    window_->show();
    // An empty instrument type leaves the port's own choice; only its first character is tested.
    if (*run.instrument_type)
        dialog_->InstrumentType = run.instrument_type;
    Download();
    if (run.tipo == instrument::kRecorder6480) {
        // Keep measuring, without erasing.
        ASSERT_TRUE(RunEventsUntil([this] { return dialog_->NoMedir->y() == 64; }, 30000))
            << Log().toStdString();
        dialog_->NoMedir->click();
    }
    ASSERT_TRUE(Ended(30000)) << Log().toStdString();
    EXPECT_TRUE(prompts_.prompts.empty()) << Messages().join("|").toStdString();
    TVen1* data = window_->ActiveDataWindow();
    ASSERT_NE(data, nullptr) << Messages().join("|").toStdString();
    EXPECT_EQ(data->Config.Tipo, run.tipo);
    const Counts downloaded = CountsOf(data->Data);
    ASSERT_GT(downloaded.records, 0u);
    // Counts are compared with a direct decode of the instrument's data, not with another run of
    // the window.
    EXPECT_EQ(downloaded, CountsOf(Expected(run, served)));

    EXPECT_GT(DrawEveryChartPage(*data), 0);

    // Text export of the quantities the dialog ticks on opening: the title line, then a row
    // per time stamp, the first with the first record's time and value, the last with the last
    // one's.
    const QString exported = dir_.filePath("export.txt");
    CommandDialogs dialogs = CurrentCommandDialogs();
    // Replaces the modal run: shows the export dialog, picks the file and accepts without user
    // input.
    dialogs.runModal = [&](QDialog& dialog) {
        auto& export_dialog = dynamic_cast<TExportDialog&>(dialog);
        export_dialog.DoShow();
        export_dialog.selectFile(exported);
        return int(QDialog::Accepted);
    };
    InstallCommandDialogs(&dialogs);
    window_->BotonExportarClick();
    InstallCommandDialogs(nullptr);
    QFile text(exported);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = text.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Date\tTime\t")) << lines[0].toStdString();
    EXPECT_GT(lines[0].count('\t'), 2) << lines[0].toStdString();
    EXPECT_LE(std::size_t(lines.size() - 1), downloaded.records);
    // A row matches when it starts with the date, a tab, the time and a space, and some cell from
    // the third on parses in the current locale within 0.0005 of the value.
    const auto row_holds = [](const QByteArray& row, DateTime time, float value) {
        const QList<QByteArray> cells = row.trimmed().split('\t');
        const QByteArray stamp = FormatDateTime("dd/mm/yyyy", time, QLocale()).toLatin1() + '\t' +
                                 FormatDateTime("hh:nn:ss", time, QLocale()).toLatin1() + ' ';
        bool has_value = false;
        for (qsizetype i = 2; i < cells.size(); ++i) {
            bool number = false;
            const double cell = QLocale().toDouble(QString::fromLatin1(cells[i]), &number);
            has_value = has_value || (number && std::abs(cell - value) < 0.0005);
        }
        return row.startsWith(stamp) && has_value;
    };
    EXPECT_TRUE(row_holds(lines[1], downloaded.first_time, downloaded.first_value))
        << lines[1].toStdString();
    EXPECT_TRUE(row_holds(lines.back(), downloaded.last_time, downloaded.last_value))
        << lines.back().toStdString();

    // File > Print of the first chart page and of the spreadsheet.
    int chart_page = -1;
    // The first visible tab from the voltage-and-amps page onward is taken as the chart page.
    for (int page = kPageVoltageAmps; page < data->HojaPestanyas->count() && chart_page < 0; ++page)
        if (data->HojaPestanyas->isTabVisible(page))
            chart_page = page;
    ASSERT_GE(chart_page, 0);
    const QString title = data->HojaPestanyas->tabText(chart_page);
    const QString chart_pdf =
        PrintPage(*data, chart_page, QStringLiteral("%1-chart.pdf").arg(run.name));
    EXPECT_GE(testing::PdfPageSizes(chart_pdf).size(), 1u);
    const QString chart_text = testing::PageText(testing::PdfWords(chart_pdf), 1);
    // Only the first word of the tab title is looked for in the printed page.
    EXPECT_TRUE(chart_text.contains(title.section(QLatin1Char(' '), 0, 0)))
        << chart_text.toStdString();
    EXPECT_TRUE(chart_text.contains(data->windowTitle())) << chart_text.toStdString();

    const QString sheet_pdf =
        PrintPage(*data, kPageSpreadsheet, QStringLiteral("%1-spreadsheet.pdf").arg(run.name));
    const int listing_pages = ListingPageCount(*data);
    EXPECT_GE(listing_pages, 1);
    // The spreadsheet prints one PDF page per listing page; the first holds the first time and the
    // window title, the last the last time and a "Date" heading.
    EXPECT_EQ(int(testing::PdfPageSizes(sheet_pdf).size()), listing_pages);
    const auto words = testing::PdfWords(sheet_pdf);
    const auto clock = [](DateTime t) { return FormatDateTime("h:nn:ss", t, QLocale()); };
    EXPECT_TRUE(testing::PageText(words, 1).contains(clock(downloaded.first_time)));
    EXPECT_TRUE(testing::PageText(words, listing_pages).contains(clock(downloaded.last_time)));
    EXPECT_TRUE(testing::PageText(words, 1).contains(data->windowTitle()));
    EXPECT_NE(testing::FindWord(words, listing_pages, "Date"), nullptr);
    EXPECT_TRUE(prompts_.prompts.empty()) << Messages().join("|").toStdString();

    // Save As, close, reopen: the same data set.
    const QString saved = dir_.filePath("run.qrn");
    ASSERT_TRUE(SaveDataSetAs(*data, saved));
    ASSERT_TRUE(CloseDataWindow(data));
    // Flushes deferred deletes so the closed window is gone before reopening, and ActiveDataWindow
    // returns the reopened one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Scripts the open-file dialog to answer with the saved path.
    prompts_.ExpectOpenFile(saved);
    window_->FileOpenClick();
    TVen1* reopened = window_->ActiveDataWindow();
    ASSERT_NE(reopened, nullptr) << Messages().join("|").toStdString();
    EXPECT_EQ(reopened->Config.Tipo, run.tipo);
    EXPECT_EQ(CountsOf(reopened->Data), downloaded);
    EXPECT_GT(DrawEveryChartPage(*reopened), 0);
}

// Names each instantiated row after its run.
INSTANTIATE_TEST_SUITE_P(Instruments, EndToEndTest, ::testing::ValuesIn(kRuns),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
} // namespace senvora::sim
