/*
 * Tests XmodemReceiver, which judges one protocol unit per Examine call and returns a Verdict,
 * appending accepted packet data to its image up to the limit given to Begin. Packet builds valid
 * 1024- or 128-byte CRC packets that the tests feed in order, corrupt, repeat, skip or push past
 * the limit. The last test receives real files from sx through a QProcess pipe, answering each
 * unit with ACK or NAK according to Acknowledged.
 */
#include "link/crc16.h"
#include "link/xmodem_receiver.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

namespace senvora {
namespace {

using Verdict = XmodemReceiver::Verdict;

// Layout: STX or SOH, the number, its complement 255 - number, the data, then a two-byte CRC with
// the high byte first. Data bytes run fill, fill+1, … wrapping at 256; for example, number 3 gives
// complement 252 and 1029 bytes in all.
std::vector<std::uint8_t> Packet(std::uint8_t number, std::uint8_t fill, bool long_packet = true) {
    const std::size_t size = long_packet ? 1024 : 128;
    std::vector<std::uint8_t> p{long_packet ? xmodem::kStx : xmodem::kSoh, number,
                                static_cast<std::uint8_t>(255 - number)};
    for (std::size_t i = 0; i < size; ++i)
        p.push_back(static_cast<std::uint8_t>(fill + i));
    // The CRC covers only the data, from offset 3 past the header, with seed 0.
    const std::uint16_t crc = ComputeCrc16Xmodem(0, p.data() + 3, static_cast<std::uint16_t>(size));
    p.push_back(static_cast<std::uint8_t>(crc >> 8));
    p.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return p;
}

Verdict Feed(XmodemReceiver& r, const std::vector<std::uint8_t>& p) {
    return r.Examine(p.data(), p.size());
}

TEST(XmodemReceiverTest, AcceptsPacketsInOrderAndWrapsNumbersPast255) {
    XmodemReceiver r;
    r.Begin(300 * 1024, 300 * 1024);
    // The cast makes packet 256 number 0 and packet 257 number 1, so the receiver must take 0 as
    // the successor of 255.
    for (int i = 1; i <= 257; ++i)
        ASSERT_EQ(Feed(r, Packet(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i))),
                  Verdict::Accepted)
            << i;
    EXPECT_EQ(r.Packets(), 257u);
    ASSERT_EQ(r.Image().size(), 257u * 1024);
    // Packet 256 carries number 0 (complement 255); its data sit at their place.
    EXPECT_EQ(r.Image()[255 * 1024], 0);
    EXPECT_EQ(r.Image()[256 * 1024], 1);
    EXPECT_EQ(r.Errors(), 0u);
}

TEST(XmodemReceiverTest, EachFaultGetsOneAnswerAndStoresNothing) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> packet;
        Verdict verdict;
    };
    auto bad_crc = Packet(3, 9);
    // Offset 500 lies inside the data (3 to 1026), so only the CRC check can catch the change.
    bad_crc[500] ^= 0x40;
    auto bad_complement = Packet(3, 9);
    // The complement 252 is replaced by 0.
    bad_complement[2] = 0;
    auto repeat_bad_crc = Packet(2, 2);
    // Offset 1028 is the CRC's low byte.
    repeat_bad_crc[1028] ^= 1;
    // Each case comes after packets 1 and 2, so number 2 is a repeat and number 4 skips 3.
    const Case cases[] = {
        {"bad crc", bad_crc, Verdict::BadCrc},
        {"bad complement", bad_complement, Verdict::BadNumber},
        {"skipped number", Packet(4, 9), Verdict::BadNumber},
        {"repeat after a lost ack", Packet(2, 2), Verdict::Repeated},
        {"repeat decides before its crc", repeat_bad_crc, Verdict::Repeated},
        {"stray byte", {0x55}, Verdict::NotAPacket},
        {"cancel", {xmodem::kCan}, Verdict::Cancelled},
    };
    for (const Case& c : cases) {
        XmodemReceiver r;
        r.Begin(10 * 1024, 10 * 1024);
        ASSERT_EQ(Feed(r, Packet(1, 1)), Verdict::Accepted);
        ASSERT_EQ(Feed(r, Packet(2, 2)), Verdict::Accepted);
        EXPECT_EQ(Feed(r, c.packet), c.verdict) << c.name;
        EXPECT_EQ(r.Packets(), 2u) << c.name;
        EXPECT_EQ(r.Image().size(), 2048u) << c.name;
        // The transfer goes on with the right packet.
        EXPECT_EQ(Feed(r, Packet(3, 9)), Verdict::Accepted) << c.name;
    }
}

