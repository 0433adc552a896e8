/*
 * Checks how the screen blocks of a 6290 image become bitmap records. ImageWith builds an image
 * from a description and copies the given screen blocks over its slots, which start at byte 46 and
 * lie 712 bytes apart. Expected renders the same block through the screen renderer, so each
 * decoded picture can be compared byte for byte. The tests cover thumbnails coming before screens,
 * time stamps, impossible times, screen counts that run past the image, the memory bound on how
 * many pictures one decoding keeps, and blocks of arbitrary bytes.
 */
#include "decoders/6290/saved_screens_6290.h"
#include "sources/graphics/screen_renderer.h"
#include "tests/decoders/6290/decode_support_6290.h"
#include "tools/saved_screen_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace senvora::decoders {
namespace {

namespace gt = graphics::blocks;

// An image whose T thumbnails and S screens are the given blocks, in that order.
std::vector<std::uint8_t> ImageWith(int thumbnails, int screens,
                                    std::vector<gt::SavedScreenBuilder> blocks,
                                    image6290::Description d = {}) {
    // The counts decide how many slots the builder lays out and the decoder reads; block i is then
    // copied over slot i, so the first blocks in the list become the thumbnails.
    d.thumbnails = thumbnails;
    d.screens = screens;
    auto bytes = image6290::Build(d);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& block = blocks[i].Block();
        // Block i starts at 46 + 712 × i; for example the third block (i = 2) lands at byte 46 +
        // 1424 = 1470.
        std::copy(block.begin(), block.end(), bytes.begin() + 46 + 712 * static_cast<long>(i));
    }
    return bytes;
}

// Renders the block into a buffer of the screen image size with a fresh renderer and appends one
// zero byte, which is the form each decoded screen record must match.
std::vector<std::uint8_t> Expected(gt::SavedScreenBuilder block) {
    auto renderer = std::make_unique<graphics::ScreenRenderer>();
    std::vector<std::uint8_t> image(graphics::kScreenImageSize);
    renderer->SetScreenImageBuffer(image);
    renderer->RenderSavedScreen(block.Data());
    renderer->WriteScreenBitmap();
    image.push_back(0);
    return image;
}

TEST(SavedScreens6290, ThumbnailsFirstEachDrawnFromItsBlockWithItsTime) {
    std::vector<gt::SavedScreenBuilder> blocks{gt::SummaryScreen(2), gt::EventsScreen(4),
                                               gt::PowerScreen(0, 0), gt::HarmonicsScreen(true),
                                               gt::ScopeScreen(6, 4, 0, false)};
    // Only the first thumbnail gets a stamp; the year field 9 must decode into 2009, as the
    // EncodeDate check at the end of the test requires.
    blocks[0].Text(graphics::screen_field::kTitle, "Thumb 1").Time(9, 3, 14, 16, 5, 59);
    blocks[1].Text(graphics::screen_field::kTitle, "Thumb 2");
    const auto bytes = ImageWith(2, 3, blocks);
    // A copy taken before decoding lets the test show that Decode only reads the image bytes.
    const auto copy = bytes;
    const Decoded6290 decoded = Decode(bytes);
    EXPECT_EQ(bytes, copy) << "the image is not written";
    ASSERT_EQ(decoded.Screens.size(), 5u);
    EXPECT_EQ(decoded.Result.ScreenBlocks, 5u);
    // All five blocks come back in block order, the two thumbnails first, so screen i is compared
    // with the rendering of blocks[i].
    for (std::size_t i = 0; i < 5; ++i) {
        const MapaDeBits& screen = *decoded.Screens[i];
        ASSERT_EQ(screen.Size(), kScreenRecordSize6290);
        EXPECT_EQ(screen.Data[0], 'B');
        EXPECT_EQ(screen.Data[1], 'M');
        EXPECT_EQ(screen.Data[38518], 0);
        EXPECT_EQ(screen.Data, Expected(blocks[i])) << "screen " << i;
    }
    EXPECT_DOUBLE_EQ(decoded.Screens[0]->Time, EncodeDate(2009, 3, 14) + EncodeTime(16, 5, 59, 0));
    EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::ScreensPastEnd), 0u);
}

TEST(SavedScreens6290, NoBlocksNoScreensAndImpossibleTimesKeepThePicture) {
    const Decoded6290 none = Decode(ImageWith(0, 0, {}));
    EXPECT_EQ(none.Result.Status, Image6290Status::Decoded);
    EXPECT_TRUE(none.Screens.empty());

    auto bad = gt::SummaryScreen(3);
    // Month 13, day 32, hour 25 and minute and second 61 give no valid time; the screen still
    // keeps its picture with Time 0, and decoding goes on to the next block.
    bad.Time(9, 13, 32, 25, 61, 61);
    auto good = gt::SummaryScreen(2);
    const Decoded6290 decoded = Decode(ImageWith(0, 2, {bad, good}));
    ASSERT_EQ(decoded.Screens.size(), 2u) << "an impossible time does not end the decoding";
    EXPECT_EQ(decoded.Screens[0]->Time, 0.0);
    EXPECT_EQ(decoded.Screens[0]->Data, Expected(bad));
    EXPECT_GT(decoded.Screens[1]->Time, 0.0);
}

