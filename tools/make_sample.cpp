// Writes the bundled sample recording.
//   make_sample <file>          writes the sample to <file>
//   make_sample --check <file>  writes it, reads it back and compares what was read
//   make_sample --verify <file> reads an existing sample and checks its contents

#include "model/data_file.h"
#include "model/instrument_codes.h"
#include "tools/sample_recording.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace senvora;

std::map<char, int> CountTags(const RecordList& records) {
    std::map<char, int> counts;
    for (const auto& record : records)
        ++counts[record->Tag];
    return counts;
}

bool Read(const QString& path, sample::SampleRecording& into) {
    DataSet set;
    const DataFileStatus status = ReadRecording(path, set);
    into.header = std::move(set.Header);
    into.records = std::move(set.Records);
    into.screens = std::move(set.Screens);
    if (status != DataFileStatus::Opened) {
        std::fprintf(stderr, "%s does not read back cleanly\n", qPrintable(path));
        return false;
    }
    return true;
}

// What every sample must hold for the program's pages to have something to show.
bool HasEveryKind(const sample::SampleRecording& recording) {
    const std::map<char, int> counts = CountTags(recording.records);
    const int intervals = sample::kDays * sample::kIntervalsPerDay;
    bool ok = recording.header.Tipo == instrument::kAnalyser91x;
    for (char tag : {'M', 'J', 'F', 'U', 'x', 'W', 'V', 'C', '1', 'w', 'v', 'H', 'K'}) {
        const auto it = counts.find(tag);
        if (it == counts.end() || it->second != intervals) {
            std::fprintf(stderr, "expected %d records of '%c'\n", intervals, tag);
            ok = false;
        }
    }
    // The logger screens drawn by the screen renderer: complete images with their final 0.
    if (recording.screens.size() != 7) {
        std::fprintf(stderr, "expected 7 screens, found %zu\n", recording.screens.size());
        ok = false;
    }
    for (const auto& screen : recording.screens) {
        if (screen->Size() != 38519 || screen->Data[0] != 'B' || screen->Data[1] != 'M') {
            std::fprintf(stderr, "a screen is no 38,519-byte screen image\n");
            ok = false;
        }
    }
    // Energy records are the instrument's counters: each starts where the last one ended.
    for (char tag : {'w', 'v'}) {
        float last[4] = {0, 0, 0, 0};
        for (const auto& record : recording.records) {
            if (record->Tag != tag)
                continue;
            const auto& energy = static_cast<const Medida&>(*record);
            for (int c = 0; c < 4; ++c) {
                if (energy.Min[c] != last[c] || !(energy.Max[c] > energy.Min[c])) {
                    std::fprintf(stderr, "the '%c' counters do not rise\n", tag);
                    return false;
                }
                last[c] = energy.Max[c];
            }
        }
    }
    for (char tag : {'L', 'A', 'a', 'h', 'D', 'P', 'I', 'T', 'R', 'S'}) {
        if (counts.find(tag) == counts.end()) {
            std::fprintf(stderr, "no record of '%c'\n", tag);
            ok = false;
        }
    }
    return ok;
}

int Check(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const sample::SampleRecording made = sample::MakeSampleRecording();
    if (WriteRecording(path, made.records, made.screens, made.header) != SaveStatus::Saved) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    sample::SampleRecording read;
    if (!Read(path, read) || !HasEveryKind(read))
        return 1;
    // Same records, same header: encoding what was read gives the bytes that were written.
    if (EncodeRecording(read.records, read.screens, read.header) !=
        EncodeRecording(made.records, made.screens, made.header)) {
        std::fprintf(stderr, "%s reads back different from what was written\n", qPrintable(path));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check")
        return Check(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--verify") {
        sample::SampleRecording read;
        return Read(QString::fromLocal8Bit(argv[2]), read) && HasEveryKind(read) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample [--check|--verify] <file.qrn>\n");
        return 2;
    }
    const sample::SampleRecording made = sample::MakeSampleRecording();
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (WriteRecording(path, made.records, made.screens, made.header) != SaveStatus::Saved) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
