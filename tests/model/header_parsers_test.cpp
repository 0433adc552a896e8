// The three header parsers on hand-made lines, and the dispatch that chooses among them.
#include <gtest/gtest.h>

#include <limits>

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

// A whole file whose TORVIK/H channel line names a channel outside 1 to 8, however far out:
// the header keeps its channels and the file opens.
TEST(HeaderParsers, TorvikChannelNumbersOutOfRangeChangeNothing) {
    for (const char* number : {"0", "9", "-1", "-2147483648", "-2147483649", "-99999999999",
                               "2147483647", "2147483648", "99999999999"}) {
        SCOPED_TRACE(number);
        test::Bytes bytes;
        bytes.Raw("Fichero QRN V 2.0").Text("").Text("").I32(2);
        bytes.Text("\0Tipo=TORVIK/H"s);
        bytes.Text(Line(60, {{1, "Canal="}, {8, number}, {41, "Interrupciones"}, {55, " On "}}));
        bytes.F64(0.5).I32(0);
        DataSet set;
        ASSERT_EQ(DecodeRecording(bytes.data(), bytes.size(), set), DataFileStatus::Opened);
        EXPECT_EQ(set.Header.Tipo, 'H');
        EXPECT_EQ(set.Header.Interrupciones, Configuration{}.Interrupciones);
        EXPECT_EQ(set.Header.ChannelOn, Configuration{}.ChannelOn);
        EXPECT_EQ(set.Header.Interval, 0.5);
    }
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

// A nominal value no float holds is kept at the largest float of its sign, which the writer
// writes in full and the reader takes back: a file opened and saved again keeps its values.
TEST(HeaderParsers, ValuesBeyondAFloatSurviveASave) {
    const std::string nines(39, '9');
    const float largest = std::numeric_limits<float>::max();
    struct Case {
        std::string text;
        float read;
    };
    const Case cases[] = {
        {nines, largest},
        {"-" + nines + ".5", -largest},
        {"+" + std::string(400, '7'), largest}, // beyond a double too
        {"0." + std::string(400, '0') + "1", 0.0f},
    };
    for (const Case& c : cases) {
        Configuration read;
        Parse(read, "\0Tipo=K7Rv05"s,
              {"\0 Canal= 1"s, "\0 PT=1"s, Line(7, {{1, "VNom="}}) + c.text, "\0 Idiom=  2"s});
        EXPECT_EQ(read.VNom, c.read) << c.text;

        const std::vector<std::string> lines = ComposeHeaderLines(read);
        Configuration again;
        Parse(again, lines[0], {lines.begin() + 1, lines.end()});
        EXPECT_EQ(again.VNom, c.read) << lines[10].substr(1);
    }
}

// Each known kind reads its own lines whatever the line count holds (older writers stored
// counts that do not match); only TORVIK/H, whose length is open, and a kind no parser takes go
// by the count. What follows must stay in step, or the interval and every record are lost.
TEST(HeaderParsers, EachKindReadsItsOwnLinesWhateverTheCount) {
    const std::vector<std::string> twelve = ComposeHeaderLines(Configuration{});
    const std::vector<std::string> eleven(twelve.begin() + 1, twelve.end());
    const std::string k7r_first = "\0Tipo=K7Rv05"s;
    const std::vector<std::string> k7r_lines = {"\0 Canal= 1 Dip=  -20"s, "\0 PT=20000"s,
                                                "\0 VNom=  57.7"s, "\0 Idiom=  2"s};
    auto bytes_of = [](const std::vector<std::string>& lines, std::size_t from) {
        std::size_t size = 0;
        for (std::size_t i = from; i < lines.size(); ++i)
            size += 4 + lines[i].size();
        return size;
    };
    struct Case {
        const char* name;
        std::string first;
        std::vector<std::string> rest;
        std::int32_t count;
        std::size_t left_unread;
    };
    const Case cases[] = {
        {"generic, count as written", twelve[0], eleven, 11, 0},
        {"generic, count too small", twelve[0], eleven, 8, 0},
        {"generic, count zero", twelve[0], eleven, 0, 0},
        {"generic, count too large", twelve[0], eleven, 40, 0},
        {"K7Rv05, count as its lines", k7r_first, k7r_lines, 4, 0},
        {"K7Rv05, count of a generic header", k7r_first, k7r_lines, 11, 0},
        {"K7Rv05, count too small", k7r_first, k7r_lines, 1, 0},
        {"TORVIK/H goes by the count", "\0Tipo=TORVIK/H"s, eleven, 3, bytes_of(eleven, 3)},
        {"no parser takes it: the count is read past", "\0Formato=Z"s, eleven, 5,
         bytes_of(eleven, 5)},
    };
    for (const Case& c : cases) {
        Configuration header;
        EXPECT_EQ(Parse(header, c.first, c.rest, c.count), c.left_unread) << c.name;
    }

    Configuration k7r;
    Parse(k7r, k7r_first, k7r_lines, 1);
    EXPECT_EQ(k7r.PT, 20000);
    EXPECT_EQ(k7r.Idiom, 2);
    Configuration generic;
    generic.PT = 7;
    Parse(generic, twelve[0], eleven, 8);
    EXPECT_EQ(generic.PT, 1); // the ratio line lies beyond the count and is still read
}

// The file, not the count, bounds every read: a header cut short is damage.
TEST(HeaderParsers, HeaderLinesBeyondTheFileAreDamage) {
    const std::vector<std::string> twelve = ComposeHeaderLines(Configuration{});
    test::Bytes bytes;
    bytes.Text(twelve[1]).Text(twelve[2]);
    DataFileReader file(bytes.data(), bytes.size());
    Configuration header;
    EXPECT_FALSE(ReadHeaderLines(file, header, twelve[0], 1));
}

// A whole file whose line count does not match its header lines keeps its interval and its
// records.
TEST(HeaderParsers, FileWithAMismatchedLineCountKeepsItsRecords) {
    const std::vector<std::string> twelve = ComposeHeaderLines(Configuration{});
    for (const std::int32_t count : {5, 12, 13, 30}) {
        test::Bytes bytes;
        bytes.Raw("Fichero QRN V 2.0").Text("").Text("").I32(count + 1).Text("nota");
        for (const std::string& line : twelve)
            bytes.Text(line);
        bytes.F64(0.25).I32(1).U8('S').F64(3.0).F32(2.5f).U8(1);
        DataSet set;
        const RecordList& records = set.Records;
        const Configuration& header = set.Header;
        EXPECT_EQ(DecodeRecording(bytes.data(), bytes.size(), set), DataFileStatus::Opened)
            << count;
        EXPECT_EQ(header.Notes, std::vector<std::string>{"nota"}) << count;
        EXPECT_EQ(header.Interval, 0.25) << count;
        ASSERT_EQ(records.size(), 1u) << count;
        EXPECT_EQ(records[0]->Time, 3.0) << count;
    }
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
