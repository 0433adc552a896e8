/*
 * Checks how the 6290 image decoder copes with damaged input. Each test builds an image from a
 * Description with the image6290 helpers, then alters fields, truncates it or pads it. It decodes
 * the result and checks which records survive and which issues the DecodeReport counts. Put writes
 * little-endian header fields at byte offsets, while RecordAt, ThreeRecords and EventsWithSamples
 * supply interval records and dip events with curve samples. The last test goes through
 * DecodeDownload, which dispatches by instrument code.
 */
#include "decoders/decode_download.h"
#include "tests/decoders/6290/decode_support_6290.h"

#include <gtest/gtest.h>

#include <cmath>

namespace senvora::decoders {
namespace {

using image6290::Description;
using image6290::Event;
using image6290::Record;
using image6290::Sample;

// Writes the low width bytes of value in little-endian order from offset at, so -64 in four bytes
// gives C0 FF FF FF; bytes.at throws for an offset past the end instead of writing there.
void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::int64_t value, int width) {
    for (int k = 0; k < width; ++k)
        bytes.at(at + static_cast<std::size_t>(k)) = static_cast<std::uint8_t>(value >> (8 * k));
}

// One interval record at 10:00:second of the given month, with the same values set at indices 0, 9
// and 21 for every record.
Record RecordAt(int second, int month = 3) {
    Record r;
    r.stamp = StampAt(10, 0, second);
    r.stamp.month = month;
    r.Set(0, {17600, 17600, 17600}).Set(9, {1000, 1000, 1000, 1000}).Set(21, {5000});
    return r;
}

// Three interval records one second apart, with one thumbnail and one screen block.
Description ThreeRecords(int mode = 0) {
    Description d;
    d.settings.mode = mode;
    d.thumbnails = 1;
    d.screens = 1;
    d.records = {RecordAt(0), RecordAt(1), RecordAt(2)};
    return d;
}

// Mode 3 image with two dips, each starting at 10:00:00 and ending two seconds later with code 3,
// the second on phase 2; curve words -32, -64 and -96 on the last three events point into twelve
// identical samples.
Description EventsWithSamples() {
    Description d;
    d.settings.mode = 3;
    Event start;
    start.stamp = StampAt(10, 0, 0);
    Event end = start;
    end.code = 3;
    end.stamp.second = 2;
    end.curve_word = -32;
    d.events = {start, end, start, end};
    d.events[2].phase = d.events[3].phase = 2;
    d.events[2].curve_word = -64;
    d.events[3].curve_word = -96;
    Sample s;
    s.min = {1500, 1500, 1500};
    s.max = {2500, 2500, 2500};
    d.samples.assign(12, s);
    return d;
}

// A wrong version, a wrong magic, a 45-byte cut and an empty vector must all be refused before
// anything is decoded.
TEST(Damage6290, NotAnImageTouchesNothing) {
    Description d = ThreeRecords();
    auto wrong_version = image6290::Build(d);
    Put(wrong_version, 2, 4, 2);
    auto wrong_magic = image6290::Build(d);
    Put(wrong_magic, 0, 103, 2);
    const std::vector<std::vector<std::uint8_t>> images = {
        wrong_version,
        wrong_magic,
        std::vector<std::uint8_t>(wrong_magic.begin(), wrong_magic.begin() + 45),
        {}};
    for (const auto& bytes : images) {
        Configuration config;
        config.VNom = 1.0f;
        config.Topol = 9;
        // VNom 1 and Topol 9 must come back exactly as passed in: a refused image writes nothing
        // into the configuration.
        const Decoded6290 decoded = Decode(bytes, config);
        EXPECT_EQ(decoded.Result.Status, Image6290Status::NotAnImage) << bytes.size();
        EXPECT_EQ(decoded.Result.Count, 0u);
        EXPECT_TRUE(decoded.Records.empty());
        EXPECT_EQ(decoded.Config.VNom, 1.0f);
        EXPECT_EQ(decoded.Config.Topol, 9);
    }
}

TEST(Damage6290, LayoutExampleAndItsPaddedCopyDecodeAlike) {
    // T = 2, S = 3, R = 10 records of mode 0, C = 0: 46 + 5 x 712 + 92 + 10 x 64 bytes.
    Description d;
    d.thumbnails = 2;
    d.screens = 3;
    for (int n = 0; n < 10; ++n)
        d.records.push_back(RecordAt(n));
    auto bytes = image6290::Build(d);
    // 46 + 5 × 712 + 92 + 10 × 64 = 46 + 3560 + 92 + 640 = 4338 bytes.
    ASSERT_EQ(bytes.size(), 4338u);
    const Decoded6290 exact = Decode(bytes);
    // Zeros beyond the image's end must change neither records, times nor the report.
    bytes.resize(8506, 0); // the download's store rule pads with zeros
    const Decoded6290 padded = Decode(bytes);
    EXPECT_EQ(exact.Result.ScreenBlocks, 5u);
    // Only the first two tags are pinned, M then F; the ten interval records come out as twenty
    // records.
    EXPECT_EQ(exact.Tags(),
              std::string(20, 'M').replace(1, 1, "F").substr(0, 2) + exact.Tags().substr(2));
    ASSERT_EQ(exact.Records.size(), 20u);
    ASSERT_EQ(padded.Records.size(), exact.Records.size());
    for (std::size_t i = 0; i < exact.Records.size(); ++i) {
        EXPECT_EQ(padded.Records[i]->Tag, exact.Records[i]->Tag);
        EXPECT_EQ(padded.Records[i]->Time, exact.Records[i]->Time);
    }
    EXPECT_FALSE(exact.Result.Report.Any());
    EXPECT_FALSE(padded.Result.Report.Any());

    // Events with their curve area, padded likewise.
    auto events = image6290::Build(EventsWithSamples());
    const Decoded6290 events_exact = Decode(events);
    // 4096 zero bytes after an events image must leave the profiles' samples unchanged.
    events.resize(events.size() + 4096, 0);
    const Decoded6290 events_padded = Decode(events);
    ASSERT_EQ(events_exact.Tags(), "RDRD");
    ASSERT_EQ(events_padded.Tags(), "RDRD");
    // Indices 0 and 2 are the two rms profiles of "RDRD".
    for (std::size_t i = 0; i < 4; i += 2) {
        const auto* a = static_cast<const PerfilRMS*>(events_exact.Records[i].get());
        const auto* b = static_cast<const PerfilRMS*>(events_padded.Records[i].get());
        EXPECT_EQ(a->MinSeries, b->MinSeries);
        EXPECT_EQ(a->MaxSeries, b->MaxSeries);
    }
}

TEST(Damage6290, EmptyRecordingIsComplete) {
    Description d;
    d.settings.mode = 3;
    const auto bytes = image6290::Build(d);
    // Header and configuration only: 46 + 92 = 138 bytes.
    ASSERT_EQ(bytes.size(), 138u);
    const Decoded6290 decoded = Decode(bytes);
    EXPECT_EQ(decoded.Result.Status, Image6290Status::Decoded);
    // Decoded with no records and no issue; the VNom of 230 comes from the image's configuration.
    EXPECT_EQ(decoded.Result.Count, 0u); // nothing to show: the window closes
    EXPECT_FALSE(decoded.Result.Report.Any());
    EXPECT_EQ(decoded.Config.VNom, 230.0f);
}

TEST(Damage6290, TruncatedAtEverySectionKeepsWhatLiesInside) {
    const Description d = ThreeRecords();
    const image6290::Layout l = image6290::LayoutOf(d);
    const auto whole = image6290::Build(d);
    // Up to config_offset + 91 the configuration counts as damaged and no record is read; from
    // first_record only whole 64-byte records are kept, the rest of the three counting as past the
    // end.
    struct Case {
        std::size_t length;
        std::size_t records; // interval records kept
        bool configuration;
    } cases[] = {
        {46, 0, false},
        {l.screen_offset, 0, false},
        {l.config_offset, 0, false},
        {l.config_offset + 91, 0, false},
        {l.first_record, 0, true},
        {l.first_record + 63, 0, true},
        {l.first_record + 64, 1, true},
        {l.first_record + 64 * 2 + 10, 2, true},
        {l.end - 1, 2, true},
        {l.end, 3, true},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes(whole.begin(),
                                              whole.begin() + static_cast<long>(c.length));
        const Decoded6290 decoded = Decode(bytes);
        EXPECT_EQ(decoded.Result.Status, Image6290Status::Decoded) << c.length;
        EXPECT_EQ(decoded.All<Medida>('M').size(), c.records) << c.length;
        const DecodeReport& report = decoded.Result.Report;
        // For example, a cut at first_record + 64 × 2 + 10 keeps 2 records and reports 1 past the
        // end.
        EXPECT_EQ(report.CountOf(DecodeIssue::ConfigurationDamaged), c.configuration ? 0u : 1u)
            << c.length;
        EXPECT_EQ(report.CountOf(DecodeIssue::RecordsPastEnd), c.configuration ? 3 - c.records : 0u)
            << c.length;
    }

    // Event images cut inside the curve area keep the samples before the cut.
    const auto events = image6290::Build(EventsWithSamples());
    const image6290::Layout el = image6290::LayoutOf(EventsWithSamples());
    // Only whole 16-byte samples are kept: a cut 40 bytes into the curve area keeps 2, one 48
    // bytes in keeps 3, one at the offset none, and all four events stay.
    for (const std::size_t cut : {el.curve_offset, el.curve_offset + 40, el.curve_offset + 48}) {
        const std::vector<std::uint8_t> bytes(events.begin(),
                                              events.begin() + static_cast<long>(cut));
        const Decoded6290 decoded = Decode(bytes);
        EXPECT_EQ(decoded.Tags(), "RDRD") << cut;
        const auto* profile = decoded.All<PerfilRMS>('R').at(0);
        EXPECT_EQ(profile->MinSeries[0].size(), (cut - el.curve_offset) / 16) << cut;
    }
}

TEST(Damage6290, HeaderCountsAndOffsetsThatPointOutside) {
    const Description d = ThreeRecords();
    const auto whole = image6290::Build(d);
    struct Case {
        const char* name;
        std::size_t at;
        std::int64_t value;
        std::size_t records;
        std::uint64_t past_end;
        bool configuration;
    } cases[] = {
        {"record count beyond the area", 22, 1000, 3, 997, true},
        {"record count 2^32 - 1", 22, 0xFFFFFFFF, 3, 0xFFFFFFFFull - 3, true},
        {"first record past the end", 26, 0x7FFFFFFF, 0, 3, true},
        {"negative first record", 26, -64, 0, 3, true},
        {"configuration past the end", 18, 0x7FFFFFF0, 0, 0, false},
        {"negative configuration", 18, -92, 0, 0, false},
        {"thumbnails past the end", 6, 0x7FFFFFFF, 3, 0, true},
        {"screen count beyond the image", 10, 0xFFFF, 3, 0, true},
    };
    for (const Case& c : cases) {
        auto bytes = whole;
        // The screen count at offset 10 is two bytes wide; the other fields are four.
        Put(bytes, c.at, c.value, c.at == 10 ? 2 : 4);
        const Decoded6290 decoded = Decode(bytes);
        EXPECT_EQ(decoded.All<Medida>('M').size(), c.records) << c.name;
        // Past-end counts are 64-bit: a record count of 2^32 - 1 reports 2^32 - 4 past the end
        // without wrapping.
        EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::RecordsPastEnd), c.past_end) << c.name;
        EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::ConfigurationDamaged),
                  c.configuration ? 0u : 1u)
            << c.name;
        // Screen blocks never exceed the two the image holds, whatever count or offset the header
        // claims.
        EXPECT_LE(decoded.Result.ScreenBlocks, 2u) << c.name;
    }
}

