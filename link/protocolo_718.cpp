// The 718's requests and replies (requests end with "\r", replies are framed, see
// framed_reply.h):
//   PC  "{100,dir,}\r"                    IN  directory frame, 38 payload bytes
//   PC  "{250,hdr,rec1,hdr1}\r"           IN  header frame, 28 payload bytes ("recC": areas 1-3)
//   PC  "{250,rec,rec0,rec4}\r"           IN  five record frames back to back
//   PC  "{250,rec,rec5}\r"                IN  one record frame
//   PC  "{250,rec,scr1}\r"                IN  one screen frame (screens count from 1)
//   PC  "{250,end,}\r"                    IN  "{ok}\n"

#include "link/protocolo_718.h"

#include "model/instrument_codes.h"

#include <cstring>

namespace senvora {

// With QtWarningMsg as the default, this category's debug and info messages stay off unless Qt's
// logging rules enable them.
Q_LOGGING_CATEGORY(lc718, "senvora.link.718", QtWarningMsg)

namespace {

// Little-endian: the low byte comes first, so the bytes 34 12 give 0x1234.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Byte 3 is widened before the shift by 24, so a set top bit does not shift into the sign of an
// int.
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

} // namespace

Protocolo718::Protocolo718(LinkClock& clock) : ProtocoloFramed(clock, lc718, kFormat718, kWait) {
    Reset();
    // Every successful download completes with this code (Complete(Config.Tipo)).
    Config.Tipo = instrument::kClamp718;
}

void Protocolo718::Reset() {
    Protocolo::Reset();
}

// Every request goes through here: the handler the reply is given to, the number of frames it
// holds, and the command kept for RetryLast; the reply timer then runs for kWait.
void Protocolo718::Request(void (Protocolo718::*handler)(), std::string command,
                           std::int32_t frames) {
    ReplyHandler = handler;
    FramesExpected = frames;
    LastCommand = std::move(command);
    ExpectedLength = 0;
    Reset();
    SendText(LastCommand);
    SetTimer(true, kWait);
}

void Protocolo718::Start() {
    RestartRetries();
    Request(&Protocolo718::OnDirectory, "{100,dir,}\r", 1);
}

// Dispatches the whole reply to the handler set by the last Request.
void Protocolo718::OnReplyComplete() {
    (this->*ReplyHandler)();
}

// Checks the 718 prefix, then the CRC of the frame at offset 0, then that its length field holds
// at least min; the returned pointer is kFrameHead bytes past the frame start.
const std::uint8_t* Protocolo718::ValidPayload(std::uint32_t min) const {
    const char* data = BufferSerie.data();
    if (std::memcmp(data, kFormat718.prefix.data(), kFormat718.prefix.size()) != 0 ||
        !CheckFrameCrc(data, Received, 0) || FrameLength(data, Received, 0) < min)
        return nullptr;
    return reinterpret_cast<const std::uint8_t*>(data + kFrameHead);
}

void Protocolo718::AppendImage(const std::uint8_t* bytes, std::size_t count) {
    Image.insert(Image.end(), bytes, bytes + count);
}

void Protocolo718::AppendZeros(std::size_t count) {
    Image.insert(Image.end(), count, 0);
}

void Protocolo718::OnDirectory() {
    const std::uint8_t* p = ValidPayload(kDirectoryBytes);
    if (p == nullptr) {
        Log("Directory reply not valid");
        ResendAfterBadReply(ReplyMiss());
        return;
    }
    Answered();
    Log("Directory response received");
    // Payload offsets: 4 and 6 firmware major and minor, 8 the ID in up to 20 bytes (strnlen stops
    // at 20 even without a terminator), 28 screens, 30, 32 and 34 the three areas, 36 the
    // concatenated area.
    FirmwareVersion = {U16(p + 4), U16(p + 6)};
    const char* id = reinterpret_cast<const char*>(p + 8);
    InstrumentId.assign(id, strnlen(id, 20));
    ScreenCount = U16(p + 28);
    AreaCount = {U16(p + 30), U16(p + 32), U16(p + 34)};
    ConcatCount = U16(p + 36);
    Log("Firmware version=" + std::to_string(FirmwareVersion[0]) + "." +
        std::to_string(FirmwareVersion[1]));
    Log("Inst. ID=" + InstrumentId);
    Log("ScreenCount=" + std::to_string(ScreenCount));
    Log("Rec. area 1 count=" + std::to_string(AreaCount[0]));
    Log("Rec. area 2 count=" + std::to_string(AreaCount[1]));
    Log("Rec. area 3 count==" + std::to_string(AreaCount[2]));
    Log("Concat. area count==" + std::to_string(ConcatCount));
    // Progress counts screens plus records; OnHeader adds the record count.
    ExpectedTotal = ScreenCount;
    // The 10 bytes from offset 28 become the image's first 10 bytes.
    AppendImage(p + 28, 10);
    Received = 0;
    // Any recording in any area, concatenated included, leads to a header request; otherwise the
    // screens follow straight away.
    if (AreaCount[0] + AreaCount[1] + AreaCount[2] + ConcatCount > 0) {
        RecordIndex = 0;
        Log("Requesting Header");
        RequestAreaHeader();
        return;
    }
    // ScreenIndex 0 asks for "scr1".
    ScreenIndex = 0;
    AppendZeros(10);
    Log("Requesting Screens");
    RequestNextScreen();
}

void Protocolo718::RequestAreaHeader() {
    // A concatenated area comes first: "recC" takes areas 1-3 in one header.
    if (ConcatCount != 0) {
        Log("Requesting Area 1-2-3");
        Request(&Protocolo718::OnHeader, "{250,hdr,recC,hdr1}\r", 1);
        return;
    }
    // The counts, not the areas: one area with two recordings asks too.
    if (AreaCount[0] + AreaCount[1] + AreaCount[2] >= 2) {
        // With no handler Waiting() is false and the timer is stopped, so the user's choice costs
        // no retries; StartAreaDownload resumes.
        ReplyHandler = nullptr;
        SetTimer(false, 1000);
        if (OnChooseArea)
            OnChooseArea(AreaCount[0] != 0, AreaCount[1] != 0, AreaCount[2] != 0);
        return;
    }
    // One recording in total: areas 1 and 2 are checked in turn, and when both are zero the
    // recording is in area 3.
    const int area = AreaCount[0] != 0 ? 1 : AreaCount[1] != 0 ? 2 : 3;
    Log("Requesting Area " + std::to_string(area));
    Request(&Protocolo718::OnHeader, "{250,hdr,rec" + std::to_string(area) + ",hdr1}\r", 1);
}

void Protocolo718::StartAreaDownload(int area) {
    SelectedArea = area;
    // The time the user took to choose was no time of the line's.
    RestartRetries();
    Request(&Protocolo718::OnDirectoryForArea, "{100,dir,}\r", 1);
}

void Protocolo718::OnDirectoryForArea() {
    // The answer only confirms the line; the image keeps the first directory.
    Answered();
    Received = 0;
    Request(&Protocolo718::OnHeader, "{250,hdr,rec" + std::to_string(SelectedArea) + ",hdr1}\r", 1);
}

void Protocolo718::OnHeader() {
    // Header payload offsets: 2 record count, 8 kind, 10 four bytes, 22 interval, 24 and 26 two
    // words.
    const std::uint8_t* p = ValidPayload(kHeaderBytes);
    if (p == nullptr) {
        Log("Header reply not valid");
        ResendAfterBadReply(ReplyMiss());
        return;
    }
    Answered();
    Log("Header received");
    RecordCount = U32(p + 2);
    Log("u32RecordCount=" + std::to_string(RecordCount));
    ExpectedTotal += RecordCount;
    AppendImage(p + 2, 4);
    const std::uint16_t kind = U16(p + 8);
    Log("eInstFunc=" + std::to_string(kind));
    AppendImage(p + 8, 2);
    // Either way the header slot takes 16 bytes: 4 + 2 + 10 zeros for kind 6, or 4 + 2 + 4 + 2 + 2
    // + 2 for the rest.
    if (kind == 6) {
        AppendZeros(10);
    } else {
        AppendImage(p + 10, 4);
        Log("Avg. Interval=" + std::to_string(U16(p + 22)));
        AppendImage(p + 22, 2);
        AppendImage(p + 24, 2);
        // Kinds 0 and 1 have no last word, so two zeros keep its place.
        if (kind == 0 || kind == 1)
            AppendZeros(2);
        else
            AppendImage(p + 26, 2);
    }
    RecordIndex = 0;
    RequestRecords();
}

void Protocolo718::RequestRecords() {
    // Also reached with RecordCount 0, which goes straight on to the screens.
    Received = 0;
    ExpectedLength = 0;
    if (std::uint32_t(RecordIndex) >= RecordCount) {
        ScreenIndex = 0;
        RequestNextScreen();
        return;
    }
    const std::uint32_t remaining = RecordCount - std::uint32_t(RecordIndex);
    const std::string first = "{250,rec,rec" + std::to_string(RecordIndex);
    // With BatchSize 5 and 12 records, rec0-rec4 and rec5-rec9 go as batches (12 and 7 remaining,
    // both more than 5), and rec10 and rec11 go singly; exactly 5 remaining also go one at a time.
    if (remaining > std::uint32_t(BatchSize) && BatchSize != 1) {
        Request(&Protocolo718::OnRecordBatch,
                first + ",rec" + std::to_string(RecordIndex + BatchSize - 1) + "}\r", BatchSize);
        return;
    }
    Log("Requesting record " + std::to_string(RecordIndex));
    Request(&Protocolo718::OnSingleRecord, first + "}\r", 1);
}

bool Protocolo718::AppendFrame(std::uint32_t offset, bool screen) {
    // The offset must lie inside the received bytes and begin a frame with '{' whose CRC checks.
    if (offset >= Received || BufferSerie[offset] != '{' ||
        !CheckFrameCrc(BufferSerie.data(), Received, offset))
        return false;
    // Callers raise Packets before calling, so the percent shown includes this frame.
    Progress.Percent = PercentOf(std::uint32_t(Progress.Packets), ExpectedTotal);
    UpdateSpeed();
    ShowProgress();
    if (screen)
        Log("CRC OK");
    const auto length = std::uint32_t(FrameLength(BufferSerie.data(), Received, offset));
    AppendImage(reinterpret_cast<const std::uint8_t*>(BufferSerie.data()) + offset + 9, length + 6);
    // Only records advance here; OnScreen advances ScreenIndex.
    if (!screen)
        ++RecordIndex;
    return true;
}

void Protocolo718::OnSingleRecord() {
    // Counted first for the progress, and taken back on failure so a resend does not count the
    // frame twice.
    ++Progress.Packets;
    if (!AppendFrame(0, false)) {
        --Progress.Packets;
        Log("ERROR; Retrying....");
        ResendAfterBadReply(ReplyMiss());
        return;
    }
    Answered();
    RequestRecords();
}

void Protocolo718::OnRecordBatch() {
    // All frames of the batch are counted up front; those not appended are subtracted.
    Progress.Packets += FramesExpected;
    std::uint32_t offset = 0;
    for (int frame = 0; frame < FramesExpected; ++frame) {
        const std::int64_t length = FrameLength(BufferSerie.data(), Received, offset);
        // Example: a batch rec0-rec4 with frame 2 bad keeps rec0 and rec1, subtracts 5 - 2 = 3
        // packets, and RequestRecords asks again from rec2; only a bad first frame resends the
        // same request.
        if (length < 0 || !AppendFrame(offset, false)) {
            Progress.Packets -= FramesExpected - frame;
            Log("ERROR; Retrying....");
            if (frame == 0) {
                ResendAfterBadReply(ReplyMiss());
                return;
            }
            break;
        }
        Answered();
        // Frames lie back to back, so each next frame starts after the previous one's length plus
        // kFrameOverhead.
        offset += std::uint32_t(length) + kFrameOverhead;
    }
    RequestRecords();
}

void Protocolo718::RequestNextScreen() {
    Received = 0;
    ExpectedLength = 0;
    // Requests number the screens from 1; after the last screen, or with none at all, the end
    // request follows.
    if (ScreenIndex < ScreenCount) {
        Log("Requesting screen " + std::to_string(ScreenIndex + 1));
        Request(&Protocolo718::OnScreen, "{250,rec,scr" + std::to_string(ScreenIndex + 1) + "}\r",
                1);
        return;
    }
    Request(&Protocolo718::OnEnd, "{250,end,}\r", 1);
}

void Protocolo718::OnScreen() {
    ++Progress.Packets;
    if (!AppendFrame(0, true)) {
        --Progress.Packets;
        Log("ERROR; Retrying....");
        ResendAfterBadReply(ReplyMiss());
        return;
    }
    Answered();
    ++ScreenIndex;
    RequestNextScreen();
}

void Protocolo718::OnEnd() {
    // A reply without "{ok}\n" is resent as unusable.
    if (ReceivedText().find("{ok}\n") == std::string::npos) {
        ResendAfterBadReply(DownloadFailure::Kind::kUnusable);
        return;
    }
    SetTimer(false, 1000);
    Complete(Config.Tipo);
}

// The handler and frame count stay as the last Request set them, so the resend's reply goes to the
// same step.
void Protocolo718::RetryLast() {
    Log("Number of received bytes =" + std::to_string(Received));
    Log("Retrying last command");
    Received = 0;
    ExpectedLength = 0;
    Reset();
    SendText(LastCommand);
}

void Protocolo718::GiveUp() {
    // Any step but the end request fails through the base class.
    if (ReplyHandler != &Protocolo718::OnEnd) {
        ProtocoloFramed::GiveUp();
        return;
    }
    // Everything is in the image; only the instrument's goodbye is missing.
    Log("Too many retries");
    Log("End request unanswered; the download is complete");
    SetTimer(false, 1000);
    Complete(Config.Tipo);
}

} // namespace senvora
