#include "link/torvik_replies.h"

#include <gtest/gtest.h>

#include <string>

namespace senvora {
namespace {

constexpr char kStray = static_cast<char>(0xA5);

// Three digits with identification bits in the first and third.
std::string Interval(const char* digits, std::uint8_t b1, std::uint8_t b3) {
    std::string reply = std::string("?") + digits;
    reply[1] = static_cast<char>(reply[1] | b1);
    reply[3] = static_cast<char>(reply[3] | b3);
    return reply;
}

std::string Size(std::uint32_t size) {
    std::string reply = "?";
    for (int i = 0; i < 4; ++i)
        reply += static_cast<char>((size >> (8 * i)) & 0xFF);
    return reply;
}

// The answer with a stray byte in front of it, behind the echoes (one for "?I", two for
// "?i1"), cut to the length the engine awaits.
std::string Shifted(const std::string& reply, std::size_t echoes) {
    return (reply.substr(0, echoes) + kStray + reply.substr(echoes)).substr(0, reply.size());
}

TEST(TorvikRepliesTest, EachLayoutTakesItsGoodAnswersAndRefusesBadOnes) {
    const std::string clock = "?013:005:009/024 012/008";
    struct Case {
        const char* command;
        std::string reply;
        bool readable;
    };
    const Case cases[] = {
        {"?I", Interval("005", 0x80, 0x40), true},
        {"?I", Interval("010", 0x80, 0x00), true},
        {"?I", Interval("005", 0x00, 0xC0), true},
        {"?I", Interval("005", 0xC0, 0x40), false}, // bits that name no type
        {"?I", Interval("0x5", 0x80, 0x40), false},
        {"?I", Shifted(Interval("005", 0x80, 0x40), 1), false},
        {"?I", "!" + Interval("005", 0x80, 0x40).substr(1), false},
        {"?J", Interval("030", 0x80, 0x40), true},
        {"?J", Interval("060", 0x80, 0x40), false}, // no 60 seconds
        {"?J", Shifted(Interval("030", 0x80, 0x40), 1), false},
        {"?i1", "?i200", true},
        {"?i1", "?i 20", true},
        {"?i1", "?i   ", false},
        {"?i1", "?i2 0", false},
        {"?i1", "?j200", false}, // the echo of another command
        {"?i1", Shifted("?i200", 2), false},
        {"?r1", "?r005", true},
        {"?WQ", "?W255", true},
        {"?WQ", "?W256", false}, // eight channel bits
        {"?CQ", "?C001", true},
        {"?CQ", Shifted("?C001", 2), false},
        {"?O2", "?O100", true},
        {"?O2", "?O1000", true}, // a fourth digit may follow
        {"?O2", "?O10000", false},
        {"?O3", "?O1000", true},
        {"?i1", "?i2000", false}, // a byte too many
        {"?O3", "?O100", false},  // one byte short
        {"?R", clock, true},
        {"?R", "?013:005:009/024/012/008", true},
        {"?R", Shifted(clock, 1), false},
        {"?R", "?013:005:009/024 013/008", false}, // month 13
        {"?R", "?024:005:009/024 012/008", false}, // hour 24
        {"?R", "?013:060:009/024 012/008", false},
        {"?R", "?013:005:009/031 011/008", false}, // 31 November
        {"?R", "?013:005:009/024 012/100", false},
        {"?R", "?0130005:009/024 012/008", false}, // a digit where a separator stands
        {"?V", Size(0), true},
        {"?V", Size(2162160), true},
        {"?V", Size(2162161), false}, // more than the memory holds
        {"?V", Shifted(Size(39004 * 6), 1), false},
        {"?V", Size(5000).substr(0, 4), false},
        {"?B", "?", false}, // no layout
    };
    for (const Case& c : cases)
        EXPECT_EQ(TorvikReplyReadable(c.command, c.reply, 2162160), c.readable)
            << c.command << " " << testing::PrintToString(c.reply);
    // Without a known memory the size is unbounded.
    EXPECT_TRUE(TorvikReplyReadable("?V", Size(0xFFFFFFFF), 0));
}

} // namespace
} // namespace senvora
