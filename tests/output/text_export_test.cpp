// The text export's bytes, compared with whole files written out here: value rows in an English
// and a German locale, the groups that must keep their columns, the channel names, and the
// events list.

#include "export_fixture.h"
#include "model/instrument_codes.h"
#include "platform/windows1252.h"
#include "tests/support/compiled_catalog.h"

#include <gtest/gtest.h>

namespace senvora::test {
namespace {

// The Voltage, Current, Frequency and Pst boxes.
constexpr int kVoltage = 0, kDcVoltage = 2, kCurrent = 4, kDcCurrent = 6, kThd = 8;
constexpr int kVoltsHarmonics = 9, kAmpsHarmonics = 10, kFrequency = 11, kUnbalanceVn = 12;
constexpr int kActivePower = 20, kCosPhi = 25, kPst = 26, kPlt = 27, kActiveEnergy = 28;
constexpr int kMains1V3s = 30, kEvents = 34;

// Three voltage strips and one current strip; rows with every group, a channel missing, a kind
// missing, two records of one kind at one time, a kind no box selects, and the window's end.
void FillValueRows(ExportData& d) {
    d.Strips(kPanelVoltageAmps, {0, 1, 4});
    d.Strips(kPanelFlicker, {0});
    d.AddValues(At(0), {0, 1, 4}, 230.5f);
    d.AddOneSet<Frecuencia>(At(0), 49.98f, 50.0f, 50.02f);
    auto& pst = d.Add<Pst>(At(0));
    pst.Present[0] = 1;
    pst.Value[0] = 0.42f;
    d.AddValues(At(10), {0}, 229);
    d.Add<Dip>(At(10)).Channel = 0;
    d.AddValues(At(10), {0, 1, 4}, 100);                    // the later record of the row stands
    d.AddValues(At(20, 250), {0}, 229);                     // channels 1 and 4 not held
    d.AddValues<MedidaPeak>(At(30), {0, 1, 4}, 1);          // no box selects peaks
    d.AddOneSet<Frecuencia>(At(1000), 49.9f, 50.0f, 50.1f); // on the window's end
    d.AddValues(At(1001), {0}, 1);                          // after it
}

TEST(TextExportValues, EnglishRowsKeepEveryColumn) {
    ExportData d;
    FillValueRows(d);
    const std::string expected =
        "Date\tTime\tVoltage L1 Min\tVoltage L1 Avg\tVoltage L1 Max\tVoltage L2 Min\t"
        "Voltage L2 Avg\tVoltage L2 Max\tCurrent L1 Min\tCurrent L1 Avg\tCurrent L1 Max\t"
        "Frequency Min\tFrequency Avg\tFrequency Max\tPst  L1\t"
        "\r\n05/03/2026\t10:00:00 0ms\t230.500\t231.500\t232.500\t240.500\t241.500\t242.500\t"
        "270.500\t271.500\t272.500\t49.980\t50.000\t50.020\t.420\t"
        "\r\n05/03/2026\t10:10:00 0ms\t100.000\t101.000\t102.000\t110.000\t111.000\t112.000\t"
        "140.000\t141.000\t142.000\t\t\t\t\t"
        "\r\n05/03/2026\t10:20:00 250ms\t229.000\t230.000\t231.000\t\t\t\t\t\t\t\t\t\t\t"
        "\r\n05/03/2026\t10:30:00 0ms\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
        "\r\n06/03/2026\t02:40:00 0ms\t\t\t\t\t\t\t\t\t\t49.900\t50.000\t50.100\t\t";
    EXPECT_EQ(d.Export({kVoltage, kCurrent, kFrequency, kPst}, English()), expected);
}

TEST(TextExportValues, GermanLocaleAndCaptions) {
    ExportData d;
    FillValueRows(d);
    d.view.WindowEnd = At(20, 250);
    const std::string expected =
        "Datum\tZeit\tSpannung L1 Min\tSpannung L1 Mittel\tSpannung L1 Max\tSpannung L2 Min\t"
        "Spannung L2 Mittel\tSpannung L2 Max\tFrequenz Min\tFrequenz Mittel\tFrequenz Max\t"
        "\r\n05.03.2026\t10:00:00 0ms\t230,500\t231,500\t232,500\t240,500\t241,500\t242,500\t"
        "49,980\t50,000\t50,020\t"
        "\r\n05.03.2026\t10:10:00 0ms\t100,000\t101,000\t102,000\t110,000\t111,000\t112,000\t"
        "\t\t\t"
        "\r\n05.03.2026\t10:20:00 250ms\t229,000\t230,000\t231,000\t\t\t\t\t\t\t";
    EXPECT_EQ(d.Export({kVoltage, kFrequency}, German(), GermanWords()), expected);
}

TEST(TextExportValues, EmptyWindowGivesTheHeaderAlone) {
    ExportData d;
    FillValueRows(d);
    d.view.WindowStart = At(500);
    d.view.WindowEnd = At(600);
    EXPECT_EQ(d.Export({kFrequency}, English()),
              "Date\tTime\tFrequency Min\tFrequency Avg\tFrequency Max\t");
}

// The record stream makes one record per channel at one time: a later record of a kind in the
// row writes the cells of the channels it holds, and the others keep the earlier record's.
TEST(TextExportValues, ALaterRecordOfTheRowWritesOnlyTheChannelsItHolds) {
    ExportData d;
    d.Strips(kPanelVoltageAmps, {0, 1, 2});
    d.Strips(kPanelFlicker, {0, 1});
    d.Strips(kPanelHarmonics, {0, 1});
    d.AddValues(At(0), {0, 1}, 230);
    d.AddValues(At(0), {2}, 100);
    d.AddValues(At(0), {1}, 300); // held twice: the later values stand
    d.AddOneSet<Desequilibrio>(At(0), 0.5f, 1, 1.5f);
    d.Add<Desequilibrio>(At(0)); // holds no value set
    for (int c = 0; c < 2; ++c) {
        auto& pst = d.Add<Pst>(At(0));
        pst.Present[c] = 1;
        pst.Value[c] = 0.25f + c;
        auto& spectrum = d.Add<Espectro>(At(0));
        spectrum.Present[c] = 1;
        spectrum.Orders[c] = c == 0 ? FloatSeries{0, 0, 1.5f, 2.5f} : FloatSeries{0, 0, 3.5f};
    }
    std::string header = "Date\tTime\tVoltage L1 Min\tVoltage L1 Avg\tVoltage L1 Max\t"
                         "Voltage L2 Min\tVoltage L2 Avg\tVoltage L2 Max\tVoltage L3 Min\t"
                         "Voltage L3 Avg\tVoltage L3 Max\tUnbalance Vn Min\tUnbalance Vn Avg\t"
                         "Unbalance Vn Max\tPst  L1\tPst  L2\t";
    for (int order = 2; order <= 50; ++order)
        for (const char* phase : {" L1\t", " L2\t"})
            header += "Volts Harmonics" + std::to_string(order) + phase;
    const std::string row = "\r\n05/03/2026\t10:00:00 0ms\t230.000\t231.000\t232.000\t"
                            "310.000\t311.000\t312.000\t120.000\t121.000\t122.000\t"
                            ".500\t1.000\t1.500\t.250\t1.250\t1.500\t3.500\t2.500\t" +
                            std::string(1 + 47 * 2, '\t');
    EXPECT_EQ(d.Export({kVoltage, kUnbalanceVn, kPst, kVoltsHarmonics}, English()), header + row);
}

// The DC groups have one triple each, of channel 0 and channel 4, whatever strips exist.
TEST(TextExportValues, DcGroupsLineUpWithTheirTitles) {
    ExportData d;
    d.Strips(kPanelVoltageAmps, {0, 1, 2, 3, 4, 5});
    d.AddValues<MedidaDC>(At(0), {0, 1, 4}, 1.5f);
    d.AddValues<MedidaDC>(At(1), {1}, 7);
    const std::string expected =
        "Date\tTime\tVoltage DC L1 Min\tVoltage DC L1 Avg\tVoltage DC L1 Max\t"
        "Current DC L1 Min\tCurrent DC L1 Avg\tCurrent DC L1 Max\t"
        "\r\n05/03/2026\t10:00:00 0ms\t1.500\t2.500\t3.500\t41.500\t42.500\t43.500\t"
        "\r\n05/03/2026\t10:01:00 0ms\t\t\t\t\t\t\t";
    EXPECT_EQ(d.Export({kDcVoltage, kDcCurrent}, English()), expected);
}

// Delta wiring names every channel, currents included, from the line-to-line list; the power
// groups end with the total, Cos Phi has the three phases.
TEST(TextExportValues, DeltaWiringNamesAndPowerTotals) {
    ExportData d;
    d.header.Topol = 4;
    d.header.NomFa = 'E';
    d.Strips(kPanelVoltageAmps, {2, 4});
    d.Strips(kPanelPower, {0, 1, 2, 3});
    d.AddValues(At(0), {2, 4}, 10);
    d.AddValues<PActiva>(At(0), {0, 3}, 1000);
    d.AddValues<CosenoPhi>(At(0), {1}, 0.25f);
    const std::string expected =
        "Date\tTime\tVoltage L31 Min\tVoltage L31 Avg\tVoltage L31 Max\t"
        "Current L12 Min\tCurrent L12 Avg\tCurrent L12 Max\t"
        "Active Power L12 Min\tActive Power L12 Avg\tActive Power L12 Max\t"
        "Active Power L23 Min\tActive Power L23 Avg\tActive Power L23 Max\t"
        "Active Power L31 Min\tActive Power L31 Avg\tActive Power L31 Max\t"
        "Active Power Total Min\tActive Power Total Avg\tActive Power Total Max\t"
        "Cos Phi L12 Min\tCos Phi L12 Avg\tCos Phi L12 Max\tCos Phi L23 Min\tCos Phi L23 Avg\t"
        "Cos Phi L23 Max\tCos Phi L31 Min\tCos Phi L31 Avg\tCos Phi L31 Max\t"
        "\r\n05/03/2026\t10:00:00 0ms\t30.000\t31.000\t32.000\t50.000\t51.000\t52.000\t"
        "1000.000\t1001.000\t1002.000\t\t\t\t\t\t\t1030.000\t1031.000\t1032.000\t"
        "\t\t\t10.250\t11.250\t12.250\t\t\t\t";
    EXPECT_EQ(d.Export({kVoltage, kCurrent, kActivePower, kCosPhi}, English()), expected);
}

// KQ6480 data names its channel 1 "N" in the voltage and THD titles (US naming here).
TEST(TextExportValues, KQ6480ChannelOneIsTheNeutral) {
    ExportData d;
    d.header.Tipo = instrument::kRecorder6480;
    d.header.NomFa = 'U';
    d.Strips(kPanelVoltageAmps, {0, 1});
    d.Strips(kPanelThd, {1, 5});
    d.AddValues(At(0), {0, 1}, 0.5f);
    d.AddValues<Distorsion>(At(0), {1, 5}, 2);
    const std::string expected =
        "Date\tTime\tVoltage A Min\tVoltage A Avg\tVoltage A Max\tVoltage N Min\t"
        "Voltage N Avg\tVoltage N Max\tTHD V N Min\tTHD V N Avg\tTHD V N Max\t"
        "THD A B Min\tTHD A B Avg\tTHD A B Max\t"
        "\r\n05/03/2026\t10:00:00 0ms\t.500\t1.500\t2.500\t10.500\t11.500\t12.500\t"
        "12.000\t13.000\t14.000\t52.000\t53.000\t54.000\t";
    EXPECT_EQ(d.Export({kVoltage, kThd}, English()), expected);
}

// A 718 spectrum runs from order 0 to 40; a short spectrum and a channel the record does not
// hold leave their cells empty, never read past the spectrum's end.
TEST(TextExportValues, ShortSpectraLeaveEmptyCells) {
    ExportData d;
    d.header.Tipo = instrument::kClamp718;
    d.Strips(kPanelHarmonics, {0, 4});
    auto& spectrum = d.Add<Espectro>(At(0));
    spectrum.Present[0] = 1;
    spectrum.Orders[0] = {100.0f, 2.5f, 0.125f};
    std::string header = "Date\tTime\t";
    std::string row = "\r\n05/03/2026\t10:00:00 0ms\t100.000\t2.500\t.125\t";
    for (int order = 0; order <= 40; ++order)
        header += "Volts Harmonics" + std::to_string(order) + " L1\t";
    for (int order = 0; order <= 40; ++order)
        header += "Amps Harmonics" + std::to_string(order) + " L1\t";
    row += std::string(38 + 41, '\t');
    EXPECT_EQ(d.Export({kVoltsHarmonics, kAmpsHarmonics}, English()), header + row);
}

TEST(TextExportValues, OtherInstrumentsExportOrdersTwoToFifty) {
    ExportData d;
    d.Strips(kPanelHarmonics, {1});
    auto& spectrum = d.Add<Espectro>(At(0));
    spectrum.Present[1] = 1;
    spectrum.Orders[1].assign(51, 1.0f);
    const std::string text = d.Export({kVoltsHarmonics}, English());
    EXPECT_EQ(text.find("Volts Harmonics1 "), std::string::npos);
    EXPECT_NE(text.find("\tVolts Harmonics2 L2\t"), std::string::npos);
    EXPECT_TRUE(text.ends_with("Volts Harmonics50 L2\t\r\n05/03/2026\t10:00:00 0ms\t" + [] {
        std::string cells;
        for (int i = 2; i <= 50; ++i)
            cells += "1.000\t";
        return cells;
    }()));
}

// Only Pst and Plt ticked: rows only where one of them has a value.
TEST(TextExportValues, FlickerOnlyWritesFlickerRows) {
    ExportData d;
    d.Strips(kPanelFlicker, {0, 3});
    for (int i = 0; i < 4; ++i) {
        d.AddValues(At(i * 10), {0}, 230);
        if (i % 2 == 1) {
            auto& pst = d.Add<Pst>(At(i * 10));
            pst.Present = {1, 0, 0, 1};
            pst.Value[0] = 0.5f;
            pst.Value[3] = 1.25f;
        }
    }
    auto& plt = d.Add<Plt>(At(30));
    plt.Present[0] = 1;
    plt.Value[0] = 0.75f;
    const std::string expected = "Date\tTime\tPst  L1\tPst  N\tPlt  L1\tPlt  N\t"
                                 "\r\n05/03/2026\t10:10:00 0ms\t.500\t1.250\t\t\t"
                                 "\r\n05/03/2026\t10:30:00 0ms\t.500\t1.250\t.750\t\t";
    EXPECT_EQ(d.Export({kPst, kPlt}, English()), expected);
}

// Unbalance, energy and mains signalling titles.
TEST(TextExportValues, UnbalanceEnergyAndSignallingTitles) {
    ExportData d;
    d.Strips(kPanelEnergy, {3});
    d.Strips(kPanelMainsSignaling, {2, 3});
    d.AddOneSet<Desequilibrio>(At(0), 0.5f, 1, 1.5f);
    d.AddValues<EActiva>(At(0), {3}, 5);
    d.AddValues<Mains1V>(At(0), {2, 3}, 3);
    const std::string expected =
        "Date\tTime\tUnbalance Vn Min\tUnbalance Vn Avg\tUnbalance Vn Max\t"
        "Active Energy Total Min\tActive Energy Total Avg\tActive Energy Total Max\t"
        "Signaling1V3s L3 Min\tSignaling1V3s L3 Avg\tSignaling1V3s L3 Max\t"
        "\r\n05/03/2026\t10:00:00 0ms\t.500\t1.000\t1.500\t35.000\t36.000\t37.000\t"
        "23.000\t24.000\t25.000\t";
    EXPECT_EQ(d.Export({kUnbalanceVn, kActiveEnergy, kMains1V3s}, English()), expected);
}

// ---- Events --------------------------------------------------------------------------------

void FillEvents(ExportData& d) {
    d.event_channels = {1, 1, 0, 0, 0, 1, 0, 0};
    auto& dip = d.Add<Dip>(At(1));
    dip.Duration = 150 / kMsPerDay;
    dip.Value = 180.25f;
    auto& swell = d.Add<Pico>(At(2, 500));
    swell.Channel = 1;
    swell.Duration = 40 / kMsPerDay;
    swell.Value = 250.5f;
    auto& high = d.Add<Pico>(At(2, 600));
    high.Channel = 5;
    high.Duration = 2500 / kMsPerDay;
    high.Value = 12.5f;
    d.Add<VRT>(At(3)).Channel = 4; // a current channel: no line
    auto& change = d.Add<VRT>(At(4));
    change.Channel = 1;
    change.Value = 7.75f;
    d.Add<Interrupcion>(At(5)).Duration = 26 / 24.0;
    auto& gap = d.Add<SinMedidas>(At(6));
    gap.Channel = 1;
    gap.Duration = (3600 + 120 + 3) * kOneSecond;
    auto& transient = d.Add<Transitorio>(At(7));
    transient.Present[0] = transient.Present[1] = transient.Present[2] = 1;
    d.Add<PerfilRMS>(At(8)); // profiles give no line
    auto& unshown = d.Add<Dip>(At(9));
    unshown.Channel = 2;
    unshown.Duration = (3 * 3600 + 4 * 60 + 5) * kOneSecond;
    unshown.Value = 100;
    auto& long_dip = d.Add<Dip>(At(10));
    long_dip.Duration = 1 + 3 / 24.0;
    long_dip.Value = 20;
    d.AddValues(At(11), {0}, 230);       // values give no line
    d.Add<Dip>(At(1001)).Duration = 1.0; // after the window
}

TEST(TextExportEvents, EnglishEventList) {
    ExportData d;
    FillEvents(d);
    const std::string expected =
        "Date\tTime\tType\tDuration\tL1\tL2\tL2\t\r\n"
        "05/03/2026\t10:01:00 0ms\tDip\t0m.0s.150ms.\t180.250\t#\t#\t\r\n"
        "05/03/2026\t10:02:00 500ms\tSwell\t0m.0s.40ms.\t#\t250.500\t#\t\r\n"
        "05/03/2026\t10:02:00 600ms\tHigh Current\t0m.2s.500ms.\t#\t#\t12.500\t\r\n"
        "05/03/2026\t10:04:00 0ms\tRapid Voltage Change\t\t#\t7.750\t#\t\r\n"
        "05/03/2026\t10:05:00 0ms\tInterruption\t1day 2h.0m.\t0\t\t\t\r\n"
        "05/03/2026\t10:06:00 0ms\tNo Measurements\t1h.2m.3s.\t\t0\t\t\r\n"
        "05/03/2026\t10:07:00 0ms\tTransient\t\tTransient\tTransient\t\t\r\n"
        "05/03/2026\t10:09:00 0ms\tDip\t3h.4m.5s.\t#\t#\t#\t\r\n"
        "05/03/2026\t10:10:00 0ms\tDip\t1day 3h.0m.\t20.000\t#\t#\t\r\n";
    // Quantities ticked with Events do not add columns.
    EXPECT_EQ(d.Export({kVoltage, kEvents}, English()), expected);
}

TEST(TextExportEvents, GermanEventListInWindows1252) {
    ExportData d;
    FillEvents(d);
    d.view.WindowEnd = At(7);
    const std::string expected =
        "Datum\tZeit\tArt\tDauer\tL1\tL2\tL2\t\r\n"
        "05.03.2026\t10:01:00 0ms\tEinbruch\t0m.0s.150ms.\t180,250\t#\t#\t\r\n"
        "05.03.2026\t10:02:00 500ms\t\xDC"
        "berh\xF6hung\t0m.0s.40ms.\t#\t250,500\t#\t\r\n"
        "05.03.2026\t10:02:00 600ms\tHigh Current\t0m.2s.500ms.\t#\t#\t12,500\t\r\n"
        "05.03.2026\t10:04:00 0ms\tRapid Voltage Change\t\t#\t7,750\t#\t\r\n"
        "05.03.2026\t10:05:00 0ms\tUnterbrechung\t1day 2h.0m.\t0\t\t\t\r\n"
        "05.03.2026\t10:06:00 0ms\tNo Measurements\t1h.2m.3s.\t\t0\t\t\r\n"
        "05.03.2026\t10:07:00 0ms\tTransient\t\tTransient\tTransient\t\t\r\n";
    EXPECT_EQ(d.Export({kEvents}, German(), GermanWords()), expected);
}

// The KQ6480 header names channel 0 "L1" and channel 1 "N", and has a title for every column
// its lines write.
TEST(TextExportEvents, KQ6480HeaderMatchesItsLines) {
    ExportData d;
    d.header.Tipo = instrument::kRecorder6480;
    d.header.NomFa = 'U';
    d.event_channels = {1, 1, 1, 0, 0, 0, 0, 0};
    auto& dip = d.Add<Dip>(At(0));
    dip.Channel = 1;
    dip.Duration = 1 / kMsPerDay;
    dip.Value = 99.5f;
    const std::string expected = "Date\tTime\tType\tDuration\tL1\tN\tC\t\r\n"
                                 "05/03/2026\t10:00:00 0ms\tDip\t0m.0s.1ms.\t#\t99.500\t#\t\r\n";
    EXPECT_EQ(d.Export({kEvents}, English()), expected);
}

// ---- Encoding ------------------------------------------------------------------------------

// The words as the forms show them in the installed catalog's language.
Words TranslatedWords() {
    Words words = EnglishWords();
    for (const WordEntry& word : WordTable())
        words.*word.Field = Translate(word.English);
    for (const WordListEntry& list : WordListTable()) {
        QStringList lines;
        for (const char* line : list.English)
            lines << Translate(line);
        words.*list.Field = lines;
    }
    return words;
}

// The file read back as a spreadsheet program would: UTF-8 behind its byte-order mark, else
// Windows-1252.
QString ReadBack(const std::string& bytes, bool* has_mark) {
    const std::string mark = "\xEF\xBB\xBF";
    *has_mark = bytes.compare(0, mark.size(), mark) == 0;
    return *has_mark ? QString::fromUtf8(bytes.substr(mark.size())) : FromWindows1252(bytes);
}

// Every caption survives in its own language: English and German stay in Windows-1252, Russian
// needs UTF-8. Nothing is lost to '?' in either.
TEST(TextExportEncoding, ReadBackInTheLanguageWritten) {
    struct Case {
        const char* language;
        QLocale locale;
        bool utf8;
    };
    const Case cases[] = {
        {"", English(), false},
        {"de", German(), false},
        {"ru", QLocale(QLocale::Russian, QLocale::Russia), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        if (*c.language != 0)
            ASSERT_TRUE(InstallProgramCatalog(c.language));
        else
            RemoveCatalog();
        const Words words = TranslatedWords();
        ExportData d;
        FillValueRows(d);
        FillEvents(d);
        d.view.WindowEnd = At(20, 250);
        const std::string values = d.Export({kVoltage, kFrequency}, c.locale, words);
        const std::string events = d.Export({kEvents}, c.locale, words);
        for (const std::string* bytes : {&values, &events}) {
            bool has_mark = false;
            const QString text = ReadBack(*bytes, &has_mark);
            EXPECT_EQ(has_mark, c.utf8);
            EXPECT_TRUE(text.startsWith(words.CadenaDate + u'\t' + words.CadenaTime + u'\t'))
                << text.left(80).toStdString();
            EXPECT_FALSE(text.contains(u'?')) << text.toStdString();
        }
        bool has_mark = false;
        EXPECT_TRUE(ReadBack(values, &has_mark).contains(words.CadenaTension + u' '));
        const QString event_text = ReadBack(events, &has_mark);
        for (const QString* kind : {&words.CadenaDip, &words.CadenaSwell, &words.CadenaHighCurrent,
                                    &words.CadenaInterruption, &words.CadenaTransient})
            EXPECT_TRUE(event_text.contains(u'\t' + *kind + u'\t')) << kind->toStdString();
        // The Russian words really leave Windows-1252 behind.
        EXPECT_EQ(FitsWindows1252(words.CadenaTension), !c.utf8);
    }
    RemoveCatalog();
}

// ---- Failure -------------------------------------------------------------------------------

TEST(TextExportFailure, RefusedWritesAreReported) {
    ExportData d;
    FillValueRows(d);
    ExportChoice boxes{};
    boxes[kVoltage] = true;
    QBuffer read_only;
    read_only.open(QIODevice::ReadOnly);
    EXPECT_FALSE(WriteTextExport(read_only, d.view, boxes, English(), EnglishWords()));
    boxes[kEvents] = true;
    EXPECT_FALSE(WriteTextExport(read_only, d.view, boxes, English(), EnglishWords()));
}

// ---- Progress --------------------------------------------------------------------------------

// The step hears the walk block by block, in both modes, without changing a byte; an answer to
// stop ends the export as a failed one.
TEST(TextExportProgress, StepsThroughTheRecordsAndStopsWhenTold) {
    ExportData d;
    d.Strips(kPanelVoltageAmps, {0});
    for (int i = 0; i < 10000; ++i)
        d.AddValues(At(i), {0}, 230);
    d.view.WindowEnd = At(20000);
    for (const int box : {kVoltage, kEvents}) {
        SCOPED_TRACE(box);
        ExportChoice boxes{};
        boxes[box] = true;
        std::vector<std::int64_t> steps;
        const ProgressStep hear = [&steps](std::int64_t done, std::int64_t total) {
            EXPECT_EQ(total, 10000);
            steps.push_back(done);
            return true;
        };
        QBuffer heard;
        heard.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WriteTextExport(heard, d.view, boxes, English(), EnglishWords(), hear));
        EXPECT_EQ(heard.data().toStdString(), d.Export({box}, English()));
        EXPECT_EQ(steps, (std::vector<std::int64_t>{0, 4096, 8192}));

        QBuffer stopped;
        stopped.open(QIODevice::WriteOnly);
        EXPECT_FALSE(WriteTextExport(stopped, d.view, boxes, English(), EnglishWords(),
                                     [](std::int64_t done, std::int64_t) { return done == 0; }));
    }
}

} // namespace
} // namespace senvora::test
