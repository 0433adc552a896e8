// Writes the seed corpora of the 718 and 91x fuzz targets from our own image and log builders:
//   make_decoder_corpus <fuzz/corpus folder>
#include "tools/decoder_fixtures/image_718.h"
#include "tools/decoder_fixtures/log_91x.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace senvora::fixtures;

void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes Image718(const Head718& head, std::initializer_list<Bytes> parts) {
    Bytes image = MakeHead718(head);
    for (const Bytes& part : parts)
        Append(image, part);
    return image;
}

void Corpus718(const std::filesystem::path& folder) {
    const Stamp718 stamp;
    std::array<int, 41> levels{};
    for (int n = 1; n < 41; ++n)
        levels[n] = 1000 / n;
    levels[7] = 32767;
    Power718 power;
    power.exponents = {2, 0, 3, 3};
    power.volts = {2300, 2310, 2305};
    power.powerFactor = {870, 32767, -32768};
    Write(
        folder, "voltage.718",
        Image718({1, 2, 0, 600, 0, 0},
                 {MakeRmsRecord718(stamp, 2, {2300, 2310, 2305}, {1, 2, 3}, {499, 501, 500}),
                  MakeRmsRecord718(stamp, 100, {1, 2, 3}, {}, {}), MakeScreenEntry718(0, stamp)}));
    Write(folder, "harmonics.718",
          Image718({0, 1, 3, 60, 1, 0},
                   {MakeHarmonicsRecord718(stamp, 1, levels, {30, 32767, 50}, {1, 2, 3}, {})}));
    Write(folder, "power.718", Image718({0, 1, 5, 60, 0, 1}, {MakePowerRecord718(stamp, power)}));
    Write(folder, "profiles.718",
          Image718({1, 2, 6, 0, 0, 0}, {MakeProfileRecord718(stamp), MakeProfileRecord718(stamp),
                                        MakeScreenEntry718(3, {2024, 13, 1, 0, 0, 0})}));
    Bytes empty = MakeEmptyHead718(2);
    Append(empty, MakeScreenEntry718(1, stamp));
    Append(empty, MakeScreenEntry718(9, stamp, 3, kConvert, 7));
    Write(folder, "screens_only.718", empty);
}

void Corpus91x(const std::filesystem::path& folder) {
    Log91x log;
    log.Header(4, 2007, 3, 15, 10, 20, 30, 500).Scale(266, 0, 0.1f).Scale(273, 4, 0.01f);
    log.Scale(272, 0, 0.01f).Scale(400, 0, 0.1f).Scale(703, 1, 0.5f, 1.0f).End();
    for (int i = 0; i < 3; ++i) {
        log.Interval(600000ULL * i).Value(266, 0, 2300, 2310, 2305).Value(273, 4, 1, 2, 3);
        log.Value(272, 0, 4990, 5010, 5000).Value(400, 0, 0, 0, 42).Value(703, 1, 1, 2, 3);
        log.Value(279, 2, 1, 2, 3).Value(280, 3, 1, 2, 3).Value(289, 1, 0, 0, 7).End();
    }
    log.Events(600000).Event(261, 0, 180.0f, 40).Event(263, 2, 0.0f, 1500).End();
    log.Events(60000).Event(262, 1, 260.0f, 20).Event(264, 3, 12.0f, 0).End();
    Write(folder, "full.dat", log.bytes());

    Log91x total_only;
    total_only.Header(3, 2010, 1, 1, 0, 0, 0, 0).End();
    total_only.Interval(1000).Value(280, 0, 1, 2, 3).Value(280, 3, 1, 2, 3).End();
    Write(folder, "total_only.dat", total_only.bytes());

    Bytes cut = log.bytes();
    cut.resize(cut.size() / 2);
    Write(folder, "cut.dat", cut);
    Write(folder, "bad_date.dat",
          Log91x().Mode(4).Date(2007, 13, 1).Time(1, 0, 0, 0).End().bytes());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    Corpus718(root / "fuzz_decode_718");
    Corpus91x(root / "fuzz_read_log_91x");
    return 0;
}