TEST(SavedScreens6290, CountsBeyondTheImageAreReportedOnceAndNotRead) {
    for (const int claimed : {3, 30000, 65535}) {
        auto bytes = ImageWith(0, 2, {gt::SummaryScreen(2), gt::EventsScreen(5)});
        // The screen count claims more blocks than the image holds; the configuration and the
        // records that follow the two real blocks are read as further screens up to the end.
        bytes[10] = static_cast<std::uint8_t>(claimed);
        // The count is stored low byte first at bytes 10 and 11: 30000 (0x7530) becomes 0x30 then
        // 0x75, and 65535 is the largest count the two bytes hold.
        bytes[11] = static_cast<std::uint8_t>(claimed >> 8);
        // Only whole 712-byte slots after byte 46 can be read, so each claimed screen beyond fit
        // is one ScreensPastEnd issue; with 30000 claimed the report must hold 30000 − fit.
        const std::uint64_t fit = (bytes.size() - 46) / 712;
        const Decoded6290 decoded = Decode(bytes);
        EXPECT_EQ(decoded.Screens.size(), fit);
        EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::ScreensPastEnd),
                  static_cast<std::uint64_t>(claimed) - fit);
    }
}

// One decoding holds at most the bound's worth of pictures: the blocks past it are counted and
// not drawn, and the records are decoded all the same.
TEST(SavedScreens6290, ScreensStopAtTheMemoryBound) {
    const std::vector<gt::SavedScreenBuilder> blocks{gt::SummaryScreen(2), gt::EventsScreen(4),
                                                     gt::PowerScreen(0, 0), gt::SummaryScreen(5),
                                                     gt::HarmonicsScreen(true)};
    image6290::Description d;
    image6290::Record record;
    record.stamp = image6290::Stamp{};
    record.Set(0, {17600, 17600, 17600});
    // One record gives the image records as well as screens, so the test can show that records are
    // still decoded when pictures are dropped.
    d.records = {record};
    const auto bytes = ImageWith(2, 3, blocks, d);
    struct Case {
        const char* name;
        std::uint64_t bound;
        std::size_t drawn;
    };
    // The pictures kept equal the bound divided by one record's size, rounded down and capped at
    // the five blocks: 4 × size − 1 keeps 3, and a bound one byte under one record keeps none.
    const Case cases[] = {
        {"not one picture", kScreenRecordSize6290 - 1, 0},
        {"three pictures", 3 * kScreenRecordSize6290, 3},
        {"a byte short of four", 4 * kScreenRecordSize6290 - 1, 3},
        {"every picture", 5 * kScreenRecordSize6290, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configuration config;
        RecordList records;
        BitmapList screens;
        const Image6290Result result = DecodeImage6290(config, records, bytes, screens, c.bound);
        ASSERT_EQ(screens.size(), c.drawn);
        for (std::size_t i = 0; i < c.drawn; ++i) {
            EXPECT_EQ(screens[i]->Data, Expected(blocks[i])) << "screen " << i;
            // The capacity check shows that each kept picture holds exactly one record's size, so
            // the bound measures the memory the pictures really hold.
            EXPECT_EQ(screens[i]->Data.capacity(), kScreenRecordSize6290) << "screen " << i;
        }
        // Each block that is not drawn is one ScreensOverMemoryBound issue, for example 5 − 3 = 2
        // under the three-picture bound.
        EXPECT_EQ(result.Report.CountOf(DecodeIssue::ScreensOverMemoryBound), 5 - c.drawn);
        EXPECT_FALSE(records.empty());
        // Count adds the decoded records to the drawn screens only; blocks stopped by the bound
        // are left out of it.
        EXPECT_EQ(result.Count, records.size() + c.drawn);
    }
}

TEST(SavedScreens6290, BlocksOfAnyBytesAreDrawn) {
    // The image builder's own pattern in every block: screens of no kind the logger writes.
    image6290::Description d;
    d.thumbnails = 3;
    d.screens = 4;
    // Seven blocks of the builder's fill, three thumbnails and four screens, must each still give
    // one record of the screen record size.
    const Decoded6290 decoded = Decode(image6290::Build(d));
    ASSERT_EQ(decoded.Screens.size(), 7u);
    for (const auto& screen : decoded.Screens) {
        EXPECT_EQ(screen->Size(), kScreenRecordSize6290);
    }
}

} // namespace
} // namespace senvora::decoders
