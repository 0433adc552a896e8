// Any bytes as the replies of a framed instrument, fed in chunks to the framed reply assembly:
//
//   byte 0    bit 0: the 6290's format (else the 718's); bit 1: build frames (below);
//             bits 2..4: frames expected in the reply, less one
//   byte 1    chunk size, less one
//   bytes 2.. the line, or with bit 1 set the payloads of the frames to build
//
// On the raw line the assembly must never read outside what has arrived, and every reply it
// hands on must be what it claims: a short answer in braces, or the expected frames exactly,
// each head's length adding up to the reply. Built frames (payloads cut evenly, each with its
// head, CRC and terminator) must arrive as one reply, whatever the chunks, with every CRC good.
#include "link/framed_reply.h"
#include "tests/sim/instruments.h"
#include "tests/sim/test_link_clock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace senvora;

Q_LOGGING_CATEGORY(lcFramedFuzz, "senvora.fuzz.framed", QtWarningMsg)

class Assembly : public ProtocoloFramed {
public:
    Assembly(LinkClock& clock, const FramedReplyFormat& format)
        : ProtocoloFramed(clock, lcFramedFuzz, format) {
        OnLog = [](const std::string&) {};
        OnSetTimer = [](bool, std::int32_t) {};
    }
    void Start() override {}
    void RetryLast() override {}
    bool OnTimeout() override { return false; }

    std::vector<std::string> replies;

protected:
    void OnReplyComplete() override {
        replies.emplace_back(BufferSerie.data(), Received);
        // The next request starts from an empty buffer.
        Reset();
    }
    bool Waiting() const override { return true; }
};

bool IsWholeReply(const FramedReplyFormat& format, const std::string& reply, int frames) {
    const std::string_view text(reply);
    if (!text.starts_with(format.prefix))
        return text.starts_with("{") && text.find(format.short_terminator) < 14;
    std::uint64_t at = 0;
    const auto size = static_cast<std::uint32_t>(reply.size());
    for (int f = 0; f < frames; ++f) {
        const std::int64_t length = FrameLength(reply.data(), size, static_cast<std::uint32_t>(at));
        if (length < 0)
            return false;
        // Whatever the head says, the check stays inside what arrived.
        CheckFrameCrc(reply.data(), size, static_cast<std::uint32_t>(at));
        at += static_cast<std::uint64_t>(length) + kFrameOverhead;
        if (at > size)
            return false;
    }
    return at == size && text.ends_with(format.terminator);
}

std::string BuildFrames(const FramedReplyFormat& format, const std::uint8_t* data, std::size_t size,
                        int frames) {
    const auto bytes = [](std::string_view text) {
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    };
    std::string line;
    std::size_t at = 0;
    for (int f = 0; f < frames; ++f) {
        const std::size_t length = (size - at) / static_cast<std::size_t>(frames - f);
        const QByteArray frame = sim::DataFrame(
            bytes(format.prefix),
            QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(length)),
            bytes(format.terminator));
        line.append(frame.constData(), static_cast<std::size_t>(frame.size()));
        at += length;
    }
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const FramedReplyFormat& format = (data[0] & 1) != 0 ? kFormat6290 : kFormat718;
    const bool build = (data[0] & 2) != 0;
    const int frames = ((data[0] >> 2) & 7) + 1;
    const std::size_t chunk = std::size_t{data[1]} + 1;
    data += 2;
    size -= 2;
    // Built frames stay inside the receive buffer, as a reply the instrument can send.
    const std::size_t room = Protocolo::kBufferSize - 1 - frames * std::size_t{kFrameOverhead};
    if (build && size > room)
        return 0;
    const std::string line = build ? BuildFrames(format, data, size, frames)
                                   : std::string(reinterpret_cast<const char*>(data), size);

    sim::TestLinkClock clock;
    Assembly assembly(clock, format);
    assembly.FramesExpected = frames;
    for (std::size_t at = 0; at < line.size(); at += chunk)
        assembly.Receive(line.data() + at, std::min(chunk, line.size() - at));

    for (const std::string& reply : assembly.replies)
        if (!IsWholeReply(format, reply, frames))
            __builtin_trap();
    if (build) {
        if (assembly.replies.size() != 1 || assembly.replies[0] != line)
            __builtin_trap();
        std::uint32_t at = 0;
        const auto whole = static_cast<std::uint32_t>(line.size());
        for (int f = 0; f < frames; ++f) {
            if (!CheckFrameCrc(line.data(), whole, at))
                __builtin_trap();
            at += static_cast<std::uint32_t>(FrameLength(line.data(), whole, at)) + kFrameOverhead;
        }
    }
    return 0;
}