TEST(Damage6290, SettingsOutsideTheirTables) {
    // A voltage range without a nominal voltage: the rest of the header, no records.
    Description d = ThreeRecords();
    // Voltage range 50 has no nominal voltage: no record is read and the configuration counts as
    // damaged once, yet screens and wiring still come from the header and VNom stays as passed in.
    d.settings.voltage_range = 50;
    d.settings.wiring = 3;
    Configuration config;
    config.VNom = 120.0f;
    Decoded6290 decoded = Decode(image6290::Build(d), config);
    EXPECT_TRUE(decoded.Records.empty());
    EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::ConfigurationDamaged), 1u);
    EXPECT_EQ(decoded.Result.ScreenBlocks, 2u);
    EXPECT_EQ(decoded.Config.Topol, 3);
    EXPECT_EQ(decoded.Config.VNom, 120.0f);

    // A wiring outside 0 to 4 scales by row 0 and is kept as it stands.
    d = ThreeRecords();
    // Wiring 9 is kept in Topol and scaled by row 0, giving the same 230 average as a valid
    // wiring.
    d.settings.wiring = 9;
    decoded = Decode(d);
    EXPECT_EQ(decoded.Config.Topol, 9);
    EXPECT_FLOAT_EQ(decoded.All<Medida>('M').at(0)->Avg[0], 230.0f);
    EXPECT_FALSE(decoded.Result.Report.Any());

    Description events = EventsWithSamples();
    // A negative wiring also falls back to row 0, so a maximum sample of 32000 reads as 230 ×
    // 1.34.
    events.settings.wiring = -2;
    events.samples[0].max = {32000, 32000, 32000};
    decoded = Decode(events);
    EXPECT_FLOAT_EQ(decoded.All<PerfilRMS>('R').at(0)->MaxSeries[0][0], 230.0f * 1.34f);
}

