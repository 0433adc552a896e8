// The transient export's bytes: channel columns, the time step of the sample rate, channels of
// unequal length and a transient with nothing to list.

#include "export_fixture.h"

#include <gtest/gtest.h>

namespace senvora::test {
namespace {

constexpr float kOneUnit = 45.254833f; // a raw sample of one volt or ampere

std::string ExportTransient(const Transitorio& transient, const ChannelFlags& shown, int rate,
                            const QLocale& locale) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteTransientExport(buffer, transient, shown, rate, locale))
        return "<write failed>";
    return buffer.data().toStdString();
}

TEST(TransientExport, ListsHeldAndShownChannels) {
    Transitorio t;
    t.Present = {1, 1, 1, 0, 0, 0, 0, 0};
    t.Samples[0] = {1, 2, 3};
    t.Samples[1] = {kOneUnit, -2 * kOneUnit, 0};
    t.Samples[2] = {0.5f * kOneUnit, 0, kOneUnit / 3};
    // Channel 0 is held but hidden, channel 3 shown but not held.
    const ChannelFlags shown{0, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(ExportTransient(t, shown, 32000, English()), "Time\tChannel 2\tChannel 3\t\r\n"
                                                           ".0000\t1.0000\t.5000\t\r\n"
                                                           ".00003125\t-2.0000\t.0000\t\r\n"
                                                           ".0000625\t.0000\t.3333\t\r\n");
    EXPECT_EQ(ExportTransient(t, shown, 38400, German()), "Time\tChannel 2\tChannel 3\t\r\n"
                                                          ",0000\t1,0000\t,5000\t\r\n"
                                                          ",00002604\t-2,0000\t,0000\t\r\n"
                                                          ",00005208\t,0000\t,3333\t\r\n");
}

TEST(TransientExport, WholeTimesKeepFourDecimals) {
    Transitorio t;
    t.Present[0] = 1;
    t.Samples[0].assign(65, 0.0f);
    const std::string text = ExportTransient(t, {1}, 6400, English());
    EXPECT_TRUE(text.ends_with("\r\n.0100\t.0000\t\r\n"));
}

TEST(TransientExport, ShortChannelsLeaveEmptyCellsUpToTheLongest) {
    Transitorio t;
    t.Present = {1, 0, 0, 0, 1, 0, 0, 0};
    t.Samples[0] = {kOneUnit};
    t.Samples[4] = {kOneUnit, kOneUnit, kOneUnit};
    EXPECT_EQ(ExportTransient(t, {1, 1, 1, 1, 1, 1, 1, 1}, 32000, English()),
              "Time\tChannel 1\tChannel 5\t\r\n"
              ".0000\t1.0000\t1.0000\t\r\n"
              ".00003125\t\t1.0000\t\r\n"
              ".0000625\t\t1.0000\t\r\n");
}

TEST(TransientExport, NoListedChannelGivesTheHeaderLine) {
    Transitorio t;
    t.Present[2] = 1;
    t.Samples[2] = {1, 2};
    EXPECT_EQ(ExportTransient(t, {1, 1, 0, 1, 1, 1, 1, 1}, 32000, English()), "Time\t\r\n");
}

// The titles are English in every language; a locale whose decimal separator Windows-1252
// cannot hold (Arabic's U+066B) turns the file into UTF-8 behind its byte-order mark.
TEST(TransientExport, ADecimalSeparatorOutsideWindows1252GivesUtf8) {
    Transitorio t;
    t.Present[0] = 1;
    t.Samples[0] = {kOneUnit};
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    ASSERT_EQ(arabic.decimalPoint(), QString(QChar(0x066B)));
    const QString separator = arabic.decimalPoint();
    EXPECT_EQ(ExportTransient(t, {1}, 32000, arabic),
              "\xEF\xBB\xBF"
              "Time\tChannel 1\t\r\n" +
                  (separator + "0000\t1" + separator + "0000\t\r\n").toStdString());
    EXPECT_EQ(ExportTransient(t, {1}, 32000, German()), "Time\tChannel 1\t\r\n,0000\t1,0000\t\r\n");
}

TEST(TransientExport, RefusedWritesAreReported) {
    Transitorio t;
    t.Present[0] = 1;
    t.Samples[0] = {1};
    QBuffer read_only;
    read_only.open(QIODevice::ReadOnly);
    EXPECT_FALSE(WriteTransientExport(read_only, t, {1}, 32000, English()));
}

} // namespace
} // namespace senvora::test
