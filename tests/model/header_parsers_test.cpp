// The three header parsers on hand-made lines, and the dispatch that chooses among them.
#include <gtest/gtest.h>

#include "model/data_file.h"
#include "model/data_file_stream.h"
#include "model/header_lines.h"
#include "model/header_parsers.h"
#include "tests/model/data_file_test_support.h"

namespace senvora {
namespace {

using namespace std::string_literals;

// A line of the given length, blanks but for the texts placed at their columns.
std::string Line(std::size_t length,
                 std::initializer_list<std::pair<std::size_t, std::string>> at) {
    std::string line(length, ' ');
    line[0] = '\0';
    for (const auto& [column, text] : at)
        line.replace(column, text.size(), text);
    return line;
}

// Runs the dispatch on a first line and the lines after it, as the reader would; returns how
// many bytes of the following lines were left unread (0 when the count was honoured).
std::size_t Parse(Configuration& header, const std::string& first,
                  const std::vector<std::string>& rest, std::int32_t count = -1) {
    test::Bytes bytes;
    for (const std::string& line : rest)
        bytes.Text(line);
    bytes.Raw("tail");
    DataFileReader file(bytes.data(), bytes.size());
    const std::int32_t remaining = count < 0 ? static_cast<std::int32_t>(rest.size()) : count;
    EXPECT_TRUE(ReadHeaderLines(file, header, first, remaining));
    return file.Remaining() - 4;
}

TEST(HeaderParsers, DispatchChoosesByTheFirstLine) {
    EXPECT_EQ(HeaderKindOf("\0Tipo=TORVIK/H"s), HeaderKind::Torvik);
    EXPECT_EQ(HeaderKindOf("\0Tipo=K7Rv05"s), HeaderKind::K7R);
    EXPECT_EQ(HeaderKindOf("\0Tipo=F"s), HeaderKind::Generic);
    EXPECT_EQ(HeaderKindOf("\0Tipo="s), HeaderKind::Generic);
    EXPECT_EQ(HeaderKindOf("\0Tipo=TORVIK"s), HeaderKind::Generic);
    EXPECT_EQ(HeaderKindOf("\0Typ=1"s), HeaderKind::Unknown);
    EXPECT_EQ(HeaderKindOf("\0"s), HeaderKind::Unknown);
}

TEST(HeaderParsers, GenericReadsBackWhatTheWriterWrote) {
    Configuration written;
    written.Tipo = 'F';
    for (int k = 0; k < 8; ++k) {
        written.Dip[k] = 100 + k;
        written.Pico[k] = 1000 + k; // thresholds of four digits read back whole
        written.Umbral[k] = -k;
        written.Interrupciones[k] = k % 2;
    }
    written.Me = 2147483647;
    written.PT = 1;
    written.ST = 1000;
    written.PC = 1;
    written.SC = 1000;
    written.VNom = 230.0f;
    written.CNom = 12.5f;
    written.FNom = 60.0f;
    written.Topol = 9;
    written.Idiom = 3;
    written.NomFa = 'U';
    const std::vector<std::string> lines = ComposeHeaderLines(written);

    Configuration read;
    read.SampleRate = 1234;
    EXPECT_EQ(Parse(read, lines[0], {lines.begin() + 1, lines.end()}), 0u);
    EXPECT_EQ(read.Tipo, 'F');
    EXPECT_EQ(read.SampleRate, 1234); // only type '1' sets it
    EXPECT_EQ(read.Dip, written.Dip);
    EXPECT_EQ(read.Pico, written.Pico);
    EXPECT_EQ(read.Umbral, written.Umbral);
    EXPECT_EQ(read.Interrupciones, written.Interrupciones);
    EXPECT_EQ(read.Me, written.Me);
    EXPECT_EQ(read.PT, 1);
    EXPECT_EQ(read.ST, 1000);
    EXPECT_EQ(read.PC, 1);
    EXPECT_EQ(read.SC, 1000);
    EXPECT_EQ(read.VNom, 230.0f);
    EXPECT_EQ(read.CNom, 12.5f);
    EXPECT_EQ(read.FNom, 60.0f);
    EXPECT_EQ(read.Topol, 9);
    EXPECT_EQ(read.Idiom, 3);
    EXPECT_EQ(read.NomFa, 'U');
    EXPECT_EQ(read.ChannelOn, (std::array<std::uint8_t, 8>{}));
}

TEST(HeaderParsers, GenericTypeOneSetsTheSampleRate) {
    Configuration written;
    written.Tipo = '1';
    const std::vector<std::string> lines = ComposeHeaderLines(written);
    Configuration read;
    Parse(read, lines[0], {lines.begin() + 1, lines.end()});
    EXPECT_EQ(read.Tipo, '1');
    EXPECT_EQ(read.SampleRate, 32000);
}

TEST(HeaderParsers, GenericLeavesChannelsItCannotReadAsTheyWere) {
    std::vector<std::string> lines = ComposeHeaderLines(Configuration{});
    lines[3] = "\0Kanal= 2 Dip= 999"s; // not a channel line
    lines[4] = "\0Canal= 3 Dip="s;     // ends before the values
    Configuration read;
    read.Dip[2] = 55;
    read.Dip[3] = 66;
    read.Interrupciones[1] = 1; // the flag is only ever set
    Parse(read, lines[0], {lines.begin() + 1, lines.end()});
    EXPECT_EQ(read.Dip[2], 55);
    EXPECT_EQ(read.Dip[3], 0);
    EXPECT_EQ(read.Interrupciones[1], 1);
}

TEST(HeaderParsers, TorvikReadsChannelsByTheirNumberAndSetsChannelOn) {
    const std::string first = "\0Tipo=TORVIK/H"s;
    const std::vector<std::string> rest = {
        Line(30, {{1, "Modelo=H"}}),
        Line(60, {{1, "Canal="},
                  {8, "2"},
                  {15, "207"},
                  {25, "253"},
                  {37, "12"},
                  {41, "Interrupciones"},
                  {55, " On "}}),
        Line(60, {{1, "Canal="}, {8, "1"}, {15, "190"}, {55, " Off"}}),
        Line(50, {{1, "Canal="}, {8, "3"}, {15, "180"}}), // too short for the on flag
        Line(60, {{1, "Canal="}, {8, "9"}, {15, "777"}, {55, " On "}}),
        Line(60, {{1, "Canal="}, {8, "0"}, {15, "777"}, {55, " On "}}),
    };
    Configuration read;
    read.ChannelOn[2] = 1;
    EXPECT_EQ(Parse(read, first, rest), 0u);
    EXPECT_EQ(read.Tipo, 'H');
    EXPECT_EQ(read.Dip, (std::array<std::int32_t, 8>{190, 207, 180, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read.Pico[1], 253);
    EXPECT_EQ(read.Umbral[1], 12);
    EXPECT_EQ(read.Interrupciones, (std::array<std::uint8_t, 8>{0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read.ChannelOn, (std::array<std::uint8_t, 8>{0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(HeaderParsers, K7RCopiesTheFirstChannelToThreePhases) {
    const std::string first = "\0Tipo=K7Rv05"s;
    const std::vector<std::string> rest = {
        Line(60, {{1, "Canal="},
                  {8, "1"},
                  {15, "-20"},
                  {25, "+15"},
                  {37, "3"},
                  {41, "Interrupciones"},
                  {55, " On "}}),
        Line(45, {{1, "PT="},
                  {5, "20000"},
                  {13, "ST="},
                  {17, "110"},
                  {25, "PC="},
                  {29, "600"},
                  {33, "SC="},
                  {36, "5"}}),
        Line(70, {{1, "VNom="},
                  {7, "57.7"},
                  {18, "CNom="},
                  {24, "5.00"},
                  {35, "FNom="},
                  {41, "60"},
                  {56, "Topol="},
                  {63, "4"}}),
        Line(12, {{1, "Idiom="}, {9, "2"}}),
    };
    Configuration read;
    read.Me = 4096;
    read.NomFa = 'U';
    EXPECT_EQ(Parse(read, first, rest), 0u);
    EXPECT_EQ(read.Tipo, 'A');
    EXPECT_EQ(read.Dip, (std::array<std::int32_t, 8>{-20, -20, -20, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read.Pico, (std::array<std::int32_t, 8>{15, 15, 15, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read.Umbral[0], 3);
    EXPECT_EQ(read.Interrupciones[0], 1);
    EXPECT_EQ(read.ChannelOn[0], 1);
    EXPECT_EQ(read.PT, 20000);
    EXPECT_EQ(read.ST, 110);
    EXPECT_EQ(read.PC, 600);
    EXPECT_EQ(read.SC, 5);
    EXPECT_FLOAT_EQ(read.VNom, 57.7f);
    EXPECT_EQ(read.CNom, 5.0f);
    EXPECT_EQ(read.FNom, 60.0f);
    EXPECT_EQ(read.Topol, 4);
    EXPECT_EQ(read.Idiom, 2);
    EXPECT_EQ(read.Me, 4096);
    EXPECT_EQ(read.NomFa, 'U');
}

// Whatever the parser takes, the lines the count holds are all read, so what follows stays in
// step; and no parser reads beyond the count.
TEST(HeaderParsers, LineCountIsHonouredWhateverTheKind) {
    const std::vector<std::string> twelve = ComposeHeaderLines(Configuration{});
    const std::vector<std::string> eleven(twelve.begin() + 1, twelve.end());
    Configuration header;
    EXPECT_EQ(Parse(header, "\0Formato=Z"s, eleven), 0u); // no parser takes it
    EXPECT_EQ(header.Tipo, '?');
    EXPECT_EQ(Parse(header, "\0Tipo=K7Rv05"s, eleven), 0u); // K7R takes four of eleven
    Configuration short_count;
    // A count that ends early stops the generic parser there.
    EXPECT_EQ(Parse(short_count, twelve[0], eleven, 8),
              twelve[9].size() + twelve[10].size() + twelve[11].size() + 3 * 4);
    EXPECT_EQ(short_count.PT, 1);
}

TEST(HeaderParsers, TorvikHeaderSavedAgainIsWrittenInTheGenericLayout) {
    test::Bytes bytes;
    bytes.Raw("Fichero QRN V 2.0").Text("").Text("").I32(2);
    bytes.Text("\0Tipo=TORVIK/H"s);
    bytes.Text(Line(60, {{1, "Canal="}, {8, "1"}, {15, "200"}, {55, " On "}}));
    bytes.F64(0.0).I32(0);
    DataSet set;
    RecordList& records = set.Records;
    BitmapList& screens = set.Screens;
    Configuration& header = set.Header;
    ASSERT_EQ(DecodeRecording(bytes.data(), bytes.size(), set), DataFileStatus::Opened);
    ASSERT_EQ(header.ChannelOn[0], 1);

    const std::string again = EncodeRecording(records, screens, header);
    DataSet read_again;
    ASSERT_EQ(DecodeRecording(reinterpret_cast<const std::uint8_t*>(again.data()), again.size(),
                              read_again),
              DataFileStatus::Opened);
    const Configuration& reread = read_again.Header;
    EXPECT_EQ(reread.Tipo, 'H');
    EXPECT_EQ(reread.Dip[0], 200);
    EXPECT_EQ(reread.ChannelOn, (std::array<std::uint8_t, 8>{}));
}

} // namespace
} // namespace senvora
