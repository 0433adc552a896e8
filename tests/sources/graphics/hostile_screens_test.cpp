// Screen bytes the instrument never writes: every count, position, decimals and text at its
// worst. Under the sanitizers a read or write outside a buffer fails the test; here we check
// that the renderer rewrites nothing but its two normalised texts, inside their fields.

#include "sources/graphics/screen_renderer.h"
#include "tools/saved_screen_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace senvora::graphics {
namespace {

using blocks::SavedScreenBuilder;

// The fields the renderer may rewrite: the title (10..29) and the events readings' message
// (114..155).
bool MayBeRewritten(std::size_t offset) {
    // Offsets count from the start of the screen data; both ranges are half-open, so the title
    // covers 20 bytes and the message 42.
    return (offset >= 10 && offset < 30) || (offset >= 114 && offset < 156);
}

// Block byte i is screen offset i - 4, so the first four block bytes and every byte outside the
// two fields must come back unchanged; the ASSERT stops at the first changed byte and names it
// with the case label.
void ExpectOnlyTextsRewritten(const std::array<std::uint8_t, 712>& before,
                              const std::array<std::uint8_t, 712>& after, const char* what) {
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i < 4 || !MayBeRewritten(i - 4)) {
            ASSERT_EQ(after[i], before[i]) << what << ": byte " << i;
        }
    }
}

// Four fillers, 11 kinds, 9 views and 6 sub modes give 2376 screens, all drawn by one renderer
// into one image buffer, so state left by one screen meets the next.
TEST(HostileScreens, WorstValuesOfEveryKindAndViewStayInsideTheBuffers) {
    // Fillers: every text unterminated (no 0 anywhere), escaped pairs that normalisation
    // rewrites, runs opened and never closed, all bits set.
    const std::array<std::uint8_t, 4> fillers{0x41, 0xE1, 0x1A, 0xFF};
    auto renderer = std::make_unique<ScreenRenderer>();
    std::vector<std::uint8_t> image(kScreenImageSize);
    // The buffer is exactly kScreenImageSize long and is set once for every screen below.
    renderer->SetScreenImageBuffer(image);
    for (const std::uint8_t filler : fillers) {
        for (const std::int16_t kind : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 0x7FFF, -32768}) {
            for (const std::int16_t view : {-1, 0, 1, 2, 3, 4, 5, 6, 0x7FFF}) {
                for (const std::int16_t sub_mode : {0, 1, 4, 5, -1, 0x7FFF}) {
                    SavedScreenBuilder b(kind, view);
                    // The fill covers all 708 data bytes; the kind, view and sub mode written next
                    // pick the layout while every other byte keeps the filler.
                    b.Fill(0, 708, filler);
                    b.I16(screen_field::kScreenKind, kind).I16(screen_field::kViewCode, view);
                    b.I16(screen_field::kSubMode, sub_mode);
                    // The copy is taken before rendering because the renderer may rewrite bytes of
                    // the block in place.
                    const auto before = b.Block();
                    renderer->RenderSavedScreen(b.Data());
                    ASSERT_EQ(renderer->WriteScreenBitmap(), kImageWritten);
                    ExpectOnlyTextsRewritten(before, b.Block(), "filler");
                }
            }
        }
    }
}

