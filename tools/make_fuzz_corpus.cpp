// Writes seed corpora of the fuzz targets from our own image, screen, log and header builders:
//   make_fuzz_corpus <fuzz/corpus folder>
#include "model/header_lines.h"
#include "tools/decoder_fixtures/bmp_file.h"
#include "tools/decoder_fixtures/image_718.h"
#include "tools/decoder_fixtures/log_91x.h"
#include "tools/image_builder_6290.h"
#include "tools/saved_screen_builder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Every kind and view of saved screen the renderer draws, and a kind it has no layout for.
std::vector<std::pair<std::string, senvora::graphics::blocks::SavedScreenBuilder>> EveryScreen() {
    namespace b = senvora::graphics::blocks;
    return {{"vah_summary", b::SummaryScreen(2, 1)},
            {"vah_summary_all_lines", b::SummaryScreen(2, 0, 3)},
            {"power_summary", b::SummaryScreen(3, 0)},
            {"harmonics_summary", b::SummaryScreen(5, 2)},
            {"vah_readings_all", b::VoltsAmpsScreen(0)},
            {"vah_readings_line", b::VoltsAmpsScreen(1)},
            {"power_table", b::PowerScreen(0, 0)},
            {"power_line", b::PowerScreen(2, 0)},
            {"power_totals", b::PowerScreen(0, 1)},
            {"power_energy_delta", b::PowerScreen(0, 2, 1)},
            {"events_summary", b::EventsScreen(4)},
            {"events_readings", b::EventsScreen(5)},
            {"harmonics_readings", b::HarmonicsScreen(false)},
            {"harmonics_cursor", b::HarmonicsScreen(true)},
            {"scope_three", b::ScopeScreen(6, 4, 0, false)},
            {"scope_line_angle", b::ScopeScreen(6, 4, 1, false)},
            {"scope_line_cursor", b::ScopeScreen(6, 4, 2, true)},
            {"scope_fallthrough", b::ScopeScreen(2, 3, 3, false)},
            {"no_layout", b::SavedScreenBuilder(7, 4)}};
}

// One image per screen kind, holding it as a thumbnail and as a saved screen, without records.
void Corpus6290(const std::filesystem::path& folder) {
    namespace image = senvora::image6290;
    for (const auto& [name, screen] : EveryScreen()) {
        image::Description d;
        d.thumbnails = 1;
        d.screens = 1;
        Bytes bytes = image::Build(d);
        const image::Layout l = image::LayoutOf(d);
        const auto& block = screen.Block();
        std::copy(block.begin(), block.end(),
                  bytes.begin() +
                      static_cast<std::ptrdiff_t>(senvora::decoders::kImageHeaderSize6290));
        std::copy(block.begin(), block.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(l.screen_offset));
        Write(folder, "screen_" + name, bytes);
    }
}

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The flags byte, the chunk size byte, then the line or the payloads.
Bytes Framed(int flags, int chunk, std::string_view line) {
    Bytes out{static_cast<std::uint8_t>(flags), static_cast<std::uint8_t>(chunk - 1)};
    Append(out, Text(line));
    return out;
}

void CorpusFramed(const std::filesystem::path& folder) {
    constexpr int k6290 = 1;
    constexpr int kBuild = 2;
    const auto frames = [](int n) { return (n - 1) << 2; };
    Write(folder, "ok_718", Framed(0, 3, "{ok}\n"));
    Write(folder, "busy_6290", Framed(k6290, 1, "noise{busy}\r\n"));
    Write(folder, "empty_6290", Framed(k6290, 64, "{empty}\r\n"));
    // The 6290's two-byte frame whose CRC is 0x060C.
    Write(folder, "frame_6290",
          Framed(k6290, 5, std::string_view("{102,dat,\x02\x00\x00,\x01\x02\x0c\x06}\r", 19)));
    Write(folder, "built_718", Framed(kBuild, 7, "a payload of the clamp"));
    Write(folder, "built_6290_batch",
          Framed(kBuild | k6290 | frames(3), 13, "three payloads {chained} back to back}\r"));
    Write(folder, "built_718_batch_empty", Framed(kBuild | frames(8), 256, ""));
}

