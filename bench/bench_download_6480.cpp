// A KQ6480 memory of about 333 KB downloaded through the download dialog, against the simulated
// recorder on a pseudo-terminal whose answers are paced at the line rate of 50,000 bytes/s.
// The recorder runs in a thread of its own and times the XMODEM-1K transfer from the "C" to the
// acknowledged EOT, and every packet's answer: from the packet's last byte out to the ACK in.
// Baseline, measured in the same run on the same bytes: a bare receiver that reads each packet
// with blocking reads and writes its ACK at once. The dialog runs under the program's own kind
// of event loop (/0) and under a loop polled every 2 ms as a test harness may run it (/1).
// The table's figures cover every transfer of a row; each transfer's own follow the table.
// Target: every transfer of the dialog under its own loop at 95 % of the line rate or better.
#include <benchmark/benchmark.h>

#include "bench/default_flags.h"
#include "bench/offscreen.h"
#include "link/widgets/download_dialog.h"
#include "platform/settings.h"
#include "tests/sim/recorder6480.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <map>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace senvora;
using Clock = std::chrono::steady_clock;

constexpr double kLineRate = 50000;      // bytes per second
constexpr std::size_t kChunk = 64;       // bytes the adapter hands over at a time
constexpr int kMemory = 325 * 1024 + 17; // about 333 KB: 326 packets
constexpr int kCom = 7;

QByteArray Memory() {
    QByteArray memory(kMemory, '\0');
    for (int i = 0; i < kMemory; ++i)
        memory[i] = static_cast<char>((i * 131) ^ (i >> 9));
    return memory;
}

// What one transfer measured.
struct Transfer {
    double seconds = 0;        // "C" heard to the EOT's ACK heard
    std::size_t bytes = 0;     // sent by the recorder meanwhile
    std::vector<double> waits; // ms from a packet's last byte out to its answer in
    bool done = false;
};

// The recorder model behind the master side of a pseudo-terminal, its answers leaving no
// faster than the line rate, a chunk at a time when the chunk's last byte would be through.
class PacedRecorder {
public:
    PacedRecorder(int master, sim::Recorder6480& recorder) : master_(master), recorder_(recorder) {
        thread_ = std::thread([this] { Run(); });
    }
    ~PacedRecorder() {
        stop_ = true;
        thread_.join();
    }
    // The transfer's measures once it has ended; false when it has not within limit_ms.
    bool Wait(Transfer& result, int limit_ms) const {
        const auto deadline = Clock::now() + std::chrono::milliseconds(limit_ms);
        while (!finished_ && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (finished_)
            result = transfer_;
        return finished_;
    }

private:
    void Run() {
        Clock::time_point line_free = Clock::now();
        Clock::time_point last_out{};
        Clock::time_point started{};
        while (!stop_) {
            // What the program wrote; waited for only while nothing is to go out.
            pollfd fd{master_, POLLIN, 0};
            char buffer[4096];
            const ssize_t n = poll(&fd, 1, out_.empty() ? 20 : 0) > 0 && (fd.revents & POLLIN)
                                  ? read(master_, buffer, sizeof buffer)
                                  : 0;
            if (n > 0 && !finished_) {
                const auto now = Clock::now();
                const bool transferring = recorder_.starts > 0;
                if (transferring && out_.empty() && last_out != Clock::time_point{})
                    transfer_.waits.push_back(
                        std::chrono::duration<double, std::milli>(now - last_out).count());
                const int starts = recorder_.starts;
                // A new burst starts on an idle line; within one, the bytes follow each other
                // at the line rate whenever the thread itself wakes.
                if (out_.empty())
                    line_free = std::max(line_free, now);
                recorder_.Hear(QByteArray(buffer, n), [this](const QByteArray& bytes) {
                    out_.insert(out_.end(), bytes.begin(), bytes.end());
                });
                if (recorder_.starts > starts)
                    started = now;
                if (recorder_.transfer_done) {
                    transfer_.seconds = std::chrono::duration<double>(now - started).count();
                    transfer_.done = true;
                    finished_ = true;
                }
            }
            if (out_.empty())
                continue;
            // A chunk leaves once its last byte would be through the line.
            const std::size_t count = std::min(kChunk, out_.size());
            line_free += std::chrono::microseconds(static_cast<long>(count * 1e6 / kLineRate));
            std::this_thread::sleep_until(line_free);
            const std::vector<char> chunk(out_.begin(), out_.begin() + static_cast<long>(count));
            if (write(master_, chunk.data(), count) != static_cast<ssize_t>(count))
                continue;
            out_.erase(out_.begin(), out_.begin() + static_cast<long>(count));
            if (recorder_.starts > 0 && !finished_) {
                transfer_.bytes += count;
                if (out_.empty())
                    last_out = Clock::now();
            }
        }
    }

    int master_;
    sim::Recorder6480& recorder_;
    std::deque<char> out_;
    Transfer transfer_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

struct Pty {
    Pty() {
        char name[256] = {};
        openpty(&master, &slave, name, nullptr, nullptr);
        termios raw{};
        tcgetattr(slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
        path = name;
    }
    ~Pty() {
        close(master);
        close(slave);
    }
    int master = -1;
    int slave = -1;
    std::string path;
};

// Runs the program's event loop until done() or limit_ms have passed: as the program's own loop
// runs (sleeping until an event comes), or polled (pending events handled, then a 2 ms sleep), as
// a test harness may run it.
void RunEventLoop(const std::function<bool()>& done, int limit_ms, bool polled) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(limit_ms);
    if (polled) {
        while (!done() && Clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return;
    }
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done() || Clock::now() > deadline)
            loop.quit();
    });
    look.start(50);
    if (!done())
        loop.exec();
}

