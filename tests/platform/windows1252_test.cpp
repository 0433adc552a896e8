/*
 * Checks that FromWindows1252 and ToWindows1252 map sample bytes both ways and that all 256 bytes
 * come back unchanged after decoding and re-encoding. It also checks that each character without a
 * byte in the code page encodes as a single '?'.
 */
#include "platform/windows1252.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(Windows1252Test, MapsTheCodePage) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    // Bytes outside 0x80 to 0x9F map to the code point with the same number. Inside that range
    // most bytes map elsewhere, but the five the code page leaves unassigned (0x81, 0x8D, 0x8F,
    // 0x90 and 0x9D) map to the C1 control with the same number and back.
    const Case cases[] = {{0x41, u'A'},   {0x00, 0x0000}, {0x80, 0x20AC}, {0x81, 0x0081},
                          {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
                          {0x96, 0x2013}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0},
                          {0xB5, 0x00B5}, {0xE9, 0x00E9}, {0xFF, 0x00FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(FromWindows1252(byte), QString(QChar(c.unicode)));
        EXPECT_EQ(ToWindows1252(QString(QChar(c.unicode))), byte);
    }
}

TEST(Windows1252Test, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // Includes the five unassigned bytes, which must also come back as themselves.
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
}

TEST(Windows1252Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Greek, a C1 control the code page uses for something else, and a character outside the
    // basic plane (one '?', not one per surrogate).
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("a\u03a9b\u0080c\U0001F600d")), "a?b?c?d");
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("Caf\u00e9 \u20ac")), "Caf\xe9 \x80");
}

} // namespace
} // namespace senvora