TEST(Damage6290, LargeClampWithoutSensitivityLeavesCurrentsAndPowerOut) {
    for (const int mode : {0, 7, 11}) {
        Description d = ThreeRecords(mode);
        // Clamp type 19 with zero sensitivity: only the three voltage channels stay present, no
        // record tagged W, V, C, w or v appears, frequency records are kept, and the issue is
        // reported once per image rather than per record.
        d.settings.clamp_type = 19;
        d.settings.clamp_sensitivity = 0;
        const Decoded6290 decoded = Decode(d);
        const auto m = decoded.All<Medida>('M');
        ASSERT_EQ(m.size(), 3u) << mode;
        EXPECT_EQ(m[0]->Present, (ChannelFlags{1, 1, 1, 0, 0, 0, 0, 0})) << mode;
        EXPECT_EQ(decoded.All<Frecuencia>('F').size(), 3u);
        EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::ClampSensitivityZero), 1u);
        for (const auto& r : decoded.Records) {
            EXPECT_TRUE(std::string("WVCwv").find(r->Tag) == std::string::npos) << mode;
            if (const auto* values = dynamic_cast<const Medida*>(r.get())) {
                // Every present channel's average must be finite, so zero sensitivity leaves no
                // infinity or NaN behind.
                for (int c = 0; c < kChannels; ++c)
                    EXPECT_TRUE(std::isfinite(values->Avg[c]) || !values->Present[c]);
            }
        }
        // In mode 7 the distortion records keep channels 4 to 7 while channel 3 drops out.
        if (mode == 7) {
            EXPECT_EQ(decoded.All<Distorsion>('H').at(0)->Present,
                      (ChannelFlags{1, 1, 1, 0, 1, 1, 1, 1}));
        }
        if (mode == 11) {
            EXPECT_EQ(decoded.All<Medida>('1').size(), 3u);
        }
    }
}