// Five counts times eleven builders give 55 cases, all collected first and then drawn one by one
// with a single renderer.
TEST(HostileScreens, HugeCountsPositionsAndDecimals) {
    struct Case {
        const char* what;
        SavedScreenBuilder block;
    };
    const auto summary = [](std::int16_t kind) { return blocks::SummaryScreen(kind, 9, 77); };
    std::vector<Case> cases;
    for (const int count : {30000, -1, 241, 32767, -32768}) {
        for (const std::int16_t kind : {2, 3, 5}) {
            auto b = summary(kind);
            // For kind 5 each summary field lies 6 bytes further on, so o shifts every offset,
            // e.g. 112 becomes 118 and 594 becomes 600.
            const std::size_t o = kind == 5 ? 6 : 0;
            b.I16(112 + o, count).I16(594 + o, count).I16(596 + o, -count).I16(598 + o, 239);
            b.I16(600 + o, 240).I16(604 + o, count).I16(606 + o, -count).U8(50 + o, 200);
            b.U8(51 + o, 200).U8(72 + o, 255).U8(73 + o, 5);
            // push_back copies the builder, so the case keeps these bytes.
            cases.push_back({"summary", b});
        }
        auto events = blocks::EventsScreen(4);
        events.I16(198, count).I16(680, count).U8(64, 200).U8(66, 255).U8(67, 0).U8(68, 255);
        cases.push_back({"events", events});
        auto trigger = blocks::EventsScreen(4);
        trigger.I16(198, 240).I16(680, -1).Fill(200, 240, 255);
        cases.push_back({"trigger -1", trigger});
        auto harmonics = blocks::HarmonicsScreen(true, count);
        harmonics.I16(116, count).I16(80, count).U8(86, 200).U32(82, 0xFFFFFFFF).U8(90, 99);
        cases.push_back({"harmonics", harmonics});
        auto bars = blocks::HarmonicsScreen(true);
        bars.I16(116, 32767).Fill(118, 50, 255).I16(80, 50);
        cases.push_back({"32767 bars", bars});
        // The scope screen is built in both sub modes 0 and 1 for every count.
        for (const int sub_mode : {0, 1}) {
            auto scope = blocks::ScopeScreen(6, 4, sub_mode, true);
            scope.I16(46, count).I16(68, count).I16(552, count).U8(566, 200).U8(560, 200);
            scope.Fill(48, 70 * 6, 255);
            cases.push_back({"scope", scope});
        }
        auto power = blocks::PowerScreen(count, count, 4);
        power.U8(46, 200).U8(76, 200).I16(98, count).I16(158, count);
        cases.push_back({"power", power});
        auto readings = blocks::VoltsAmpsScreen(count, count);
        readings.U8(50, 200).U8(92, 200);
        cases.push_back({"readings", readings});
    }
    auto renderer = std::make_unique<ScreenRenderer>();
    std::vector<std::uint8_t> image(kScreenImageSize);
    renderer->SetScreenImageBuffer(image);
    // Each case gets the same before-and-after check as the filler test, labelled by its name.
    for (Case& c : cases) {
        const auto before = c.block.Block();
        renderer->RenderSavedScreen(c.block.Data());
        ASSERT_EQ(renderer->WriteScreenBitmap(), kImageWritten) << c.what;
        ExpectOnlyTextsRewritten(before, c.block.Block(), c.what);
    }
}

TEST(HostileScreens, TheSameScreenDrawsTheSamePictureTwice) {
    auto renderer = std::make_unique<ScreenRenderer>();
    for (auto b : {blocks::SummaryScreen(2), blocks::EventsScreen(4), blocks::PowerScreen(0, 2, 1),
                   blocks::HarmonicsScreen(true), blocks::ScopeScreen(6, 5, 0, false)}) {
        // The copy is made before the first render because rendering may normalise the texts
        // inside b; the second renderer then sees the screen exactly as built.
        auto copy = b;
        renderer->RenderSavedScreen(b.Data());
        const auto first = renderer->Frame().Bytes();
        // kept holds the first picture as its own bytes for the comparison.
        const std::vector<std::uint8_t> kept(first.begin(), first.end());
        auto other = std::make_unique<ScreenRenderer>();
        // The other renderer draws a different scope screen first, and the first renderer carries
        // state from the previous loop turn, so any state leaking between screens would change the
        // picture.
        other->RenderSavedScreen(blocks::ScopeScreen(6, 4, 1, true).Data());
        other->RenderSavedScreen(copy.Data());
        const auto second = other->Frame().Bytes();
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), second.begin(), second.end()));
    }
}

} // namespace
} // namespace senvora::graphics
