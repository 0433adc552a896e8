// One run as a user makes it: a download from a simulated instrument on a pseudo-terminal, the
// data window and its chart pages, the text export, Save As and reopening the saved file.
#include "model/instrument_codes.h"
#include "output/widgets/export_dialog.h"
#include "tests/model/stream_builder.h"
#include "tests/sim/framed_instruments.h"
#include "tests/sim/recorder6480.h"
#include "tests/ui/main_window/download_fixture.h"
#include "tools/image_builder_6290.h"
#include "ui/data_window/data_window.h"
#include "ui/main_window/main_window_commands.h"

#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <qcustomplot.h>

#include <functional>
#include <map>

namespace senvora::sim {
namespace {

constexpr int kCom = 6;

struct InstrumentRun {
    const char* name;
    char tipo;
    std::function<std::unique_ptr<SimInstrument>()> instrument;
    const char* device_name;
    const char* instrument_type; // the dialog's choice; empty: the port's own
};

std::unique_ptr<SimInstrument> Recorder() {
    namespace st = streamtest;
    auto recorder = std::make_unique<Recorder6480>('1');
    st::StreamBuilder stream{st::Block(st::Stamp{2025, 3, 10, 9, 0, 0, 0})};
    for (int i = 0; i < 5; ++i)
        stream.Add(st::HalfCycle(0, 240 + i, 230 + i, 220 + i));
    stream.Add(st::DipEvent(0, 0, 30, 150, 40));
    stream.Add(st::Block(st::Stamp{2025, 3, 10, 9, 1, 0, 0}));
    for (int i = 0; i < 5; ++i)
        stream.Add(st::HalfCycle(0, 241 + i, 231 + i, 221 + i));
    const auto& bytes = stream.Bytes();
    recorder->memory =
        QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return recorder;
}

std::unique_ptr<SimInstrument> Logger() {
    image6290::Description d;
    for (int second = 0; second < 6; ++second) {
        image6290::Record r;
        r.stamp.second = second;
        r.Set(0, {23000 + second, 23010, 23020});
        d.records.push_back(r);
    }
    auto logger = std::make_unique<Sim6290>();
    logger->ServeImage(image6290::Build(d));
    return logger;
}

const InstrumentRun kRuns[] = {
    {"Recorder6480", instrument::kRecorder6480, Recorder, "ZARBO 6480 cable", ""},
    {"Logger6290", instrument::kLogger6290, Logger, "USB serial", "6290"},
};

// What a user compares after reopening a saved data set.
struct Counts {
    std::size_t records = 0;
    std::size_t screens = 0;
    std::map<char, int> tags;
    double first_time = 0;
    double last_time = 0;
    bool operator==(const Counts&) const = default;
};

Counts CountsOf(const TVen1& data) {
    Counts c;
    c.records = data.Data.Records.size();
    c.screens = data.Data.Screens.size();
    for (const auto& r : data.Data.Records)
        ++c.tags[r->Tag];
    if (!data.Data.Records.empty()) {
        c.first_time = data.Data.Records.front()->Time;
        c.last_time = data.Data.Records.back()->Time;
    }
    return c;
}

class EndToEndTest : public DownloadFixture, public ::testing::WithParamInterface<InstrumentRun> {
protected:
    EndToEndTest() : DownloadFixture(kCom) {}
    void TearDown() override {
        InstallCommandDialogs(nullptr);
        if (window_) {
            for (TVen1* data : window_->DataWindows())
                data->Modified = 0;
            window_->MdiArea->closeAllSubWindows();
        }
        VP = nullptr;
        DownloadFixture::TearDown();
    }
    QTemporaryDir dir_;
};

TEST_P(EndToEndTest, DownloadChartsExportSaveAndReopen) {
    const InstrumentRun& run = GetParam();
    ASSERT_TRUE(dir_.isValid());
    auto instrument = run.instrument();
    Connect(instrument.get(), run.device_name,
            [this](std::vector<std::uint8_t> image, double offset, Configuration header) {
                window_->RawDownload = std::move(image);
                window_->ClockOffset = offset;
                return window_->OpenDownloadedData(std::move(header));
            });
    VP = window_.get();
    window_->resize(1100, 750);
    window_->show();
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
    TVen1* data = window_->ActiveDataWindow();
    ASSERT_NE(data, nullptr) << Messages().join("|").toStdString();
    EXPECT_EQ(data->Config.Tipo, run.tipo);
    const Counts downloaded = CountsOf(*data);
    ASSERT_GT(downloaded.records, 0u);

    // Every shown chart page draws something once the user turns to it.
    int chart_pages = 0;
    for (int page = 0; page < data->HojaPestanyas->count(); ++page) {
        if (!data->HojaPestanyas->isTabVisible(page))
            continue;
        data->HojaPestanyas->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const auto plots = data->HojaPestanyas->widget(page)->findChildren<QCustomPlot*>();
        if (plots.isEmpty())
            continue;
        ++chart_pages;
        bool drawn = false;
        for (QCustomPlot* plot : plots)
            for (int i = 0; i < plot->plottableCount(); ++i)
                drawn = drawn || !plot->plottable(i)->interface1D() ||
                        plot->plottable(i)->interface1D()->dataCount() > 0;
        EXPECT_TRUE(drawn) << "page " << data->HojaPestanyas->tabText(page).toStdString();
    }
    EXPECT_GT(chart_pages, 0);

    // Text export: one title line, then value rows.
    const QString exported = dir_.filePath("export.txt");
    CommandDialogs dialogs = CurrentCommandDialogs();
    dialogs.runModal = [&](QDialog& dialog) {
        auto& export_dialog = dynamic_cast<TExportDialog&>(dialog);
        export_dialog.selectFile(exported);
        return int(QDialog::Accepted);
    };
    InstallCommandDialogs(&dialogs);
    window_->BotonExportarClick();
    QFile text(exported);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = text.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Date\tTime\t")) << lines[0].toStdString();
    EXPECT_LE(std::size_t(lines.size() - 1), downloaded.records);

    // Save As, close, reopen: the same data set.
    const QString saved = dir_.filePath("run.qrn");
    ASSERT_TRUE(SaveDataSetAs(*data, saved));
    ASSERT_TRUE(CloseDataWindow(data));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    prompts_.ExpectOpenFile(saved);
    window_->FileOpenClick();
    TVen1* reopened = window_->ActiveDataWindow();
    ASSERT_NE(reopened, nullptr) << Messages().join("|").toStdString();
    EXPECT_EQ(reopened->Config.Tipo, run.tipo);
    EXPECT_TRUE(CountsOf(*reopened) == downloaded);
}

INSTANTIATE_TEST_SUITE_P(Instruments, EndToEndTest, ::testing::ValuesIn(kRuns),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
} // namespace senvora::sim