// Month 13, hour 24 and 31 April each cost only their own record: records 0, 2 and 5 remain, the
// last at 10:00:05.
TEST(Damage6290, ImpossibleStampsSkipOnlyTheirRecord) {
    Description d = ThreeRecords();
    d.records[1].stamp.month = 13;
    d.records.push_back(RecordAt(3));
    d.records.back().stamp.hour = 24;
    d.records.push_back(RecordAt(4));
    d.records.back().stamp.month = 4;
    d.records.back().stamp.day = 31;
    d.records.push_back(RecordAt(5));
    Decoded6290 decoded = Decode(d);
    EXPECT_EQ(decoded.All<Medida>('M').size(), 3u);
    EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::RecordBadTimeStamp), 3u);
    EXPECT_DOUBLE_EQ(decoded.Records.back()->Time, At(10, 0, 5));

    // A bad event transition is skipped as if it had not happened: the dip ends at the next.
    Description events = EventsWithSamples();
    // A copy of the first end event with second 61, inserted before the real end.
    Event bad = events.events[1];
    bad.stamp.second = 61;
    events.events.insert(events.events.begin() + 1, bad);
    decoded = Decode(events);
    EXPECT_EQ(decoded.Tags(), "RDRD");
    EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::EventBadTimeStamp), 1u);
    // The dip still lasts two seconds: the bad end is passed over and the real end at 10:00:02
    // closes it.
    EXPECT_NEAR(decoded.All<Dip>('D').at(0)->Duration * 86400, 2.0, 1e-6);
}

TEST(Damage6290, CurveSamplesOnlyFromACurveOffsetAboveZero) {
    Description d = EventsWithSamples();
    auto bytes = image6290::Build(d);
    // A zero curve offset means no samples are read even though they are in the image; each of the
    // two profiles is reported once.
    Put(bytes, 34, 0, 4); // the samples are there, but the header says there are none
    Decoded6290 decoded = Decode(bytes);
    EXPECT_EQ(decoded.Tags(), "RDRD");
    for (const auto* profile : decoded.All<PerfilRMS>('R'))
        EXPECT_TRUE(profile->MinSeries[0].empty());
    EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::EventWithoutSamples), 2u);

    // Curve words that put the samples before the curve offset, before the image or far past
    // it read nothing there and finish at once.
    for (const std::int32_t word : {0x7FFFFFFF, -0x7FFFFFFF, 5000}) {
        d = EventsWithSamples();
        d.events[1].curve_word = word;
        d.events[3].curve_word = -word;
        decoded = Decode(d);
        EXPECT_EQ(decoded.All<Dip>('D').size(), 2u) << word;
    }
}

