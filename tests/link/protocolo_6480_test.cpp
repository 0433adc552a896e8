/*
 * Runs Protocolo6480 against the Recorder6480 simulator, and ProtocoloTORVIK against a scripted
 * block instrument, on the conversation fixture's test clock. Most tests build a Download6480, set
 * faults or settings on the recorder, start it through Run, then compare the recorder's command
 * list, the completions, the image and the log. Transfer tests inject XMODEM-style faults such as
 * dropped bytes, bad CRCs, lost acks and stalls. They check whether the download ends Whole,
 * PastAnnouncedSize or EndedEarly, and that a failed one sends the recorder one cancel.
 * ShortPacketSender stands in for the recorder after "?V" and sends 128-byte packets.
 */
#include "link/crc16.h"
#include "link/protocolo_6480.h"
#include "link/protocolo_torvik.h"
#include "tests/link/conversation_fixture.h"
#include "tests/sim/recorder6480.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace senvora::sim {
namespace {

// Fills size bytes with (i*31 + i/1024) & 0xFF. The i*31 term alone repeats every 256 bytes; the
// i/1024 term shifts each later kilobyte, so byte 0 is 0 while byte 1024 is 1.
QByteArray Pattern(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 1024) & 0xFF);
    return bytes;
}

// Copies bytes into the vector type the protocol's Image uses, so images compare directly with
// EXPECT_EQ.
std::vector<std::uint8_t> Bytes(const QByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

// One recorder of the given type with a patterned memory, connected to the peer, with the protocol
// attached; the defaults are type '1' and 5000 bytes.
struct Download6480 : Conversation {
    Recorder6480 recorder;
    Protocolo6480 protocol{clock};
    explicit Download6480(char type = '1', int size = 5000) : recorder(type) {
        recorder.memory = Pattern(size);
        peer.SetInstrument(&recorder);
        Attach(protocol);
    }
    // Starts the download and runs the test clock until the conversation ends or limit_ms passes;
    // false means it did not end in time.
    bool Run(std::int64_t limit_ms = 120'000) {
        protocol.Start();
        return RunToEnd(limit_ms);
    }
};

// Each recorder type is sent a different route of commands, and each route completes with the type
// letter itself as the code.
TEST(Protocolo6480Test, EachTypeAsksItsRouteAndEndsWithItsLetter) {
    struct Case {
        char type;
        std::vector<std::string> commands;
    };
    const std::vector<std::string> tail{"?V"};
    const Case cases[] = {
        {'1', {"?I", "?J", "?WQ", "?i1", "?j1", "?r1", "?CQ", "?R", "?V"}},
        // A recorder the program cannot read is refused at its identification.
        {'H', {"?I"}},
        {'R', {"?I", "?J", "?V"}},
        {'T', {"?I", "?J", "?O0", "?O2", "?O5", "?O6", "?O7", "?O8", "?O1", "?O3", "?V"}},
        {'s', {"?I", "?J", "?O0", "?O2", "?O5", "?O6", "?O7", "?O8", "?O1", "?O3", "?V"}},
        {'t', {"?I", "?J", "?CQ", "?O1", "?O3", "?V"}},
    };
    for (const Case& c : cases) {
        // 2500 bytes keep each run short; type 'H' gets no image check because it is refused after
        // "?I".
        Download6480 d(c.type, 2500);
        ASSERT_TRUE(d.Run()) << c.type;
        EXPECT_EQ(d.recorder.commands, c.commands) << c.type;
        EXPECT_EQ(d.completions, std::vector<int>{c.type}) << c.type;
        if (c.type != 'H') {
            EXPECT_EQ(d.protocol.Image, Bytes(d.recorder.memory)) << c.type;
        }
    }
}

TEST(Protocolo6480Test, ReadsTheConfigurationAndTheClock) {
    Download6480 d('1', 2500);
    d.recorder.minutes = 5;
    d.recorder.seconds = 0;
    d.recorder.dip = 207;
    d.recorder.swell = 253;
    d.recorder.threshold = 12;
    d.recorder.channel_mask = 5;
    ASSERT_TRUE(d.Run());
    const Configuration& c = d.protocol.Config;
    EXPECT_EQ(c.Tipo, '1');
    EXPECT_EQ(c.Me, 2162160);
    EXPECT_EQ(c.SampleRate, 32000);
    // Five minutes and zero seconds make 300 s, stored as a fraction of the 86,400 s day.
    EXPECT_DOUBLE_EQ(c.Interval, 300.0 / 86400);
    EXPECT_EQ(c.Dip[0], 207);
    EXPECT_EQ(c.Pico[0], 253);
    EXPECT_EQ(c.Umbral[0], 12);
    // A channel mask of 5, binary 101, turns on channels 0 and 2 and leaves channel 1 off.
    EXPECT_EQ(c.Interrupciones[0], 1);
    EXPECT_EQ(c.Interrupciones[1], 0);
    EXPECT_EQ(c.Interrupciones[2], 1);
    // 24 December 2008, 13:05:09 on the recorder's clock.
    const DateTime instrument = EncodeDate(2008, 12, 24) + EncodeTime(13, 5, 9, 0);
    // Read at "?R"; the transfer that follows takes the test clock a few seconds on.
    EXPECT_NEAR(d.protocol.ClockOffset, d.clock.LocalNow() - instrument, 5.0 / 86400);
    // 2500 bytes need three 1024-byte packets: 1024 + 1024 + 452.
    EXPECT_EQ(d.protocol.ExpectedTotal, 3u);
    EXPECT_EQ(d.protocol.Image.size(), 2500u);
    EXPECT_EQ(d.protocol.Extent(), DownloadExtent::Whole);
}

TEST(Protocolo6480Test, AnUnreadableAnswerIsAskedAgainAndEndsTheDownloadWhenItStaysSo) {
    struct Case {
        const char* name;
        char type;
        std::function<void(Recorder6480&)> fault;
        const char* command; // asked this many times
        int asked;
        int code;
    };
    // asked counts every try of the command. A stray byte once costs one retry, giving two; a
    // fault that persists gives the first try plus three retries, four in all, then
    // kUnreadableAnswer.
    const Case cases[] = {
        {"a stray byte once", '1', [](Recorder6480& r) { r.stray_before["?i1"] = 1; }, "?i1", 2,
         '1'},
        {"a stray byte every time", '1', [](Recorder6480& r) { r.stray_before["?i1"] = 9; }, "?i1",
         4, kUnreadableAnswer},
        {"a stray byte before the clock", '1', [](Recorder6480& r) { r.stray_before["?R"] = 9; },
         "?R", 4, kUnreadableAnswer},
        {"a clock without a date", '1', [](Recorder6480& r) { r.clock_fields[4] = 13; }, "?R", 4,
         kUnreadableAnswer},
        {"a size beyond the memory", '1', [](Recorder6480& r) { r.announced_size = 3'000'000; },
         "?V", 4, kUnreadableAnswer},
        {"an absurd ratio", 'T', [](Recorder6480& r) { r.current_primary = 0; }, "?O0", 4,
         kUnreadableAnswer},
        {"identification bits that name no type", 'N', [](Recorder6480&) {}, "?I", 4,
         kUnreadableAnswer},
    };
    for (const Case& c : cases) {
        Download6480 d(c.type, 2048);
        c.fault(d.recorder);
        ASSERT_TRUE(d.Run()) << c.name;
        EXPECT_EQ(d.completions, std::vector<int>{c.code}) << c.name;
        EXPECT_EQ(std::count(d.recorder.commands.begin(), d.recorder.commands.end(), c.command),
                  c.asked)
            << c.name;
        // The retry-limit message is logged only when the download fails.
        EXPECT_EQ(d.Count("Too many retries"), c.code == kUnreadableAnswer ? 1 : 0) << c.name;
        if (c.code == kUnreadableAnswer) {
            // A failure before the transfer means the recorder was never told to start sending.
            EXPECT_EQ(d.recorder.starts, 0) << c.name;
        } else {
            EXPECT_EQ(d.protocol.Config.Dip[0], d.recorder.dip) << c.name;
            EXPECT_EQ(d.protocol.Image, Bytes(d.recorder.memory)) << c.name;
        }
    }
}

TEST(Protocolo6480Test, EmptyMemoryRestartsWithoutTransfer) {
    // An empty memory skips the transfer: the download ends with "?E", one restart and no start,
    // and still completes with the type letter.
    Download6480 d('1', 0);
    ASSERT_TRUE(d.Run());
    EXPECT_EQ(d.recorder.commands.back(), "?E");
    EXPECT_EQ(d.recorder.starts, 0);
    EXPECT_EQ(d.recorder.restarts, 1);
    EXPECT_TRUE(d.protocol.Image.empty());
    EXPECT_EQ(d.completions, std::vector<int>{'1'});
}

TEST(Protocolo6480Test, TransferFaultsEndInTheRightImageOrAFailure) {
    constexpr DownloadExtent Whole = DownloadExtent::Whole;
    using Kind = DownloadFailure::Kind;
    struct Case {
        const char* name;
        std::function<void(Recorder6480&)> fault;
        int size;
        int code;
        bool image_right;
        DownloadExtent extent;
        // A failed transfer: why, and the recorder told that it is over.
        Kind failure = Kind::kNoAnswer;
    };
    // The first case's 300 × 1024 − 5 bytes take 300 packets, so packet numbers pass 255 and wrap.
    // The failure field is checked only when code is kConversationFailed.
    const Case cases[] = {
        {"clean, numbers wrap past 255", [](Recorder6480&) {}, 300 * 1024 - 5, '1', true, Whole},
        {"byte dropped", [](Recorder6480& r) { r.drop_byte_in = {2}; }, 5000, '1', true, Whole},
        {"bad crc",
         [](Recorder6480& r) {
             r.corrupt_crc_in = {1, 3};
         },
         5000, '1', true, Whole},
        {"lost ack", [](Recorder6480& r) { r.lose_ack_of = {2}; }, 5000, '1', true, Whole},
        {"C lost", [](Recorder6480& r) { r.ignore_first_c = true; }, 5000, '1', true, Whole},
        {"EOT repeated", [](Recorder6480& r) { r.repeat_eot = true; }, 5000, '1', true, Whole},
        {"more packets than announced", [](Recorder6480& r) { r.packet_delta = 2; }, 5000, '1',
         true, DownloadExtent::PastAnnouncedSize},
        {"one packet more than announced", [](Recorder6480& r) { r.packet_delta = 1; }, 5000, '1',
         true, DownloadExtent::PastAnnouncedSize},
        // Data may end in the padding byte: all of them are kept.
        {"data that end in padding bytes",
         [](Recorder6480& r) { r.memory.replace(r.memory.size() - 3, 3, "\x1A\x1A\x1A"); }, 5000,
         '1', true, Whole},
        {"packets past the announced size without end",
         [](Recorder6480& r) { r.packet_delta = 100'000; }, 5000, kConversationFailed, false,
         DownloadExtent::EndedEarly, Kind::kUnusable},
        {"fewer packets than announced", [](Recorder6480& r) { r.packet_delta = -1; }, 5000, '1',
         false, DownloadExtent::EndedEarly},
        {"every third packet bad", [](Recorder6480& r) { r.spoil_every = 3; }, 40 * 1024, '1', true,
         Whole},
        {"stall", [](Recorder6480& r) { r.stall_after = 2; }, 5000, kConversationFailed, false,
         DownloadExtent::EndedEarly},
        {"no packet at all", [](Recorder6480& r) { r.stall_after = 0; }, 5000, kConversationFailed,
         false, DownloadExtent::EndedEarly},
        {"every packet bad", [](Recorder6480& r) { r.spoil_every = 1; }, 5000, kConversationFailed,
         false, DownloadExtent::EndedEarly, Kind::kBadCheck},
    };
    for (const Case& c : cases) {
        Download6480 d('1', c.size);
        c.fault(d.recorder);
        ASSERT_TRUE(d.Run(200'000)) << c.name;
        EXPECT_EQ(d.protocol.Extent(), c.extent) << c.name;
        EXPECT_EQ(d.completions, std::vector<int>{c.code}) << c.name;
        if (c.image_right) {
            EXPECT_EQ(d.protocol.Image, Bytes(d.recorder.memory)) << c.name;
        }
        // Some cases end early yet complete. For example, 5000 bytes announce five 1024-byte
        // packets; one fewer gives four, so the image is the first 4096 bytes.
        if (c.extent == DownloadExtent::EndedEarly && c.code == '1') {
            EXPECT_EQ(d.protocol.Image, Bytes(d.recorder.memory.left(4096))) << c.name;
        }
        // Each failed transfer drops the partial image, cancels once on the recorder and leaves
        // CAN CAN as the last write.
        if (c.code == kConversationFailed) {
            EXPECT_EQ(d.protocol.Failure().kind, c.failure) << c.name;
            EXPECT_TRUE(d.protocol.Image.empty()) << c.name;
            EXPECT_EQ(d.recorder.cancels, 1) << c.name;
            EXPECT_EQ(d.peer.writes.back(), QByteArray("\x18\x18")) << c.name;
        } else {
            EXPECT_EQ(d.recorder.cancels, 0) << c.name;
        }
    }
}

// Every packet fails its check, and the time from the first NAK to the end must fall within 100 ms
// of the framed instruments' no-useful-reply limit.
TEST(Protocolo6480Test, APacketThatKeepsFailingEndsTheTransferAfterItsTime) {
    Download6480 d('1', 5000);
    d.recorder.spoil_every = 1;
    std::int64_t first_nak = -1;
    d.protocol.Start();
    ASSERT_TRUE(d.clock.AdvanceUntil(
        [&] {
            // Records the clock at the recorder's first NAK, only once.
            if (first_nak < 0 && d.recorder.naks > 0)
                first_nak = d.clock.ElapsedMilliseconds();
            return d.Done();
        },
        120'000));
    // Not sooner and not much later than the framed instruments give up.
    const std::int64_t took = d.clock.ElapsedMilliseconds() - first_nak;
    EXPECT_GE(took, FramedRetry::kNoUsefulReplyMs - 100);
    EXPECT_LE(took, FramedRetry::kNoUsefulReplyMs + 100);
    EXPECT_EQ(d.Count("No good packet for 30 s"), 1);
    // After the CAN CAN the recorder is not answered again.
    const std::size_t writes = d.peer.writes.size();
    // Ten more seconds on the test clock must bring no write.
    d.clock.Advance(10'000);
    EXPECT_EQ(d.peer.writes.size(), writes);
}

TEST(Protocolo6480Test, AStoppedTransferIsEndedOnTheRecordersSideOnce) {
    Download6480 d('1', 8 * 1024);
    d.recorder.stall_after = 3;
    d.protocol.Start();
    // Waits for three packets; the recorder stalls after them, so the transfer is still running
    // when it is stopped.
    ASSERT_TRUE(d.clock.AdvanceUntil([&] { return d.protocol.Progress.Packets == 3; }, 60'000));
    EXPECT_TRUE(d.protocol.InTransfer());
    d.protocol.StopEarly();
    // StopEarly reports no completion, so the test turns off the session's timer itself.
    d.session.SetTimer(false, 1000);
    EXPECT_FALSE(d.protocol.InTransfer());
    EXPECT_EQ(d.peer.writes.back(), QByteArray("\x18\x18"));
    EXPECT_EQ(d.recorder.cancels, 1);
    // Nothing is reported, and a second stop sends nothing more.
    const std::size_t writes = d.peer.writes.size();
    // A second StopEarly comes after the transfer has ended and must write nothing.
    d.protocol.StopEarly();
    d.clock.Advance(10'000);
    EXPECT_EQ(d.peer.writes.size(), writes);
    EXPECT_TRUE(d.completions.empty());

    // Stopped outside a transfer, the recorder is told nothing.
    Download6480 idle('1', 1024);
    // A download that ran to its end is no longer in transfer, so StopEarly sends no cancel.
    ASSERT_TRUE(idle.Run());
    const std::size_t idle_writes = idle.peer.writes.size();
    idle.protocol.StopEarly();
    EXPECT_EQ(idle.peer.writes.size(), idle_writes);
    EXPECT_EQ(idle.recorder.cancels, 0);
}

// Packet 2 carries a bad CRC once. That gives one NAK, one counted error and one retry reported on
// then off, while 5000 bytes still arrive in five packets at 100%.
TEST(Protocolo6480Test, BadPacketsAreCountedAndAnsweredOnce) {
    Download6480 d('1', 5000);
    d.recorder.corrupt_crc_in = {2};
    std::vector<bool> retrying;
    d.protocol.OnRetrying = [&](bool on) { retrying.push_back(on); };
    ASSERT_TRUE(d.Run());
    // The owner hears of the retry, and of its end with the good packet.
    EXPECT_EQ(retrying, (std::vector<bool>{true, false}));
    EXPECT_EQ(d.Count("CRC mismatch"), 1);
    EXPECT_EQ(d.protocol.ErrorCount, 1u);
    EXPECT_EQ(d.recorder.naks, 1);
    EXPECT_EQ(d.protocol.Progress.Packets, 5);
    EXPECT_EQ(d.protocol.Progress.Percent, 100);
}

// Answers the configuration as a type 'R' recorder, then sends its memory in 128-byte packets,
// padded past its end, as a standard sender does for a short tail; EOT after the given number.
class ShortPacketSender : public SimInstrument {
public:
    // Memory is patterned as the recorder's is. deaf turns true once the last command heard is
    // "?V", and from then on Hear acts as the packet sender.
    ShortPacketSender(int size, int packets) : recorder_('R'), packets_(packets) {
        recorder_.memory = Pattern(size);
        recorder_.deaf = [](const Recorder6480& r) {
            return !r.commands.empty() && r.commands.back() == "?V";
        };
    }
    const QByteArray& Memory() const { return recorder_.memory; }

    // Until "?V", bytes go to the wrapped recorder, so identification and configuration run as for
    // a type 'R'.
    void Hear(const QByteArray& bytes, const Answer& answer) override {
        if (!recorder_.deaf(recorder_)) {
            recorder_.Hear(bytes, answer);
            return;
        }
        // C or ACK moves on to the next packet, a NAK leaves sent_ as it is so the same packet
        // goes again, and other bytes are ignored. With packets_ 4, sent_ values 1 to 4 answer
        // packets, 5 answers EOT, and later bytes get nothing.
        if (bytes == "C" || bytes == "\x06")
            ++sent_;
        else if (bytes != "\x15")
            return; // a NAK asks for the same packet again
        if (sent_ <= packets_)
            answer(Packet(sent_));
        else if (sent_ == packets_ + 1)
            answer(QByteArray(1, 0x04));
    }

private:
    // Builds a 133-byte packet: SOH, the number and 255 minus it, 128 data bytes, then the XMODEM
    // CRC high byte first. A number over 255 wraps when cast to char.
    QByteArray Packet(int number) const {
        // Past the memory's end, mid returns fewer than 128 bytes or none, so the fourth packet of
        // a 300-byte memory is all 0x1A padding.
        QByteArray data = recorder_.memory.mid((number - 1) * 128, 128);
        data.append(128 - data.size(), 0x1A);
        const std::uint16_t crc =
            ComputeCrc16Xmodem(0, reinterpret_cast<const std::uint8_t*>(data.constData()), 128);
        QByteArray packet(1, 0x01);
        packet += static_cast<char>(number);
        packet += static_cast<char>(255 - number);
        return packet + data + static_cast<char>(crc >> 8) + static_cast<char>(crc & 0xFF);
    }

    Recorder6480 recorder_;
    int packets_;
    int sent_ = 0;
};

TEST(Protocolo6480Test, ProgressAndTheEndFollowTheBytesOf128BytePackets) {
    constexpr auto Whole = DownloadExtent::Whole;
    struct Case {
        const char* name;
        int size;
        int packets;
        DownloadExtent extent;
        int last_percent;
    };
    // For "five of 5000 bytes", 5 × 128 = 640 bytes of the 5000 announced is 12.8%, shown as 12.
    const Case cases[] = {
        {"all of 8192 bytes", 8192, 64, Whole, 100},
        // The last announced byte ends a short packet but not a long one: full all the same.
        {"all of 1152 bytes", 1152, 9, Whole, 100},
        // As many packets as 5000 bytes make in long ones: not whole, and never shown full.
        {"five of 5000 bytes", 5000, 5, DownloadExtent::EndedEarly, 12},
        // The fourth is all padding, still within the announced size's one long packet.
        {"300 bytes and a packet of padding", 300, 4, Whole, 100},
    };
    for (const Case& c : cases) {
        Conversation conversation;
        ShortPacketSender sender(c.size, c.packets);
        conversation.peer.SetInstrument(&sender);
        Protocolo6480 protocol(conversation.clock);
        conversation.Attach(protocol);
        protocol.Start();
        ASSERT_TRUE(conversation.RunToEnd()) << c.name;
        EXPECT_EQ(conversation.completions, std::vector<int>{'R'}) << c.name;
        EXPECT_EQ(protocol.Extent(), c.extent) << c.name;
        // left stops at the memory's size, so for 300 bytes the expected image is those 300 bytes
        // without the padding after them.
        EXPECT_EQ(protocol.Image, Bytes(sender.Memory().left(c.packets * 128))) << c.name;
        const auto& progress = conversation.progress;
        ASSERT_EQ(progress.size(), static_cast<std::size_t>(c.packets)) << c.name;
        // Each report before the last, taken while bytes of the announced size are still missing,
        // must stay under 100%.
        for (std::size_t k = 0; k + 1 < progress.size(); ++k) {
            if (static_cast<int>(k + 1) * 128 < c.size) {
                EXPECT_LT(progress[k].Percent, 100) << c.name << " after packet " << k + 1;
            }
        }
        EXPECT_EQ(progress.back().Percent, c.last_percent) << c.name;
        if (c.size == 8192) {
            // After nine 128-byte packets, 1152 of 8192 bytes are in: 14%.
            EXPECT_EQ(progress[8].Percent, 14) << "1152 bytes";
        }
    }

    // With long packets the bar moves a packet's share each, over the announced size in whole
    // packets.
    Download6480 d('1', 5000);
    ASSERT_TRUE(d.Run());
    std::vector<int> percents;
    for (const DownloadProgress& p : d.progress)
        percents.push_back(p.Percent);
    // 5000 bytes take five 1024-byte packets, 20% each.
    EXPECT_EQ(percents, (std::vector<int>{20, 40, 60, 80, 100}));
}

TEST(Protocolo6480Test, ARatioIsKept) {
    Download6480 fixed('T', 1024);
    // The value 250 set on a type 'T' recorder must come back in Config.PC.
    fixed.recorder.current_primary = 250;
    ASSERT_TRUE(fixed.Run());
    EXPECT_EQ(fixed.protocol.Config.PC, 250);
}

// Each character goes out as its own write, at least 25 ms after the one before.
TEST(Protocolo6480Test, CharactersArePacedAndEchoesChecked) {
    Download6480 d('R', 0);
    ASSERT_TRUE(d.Run());
    ASSERT_GE(d.peer.writes.size(), 2u);
    EXPECT_EQ(d.peer.writes[0], "?");
    EXPECT_EQ(d.peer.writes[1], "I");
    EXPECT_GE(d.peer.write_times[1] - d.peer.write_times[0], 25);

    // Noise longer than the command arrives before the echo: no character goes out on it.
    Download6480 noisy('R', 0);
    noisy.protocol.Start();
    // The five injected bytes are longer than the two-character command, so the echo check fails
    // once; one retry follows and the download still completes as type 'R'.
    noisy.peer.Inject("?XYZW", 0);
    noisy.clock.Advance(5);
    EXPECT_EQ(noisy.Count("Incorrect response from instrument"), 1);
    ASSERT_TRUE(noisy.RunToEnd());
    EXPECT_EQ(noisy.completions, std::vector<int>{'R'});
    EXPECT_EQ(noisy.Count("Retrying last command"), 1);
}

TEST(Protocolo6480Test, AWrongEchoEndsAfterThreeRetries) {
    Conversation c;
    auto wrong = MakeTorvik('1');
    wrong->echo = '!';
    c.peer.SetInstrument(wrong.get());
    Protocolo6480 protocol(c.clock);
    c.Attach(protocol);
    protocol.Start();
    ASSERT_TRUE(c.RunToEnd());
    EXPECT_EQ(c.Count("Incorrect response from instrument"), 4);
    EXPECT_EQ(c.Count("Retrying last command"), 3);
    EXPECT_EQ(c.Count("Too many retries"), 1);
    EXPECT_EQ(c.completions, std::vector<int>{kConversationFailed});
    EXPECT_EQ(c.peer.Written(), "????"); // nothing past a wrong echo
}

TEST(Protocolo6480Test, EraseAndRestartAfterTheDownload) {
    Download6480 d('1', 2048);
    ASSERT_TRUE(d.Run());
    d.completions.clear();
    d.protocol.EraseMemory();
    ASSERT_TRUE(d.RunToEnd());
    // Erase completes with code 0.
    EXPECT_EQ(d.completions, std::vector<int>{0});
    EXPECT_EQ(d.recorder.erases, 1);
    d.completions.clear();
    // A stray byte during the one-second wait after "E" neither hurries nor doubles the end.
    d.recorder.answer_echo_only = true;
    const std::int64_t before = d.clock.ElapsedMilliseconds();
    d.protocol.RestartRecording();
    ASSERT_TRUE(d.RunToEnd());
    // Three more seconds show that no second completion comes; the restart itself took at least a
    // second.
    d.clock.Advance(3000);
    EXPECT_EQ(d.completions, std::vector<int>{'1'});
    EXPECT_EQ(d.recorder.restarts, 1);
    EXPECT_GE(d.clock.ElapsedMilliseconds() - before, 1000);
    // The download is untouched.
    EXPECT_EQ(d.protocol.Image, Bytes(Pattern(2048)));
}

// ---- The plain block download of the engine ----

// Echoes "?" and "I"'s three digits, and answers "V" with a scripted reply.
class BlockInstrument : public SimInstrument {
public:
    // The pieces answered, in order, to each 'V'; they let a test split or join the header and the
    // data.
    std::vector<QByteArray> v_reply;
    // Answers byte by byte, so a command sent in one write gets each of its answers in turn; other
    // bytes get no answer.
    void Hear(const QByteArray& bytes, const Answer& answer) override {
        for (const char c : bytes) {
            if (c == '?')
                answer("?");
            else if (c == 'I')
                answer("007");
            else if (c == 'V')
                for (const QByteArray& piece : v_reply)
                    answer(piece);
        }
    }
};

QByteArray Header(std::uint8_t h1, std::uint8_t h2, std::uint8_t h3, std::uint8_t h4,
                  std::uint8_t h5, std::uint8_t h6) {
    // Behind the echo of "?": six header bytes and one that is not data.
    QByteArray header;
    for (const std::uint8_t h : {h1, h2, h3, h4, h5, h6})
        header += static_cast<char>(h);
    return header + 'x';
}

TEST(ProtocoloTorvikTest, BlockDownloadHeaderAndData) {
    struct Case {
        const char* name;
        std::vector<QByteArray> pieces;
        std::uint32_t size;
        std::size_t image;
    };
    const QByteArray data = Pattern(140000);
    // "7 bytes, then the 8th" sends the echo "?" and six header bytes, then the closing 'x' alone.
    // The whole-memory cases send 60,000 and 70,304 bytes, 130,304 in all.
    const Case cases[] = {
        {"size 0", {Header(0, 0, 0, 0, 0, 0)}, 0, 0},
        {"7 bytes, then the 8th", {Header(0, 0, 12, 0, 0, 0).left(6), "x", data.left(12)}, 12, 12},
        {"all data in the first reply", {Header(0, 0, 12, 0, 0, 0) + data.left(12)}, 12, 12},
        {"size by the formula", {Header(0, 1, 0, 2, 0, 16) + data.left(65776)}, 65776, 65776},
        {"h1 set: the whole memory",
         {Header(1, 0, 0, 0, 0, 0) + data.left(60000), data.left(70304)},
         130304,
         130304},
        {"a wrapped difference is the whole memory at most",
         {Header(0, 0, 1, 0, 0, 2) + data.left(60000), data.left(70304)},
         130304,
         130304},
    };
    for (const Case& c : cases) {
        Conversation conversation;
        BlockInstrument instrument;
        instrument.v_reply = c.pieces;
        conversation.peer.SetInstrument(&instrument);
        ProtocoloTORVIK protocol(conversation.clock);
        conversation.Attach(protocol);
        protocol.Start();
        ASSERT_TRUE(conversation.RunToEnd()) << c.name;
        // Every case completes with 'N', and the "007" reply to 'I' gives an interval of 7/1440
        // day.
        EXPECT_EQ(conversation.completions, std::vector<int>{'N'}) << c.name;
        EXPECT_EQ(protocol.DataSize, c.size) << c.name;
        EXPECT_EQ(protocol.Image.size(), c.image) << c.name;
        EXPECT_DOUBLE_EQ(protocol.Config.Interval, 7.0 / 1440) << c.name;
        if (c.image > 0) {
            EXPECT_EQ(protocol.Image[0], static_cast<std::uint8_t>(data[0])) << c.name;
        }
    }
}

// A plain recorder hears two erases and then a restart, and the conversation completes with 'N'.
TEST(ProtocoloTorvikTest, EraseAndRestartSendsTwoErasesAndARestart) {
    Conversation c;
    Recorder6480 recorder;
    c.peer.SetInstrument(&recorder);
    ProtocoloTORVIK protocol(c.clock);
    c.Attach(protocol);
    protocol.EraseAndRestart();
    ASSERT_TRUE(c.RunToEnd());
    EXPECT_EQ(recorder.commands, (std::vector<std::string>{"?B", "?B", "?E"}));
    EXPECT_EQ(c.completions, std::vector<int>{'N'});
}

} // namespace
} // namespace senvora::sim