TEST(XmodemReceiverTest, SurplusPacketsAreAcknowledgedAndDropped) {
    XmodemReceiver r;
    // The limit of 2048 is two long packets; the 1 GiB second argument may not drive the
    // reservation.
    r.Begin(2048, 1 << 30);
    EXPECT_LE(r.Image().capacity(), 4096u); // the reservation follows the limit, not the wish
    ASSERT_EQ(Feed(r, Packet(1, 1)), Verdict::Accepted);
    ASSERT_EQ(Feed(r, Packet(2, 2)), Verdict::Accepted);
    // Packets past the limit are acknowledged so the sender goes on, but their data are dropped.
    EXPECT_EQ(Feed(r, Packet(3, 3)), Verdict::Surplus);
    EXPECT_EQ(Feed(r, Packet(4, 4)), Verdict::Surplus);
    // The dropped packet 4 still advanced the expected number, so sending it again counts as a
    // repeat.
    EXPECT_EQ(Feed(r, Packet(4, 4)), Verdict::Repeated);
    EXPECT_TRUE(XmodemReceiver::Acknowledged(Verdict::Surplus));
    EXPECT_EQ(r.Image().size(), 2048u);
    EXPECT_EQ(r.Packets(), 2u);
    EXPECT_EQ(r.SurplusPackets(), 2u); // the repeat counts once
    EXPECT_EQ(Feed(r, {xmodem::kEot}), Verdict::End);
}

TEST(XmodemReceiverTest, ShortPacketsAndTruncatedUnits) {
    XmodemReceiver r;
    r.Begin(4096, 4096);
    EXPECT_EQ(Feed(r, Packet(1, 7, false)), Verdict::Accepted);
    EXPECT_EQ(r.Image().size(), 128u);
    auto partial = Packet(2, 1);
    // 1028 of 1029 bytes: without the last CRC byte, the unit is not a packet.
    partial.resize(1028);
    EXPECT_EQ(Feed(r, partial), Verdict::NotAPacket);
    // UnitLength gives each unit's size from its first byte: 3 header + 1024 data + 2 CRC = 1029,
    // 3 + 128 + 2 = 133, EOT 1, and 0 for an unknown byte.
    EXPECT_EQ(XmodemReceiver::UnitLength(xmodem::kStx), 1029u);
    EXPECT_EQ(XmodemReceiver::UnitLength(xmodem::kSoh), 133u);
    EXPECT_EQ(XmodemReceiver::UnitLength(xmodem::kEot), 1u);
    EXPECT_EQ(XmodemReceiver::UnitLength('C'), 0u);
}

