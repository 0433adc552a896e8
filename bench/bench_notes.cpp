// A data window over a data set with many note lines: showing it, and one key typed into its
// notes, with a thousand note lines and with a million. Showing fills the notes memo once; a key
// only marks the notes changed, so its cost must not grow with the number of lines (the ratio
// printed at the end, target within 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include "bench/offscreen.h"
#include "bench/ratio_reporter.h"
#include "ui/data_window/data_window.h"

namespace {

using namespace senvora;

Configuration WithNotes(int lines) {
    Configuration config;
    config.Tipo = '3';
    config.Notes.reserve(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i)
        config.Notes.push_back("Note line " + std::to_string(i));
    return config;
}

TVen1* Shown(QMdiArea& area, int lines) {
    TVen1* window = TVen1::CreateInArea(&area);
    auto record = std::make_unique<Medida>();
    record->Time = 46000;
    record->Present[0] = 1;
    window->Records.push_back(std::move(record));
    window->Config = WithNotes(lines);
    window->ShowDataSet();
    return window;
}

void Discard(TVen1* window) {
    window->Modified = 0;
    delete window->parentWidget();
}

void BM_ShowDataSetWithNotes(benchmark::State& state) {
    QMdiArea area;
    for (auto _ : state) {
        TVen1* window = Shown(area, static_cast<int>(state.range(0)));
        state.PauseTiming();
        Discard(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowDataSetWithNotes)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_KeyInNotes(benchmark::State& state) {
    QMdiArea area;
    TVen1* window = Shown(area, static_cast<int>(state.range(0)));
    QPlainTextEdit* memo = window->Memo;
    memo->moveCursor(QTextCursor::Start);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(memo, &press);
    }
    Discard(window);
}
BENCHMARK(BM_KeyInNotes)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The large set's time over the small one's.
void Ratio(const RatioReporter& reporter, const char* what, const std::string& small,
           const std::string& large, const char* target) {
    const auto s = reporter.run_times.find(small);
    const auto l = reporter.run_times.find(large);
    if (s == reporter.run_times.end() || l == reporter.run_times.end() || s->second <= 0)
        return;
    std::printf("%s: 1,000 note lines %.3f, 1,000,000 note lines %.3f; ratio %.1f (%s)\n", what,
                s->second, l->second, l->second / s->second, target);
}

} // namespace

int main(int argc, char** argv) {
    senvora::DrawOffscreenUnlessAPlatformIsChosen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Ratio(reporter, "showing the data set", "BM_ShowDataSetWithNotes/1000",
          "BM_ShowDataSetWithNotes/1000000", "grows with the lines");
    Ratio(reporter, "a key in the notes", "BM_KeyInNotes/1000", "BM_KeyInNotes/1000000",
          "target within 2");
    benchmark::Shutdown();
    return 0;
}
