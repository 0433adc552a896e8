/*
 * Tests the 718 image decoder. An image is a head holding the screen count, record count, record
 * kind, interval, sub-kind and selector, then fixed-size records, then fixed-size screen entries.
 * Records become tagged measurement records scaled by their exponent, and each screen entry is
 * handed to a converter callback that draws the picture. The helpers build images from fixture
 * parts, decode them with FakeConvert or with no converter, and list the record tags as a string.
 * The last fixture decodes through the vendor library loader instead, checking the messages shown
 * when the library or its function is missing and that the library is unloaded after each call.
 */
#include "decoders/718/decode_718.h"
#include "decoders/decode_download.h"
#include "platform/datetime.h"
#include "platform/library.h"
#include "tests/support/scripted_prompts.h"
#include "tools/decoder_fixtures/image_718.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cfloat>
#include <string>

namespace senvora::decoders {
namespace {

using namespace senvora::fixtures;

// Every record and most screens use this stamp; TimeOf turns it into the DateTime the decoder must
// give, the encoded date plus the time of day.
const Stamp718 kStamp{2024, 5, 17, 9, 30, 0};

DateTime TimeOf(const Stamp718& s) {
    return EncodeDate(s.year, s.month, s.day) + EncodeTime(s.hour, s.minute, s.second, 0);
}

// A converter that behaves as the stand-in library: a picture per screen, failure on cue.
bool FakeConvert(std::span<const std::uint8_t> data, std::span<std::uint8_t> image) {
    // Any span that is not exactly one screen's data and one screen image is refused, so a decoder
    // that passes wrong lengths gets no picture.
    if (data.size() != kScreenDataSize718 || image.size() != kScreenImageSize718)
        return false;
    // The data span starts at the screen data offset, so fixture positions counted from the entry
    // start are shifted by kScreenDataOffset718; a script byte other than kConvert, such as
    // kFailUntouched or kFailHalfWritten, makes the conversion fail.
    if (data[kStandInScriptAt718 - kScreenDataOffset718] != kConvert)
        return false;
    // Filling the whole image with the entry's colour byte lets the tests tell screens apart by
    // Data[0].
    std::fill(image.begin(), image.end(), data[kStandInColourAt718 - kScreenDataOffset718]);
    return true;
}

struct Decoded {
    Configuration header;
    RecordList records;
    BitmapList screens;
    Decode718Report report;
};

// Decodes into fresh containers; with withConverter false the decoder gets a null converter in
// place of FakeConvert.
Decoded Decode(const Bytes& image, bool withConverter = true) {
    Decoded out;
    out.report = DecodeImage718(out.header, out.records, out.screens, image,
                                withConverter ? ScreenConverter718(FakeConvert) : nullptr);
    return out;
}

// Each record adds its one-character Tag, so a string such as "MFm" checks both the order and the
// number of records.
std::string Tags(const RecordList& records) {
    std::string tags;
    for (const auto& record : records)
        tags += record->Tag;
    return tags;
}

Bytes Image(const Head718& head, const std::vector<Bytes>& parts) {
    Bytes image = MakeHead718(head);
    for (const Bytes& part : parts)
        Append(image, part);
    return image;
}

// Fourteen bytes is too short for the decoder to read as an image: nothing is decoded, yet the
// instrument code and the topology are still set in the header.
TEST(Decode718, ImageShorterThanFifteenBytesGivesNothingButTheInstrumentHeader) {
    Bytes image = MakeHead718({0, 1, 0, 0, 0, 0});
    image.resize(14);
    Decoded decoded = Decode(image);
    EXPECT_EQ(decoded.report.Result, 0);
    EXPECT_TRUE(decoded.records.empty());
    EXPECT_EQ(decoded.header.Tipo, '3');
    EXPECT_EQ(decoded.header.Topol, kSinglePhaseNoNeutral);
}

// Head: no screens, one record, kind 0, interval 600 seconds. Each triple is minimum, maximum and
// average, and exponent 2 scales by a tenth, so 2300, 2310 and 2305 become 230, 231 and 230.5.
TEST(Decode718, VoltageRecordScalesByItsExponentAndFillsChannelZero) {
    const Bytes image =
        Image({0, 1, 0, 600, 0, 0},
              {MakeRmsRecord718(kStamp, 2, {2300, 2310, 2305}, {-5, 7, 1}, {499, 501, 500})});
    Decoded decoded = Decode(image);
    ASSERT_EQ(Tags(decoded.records), "MFm");
    EXPECT_EQ(decoded.report.Result, 1);
    // The interval is kept as a fraction of a day: 600 seconds is 600 / 86400, about 0.00694.
    EXPECT_DOUBLE_EQ(decoded.header.Interval, 600 / 86400.0);

    const auto& rms = static_cast<const Medida&>(*decoded.records[0]);
    EXPECT_FLOAT_EQ(rms.Min[0], 230.0f);
    EXPECT_FLOAT_EQ(rms.Max[0], 231.0f);
    EXPECT_FLOAT_EQ(rms.Avg[0], 230.5f);
    EXPECT_EQ(rms.Present, (ChannelFlags{1, 0, 0, 0, 0, 0, 0, 0}));
    const auto& frequency = static_cast<const Frecuencia&>(*decoded.records[1]);
    EXPECT_FLOAT_EQ(frequency.Min, 49.9f);
    EXPECT_FLOAT_EQ(frequency.Avg, 50.0f);
    EXPECT_EQ(frequency.Present[0], 1);
    const auto& dc = static_cast<const MedidaDC&>(*decoded.records[2]);
    EXPECT_FLOAT_EQ(dc.Min[0], -0.5f);
    EXPECT_FLOAT_EQ(dc.Max[0], 0.7f);
    for (const auto& record : decoded.records)
        EXPECT_DOUBLE_EQ(record->Time, TimeOf(kStamp));
}

// Kind 1 puts the same layout in channel 4, and with exponent 0 the scale is a thousandth, so the
// average 1500 becomes 1.5.
TEST(Decode718, CurrentRecordFillsChannelFour) {
    const Bytes image =
        Image({0, 1, 1, 0, 0, 0}, {MakeRmsRecord718(kStamp, 0, {1000, 2000, 1500}, {}, {})});
    Decoded decoded = Decode(image);
    ASSERT_EQ(Tags(decoded.records), "MFm");
    const auto& rms = static_cast<const Medida&>(*decoded.records[0]);
    EXPECT_EQ(rms.Present, (ChannelFlags{0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(rms.Avg[4], 1.5f);
    EXPECT_EQ(static_cast<const Medida&>(*decoded.records[2]).Present[4], 1);
}

TEST(Decode718, ExponentOutsideTheFloatRangeSaturates) {
    const Bytes image =
        Image({0, 1, 0, 0, 0, 0}, {MakeRmsRecord718(kStamp, 100, {2300, -2300, 0}, {}, {})});
    Decoded decoded = Decode(image);
    const auto& rms = static_cast<const Medida&>(*decoded.records[0]);
    EXPECT_EQ(rms.Min[0], FLT_MAX);
    EXPECT_EQ(rms.Max[0], -FLT_MAX);
    EXPECT_EQ(rms.Avg[0], 0.0f);
}

TEST(Decode718, HarmonicsRecordLevelsAndTotalDistortion) {
    // Harmonic levels are tenths with markers: 32767 reads as 100, while −32768 and −32767 read as
    // 0; so 1000 gives 100, 250 gives 25, 15 gives 1.5 and 7 gives 0.7.
    std::array<int, 41> levels{};
    levels[1] = 1000;
    levels[2] = 32767;
    levels[3] = -32768;
    levels[4] = -32767;
    levels[5] = 250;
    levels[10] = 15;
    levels[40] = 7;
    struct Case {
        unsigned subKind;
        int channel;
        Triple718 thd;
        std::array<float, 3> expected;
    };
    // Sub-kind 0 fills channel 0 and sub-kind 1 fills channel 4. A marker in the middle distortion
    // value sets the whole triple: 32767 gives 100 for all three, and −32768 or −32767 gives 0.
    // Otherwise each value is a tenth, so 30, 40 and 50 give 3, 4 and 5.
    const Case cases[] = {
        {0, 0, {30, 32767, 50}, {100.0f, 100.0f, 100.0f}},
        {0, 0, {30, -32768, 50}, {0.0f, 0.0f, 0.0f}},
        {1, 4, {30, -32767, 50}, {0.0f, 0.0f, 0.0f}},
        {1, 4, {30, 40, 50}, {3.0f, 4.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thd[1]);
        // Kind 3 with the case's sub-kind; records 0, 1 and 3 are the RMS, distortion and spectrum
        // records, and the RMS triple's exponent 1 scales 2300 to 23.
        const Bytes image = Image({0, 1, 3, 0, c.subKind, 0},
                                  {MakeHarmonicsRecord718(kStamp, 1, levels, c.thd,
                                                          {2300, 2300, 2300}, {500, 500, 500})});
        Decoded decoded = Decode(image);
        ASSERT_EQ(Tags(decoded.records), "MHFA");
        const auto& rms = static_cast<const Medida&>(*decoded.records[0]);
        EXPECT_FLOAT_EQ(rms.Avg[c.channel], 23.0f);
        const auto& thd = static_cast<const Distorsion&>(*decoded.records[1]);
        EXPECT_EQ(thd.Present[c.channel], 1);
        EXPECT_FLOAT_EQ(thd.Min[c.channel], c.expected[0]);
        EXPECT_FLOAT_EQ(thd.Max[c.channel], c.expected[1]);
        EXPECT_FLOAT_EQ(thd.Avg[c.channel], c.expected[2]);
        const auto& spectrum = static_cast<const Espectro&>(*decoded.records[3]);
        const FloatSeries& orders = spectrum.Orders[c.channel];
        // The spectrum keeps 41 orders, 0 through 40; order 0 comes out 0 because levels[0] was
        // left 0.
        ASSERT_EQ(orders.size(), 41u);
        EXPECT_EQ(spectrum.Present[c.channel], 1);
        EXPECT_FLOAT_EQ(orders[0], 0.0f);
        EXPECT_FLOAT_EQ(orders[1], 100.0f);
        EXPECT_FLOAT_EQ(orders[2], 100.0f);
        EXPECT_FLOAT_EQ(orders[3], 0.0f);
        EXPECT_FLOAT_EQ(orders[4], 0.0f);
        EXPECT_FLOAT_EQ(orders[5], 25.0f);
        EXPECT_FLOAT_EQ(orders[10], 1.5f);
        EXPECT_FLOAT_EQ(orders[40], 0.7f);
    }
}

TEST(Decode718, PowerRecordTakesItsPowerFactorClassFromTheSelector) {
    // Exponents 2, 0, 3 and 3 give the volts a tenth, the amps a thousandth and the power values a
    // scale of one (200 stays 200); the power factor triple holds 870 and two markers.
    Power718 power;
    power.exponents = {2, 0, 3, 3};
    power.volts = {2300, 2310, 2305};
    power.amps = {1000, 1200, 1100};
    power.frequency = {500, 501, 500};
    power.active = {100, 200, 150};
    power.apparent = {110, 210, 160};
    power.reactive = {-10, 20, 5};
    power.powerFactor = {870, 32767, -32768};
    power.activeEnergy = 1234;
    power.reactiveEnergy = -56;
    for (unsigned selector : {0u, 1u}) {
        SCOPED_TRACE(selector);
        // Selector 0 goes with kind 4 and selector 1 with kind 5, and only the fifth tag differs
        // between them, 1 or 2, giving the power factor class.
        const Bytes image = Image({0, 1, selector == 0 ? 4u : 5u, 0, 0, selector},
                                  {MakePowerRecord718(kStamp, power)});
        Decoded decoded = Decode(image);
        ASSERT_EQ(Tags(decoded.records), selector == 0 ? "MWVC1wvF" : "MWVC2wvF");
        const auto& rms = static_cast<const Medida&>(*decoded.records[0]);
        EXPECT_EQ(rms.Present, (ChannelFlags{1, 0, 0, 0, 1, 0, 0, 0}));
        EXPECT_FLOAT_EQ(rms.Avg[0], 230.5f);
        EXPECT_FLOAT_EQ(rms.Avg[4], 1.1f);
        EXPECT_FLOAT_EQ(static_cast<const Medida&>(*decoded.records[1]).Max[0], 200.0f);
        EXPECT_FLOAT_EQ(static_cast<const Medida&>(*decoded.records[2]).Min[0], -10.0f);
        EXPECT_FLOAT_EQ(static_cast<const Medida&>(*decoded.records[3]).Avg[0], 160.0f);
        const auto& factor = static_cast<const Medida&>(*decoded.records[4]);
        // The power factor follows ScaleSample718: 870 becomes 0.87, the marker 32767 becomes 1
        // and the marker −32768 becomes 0.
        EXPECT_FLOAT_EQ(factor.Min[0], 0.87f);
        EXPECT_FLOAT_EQ(factor.Max[0], 1.0f);
        EXPECT_FLOAT_EQ(factor.Avg[0], 0.0f);
        const auto& energy = static_cast<const Medida&>(*decoded.records[5]);
        // Each energy record holds its single value as the maximum and leaves the minimum at 0;
        // the reactive energy keeps its sign.
        EXPECT_FLOAT_EQ(energy.Max[0], 1234.0f);
        EXPECT_FLOAT_EQ(energy.Min[0], 0.0f);
        EXPECT_FLOAT_EQ(static_cast<const Medida&>(*decoded.records[6]).Max[0], -56.0f);
        EXPECT_FLOAT_EQ(static_cast<const Frecuencia&>(*decoded.records[7]).Max, 50.1f);
    }
}

TEST(Decode718, ScaleSampleMarkers) {
    // ScaleSample718(raw, factor, low, high) maps −32768 to 0, −32767 to low and 32767 to high,
    // and returns raw × factor for any other value.
    EXPECT_EQ(ScaleSample718(-32768, 0.001, 0.5, 1.0), 0.0);
    EXPECT_EQ(ScaleSample718(-32767, 0.001, 0.5, 1.0), 0.5);
    EXPECT_EQ(ScaleSample718(32767, 0.001, 0.5, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(ScaleSample718(870, 0.001, 0.5, 1.0), 0.87);
}

TEST(Decode718, ScreensStartWhereTheRecordsEnd) {
    const Stamp718 screen_stamp{2024, 6, 1, 12, 0, 30};
    struct Case {
        const char* name;
        Bytes image;
        std::string tags;
        std::size_t screens;
    };
    // MakeEmptyHead718 gives a 20-byte head with no records, so the first entry starts at byte 20
    // and the second at 20 + 1688 = 1708; MakeHead718 gives a 26-byte head.
    Bytes empty_areas = MakeEmptyHead718(2);
    Append(empty_areas, MakeScreenEntry718(1, screen_stamp, 5));
    Append(empty_areas, MakeScreenEntry718(2, screen_stamp, 6));
    Bytes fetched_head = MakeHead718({1, 0, 0, 900, 0, 0});
    Append(fetched_head, MakeScreenEntry718(1, screen_stamp, 5));
    // Screens are sought at the head end plus the record count times the kind's record size;
    // Result is 1 when anything was decoded, whether a record or a screen.
    const Case cases[] = {
        {"no records, 20-byte head", empty_areas, "", 2},
        {"no records, 26-byte head", fetched_head, "", 1},
        {"three profile records",
         Image({1, 3, 6, 0, 0, 0},
               {MakeProfileRecord718(kStamp), MakeProfileRecord718(kStamp),
                MakeProfileRecord718(kStamp), MakeScreenEntry718(0, screen_stamp, 5)}),
         "", 1},
        // Kinds without a record size: the entries are looked for right after the head, where
        // the first record's frame stands.
        {"kind without records",
         Image({1, 1, 2, 0, 0, 0},
               {MakeRmsRecord718(kStamp, 0, {}, {}, {}), MakeScreenEntry718(0, screen_stamp)}),
         "", 0},
        {"harmonics sub-kind 2",
         Image({1, 1, 3, 0, 2, 0},
               {MakeRmsRecord718(kStamp, 0, {}, {}, {}), MakeScreenEntry718(0, screen_stamp)}),
         "", 0},
        {"voltage record then a screen",
         Image({1, 1, 0, 0, 0, 0},
               {MakeRmsRecord718(kStamp, 0, {}, {}, {}), MakeScreenEntry718(0, screen_stamp)}),
         "MFm", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded decoded = Decode(c.image);
        EXPECT_EQ(Tags(decoded.records), c.tags);
        ASSERT_EQ(decoded.screens.size(), c.screens);
        EXPECT_EQ(decoded.report.Result, c.tags.empty() && c.screens == 0 ? 0 : 1);
        for (const auto& screen : decoded.screens) {
            EXPECT_EQ(screen->Tag, 'B');
            // Each screen is the converted image plus one trailing zero byte, tagged 'B' and timed
            // from its entry's stamp.
            EXPECT_EQ(screen->Size(), kScreenImageSize718 + 1);
            EXPECT_EQ(screen->Data.back(), 0);
            EXPECT_DOUBLE_EQ(screen->Time, TimeOf(screen_stamp));
        }
    }
    // The two entries after the 20-byte head are the ones at 20 and 1708, in order.
    Decoded two = Decode(empty_areas);
    EXPECT_EQ(two.screens[0]->Data[0], 5);
    EXPECT_EQ(two.screens[1]->Data[0], 6);
    EXPECT_EQ(two.header.Interval, 0.0) << "entry bytes are not the interval";
    EXPECT_DOUBLE_EQ(Decode(fetched_head).header.Interval, 900 / 86400.0);
}

TEST(Decode718, ScreenKindOutsideZeroToSixKeepsTimeZero) {
    Bytes image = MakeEmptyHead718(1);
    // Kind 7 with month 13, day 40, hour 30 and minute and second 70: the screen is still drawn,
    // its Time stays 0, and it is not counted as skipped.
    Append(image, MakeScreenEntry718(7, {2024, 13, 40, 30, 70, 70}));
    Decoded decoded = Decode(image);
    ASSERT_EQ(decoded.screens.size(), 1u);
    EXPECT_EQ(decoded.screens[0]->Time, 0.0);
    EXPECT_EQ(decoded.report.SkippedScreens, 0);
}

// Screen entries lie 1688 bytes apart whatever their leading length bytes hold; an entry whose
// check word is not 10 is skipped and counted, and the next one is read.
TEST(Decode718, ScreenEntriesStepByTheirFixedSize) {
    struct Entry {
        int checkWord = 10;
        std::uint32_t payloadLength = 1682; // what the entry's three length bytes say
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<int> colours; // of the screens made, entry i drawn in colour i + 1
    };
    // The colours list entry index + 1 for each entry that survives; for example, a bad middle
    // check word leaves 1 and 3.
    const Case cases[] = {
        {"every entry good", {{}, {}, {}}, {1, 2, 3}},
        {"first check word wrong", {{7}, {}, {}}, {2, 3}},
        {"middle check word wrong", {{}, {7}, {}}, {1, 3}},
        {"every check word wrong", {{0}, {11}, {-1}}, {}},
        {"length bytes zero", {{10, 0}, {10, 0}, {10, 0}}, {1, 2, 3}},
        {"length bytes of a shorter entry", {{10, 1000}, {}, {}}, {1, 2, 3}},
        {"length bytes beyond the image", {{10, 0xFFFFFF}, {}, {}}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs once right after a 20-byte head and once after a 26-byte head with one
        // record, so both places where entries can start are checked.
        for (const bool records : {false, true}) {
            const int count = static_cast<int>(c.entries.size());
            Bytes image =
                records ? Image({count, 1, 0, 0, 0, 0}, {MakeRmsRecord718(kStamp, 0, {}, {}, {})})
                        : MakeEmptyHead718(count);
            for (std::size_t i = 0; i < c.entries.size(); ++i) {
                Bytes entry = MakeScreenEntry718(0, kStamp, static_cast<int>(i) + 1, kConvert,
                                                 c.entries[i].checkWord);
                // The three length bytes are overwritten low byte first: 1682 (0x692) is stored as
                // 0x92, 0x06, 0x00.
                entry[0] = static_cast<std::uint8_t>(c.entries[i].payloadLength);
                entry[1] = static_cast<std::uint8_t>(c.entries[i].payloadLength >> 8);
                entry[2] = static_cast<std::uint8_t>(c.entries[i].payloadLength >> 16);
                Append(image, entry);
            }
            Decoded decoded = Decode(image);
            std::vector<int> colours;
            for (const auto& screen : decoded.screens)
                colours.push_back(screen->Data[0]);
            EXPECT_EQ(colours, c.colours) << (records ? "after a record" : "no records");
            const DecodeReport issues = IssuesOf718(decoded.report);
            // Each dropped entry is one ScreenEntryDamaged issue, and damaged entries do not mark
            // the image truncated.
            EXPECT_EQ(issues.CountOf(DecodeIssue::ScreenEntryDamaged),
                      c.entries.size() - c.colours.size());
            EXPECT_FALSE(decoded.report.Truncated);
        }
    }
}

TEST(Decode718, ImpossibleStampsAndFailedConversionsAreSkippedAndCounted) {
    const Stamp718 bad_date{2024, 0, 17, 9, 30, 0};
    const Stamp718 bad_time{2024, 5, 17, 24, 0, 0};
    // Head: 4 screens, 3 records, kind 0. Month 0 and hour 24 make the second and third records
    // invalid; they are skipped and counted, while the first still decodes.
    const Bytes image = Image(
        {4, 3, 0, 0, 0, 0},
        {MakeRmsRecord718(kStamp, 0, {}, {}, {}), MakeRmsRecord718(bad_date, 0, {}, {}, {}),
         MakeRmsRecord718(bad_time, 0, {}, {}, {}), MakeScreenEntry718(0, bad_time),
         MakeScreenEntry718(0, kStamp, 3, kFailUntouched),
         MakeScreenEntry718(0, kStamp, 3, kFailHalfWritten), MakeScreenEntry718(0, kStamp, 9)});
    Decoded decoded = Decode(image);
    EXPECT_EQ(Tags(decoded.records), "MFm");
    EXPECT_EQ(decoded.report.SkippedRecords, 2);
    // Of the four entries only the colour-9 one survives: the bad stamp and both failed
    // conversions, whether or not the converter wrote into the image, count as skipped screens.
    ASSERT_EQ(decoded.screens.size(), 1u);
    EXPECT_EQ(decoded.screens[0]->Data[0], 9);
    EXPECT_EQ(decoded.report.SkippedScreens, 3);
    const DecodeReport issues = IssuesOf718(decoded.report);
    EXPECT_EQ(issues.CountOf(DecodeIssue::RecordBadTimeStamp), 2u);
    EXPECT_EQ(issues.CountOf(DecodeIssue::ScreenSkipped), 3u);
    EXPECT_EQ(issues.CountOf(DecodeIssue::RecordsPastEnd), 0u);
}

TEST(Decode718, DamagedImagesKeepWhatCameBeforeTheDamage) {
    const Bytes full =
        Image({2, 2, 0, 60, 0, 0},
              {MakeRmsRecord718(kStamp, 0, {}, {}, {}), MakeRmsRecord718(kStamp, 0, {}, {}, {}),
               MakeScreenEntry718(0, kStamp), MakeScreenEntry718(0, kStamp)});
    // Every cut: the records and screens wholly before it, and a note that it was cut.
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        const Bytes image(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        Decoded decoded = Decode(image);
        // Records are 72 bytes after the 26-byte head and entries 1688 bytes after the two
        // records. For example, cut 1858 = 26 + 144 + 1688 keeps both records, six tagged records
        // at three each, and one screen.
        const std::size_t whole_records = cut < 26 ? 0 : std::min<std::size_t>(2, (cut - 26) / 72);
        const std::size_t screen_bytes = cut < 26 + 144 ? 0 : cut - 26 - 144;
        EXPECT_EQ(decoded.records.size(), 3 * whole_records) << cut;
        EXPECT_EQ(decoded.screens.size(), std::min<std::size_t>(2, screen_bytes / 1688)) << cut;
        // Any cut that is at least kMinimumImage718 long and shorter than the full image must be
        // reported truncated; shorter images are not.
        const bool complete = cut == full.size() || cut < kMinimumImage718;
        EXPECT_EQ(decoded.report.Truncated, !complete) << cut;
    }
    // Counts far past the end.
    Bytes lying = full;
    // The 32-bit record count at offset 10 is set far past what the image holds.
    SetU32(lying, 10, 0x7FFFFFFF);
    Decoded many_records = Decode(lying);
    EXPECT_TRUE(many_records.report.Truncated);
    // The screen entries' bytes are taken for records too; what is counted lies past the end.
    EXPECT_EQ(IssuesOf718(many_records.report).CountOf(DecodeIssue::RecordsPastEnd),
              0x7FFFFFFFu - (full.size() - 26) / 72);
    Bytes many_screens = full;
    // The screen count is the 16-bit word at offset 0: with 32767 the two real entries are drawn
    // and the other 32765 are counted past the end.
    SetU16(many_screens, 0, 32767);
    Decoded decoded = Decode(many_screens);
    EXPECT_EQ(decoded.screens.size(), 2u);
    EXPECT_TRUE(decoded.report.Truncated);
    EXPECT_EQ(IssuesOf718(decoded.report).CountOf(DecodeIssue::ScreensPastEnd), 32767u - 2);
    // A screen count above 32767 means none.
    SetU16(many_screens, 0, 40000);
    EXPECT_TRUE(Decode(many_screens).screens.empty());
}

TEST(Decode718, ShortHeadsReadMissingBytesAsZero) {
    Bytes image = MakeHead718({0, 0, 0, 0, 0, 0});
    // Fifteen bytes end inside the kind word at 14, leaving only its low byte.
    image.resize(15);
    image[14] = 4; // the kind's low byte; its high byte is missing
    Decoded decoded = Decode(image);
    EXPECT_EQ(decoded.report.Result, 0);
    // ReadHeader718 takes the missing high byte as 0 and gets kind 4, while ReadWord718 returns 0
    // for a word that is not wholly inside the image; the long at 10 is the record count of 0 the
    // head was built with.
    EXPECT_EQ(ReadHeader718(image).Kind, 4);
    EXPECT_EQ(ReadWord718(image, 14), 0) << "a whole word past the end reads as 0";
    EXPECT_EQ(ReadLong718(image, 10), 0);
}

// ---- Through the vendor library ---------------------------------------------------------

class Decode718Library : public ::testing::Test {
protected:
    // Clearing the library folder after each test keeps one test's folder from carrying over into
    // the next.
    void TearDown() override { SetVendorLibraryFolder(QString()); }

    static bool LibraryMapped(const QString& folder) {
        // Each line of /proc/self/maps names a mapped file, so the folder appearing anywhere means
        // a library from it is still loaded; if the file cannot be opened, the result is false.
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return false;
        return QString::fromLocal8Bit(maps.readAll()).contains(folder);
    }

    Decoded DecodeThroughLibrary(const Bytes& image) {
        Decoded out;
        out.report = DecodeDownload718(out.header, out.records, out.screens, image);
        return out;
    }

    // One record and two screen entries: the first converts with colour 4, and the second is
    // scripted to fail after writing half the image.
    const Bytes image_ =
        Image({2, 1, 0, 0, 0, 0},
              {MakeRmsRecord718(kStamp, 0, {}, {}, {}), MakeScreenEntry718(0, kStamp, 4),
               MakeScreenEntry718(0, kStamp, 4, kFailHalfWritten)});
};

TEST_F(Decode718Library, StandInConvertsScreensAndIsReleasedAfterTheCall) {
    // No prompt is expected: the record decodes, one screen is drawn, the half-written one is
    // skipped, and the library must be unmapped once the call returns.
    SetVendorLibraryFolder(QStringLiteral(SENVORA_STAND_IN_718_DIR));
    ScriptedPrompts prompts;
    Decoded decoded = DecodeThroughLibrary(image_);
    EXPECT_TRUE(prompts.prompts.empty());
    EXPECT_EQ(Tags(decoded.records), "MFm");
    ASSERT_EQ(decoded.screens.size(), 1u);
    EXPECT_EQ(decoded.report.SkippedScreens, 1);
    const std::vector<std::uint8_t>& data = decoded.screens[0]->Data;
    EXPECT_EQ(data[0], 'B');
    EXPECT_EQ(data[1], 'M');
    EXPECT_EQ(data[118], 0x44) << "the stand-in fills with the screen's colour";
    EXPECT_EQ(data[kScreenImageSize718 - 1], 0x44);
    EXPECT_FALSE(LibraryMapped(QStringLiteral(SENVORA_STAND_IN_718_DIR)));
}

TEST_F(Decode718Library, DispatchByInstrumentCodeDecodesTheDownload) {
    SetVendorLibraryFolder(QStringLiteral(SENVORA_STAND_IN_718_DIR));
    Configuration header;
    header.Tipo = '3';
    // DecodeDownload picks the 718 decoder from the instrument code '3' and must keep the fields
    // already set in the passed header, such as Client.
    header.Client = "site";
    const DownloadResult result = DecodeDownload('3', image_, header);
    EXPECT_EQ(result.Status, DownloadDecode::Decoded);
    EXPECT_EQ(Tags(result.Data.Records), "MFm");
    EXPECT_EQ(result.Data.Screens.size(), 1u);
    EXPECT_EQ(result.Data.Header.Client, "site");
    EXPECT_EQ(result.Report.CountOf(DecodeIssue::ScreenSkipped), 1u);

    // An empty head with zero screens decodes nothing, which the dispatch reports as
    // NothingDecoded.
    Bytes nothing = MakeEmptyHead718(0);
    EXPECT_EQ(DecodeDownload('3', nothing, header).Status, DownloadDecode::NothingDecoded);
}

TEST_F(Decode718Library, MissingLibraryShowsBothMessagesAndDecodesTheRecords) {
    // With a folder that does not exist, the loader shows two messages, each answered with Ok; no
    // screens are drawn or counted as skipped, yet the record still decodes.
    SetVendorLibraryFolder(QStringLiteral("/nonexistent-senvora-folder"));
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptButton::Ok);
    prompts.ExpectMessage(PromptButton::Ok);
    Decoded decoded = DecodeThroughLibrary(image_);
    ASSERT_EQ(prompts.prompts.size(), 2u);
    EXPECT_EQ(prompts.prompts[0].text, "DLL718 ERROR: Unable to open Zarbo_718.dll");
    EXPECT_EQ(prompts.prompts[1].text,
              "DLL718 ERROR: Unable to get function address from Zarbo_718.dll");
    EXPECT_EQ(Tags(decoded.records), "MFm");
    EXPECT_TRUE(decoded.screens.empty());
    EXPECT_EQ(decoded.report.Result, 1);
    EXPECT_EQ(decoded.report.SkippedScreens, 0);
}

TEST_F(Decode718Library, LibraryWithoutTheFunctionShowsOneMessage) {
    // A library that is present but lacks the entry point gives only the second message, and it
    // must not stay mapped after the call.
    SetVendorLibraryFolder(QStringLiteral(SENVORA_NO_ENTRY_718_DIR));
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptButton::Ok);
    Decoded decoded = DecodeThroughLibrary(image_);
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text,
              "DLL718 ERROR: Unable to get function address from Zarbo_718.dll");
    EXPECT_TRUE(decoded.screens.empty());
    EXPECT_FALSE(LibraryMapped(QStringLiteral(SENVORA_NO_ENTRY_718_DIR)));
}

} // namespace
} // namespace senvora::decoders