// A transfer script: the announced size, the chunk size, then units of what, parameter and gap.
struct XmodemScript {
    // What each unit is, in the low three bits.
    enum Unit { kNext, kRepeat, kBadCrc, kNumbered, kEot, kCan, kNoise, kCut };
    static constexpr int kPadded = 8;          // data past the announced size are padding
    static constexpr int kWrongComplement = 8; // of a kNumbered packet, instead
    static constexpr int kShort = 16;          // 128 data bytes (SOH) instead of 1024 (STX)
    static constexpr int Times(int log2) { return log2 << 5; }

    XmodemScript(std::uint32_t announced, int chunk_steps) {
        PutU32(bytes, announced);
        PutU8(bytes, static_cast<unsigned>(chunk_steps - 1));
    }
    // gap: steps of 125 ms before the unit.
    XmodemScript& Then(int what, int gap = 1, int parameter = 0) {
        PutU8(bytes, static_cast<unsigned>(what));
        PutU8(bytes, static_cast<unsigned>(parameter));
        PutU8(bytes, static_cast<unsigned>(gap));
        return *this;
    }
    Bytes bytes;
};

void CorpusXmodem(const std::filesystem::path& folder) {
    using S = XmodemScript;
    const int next_padded = S::kNext | S::kPadded;
    Write(folder, "three_packets",
          S(2500, 256).Then(S::kNext).Then(S::kNext, 1, 7).Then(next_padded).Then(S::kEot).bytes);
    // The last packet carries data past the size: more than announced.
    Write(folder, "data_past_size",
          S(2500, 37).Then(S::kNext).Then(S::kNext).Then(S::kNext).Then(S::kEot).bytes);
    // The first "C" goes unanswered; lost ACKs bring repeats.
    Write(folder, "repeats",
          S(2500, 1)
              .Then(S::kNext, 48)
              .Then(S::kRepeat)
              .Then(S::kNext)
              .Then(S::kRepeat | S::Times(1), 8)
              .Then(next_padded)
              .Then(S::kEot)
              .bytes);
    Write(folder, "bad_packets",
          S(3000, 64)
              .Then(S::kNext)
              .Then(S::kBadCrc, 2, 9)
              .Then(S::kNumbered, 1, 9)
              .Then(S::kNumbered | S::kWrongComplement, 1, 2)
              .Then(S::kNext)
              .Then(S::kNumbered, 1, 0)
              .Then(next_padded)
              .Then(S::kEot)
              .bytes);
    // Damaged packets every 3 s: the one at 30 s after the last good packet ends it.
    Write(folder, "damaged_for_30s",
          S(5000, 256).Then(S::kNext).Then(S::kBadCrc | S::Times(4), 24, 1).bytes);
    Write(folder, "endless_surplus",
          S(1000, 256).Then(next_padded).Then(S::kNext | S::Times(7), 8).bytes);
    Write(folder, "few_surplus_then_eot",
          S(1000, 256).Then(next_padded).Then(S::kNext | S::Times(1)).Then(S::kEot).bytes);
    Write(folder, "one_surplus_then_eot",
          S(1000, 256).Then(next_padded).Then(S::kNext).Then(S::kEot).bytes);
    // Data whose last byte is the padding byte: the sender pads behind it, and it is kept.
    Write(
        folder, "data_end_in_padding_byte",
        S(2500, 256).Then(S::kNext).Then(S::kNext).Then(next_padded, 1, 0xFE).Then(S::kEot).bytes);
    // Misses of both kinds: the damaged ones name the give-up.
    Write(folder, "damaged_and_no_use_for_30s",
          S(5000, 256)
              .Then(S::kNext)
              .Then(S::kRepeat, 24)
              .Then(S::kBadCrc | S::Times(3), 24, 1)
              .Then(S::kBadCrc, 24, 1)
              .bytes);
    // Past 30 s the time-out gives up too, named by the misses since the last good packet.
    Write(folder, "damaged_then_quiet",
          S(5000, 256).Then(S::kNext).Then(S::kBadCrc | S::Times(3), 26, 1).bytes);
    Write(folder, "repeats_then_quiet",
          S(5000, 256).Then(S::kNext).Then(S::kRepeat | S::Times(3), 26).bytes);
    // The fifth time-out in a row falls 30 s after the good packet: nothing came.
    Write(folder, "fifth_time_out_at_30s",
          S(5000, 256)
              .Then(S::kNext)
              .Then(S::kBadCrc | S::Times(2), 32, 1)
              .Then(S::kBadCrc, 32, 1)
              .Then(S::kBadCrc, 12, 1)
              .bytes);
    // A good packet clears the misses before it: the damaged one, the time-outs.
    Write(folder, "good_clears_damage",
          S(5000, 256)
              .Then(S::kNext)
              .Then(S::kBadCrc, 8, 1)
              .Then(S::kNext, 8)
              .Then(S::kRepeat | S::Times(4), 24)
              .bytes);
    Write(folder, "good_clears_time_outs",
          S(2048, 256).Then(S::kNext, 66).Then(S::kNext, 68).Then(S::kEot).bytes);
    Write(folder, "quiet_line", S(2048, 256).bytes);
    Write(folder, "quiet_after_packet", S(5000, 1).Then(S::kNext).Then(S::kBadCrc, 4).bytes);
    // 293 packets: the numbers run past 255 to 0 and on; a repeat of packet 256 carries 0.
    Write(folder, "numbers_wrap",
          S(293 * 1024 - 100, 256)
              .Then(S::kNext | S::Times(7), 0, 3)
              .Then(S::kNext | S::Times(7), 0, 5)
              .Then(S::kRepeat)
              .Then(S::kNext | S::Times(5), 0, 6)
              .Then(S::kNext | S::Times(2))
              .Then(next_padded)
              .Then(S::kEot)
              .bytes);
    // Noise holds the packet behind it until the time-out asks again.
    Write(folder, "noise",
          S(2048, 16)
              .Then(S::kNext)
              .Then(S::kNoise, 1, 0x55)
              .Then(S::kNext)
              .Then(S::kNext, 48)
              .Then(next_padded)
              .Then(S::kEot)
              .bytes);
    // A lone CAN every 4 s is no packet: the time-outs in a row end the transfer.
    Write(folder, "can_trickle", S(2048, 256).Then(S::kNext).Then(S::kCan | S::Times(4), 32).bytes);
    Write(folder, "cancelled", S(2048, 256).Then(S::kCan).Then(S::kCan).bytes);
    // A lone CAN 4.5 s after a packet: the time-out still falls 5 s after the packet, and the
    // transfer goes on.
    Write(folder, "can_mid_transfer",
          S(2500, 256)
              .Then(S::kNext)
              .Then(S::kCan, 36)
              .Then(S::kNext, 8)
              .Then(next_padded)
              .Then(S::kEot)
              .bytes);
    Write(folder, "cut_short",
          S(2048, 8).Then(S::kNext).Then(S::kCut, 1, 100).Then(next_padded).Then(S::kEot).bytes);
    Write(folder, "eot_at_once", S(2048, 256).Then(S::kEot).bytes);
    const int next_short = S::kNext | S::kShort;
    Write(folder, "short_packets",
          S(300, 16)
              .Then(next_short)
              .Then(S::kRepeat | S::kShort)
              .Then(S::kBadCrc | S::kShort, 1, 3)
              .Then(next_short)
              .Then(S::kNumbered | S::kShort | S::kWrongComplement, 1, 3)
              .Then(S::kCut | S::kShort, 1, 10)
              .Then(next_short | S::kPadded)
              .Then(S::kEot)
              .bytes);
    // The data end with the ninth short packet, inside the second long one: whole, and full.
    Write(folder, "short_packets_end_on_size",
          S(1152, 64).Then(next_short | S::Times(3)).Then(next_short).Then(S::kEot).bytes);
    // Five short packets of 5000 bytes, as many as the size makes long ones: ended early.
    Write(folder, "short_packets_end_early",
          S(5000, 64).Then(next_short | S::Times(2)).Then(next_short).Then(S::kEot).bytes);
    // Past 300 bytes a short packet of padding still falls within the size in whole long
    // packets: stored, and the download is whole.
    Write(folder, "short_padding_past_size",
          S(300, 16)
              .Then(next_short | S::Times(1))
              .Then(next_short | S::kPadded | S::Times(1))
              .Then(S::kEot)
              .bytes);
    Write(folder, "short_and_long_packets",
          S(2500, 64)
              .Then(S::kNext)
              .Then(next_short | S::Times(1))
              .Then(S::kNext)
              .Then(next_short | S::kPadded | S::Times(1))
              .Then(S::kEot)
              .bytes);
    // A long packet after seven short ones: only what fills the size in whole long packets is
    // kept.
    Write(folder, "long_after_short_packets",
          S(1000, 256)
              .Then(next_short | S::Times(2))
              .Then(next_short | S::Times(1))
              .Then(next_short)
              .Then(S::kNext | S::kPadded)
              .Then(S::kEot)
              .bytes);
    Write(folder, "empty_memory", S(0, 256).bytes);
    // 34,558,856 bytes, far beyond the recorder's memory: answered as unreadable.
    Write(folder, "size_above_memory", S(0x020F5388, 84).bytes);
}