double ShareOfLineRate(double bytes, double seconds) {
    return seconds > 0 ? bytes / seconds / kLineRate : 0;
}

// The mean and the 90th percentile of answer times, in ms.
struct Answers {
    double mean = 0;
    double p90 = 0;
};
Answers AnswerTimes(std::vector<double> waits) {
    if (waits.empty())
        return {};
    std::sort(waits.begin(), waits.end());
    double sum = 0;
    for (const double w : waits)
        sum += w;
    return {sum / double(waits.size()), waits[waits.size() * 9 / 10]};
}

// Every transfer of each benchmark, by its name, for the summary after the table.
std::map<std::string, std::vector<Transfer>> g_transfers;

// The table's counters cover every transfer of the run: bytes and time summed before they are
// divided, every packet's answer in the mean and the 90th percentile, and the worst transfer's
// share beside the whole run's.
void Report(benchmark::State& state, const std::string& name,
            const std::vector<Transfer>& transfers) {
    double seconds = 0;
    double bytes = 0;
    double worst = 0;
    std::vector<double> waits;
    for (const Transfer& t : transfers) {
        const double share = ShareOfLineRate(double(t.bytes), t.seconds);
        worst = &t == &transfers.front() ? share : std::min(worst, share);
        seconds += t.seconds;
        bytes += double(t.bytes);
        waits.insert(waits.end(), t.waits.begin(), t.waits.end());
    }
    const Answers answers = AnswerTimes(waits);
    // In thousands, as the line rate is counted, and over the time of every transfer.
    state.counters["bytes_per_second"] = benchmark::Counter(bytes, benchmark::Counter::kIsRate);
    state.counters["of_line_rate"] = ShareOfLineRate(bytes, seconds);
    state.counters["worst_of_line_rate"] = worst;
    state.counters["answer_ms_mean"] = answers.mean;
    state.counters["answer_ms_p90"] = answers.p90;
    state.counters["packets_per_transfer"] =
        transfers.empty() ? 0 : double(waits.size()) / double(transfers.size());
    std::vector<Transfer>& kept = g_transfers[name];
    kept.insert(kept.end(), transfers.begin(), transfers.end());
}

