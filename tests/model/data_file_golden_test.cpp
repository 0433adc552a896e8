// The writer against a file built byte by byte from the layout (make_golden.py), and the
// reader against the same file.
#include <gtest/gtest.h>

#include "model/data_file.h"
#include "tests/model/data_file_test_support.h"

namespace senvora {
namespace {

// Times count in days, so 10 / 1440 of a day is ten minutes and 1 / 86400 is one second.
constexpr double kT0 = 45000.25;
constexpr double kTenMinutes = 10.0 / 1440.0;
constexpr double kSecond = 1.0 / 86400.0;

// The data set golden.qrn holds; make_golden.py writes the same values.
DataSet GoldenDataSet() {
    DataSet set;
    Configuration& h = set.Header;
    // The location and notes hold bytes above 0x7f, so the texts must come back byte for byte.
    h.Location = "Subestaci\xf3n Norte";
    h.Client = "Zarbo Test";
    // The empty second note checks that an empty line is stored and read as a line.
    h.Notes = {"L\xednea 1 del informe", ""};
    h.Tipo = '1';
    h.Dip = {196, 0, 0, 207, 0, 0, 0, 1000};
    h.Pico = {264, 0, 0, 253, 0, 0, 0, 0};
    h.Umbral = {5, 0, 0, 10, 0, 0, 0, 0};
    h.Interrupciones = {1, 0, 0, 1, 0, 0, 0, 0};
    h.Me = 2097152;
    h.PT = 11000;
    h.ST = 110;
    h.PC = 500;
    h.SC = 5;
    h.VNom = 230.0f;
    h.CNom = 5.0f;
    h.FNom = 50.0f;
    h.Topol = 4;
    h.Idiom = 2;
    h.NomFa = 'U';
    h.Interval = kTenMinutes;

    // Only channels 0 and 4 are present; the other six stay absent.
    auto m = std::make_unique<Medida>();
    m->Time = kT0;
    m->Present[0] = 1;
    m->Min[0] = 228.5f;
    m->Max[0] = 232.25f;
    m->Avg[0] = 230.125f;
    m->Present[4] = 1;
    m->Min[4] = 1.5f;
    m->Max[4] = 4.75f;
    m->Avg[4] = 3.0f;
    set.Records.push_back(std::move(m));

    // The max and min series differ in length (three and one) and the avg series is off, so each
    // series keeps its own length.
    auto r = std::make_unique<PerfilRMS>();
    r->Time = kT0 + kTenMinutes;
    r->Step = 0.5 * kSecond;
    r->HasMax = 1;
    r->HasMin = 1;
    r->ProfilePresent[1] = 1;
    r->MaxSeries[1] = {231.0f, 240.5f, 235.0f};
    r->MinSeries[1] = {180.25f};
    set.Records.push_back(std::move(r));

    // Channel 7 is present with no samples, so an empty sample list must survive.
    auto t = std::make_unique<Transitorio>();
    t->Time = kT0 + 2 * kTenMinutes;
    t->Present[0] = 1;
    t->Samples[0] = {0.0f, 325.0f, -0.5f, -325.0f};
    t->Present[7] = 1;
    set.Records.push_back(std::move(t));

    auto a = std::make_unique<EspectroW>();
    a->Time = kT0 + 3 * kTenMinutes;
    a->Present[2] = 1;
    a->Orders[2] = {0.0f, 100.0f, 2.5f};
    set.Records.push_back(std::move(a));

    auto k = std::make_unique<Pst1min>();
    k->Time = kT0 + 4 * kTenMinutes;
    for (int c = 0; c < 3; ++c) {
        k->Present[c] = 1;
        k->Value[c] = 0.25f * (c + 1);
    }
    set.Records.push_back(std::move(k));

    auto f = std::make_unique<Frecuencia>();
    f->Time = kT0 + 5 * kTenMinutes;
    f->Present[0] = 1;
    f->Min = 49.875f;
    f->Max = 50.125f;
    f->Avg = 50.0f;
    set.Records.push_back(std::move(f));

    auto s = std::make_unique<VRT>();
    s->Time = kT0 + 6 * kTenMinutes;
    s->Value = 12.5f;
    s->Channel = 1;
    set.Records.push_back(std::move(s));

    auto p = std::make_unique<Pico>();
    p->Time = kT0 + 7 * kTenMinutes;
    p->Duration = 3 * kSecond;
    p->Value = 260.5f;
    p->Channel = 2;
    set.Records.push_back(std::move(p));

    auto i = std::make_unique<Interrupcion>();
    i->Time = kT0 + 8 * kTenMinutes;
    i->Duration = 90 * kSecond;
    set.Records.push_back(std::move(i));

    auto j = std::make_unique<SinMedidas>();
    j->Time = kT0 + 9 * kTenMinutes;
    j->Duration = kTenMinutes;
    set.Records.push_back(std::move(j));

    // A screen goes into Screens, not Records; the writer is handed both lists.
    auto b = std::make_unique<MapaDeBits>();
    b->Time = kT0 + 9.5 * kTenMinutes;
    b->Data = {'B', 'M', 0x01, 0x02, 0x00, 0xff};
    set.Screens.push_back(std::move(b));
    return set;
}

std::string GoldenBytes() {
    return test::ReadFileBytes(SENVORA_FIXTURES_DIR "/datafile/golden.qrn");
}

TEST(DataFileGolden, WriterProducesTheGoldenBytes) {
    const std::string golden = GoldenBytes();
    // The size check catches a fixture built with a different layout before the byte loop runs.
    ASSERT_EQ(golden.size(), 1088u);
    const DataSet set = GoldenDataSet();
    const std::string written = EncodeRecording(set.Records, set.Screens, set.Header);
    ASSERT_EQ(written.size(), golden.size());
    // Comparing byte by byte lets the failure message give the first byte that differs.
    for (std::size_t i = 0; i < golden.size(); ++i)
        ASSERT_EQ(written[i], golden[i]) << "first difference at byte " << i;
}

TEST(DataFileGolden, ReaderGivesTheDataSetBack) {
    const std::string golden = GoldenBytes();
    DataSet read;
    ASSERT_EQ(
        DecodeRecording(reinterpret_cast<const std::uint8_t*>(golden.data()), golden.size(), read),
        DataFileStatus::Opened);
    const DataSet expected = GoldenDataSet();
    // DescribeAll turns each record into text, so whole lists compare in one expectation.
    EXPECT_EQ(test::DescribeAll(read.Records), test::DescribeAll(expected.Records));
    EXPECT_EQ(test::DescribeAll(read.Screens), test::DescribeAll(expected.Screens));

    const Configuration& h = read.Header;
    const Configuration& e = expected.Header;
    EXPECT_EQ(h.Location, e.Location);
    EXPECT_EQ(h.Client, e.Client);
    EXPECT_EQ(h.Notes, e.Notes);
    EXPECT_EQ(h.Tipo, '1');
    // GoldenDataSet leaves SampleRate at its default, so the expectation uses the literal instead
    // of e.SampleRate.
    EXPECT_EQ(h.SampleRate, 32000); // type '1' implies it
    EXPECT_EQ(h.Dip, e.Dip);
    EXPECT_EQ(h.Pico, e.Pico);
    EXPECT_EQ(h.Umbral, e.Umbral);
    EXPECT_EQ(h.Interrupciones, e.Interrupciones);
    EXPECT_EQ(h.Me, e.Me);
    EXPECT_EQ(h.PT, e.PT);
    EXPECT_EQ(h.ST, e.ST);
    EXPECT_EQ(h.PC, e.PC);
    EXPECT_EQ(h.SC, e.SC);
    EXPECT_EQ(h.VNom, e.VNom);
    EXPECT_EQ(h.CNom, e.CNom);
    EXPECT_EQ(h.FNom, e.FNom);
    EXPECT_EQ(h.Topol, e.Topol);
    EXPECT_EQ(h.Idiom, e.Idiom);
    EXPECT_EQ(h.NomFa, 'U');
    EXPECT_EQ(h.Interval, e.Interval);
    // Not in the file: they keep the defaults of a new header.
    EXPECT_EQ(h.ClampCode, (std::array<std::int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(h.ChannelOn, (std::array<std::uint8_t, 8>{}));
}

} // namespace
} // namespace senvora
