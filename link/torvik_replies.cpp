/*
 * Checks that a TORVIK reply has the layout its command calls for, before anything in it is used.
 * TorvikReplyReadable looks up the command's length range and layout in a table and requires the
 * leading "?". It then checks the fields: digits carrying identification bits, blank-padded
 * numbers, a six-field clock that must form a valid date and time, or a little-endian data size.
 */
#include "link/torvik_replies.h"

#include "platform/datetime.h"

#include <array>

namespace senvora {

namespace {

enum class Layout { Interval, Seconds, Number, Mask, Clock, DataSize };

struct ReplyLayout {
    std::string_view command;
    std::size_t length;
    Layout layout;
    // "?O2" is awaited with five bytes, but its number may have a fourth digit behind them.
    std::size_t longest = length;
};

constexpr std::array kLayouts{
    ReplyLayout{"?I", 4, Layout::Interval},   ReplyLayout{"?J", 4, Layout::Seconds},
    ReplyLayout{"?WQ", 5, Layout::Mask},      ReplyLayout{"?CQ", 5, Layout::Mask},
    ReplyLayout{"?i1", 5, Layout::Number},    ReplyLayout{"?i2", 5, Layout::Number},
    ReplyLayout{"?j1", 5, Layout::Number},    ReplyLayout{"?j2", 5, Layout::Number},
    ReplyLayout{"?r1", 5, Layout::Number},    ReplyLayout{"?r2", 5, Layout::Number},
    ReplyLayout{"?O0", 5, Layout::Number},    ReplyLayout{"?O1", 5, Layout::Number},
    ReplyLayout{"?O2", 5, Layout::Number, 6}, ReplyLayout{"?O3", 6, Layout::Number},
    ReplyLayout{"?O5", 5, Layout::Number},    ReplyLayout{"?O6", 5, Layout::Number},
    ReplyLayout{"?O7", 5, Layout::Number},    ReplyLayout{"?O8", 5, Layout::Number},
    ReplyLayout{"?R", 24, Layout::Clock},     ReplyLayout{"?V", 5, Layout::DataSize},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks, then at least one digit, digits up to the field's end; its value in value.
bool NumberField(std::string_view field, int& value) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    // A field of blanks only, or an empty field, is not a number.
    if (i == field.size())
        return false;
    value = 0;
    for (; i < field.size(); ++i) {
        if (!IsDigit(field[i]))
            return false;
        // "  7" reads as 7, while " 1 2" fails at the inner blank.
        value = value * 10 + (field[i] - '0');
    }
    return true;
}

// Three digits in the low six bits; the middle one carries no identification bits.
bool IntervalDigits(std::string_view reply, int& value) {
    // Bytes 1 and 3 lose their top two bits before the digit test; byte 2 is tested as it stands.
    const char digits[] = {static_cast<char>(reply[1] & 0x3F), reply[2],
                           static_cast<char>(reply[3] & 0x3F)};
    value = 0;
    for (const char digit : digits) {
        if (!IsDigit(digit))
            return false;
        value = value * 10 + (digit - '0');
    }
    return true;
}

bool Separator(char c) {
    return c >= 0x20 && c < 0x7F && !IsDigit(c);
}

bool ClockReadable(std::string_view reply) {
    int fields[6] = {};
    for (std::size_t i = 0; i < 6; ++i) {
        // Field i spans bytes 1+4i to 3+4i, so field 5 ends on byte 23, the last of 24. Bytes 4,
        // 8, 12, 16 and 20 must be printable non-digit separators.
        if (!NumberField(reply.substr(1 + 4 * i, 3), fields[i]))
            return false;
        if (i < 5 && !Separator(reply[4 + 4 * i]))
            return false;
    }
    DateTime date = 0;
    DateTime time = 0;
    // The fields are read as hour, minute and second, then day, month and a two-digit year counted
    // from 2000.
    return fields[5] <= 99 && TryEncodeDate(fields[5] + 2000, fields[4], fields[3], date) &&
           TryEncodeTime(fields[0], fields[1], fields[2], 0, time);
}

} // namespace

bool TorvikReplyReadable(std::string_view command, std::string_view reply,
                         std::uint32_t memory_size) {
    const ReplyLayout* found = nullptr;
    for (const ReplyLayout& layout : kLayouts)
        if (layout.command == command)
            found = &layout;
    // An unknown command, a reply outside its length range, or a reply not starting with "?"
    // fails.
    if (found == nullptr || reply.size() < found->length || reply.size() > found->longest ||
        reply[0] != '?')
        return false;
    int value = 0;
    switch (found->layout) {
    case Layout::Interval:
        // The identification bits of the first digit name a type (0xC0 names none).
        return IntervalDigits(reply, value) && (static_cast<std::uint8_t>(reply[1]) & 0xC0) != 0xC0;
    case Layout::Seconds:
        // Seconds must be below 60: "059" passes and "060" fails.
        return IntervalDigits(reply, value) && value < 60;
    case Layout::Number:
    case Layout::Mask:
        // Byte 1 echoes the command's second character; the number fills the rest.
        return reply[1] == command[1] && NumberField(reply.substr(2), value) &&
               (found->layout == Layout::Number || value <= 0xFF);
    case Layout::Clock:
        return ClockReadable(reply);
    case Layout::DataSize: {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<std::uint8_t>(reply[i]));
        };
        // Bytes 1 to 4 are read least significant first: 00 FC 01 00 gives 0x1FC00 = 130048. A
        // memory_size of 0 accepts any size.
        const std::uint32_t size = byte(1) | byte(2) << 8 | byte(3) << 16 | byte(4) << 24;
        return memory_size == 0 || size <= memory_size;
    }
    }
    return false;
}

} // namespace senvora
