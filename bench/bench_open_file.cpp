// Opening a data file as File > Open does, up to its first page drawn (offscreen): reading the
// file, classifying the records, creating the window and painting it as the screen would
// (grab() would also lay out every hidden page, which the screen never does). Measured
// for a year and for a week of 10-minute data made by the sample generator, each against one
// pass that reads the same file and checksums its bytes. Target printed at the end: within 3x.

#include "bench/offscreen.h"
#include "bench/ratio_reporter.h"
#include "bench/read_checksum.h"
#include "model/data_file.h"
#include "platform/heap.h"
#include "tests/support/no_serial_devices.h"
#include "tools/sample_recording.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace senvora {
namespace {

struct Recording {
    const char* Name;
    int Days;
};
const Recording kRecordings[] = {{"Year", 365}, {"Week", 7}};

struct Fixture {
    QTemporaryDir folder;
    NoSerialDevices devices;
    std::unique_ptr<TVP> main;

    Fixture() {
        main = std::make_unique<TVP>(devices, [](int) {});
        VP = main.get();
        main->resize(1280, 1024);
        main->show();
        for (const Recording& r : kRecordings) {
            const sample::SampleRecording data = sample::MakeSampleRecording(r.Days);
            if (WriteRecording(Path(r), data.records, data.screens, data.header) !=
                SaveStatus::Saved)
                std::fprintf(stderr, "could not write %s\n", qPrintable(Path(r)));
            std::printf("%s: %zu records, %lld bytes\n", r.Name, data.records.size(),
                        static_cast<long long>(QFileInfo(Path(r)).size()));
        }
    }
    ~Fixture() {
        CloseAll();
        VP = nullptr;
    }

    QString Path(const Recording& r) const { return folder.filePath(QString(r.Name) + ".qrn"); }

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

} // namespace
} // namespace senvora

int main(int argc, char** argv) {
    using namespace senvora;
    DrawOffscreenUnlessAPlatformIsChosen();
    SetUpHeap();
    QApplication app(argc, argv);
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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nopen / read-and-checksum (target: within 3x)\n");
    for (const Recording& r : kRecordings) {
        const double open = reporter.times[std::string("BM_Open") + r.Name];
        const double base = reporter.times[std::string("BM_ReadChecksum") + r.Name];
        const double read = reporter.times[std::string("BM_Read") + r.Name];
        if (open > 0 && base > 0)
            std::printf("  %-5s %9.1f ms / %7.1f ms = %6.2fx   (reading alone %.2fx)\n", r.Name,
                        open, base, open / base, read / base);
    }
    delete g_fixture;
    benchmark::Shutdown();
    return 0;
}
