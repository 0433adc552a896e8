// Opening a data file as File > Open does, up to its first page drawn (offscreen): reading the
// file, classifying the records, creating the window and painting it as the screen would
// (grab() would also lay out every hidden page, which the screen never does). Measured
// for a year and for a week of 10-minute data made by the sample generator, each against one
// pass that reads the same file and checksums its bytes. A window costs much the same however
// little it shows, so that fixed cost is measured apart, by opening a file of one record of
// each kind the week holds (the same pages, the same screens); the summary sets only the rest,
// the part that grows with the file, against the read-and-checksum pass. No target is set for
// an open: the figures are there to be watched. The program's windows are set up as the
// program sets them up.

#include "bench/program_application.h"
#include "bench/ratio_reporter.h"
#include "bench/read_checksum.h"
#include "model/data_file.h"
#include "tests/support/no_serial_devices.h"
#include "tools/sample_recording.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace senvora {
namespace {

struct Recording {
    const char* Name;
    int Days; // 0: one record of each kind of a week
};
const Recording kRecordings[] = {{"Year", 365}, {"Week", 7}};
const Recording kFixedCost = {"OneOfEachKind", 0};

// The first record of each kind, in their order: the smallest file that opens a window with
// the pages and screens of the week it is taken from.
RecordList OneOfEachKind(RecordList records) {
    RecordList kept;
    std::set<char> seen;
    for (auto& record : records)
        if (seen.insert(record->Tag).second)
            kept.push_back(std::move(record));
    return kept;
}

struct Fixture {
    QTemporaryDir folder;
    NoSerialDevices devices;
    std::unique_ptr<TVP> main;

    Fixture() {
        main = std::make_unique<TVP>(devices, [](int) {});
        VP = main.get();
        main->resize(1280, 1024);
        main->show();
        for (const Recording& r : kRecordings)
            Write(r);
        Write(kFixedCost);
    }
    ~Fixture() {
        CloseAll();
        VP = nullptr;
    }

    QString Path(const Recording& r) const { return folder.filePath(QString(r.Name) + ".qrn"); }

    void Write(const Recording& r) {
        sample::SampleRecording data =
            sample::MakeSampleRecording(r.Days > 0 ? r.Days : sample::kDays);
        if (r.Days == 0)
            data.records = OneOfEachKind(std::move(data.records));
        if (WriteRecording(Path(r), data.records, data.screens, data.header) != SaveStatus::Saved)
            std::fprintf(stderr, "could not write %s\n", qPrintable(Path(r)));
        records[r.Name] = data.records.size();
        std::printf("%s: %zu records, %zu screens, %lld bytes\n", r.Name, data.records.size(),
                    data.screens.size(), static_cast<long long>(QFileInfo(Path(r)).size()));
    }
    std::map<std::string, std::size_t> records;

    void CloseAll() {
        for (TVen1* window : main->DataWindows())
            window->Modified = 0;
        main->MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

Fixture* g_fixture = nullptr;
Fixture& Data() {
    if (g_fixture == nullptr)
        g_fixture = new Fixture;
    return *g_fixture;
}

void BM_ReadChecksum(benchmark::State& state, Recording r) {
    const QString path = Data().Path(r);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAndChecksum(path));
}

// The reading alone, on this thread: the part of the open that no window work can remove.
void BM_Read(benchmark::State& state, Recording r) {
    const QString path = Data().Path(r);
    for (auto _ : state) {
        DataSet data;
        if (ReadRecording(path, data) != DataFileStatus::Opened)
            state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(data.Records.data());
        state.PauseTiming();
        data = DataSet{};
        state.ResumeTiming();
    }
}

void BM_Open(benchmark::State& state, Recording r) {
    Fixture& f = Data();
    const QString path = f.Path(r);
    for (auto _ : state) {
        // The program's own open of a named file, then its first paint.
        OpenCommandLineFile(f.main.get(), {path});
        QCoreApplication::processEvents();
        f.main->repaint();
        state.PauseTiming();
        if (f.main->DataWindows().size() != 1)
            state.SkipWithError("the file did not open");
        f.CloseAll();
        state.ResumeTiming();
    }
}

// The open's time past the window's fixed cost, set against reading the file's bytes.
void PrintSummary(const RatioReporter& reporter, const Fixture& f) {
    const auto time = [&](const std::string& name) {
        const auto it = reporter.times.find(name);
        return it != reporter.times.end() ? it->second : 0.0;
    };
    const double fixed = time(std::string("BM_Open") + kFixedCost.Name);
    if (fixed <= 0)
        return;
    std::printf("\nopening a file, ms: a window's fixed cost is the open of %zu records, one of "
                "each kind; the rest grows with the file\n",
                f.records.at(kFixedCost.Name));
    std::printf("  %-5s %9s %9s %9s %14s %17s %16s %14s\n", "", "open", "fixed", "growing",
                "us per record", "read-and-checksum", "growing / that", "reading / that");
    for (const Recording& r : kRecordings) {
        const double open = time(std::string("BM_Open") + r.Name);
        const double base = time(std::string("BM_ReadChecksum") + r.Name);
        if (open <= 0 || base <= 0)
            continue;
        const double growing = open - fixed;
        const double added = double(f.records.at(r.Name) - f.records.at(kFixedCost.Name));
        std::printf("  %-5s %9.1f %9.1f %9.1f %14.3f %17.2f %15.1fx %13.2fx\n", r.Name, open, fixed,
                    growing, added > 0 ? growing * 1e3 / added : 0, base, growing / base,
                    time(std::string("BM_Read") + r.Name) / base);
    }
}

} // namespace
} // namespace senvora

int main(int argc, char** argv) {
    using namespace senvora;
    ProgramApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Data();
    for (const Recording& r : kRecordings) {
        benchmark::RegisterBenchmark((std::string("BM_ReadChecksum") + r.Name).c_str(),
                                     BM_ReadChecksum, r)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("BM_Read") + r.Name).c_str(), BM_Read, r)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("BM_Open") + r.Name).c_str(), BM_Open, r)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    }
    benchmark::RegisterBenchmark((std::string("BM_Open") + kFixedCost.Name).c_str(), BM_Open,
                                 kFixedCost)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter, *g_fixture);
    delete g_fixture;
    benchmark::Shutdown();
    return 0;
}
