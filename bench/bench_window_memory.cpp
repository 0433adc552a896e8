// What a data window holds in memory, as the program opens a year made by the sample generator
// (10-minute values, or SENVORA_BENCH_MINUTES of 1, 2 or 5): the process's resident memory
// before the open, once the file is open, after every page was shown, and after the window
// closed; then, once closed, the heap's blocks in use and its pages resident. The cycle runs
// SENVORA_BENCH_ROUNDS times (3 unless set), so that memory a closed window keeps shows as
// growth from round to round: the resident memory after the last close is printed against
// that after the third, once the caches a first window fills are full. A round's time is the
// open, the pages and the close together. The file is written by a child process first, so
// that making the data leaves nothing in this one.

#include "bench/interval_minutes.h"
#include "bench/program_application.h"
#include "model/data_file.h"
#include "tests/support/no_serial_devices.h"
#include "tools/sample_recording.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace senvora {
namespace {

// The sample generator makes 1-, 2-, 5- and 10-minute values.
int IntervalMinutes() {
    const int minutes = BenchIntervalMinutes();
    return minutes == 1 || minutes == 2 || minutes == 5 ? minutes : 10;
}

// The process's resident memory and its peak so far, in megabytes.
struct Resident {
    double Now = 0;
    double Peak = 0;
};

Resident ReadResident() {
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == "VmRSS:" && status >> kb)
            r.Now = kb / 1024;
        else if (key == "VmHWM:" && status >> kb)
            r.Peak = kb / 1024;
    }
    return r;
}

// The heap's blocks in use (as the C library counts them, where it does) and the pages of its
// own range resident, in megabytes.
struct Heap {
    double InUse = 0;
    double Resident = 0;
};

Heap ReadHeap() {
    Heap h;
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    h.InUse = static_cast<double>(info.uordblks + info.hblkhd) / (1024 * 1024);
#endif
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool heap = false;
    while (std::getline(smaps, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        // A range opens with "start-end perms offset device inode [name]"; its fields follow.
        if (!first.empty() && first.back() != ':') {
            heap = line.size() >= 6 && line.compare(line.size() - 6, 6, "[heap]") == 0;
        } else if (heap && first == "Rss:") {
            double kb = 0;
            words >> kb;
            h.Resident += kb / 1024;
        }
    }
    return h;
}

// SENVORA_BENCH_ROUNDS, or 3 unless it names a whole number of rounds from 1 to 1000.
int Rounds() {
    const char* text = std::getenv("SENVORA_BENCH_ROUNDS");
    if (text == nullptr)
        return 3;
    char* end = nullptr;
    const long rounds = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && rounds >= 1 && rounds <= 1000 ? static_cast<int>(rounds)
                                                                        : 3;
}

// Writes the year in a child process; true when the file was written.
bool WriteYear(const QString& path, int minutes) {
    const pid_t child = fork();
    if (child == 0) {
        const sample::SampleRecording data = sample::MakeSampleRecording(365, minutes);
        std::printf("year of %d-minute values: %zu records\n", minutes, data.records.size());
        std::fflush(stdout);
        _exit(WriteRecording(path, data.records, data.screens, data.header) == SaveStatus::Saved
                  ? 0
                  : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

struct Round {
    Resident Before, Open, EveryPage, Closed;
    Heap ClosedHeap;
    double Seconds = 0;
};

struct Fixture {
    NoSerialDevices devices;
    std::unique_ptr<TVP> main;
    QString path;
    std::vector<Round> rounds;

    explicit Fixture(QString file) : path(std::move(file)) {
        main = std::make_unique<TVP>(devices, [](int) {});
        VP = main.get();
        main->resize(1280, 1024);
        main->show();
    }
    ~Fixture() {
        CloseAll();
        VP = nullptr;
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void CloseAll() {
        for (TVen1* window : main->DataWindows())
            window->Modified = 0;
        main->MdiArea->closeAllSubWindows();
        Settle();
    }
    // Opens the file, shows every page the window offers, closes it.
    bool Cycle() {
        Round round;
        const auto start = std::chrono::steady_clock::now();
        round.Before = ReadResident();
        OpenCommandLineFile(main.get(), {path});
        Settle();
        const QList<TVen1*> windows = main->DataWindows();
        if (windows.size() != 1)
            return false;
        round.Open = ReadResident();
        QTabWidget* pages = windows.front()->HojaPestanyas;
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->isTabVisible(page) && pages->isTabEnabled(page)) {
                pages->setCurrentIndex(page);
                Settle();
            }
        }
        round.EveryPage = ReadResident();
        CloseAll();
        round.Seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        round.Closed = ReadResident();
        round.ClosedHeap = ReadHeap();
        rounds.push_back(round);
        return true;
    }
};

Fixture* g_fixture = nullptr;

void BM_OpenEveryPageClose(benchmark::State& state) {
    for (auto _ : state)
        if (!g_fixture->Cycle())
            state.SkipWithError("the file did not open");
}
BENCHMARK(BM_OpenEveryPageClose)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Rounds());

} // namespace
} // namespace senvora

int main(int argc, char** argv) {
    using namespace senvora;
    const int minutes = IntervalMinutes();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("year.qrn"));
    if (!WriteYear(path, minutes)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("file: %.1f MB\n", static_cast<double>(QFile(path).size()) / 1e6);
    ProgramApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_fixture = new Fixture(path);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nresident memory, MB (peak so far in brackets), year of %d-minute values\n",
                minutes);
    std::printf("  %-6s %7s %16s %16s %16s %16s %13s %13s\n", "round", "time, s", "before", "open",
                "every page", "closed", "heap in use", "heap resident");
    const std::vector<Round>& rounds = g_fixture->rounds;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        const Round& r = rounds[i];
        std::printf("  %-6zu %7.2f %8.1f (%5.0f) %8.1f (%5.0f) %8.1f (%5.0f) %8.1f (%5.0f) %13.1f "
                    "%13.1f\n",
                    i + 1, r.Seconds, r.Before.Now, r.Before.Peak, r.Open.Now, r.Open.Peak,
                    r.EveryPage.Now, r.EveryPage.Peak, r.Closed.Now, r.Closed.Peak,
                    r.ClosedHeap.InUse, r.ClosedHeap.Resident);
    }
    if (rounds.size() > 3)
        std::printf("resident after close, round %zu against round 3: %+.1f MB\n", rounds.size(),
                    rounds.back().Closed.Now - rounds[2].Closed.Now);
    delete g_fixture;
    benchmark::Shutdown();
    return 0;
}