TEST(Damage6290, OverlappingProfilesAreBoundedByTheCurveArea) {
    // Twenty dips whose spans each cover the whole curve area: every profile would repeat the
    // same 2000 samples. The events all stay; the points beyond the bound are counted.
    Description d;
    d.settings.mode = 5;
    for (int k = 0; k < 20; ++k) {
        Event start;
        start.stamp = StampAt(10, k, 0);
        // Dip k starts k samples in and ends at sample 2000, so its span covers 2000 - k samples:
        // 40000 - 190 in all, 190 being 0 + 1 + … + 19.
        start.curve_word = -8 * k;
        Event end = start;
        end.code = 3;
        end.stamp.second = 30;
        end.curve_word = -8 * 2000;
        d.events.push_back(start);
        d.events.push_back(end);
    }
    Sample s;
    s.min = {2000, 0, 0};
    s.max = {2100, 0, 0};
    d.samples.assign(2000, s);
    const auto bytes = image6290::Build(d);
    const Decoded6290 decoded = Decode(bytes);
    EXPECT_EQ(decoded.All<Dip>('D').size(), 20u);
    std::size_t points = 0;
    for (const auto* profile : decoded.All<PerfilRMS>('R'))
        points += profile->MinSeries[0].size();
    // The bound the decoder must keep: four points per eight bytes of image, plus 260 (1920 / 8 +
    // 20) for each of the twenty dips.
    const std::size_t bound = 4 * (bytes.size() / 8) + 20 * (1920 / 8 + 20);
    EXPECT_LE(points, bound);
    // Every point of the spans that was not kept is counted as cut.
    EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::ProfilePointsCut),
              20 * 2000 - 190 - points); // the later starts begin k samples in
    // The dip's value is the minimum sample, 2000, scaled by 230 / 2200.
    EXPECT_FLOAT_EQ(decoded.All<Dip>('D').at(0)->Value, static_cast<float>(2000 * 230.0 / 2200));
}

TEST(Damage6290, HeaderModeDifferentFromTheConfigurationsIsSaidOnce) {
    Description d = EventsWithSamples();
    // Header record type 0 against a configuration mode of 3: decoding follows the configuration
    // and the mismatch is reported a single time.
    d.record_type = 0;
    const Decoded6290 decoded = Decode(d);
    EXPECT_EQ(decoded.Tags(), "RDRD"); // decoded by the configuration's mode
    EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::ModeMismatch), 1u);
}

TEST(Damage6290, DispatchByInstrumentCode) {
    const auto image = image6290::Build(ThreeRecords());
    Configuration header;
    header.Tipo = 'F';
    header.Client = "client";
    // Code F reaches the 6290 decoder: three interval records give six records, Tipo and Client of
    // the header passed in are kept, and VNom comes from the image.
    DownloadResult result = DecodeDownload('F', image, header);
    EXPECT_EQ(result.Status, DownloadDecode::Decoded);
    EXPECT_EQ(result.Data.Records.size(), 6u);
    EXPECT_EQ(result.Data.Header.Tipo, 'F');
    EXPECT_EQ(result.Data.Header.Client, "client");
    EXPECT_EQ(result.Data.Header.VNom, 230.0f);

    Description empty;
    // Mode 16 with nothing recorded decodes to nothing, 200 zero bytes are not recognised, and
    // code Q has no decoder and yields no records.
    empty.settings.mode = 16;
    EXPECT_EQ(DecodeDownload('F', image6290::Build(empty), header).Status,
              DownloadDecode::NothingDecoded);
    EXPECT_EQ(DecodeDownload('F', std::vector<std::uint8_t>(200, 0), header).Status,
              DownloadDecode::NotRecognised);
    result = DecodeDownload('Q', image, header);
    EXPECT_EQ(result.Status, DownloadDecode::NoDecoder);
    EXPECT_TRUE(result.Data.Records.empty());
}

} // namespace
} // namespace senvora::decoders