// The baseline: a receiver with nothing between the line and its answer.
void BM_BaselineBareReceiver(benchmark::State& state) {
    std::vector<Transfer> transfers;
    for (auto _ : state) {
        Pty pty;
        sim::Recorder6480 recorder;
        recorder.memory = Memory();
        PacedRecorder paced(pty.master, recorder);
        auto read_exactly = [&](char* to, std::size_t n) {
            for (std::size_t got = 0; got < n;) {
                const ssize_t r = read(pty.slave, to + got, n - got);
                if (r <= 0)
                    return false;
                got += std::size_t(r);
            }
            return true;
        };
        (void)!write(pty.slave, "C", 1);
        std::vector<char> packet(1029);
        while (read_exactly(packet.data(), 1)) {
            if (packet[0] == 0x02 && !read_exactly(packet.data() + 1, 1028))
                break;
            (void)!write(pty.slave, "\x06", 1);
            if (packet[0] == 0x04)
                break;
        }
        Transfer transfer;
        if (!paced.Wait(transfer, 5000)) {
            state.SkipWithError("the transfer did not end");
            return;
        }
        state.SetIterationTime(transfer.seconds);
        transfers.push_back(std::move(transfer));
    }
    Report(state, "bare receiver", transfers);
}

// Argument 0: the program's own event loop; 1: the loop polled every 2 ms.
void BM_DownloadDialog(benchmark::State& state) {
    const bool polled = state.range(0) != 0;
    std::vector<Transfer> transfers;
    for (auto _ : state) {
        Pty pty;
        OpenSettings()->setValue(QStringLiteral("Ports/COM%1").arg(kCom),
                                 QString::fromStdString(pty.path));
        sim::Recorder6480 recorder;
        recorder.memory = Memory();
        PacedRecorder paced(pty.master, recorder);
        TDialDescarga dialog;
        dialog.Selection = [] {
            return DownloadSelection{0, "ZARBO KQ6480", QStringLiteral("COM%1").arg(kCom), {}};
        };
        dialog.HandOver = [](std::vector<std::uint8_t>, double, Configuration) { return true; };
        dialog.show();
        dialog.IdentificaEquipo();
        RunEventLoop([&] { return dialog.NoMedir->y() == 64 || dialog.isHidden(); }, 60000, polled);
        Transfer transfer;
        const bool ended = paced.Wait(transfer, 1000);
        if (!dialog.isHidden())
            dialog.NoMedir->click();
        RunEventLoop([&] { return dialog.isHidden(); }, 10000, polled);
        if (!ended) {
            state.SkipWithError("the transfer did not end");
            return;
        }
        state.SetIterationTime(transfer.seconds);
        transfers.push_back(std::move(transfer));
    }
    Report(state, polled ? "dialog, polled loop" : "dialog", transfers);
}

BENCHMARK(BM_BaselineBareReceiver)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_DownloadDialog)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    senvora::DrawOffscreenUnlessAPlatformIsChosen();
    QApplication app(argc, argv);
    // The counters in columns, unless the command line says otherwise.
    InitializeWithDefaults(argc, argv, {"--benchmark_counters_tabular=true"});
    std::printf("memory: %d bytes over XMODEM-1K, line rate %.0f bytes/s\n", kMemory, kLineRate);
    benchmark::RunSpecifiedBenchmarks();
    std::printf(
        "\neach transfer    share of the line rate, bytes/s, seconds, answer ms (mean, 90th "
        "percentile), packets answered\n");
    for (const auto& [name, transfers] : g_transfers) {
        int n = 0;
        for (const Transfer& t : transfers) {
            const Answers answers = AnswerTimes(t.waits);
            std::printf("  %-19s %d  %.3f %8.0f %6.2f %7.3f %7.3f %4zu%s\n", name.c_str(), ++n,
                        ShareOfLineRate(double(t.bytes), t.seconds),
                        t.seconds > 0 ? double(t.bytes) / t.seconds : 0, t.seconds, answers.mean,
                        answers.p90, t.waits.size(),
                        name == "dialog" ? "   (target: a share of 0.95 or more)" : "");
        }
    }
    benchmark::Shutdown();
    return 0;
}