// The lines joined by "\n".
Bytes Lines(const std::vector<std::string>& lines) {
    Bytes out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0)
            out.push_back('\n');
        Append(out, Text(lines[k]));
    }
    return out;
}

// A line with each text at its column, blanks between.
std::string AtColumns(std::initializer_list<std::pair<std::size_t, std::string_view>> fields) {
    std::string line;
    for (const auto& [column, text] : fields) {
        if (line.size() < column)
            line.resize(column, ' ');
        line.replace(column, text.size(), text);
    }
    return line;
}

void CorpusHeaderLines(const std::filesystem::path& folder) {
    senvora::Configuration header;
    header.Tipo = '1';
    header.Dip[3] = 207;
    header.Pico[3] = 253;
    header.Umbral[3] = 10;
    header.Interrupciones[3] = 1;
    header.Me = 2162160;
    header.PT = 1;
    header.ST = 1000;
    header.PC = 1;
    header.SC = 1000;
    header.VNom = 230.0f;
    header.CNom = 5.5f;
    header.FNom = 50.0f;
    header.Topol = 4;
    header.Idiom = 2;
    header.NomFa = 'E';
    Write(folder, "generic", Lines(senvora::ComposeHeaderLines(header)));
    header.Dip[0] = 123456; // wider than its column
    header.VNom = -1e7f;
    Write(folder, "generic_wide", Lines(senvora::ComposeHeaderLines(header)));

    const std::string channel2 = AtColumns({{1, "Canal="},
                                            {8, "2"},
                                            {15, "180"},
                                            {25, "260"},
                                            {37, "12"},
                                            {41, "Interrupciones"},
                                            {55, " On "}});
    const std::string channel9 = AtColumns({{1, "Canal="}, {8, "9"}, {15, "1"}});
    Write(folder, "torvik", Lines({" Tipo=TORVIK/H", " Ignored line", channel2, channel9}));
    Write(folder, "k7r",
          Lines({" Tipo=K7Rv05", channel2,
                 AtColumns({{5, "200"}, {17, "100"}, {29, "50"}, {36, "5"}}),
                 AtColumns({{7, "230.5"}, {24, "10.25"}, {41, "60"}, {63, "3"}}),
                 AtColumns({{9, "4"}})}));
    // A nominal voltage of 39 digits, beyond a float; the other nominal values read zeros.
    Write(folder, "k7r_nominal_beyond_a_float",
          Lines({" Tipo=K7Rv05", channel2, AtColumns({{5, "1"}}),
                 AtColumns({{7, "4" + std::string(38, '0')}}), AtColumns({{9, "4"}})}));
    Write(folder, "unknown_kind", Lines({" Kind=other", "a note"}));
}