TEST(XmodemReceiverTest, DataCutAtTheLimitCountAsDataPastIt) {
    // Seven short packets, then a long one that reaches 896 bytes past the limit of 1024; the
    // part cut off is padding but for the data at these of its places.
    struct Case {
        const char* name;
        std::vector<std::size_t> data_at;
        bool data_past;
    };
    // Seven short packets make 896 bytes, so only the first 128 data bytes of packet 8 fit under
    // 1024, and its other 896 lie past the limit.
    std::vector<std::size_t> everywhere(896);
    std::iota(everywhere.begin(), everywhere.end(), std::size_t{0});
    const Case cases[] = {
        {"data throughout", everywhere, true},
        {"its first byte only", {0}, true},
        {"its last byte only", {895}, true},
        {"padding only", {}, false},
    };
    for (const Case& c : cases) {
        XmodemReceiver r;
        r.Begin(1024, 1024);
        for (std::uint8_t n = 1; n <= 7; ++n)
            ASSERT_EQ(Feed(r, Packet(n, n, false)), Verdict::Accepted);
        auto last = Packet(8, 8);
        // cut is 128 bytes into packet 8's data: the first byte past the limit.
        const auto cut = last.begin() + 3 + 128;
        std::fill(cut, cut + 896, xmodem::kPadding);
        for (const std::size_t at : c.data_at)
            cut[static_cast<std::ptrdiff_t>(at)] = 0x41;
        // The CRC is recomputed so the packet stays valid and only the content of the cut part
        // differs between cases.
        const std::uint16_t crc = ComputeCrc16Xmodem(0, last.data() + 3, 1024);
        last[1027] = static_cast<std::uint8_t>(crc >> 8);
        last[1028] = static_cast<std::uint8_t>(crc & 0xFF);
        ASSERT_EQ(Feed(r, last), Verdict::Accepted) << c.name;
        EXPECT_EQ(r.Image().size(), 1024u) << c.name;
        // DataPast must be true if any cut byte is not padding, even a single one at either end.
        EXPECT_EQ(r.DataPast(1024), c.data_past) << c.name;
    }
}

// Receives a file from the standard sender over its stdin/stdout.
std::vector<std::uint8_t> ReceiveFromSx(const std::vector<std::uint8_t>& content, bool* ended) {
    QTemporaryDir dir;
    const QString path = dir.filePath("image.bin");
    {
        std::ofstream out(path.toStdString(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
    }
    QProcess sx;
    // -k asks sx for 1024-byte blocks and -q keeps its status text off the pipe.
    sx.start("sx", {"-k", "-q", path});
    if (!sx.waitForStarted(5000))
        return {};
    XmodemReceiver r;
    // Limit and wish are one block over the content, so the padded last block fits.
    r.Begin(content.size() + 1024, content.size() + 1024);
    // 'C' asks the sender for CRC mode.
    sx.write("C");
    QByteArray pending;
    *ended = false;
    while (!*ended && sx.state() == QProcess::Running) {
        if (!sx.waitForReadyRead(10000))
            break;
        pending += sx.readAllStandardOutput();
        while (!pending.isEmpty()) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(pending.constData());
            const std::size_t need = XmodemReceiver::UnitLength(bytes[0]);
            // A byte that starts no unit is dropped; an incomplete unit waits for more bytes.
            if (need == 0) {
                pending.remove(0, 1);
                continue;
            }
            if (static_cast<std::size_t>(pending.size()) < need)
                break;
            const Verdict v = r.Examine(bytes, need);
            pending.remove(0, static_cast<qsizetype>(need));
            // 0x06 is ACK and 0x15 is NAK.
            sx.write(XmodemReceiver::Acknowledged(v) ? "\x06" : "\x15");
            if (v == Verdict::End) {
                *ended = true;
                break;
            }
        }
    }
    sx.waitForFinished(5000);
    return r.Image();
}

TEST(XmodemReceiverTest, ReceivesFromTheStandardSender) {
    // Sizes: exactly one block, several whole blocks, a partial last block and 71 blocks with a
    // partial last one.
    for (const std::size_t size : {std::size_t{1024}, std::size_t{5 * 1024},
                                   std::size_t{3 * 1024 + 900}, std::size_t{70 * 1024 + 1000}}) {
        std::vector<std::uint8_t> content(size);
        for (std::size_t i = 0; i < size; ++i)
            content[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
        bool ended = false;
        const std::vector<std::uint8_t> image = ReceiveFromSx(content, &ended);
        EXPECT_TRUE(ended) << size;
        ASSERT_GE(image.size(), size) << size;
        // The image has exactly as many 1024-byte blocks as the content needs.
        EXPECT_EQ((image.size() + 1023) / 1024, (size + 1023) / 1024) << size;
        EXPECT_TRUE(std::equal(content.begin(), content.end(), image.begin())) << size;
        // The sender pads the last block.
        for (std::size_t i = size; i < image.size(); ++i)
            ASSERT_EQ(image[i], 0x1A) << size;
    }
}

} // namespace
} // namespace senvora