void CorpusScreenBitmap91x(const std::filesystem::path& folder) {
    const auto pattern = [](std::size_t x, int y) {
        return static_cast<std::uint8_t>(x * 7 + static_cast<std::size_t>(y) * 13);
    };
    for (const int bits : {1, 4, 8, 16, 24, 32})
        Write(folder, "depth_" + std::to_string(bits) + ".bmp", MakeBmp(5, 3, bits, pattern));
    Bytes top_down = MakeBmp(4, 4, 8, pattern);
    SetU32(top_down, 22, static_cast<std::uint32_t>(-4)); // rows stored top to bottom
    Write(folder, "top_down.bmp", top_down);
    Bytes masks = MakeBmp(3, 2, 32, pattern);
    SetU32(masks, 30, 3); // bit fields
    Write(folder, "bit_fields.bmp", masks);
    Write(folder, "screen.bmp", MakeBmp(320, 240, 4, pattern));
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
    Corpus6290(root / "fuzz_decode_6290");
    CorpusFramed(root / "fuzz_framed_reply");
    CorpusXmodem(root / "fuzz_xmodem_6480");
    CorpusHeaderLines(root / "fuzz_header_lines");
    CorpusScreenBitmap91x(root / "fuzz_screen_bitmap_91x");
    return 0;
}
