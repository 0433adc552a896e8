/*
 * Reads a KQ6480 recorder through one chain of replies. Each handler checks its answer with
 * ChainReply, stores what it reads into Config, and names the next command and handler through
 * Next, so the handlers themselves fix the order of commands. The ident reply sets the recorder
 * type and memory size, and the seconds reply chooses the route by type; every route that goes on
 * ends at the data-size reply. That reply switches Receive over to XMODEM packets, which
 * OnXmodemPacket judges through xmodem_ and answers, while transfer_retry_ decides when misses end
 * the transfer. Settings queries reuse Next and Number and hand their value to OnValue.
 */
#include "link/protocolo_6480.h"

#include "link/torvik_replies.h"

#include <algorithm>
#include <cctype>

namespace senvora {

Q_LOGGING_CATEGORY(lc6480, "senvora.link.6480", QtWarningMsg)

namespace {
// Payload of one long XMODEM-1K packet; the announced size is rounded up to whole packets of it
// for ExpectedTotal and for the receiver's limit.
constexpr std::uint32_t kPacketData = 1024;
// Armed in place of Timeout just before "C" goes out, for the first packet only; the first
// accepted or judged packet re-arms Timeout.
constexpr std::int32_t kFirstPacketWait = 5500;

// The share of the announced bytes that are in, reckoned over the announced size in whole
// 1024-byte packets, so that long packets move the bar a packet's share each; 128-byte packets
// move it by their bytes, and it is full only once the last announced byte is in.
std::int32_t TransferPercent(std::size_t stored, std::uint32_t announced, std::uint32_t packets) {
    // With 1500 bytes announced, packets is 2 and the base is 2048, so one long packet gives 1024
    // of 2048; the result is 100 only once stored reaches 1500.
    return stored >= announced ? 100 : PercentOf(stored, std::uint64_t{packets} * kPacketData);
}
} // namespace

Protocolo6480::Protocolo6480(LinkClock& clock)
    : ProtocoloTORVIK(clock, lc6480), transfer_retry_(clock) {
    Reset();
}

void Protocolo6480::Next(const char* text, std::uint32_t expected,
                         void (Protocolo6480::*handler)()) {
    // Every chained command waits Timeout, and its reply goes to handler, converted with As to the
    // form Command takes.
    Command(text, expected, Timeout, As(handler));
}

bool Protocolo6480::ChainReply() {
    // A memory size that is not positive is passed to the check as 0.
    const std::uint32_t memory = Config.Me > 0 ? static_cast<std::uint32_t>(Config.Me) : 0;
    // Every byte that came counts: one too many means a shifted answer.
    if (!TorvikReplyReadable(LastCommand, std::string_view(BufferSerie.data(), Received), memory)) {
        Log("Unreadable answer to " + LastCommand);
        Unreadable();
        return false;
    }
    // A readable answer re-arms the timer before the handler sends its next command.
    SetTimer(true, Timeout);
    return true;
}

void Protocolo6480::Unreadable() {
    // AskAgain resends the same command while RetryAllowed permits it; after that the conversation
    // ends with kUnreadableAnswer.
    if (RetryAllowed()) {
        AskAgain();
        return;
    }
    Log("Too many retries");
    EndWith(kUnreadableAnswer);
}

// For BufferSerie "? 42", Number(1, 4) skips the blank at 1 and reads "42" to give 42; a field
// without digits gives 0, and a lone sign gives 0 too.
std::int32_t Protocolo6480::Number(std::size_t from, std::size_t to) {
    // Decimal text: blanks, a sign, digits up to the first other character, within the field.
    std::size_t i = from;
    while (i < to && BufferSerie[i] == ' ')
        ++i;
    bool negative = false;
    if (i < to && (BufferSerie[i] == '-' || BufferSerie[i] == '+'))
        negative = BufferSerie[i++] == '-';
    std::int64_t value = 0;
    for (; i < to && std::isdigit(static_cast<unsigned char>(BufferSerie[i])); ++i)
        value = std::min<std::int64_t>(value * 10 + (BufferSerie[i] - '0'), INT32_MAX);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t Protocolo6480::IntervalDigits() {
    // The top two bits of the first and third digit carry the recorder type.
    BufferSerie[1] = static_cast<char>(BufferSerie[1] & 0x3F);
    BufferSerie[3] = static_cast<char>(BufferSerie[3] & 0x3F);
    return Number(1, 4);
}

void Protocolo6480::EndWith(std::uint8_t code) {
    // The timer stops before Complete, so no time-out can fire after the owner has been told.
    SetTimer(false, Timeout);
    Reset();
    Complete(code);
}

void Protocolo6480::Start() {
    Log("Requesting Block Size: Minutes");
    // Nothing is whole until the end of the transfer says so.
    extent_ = DownloadExtent::EndedEarly;
    failure_ = {};
    SettleReplies = true;
    // Only the first step is named here; from then on each handler names the step that follows.
    Next("?I", 4, &Protocolo6480::OnIdentReply);
}

void Protocolo6480::OnIdentReply() {
    if (!ChainReply())
        return;
    // Taken before IntervalDigits, which clears these bits in the buffer.
    const auto b1 = static_cast<std::uint8_t>(BufferSerie[1]) & 0xC0;
    const auto b3 = static_cast<std::uint8_t>(BufferSerie[3]) & 0xC0;
    Minutes = IntervalDigits();
    auto set = [this](char tipo, std::int32_t me) {
        Config.Tipo = tipo;
        Config.Me = me;
    };
    auto ratios = [this] {
        Config.PC = 1;
        Config.PT = 1;
        Config.ST = 1000;
        Config.SC = 1000;
    };
    // For example, b1 0x80 with b3 0x40 gives type '1', 2162160 bytes of memory and a sample rate
    // of 32000; a 'T' leaves the ratios to its own route.
    if (b1 == 0x00) {
        set('R', 2162688);
        ratios();
        Config.PT = 2;
    } else if (b1 == 0x40) {
        if (b3 == 0x40 || b3 == 0xC0) {
            set(b3 == 0x40 ? 't' : 's', 4324848);
            ratios();
        } else {
            set('T', b3 == 0x00 ? 1032234 : 249900);
        }
    } else if (b1 == 0x80) {
        set(b3 == 0x00 ? 'H' : '1', b3 == 0x00 ? 1032234 : 2162160);
        ratios();
        Config.SampleRate = b3 == 0x00 ? 6400 : 32000;
    }
    if (Config.Tipo == 'H') {
        // A recorder whose memory the program cannot read: refused before anything is read.
        EndWith(static_cast<std::uint8_t>(Config.Tipo));
        return;
    }
    Log("Requesting Block Size: Seconds");
    // Asked through Command directly rather than Next, with an extra argument that the other steps
    // leave out.
    Command("?J", 4, Timeout, As(&Protocolo6480::OnSecondsReply), true);
}

void Protocolo6480::OnSecondsReply() {
    if (!ChainReply())
        return;
    Seconds = IntervalDigits();
    // Interval as a fraction of a day: 1 minute and 30 seconds give 90 / 86400, about 0.00104.
    Config.Interval = (Minutes * 60.0 + Seconds) / 86400.0;
    switch (Config.Tipo) {
    case '1':
    case 'H':
    case 'S':
    case 'n':
        Next("?WQ", 5, &Protocolo6480::OnChannelMaskReply);
        return;
    case 'D':
    case 'R':
        // These types go straight to the data size, with no configuration or clock read.
        Next("?V", 5, &Protocolo6480::OnDataSizeReply);
        return;
    case 'T':
    case 's':
        Next("?O0", 5, &Protocolo6480::OnCurrentPrimaryReply);
        return;
    case 't':
        Next("?CQ", 5, &Protocolo6480::OnTopologyReply);
        return;
    default:
        // A type no route knows: the owner hears the letter and downloads nothing.
        EndWith(static_cast<std::uint8_t>(Config.Tipo));
        return;
    }
}

void Protocolo6480::OnChannelMaskReply() {
    if (!ChainReply())
        return;
    // Bit i of the mask sets Interrupciones[i]; a mask of 5 (binary 101) sets entries 0 and 2 and
    // clears the rest.
    const std::int32_t mask = Number(2, 5);
    for (int i = 0; i < 8; ++i)
        Config.Interrupciones[static_cast<std::size_t>(i)] = (mask >> i) & 1;
    Next("?i1", 5, &Protocolo6480::OnDip1Reply);
}

void Protocolo6480::OnDip1Reply() {
    if (!ChainReply())
        return;
    Config.Dip[0] = Number(2, 5);
    // The second-channel query is asked only when TwoChannels holds; otherwise the chain skips
    // straight to the swell of channel 1.
    if (TwoChannels())
        Next("?i2", 5, &Protocolo6480::OnDip2Reply);
    else
        Next("?j1", 5, &Protocolo6480::OnSwell1Reply);
}

void Protocolo6480::OnDip2Reply() {
    if (!ChainReply())
        return;
    Config.Dip[1] = Number(2, 5);
    Next("?j1", 5, &Protocolo6480::OnSwell1Reply);
}

void Protocolo6480::OnSwell1Reply() {
    if (!ChainReply())
        return;
    Config.Pico[0] = Number(2, 5);
    if (TwoChannels())
        Next("?j2", 5, &Protocolo6480::OnSwell2Reply);
    else
        Next("?r1", 5, &Protocolo6480::OnThreshold1Reply);
}

void Protocolo6480::OnSwell2Reply() {
    if (!ChainReply())
        return;
    Config.Pico[1] = Number(2, 5);
    Next("?r1", 5, &Protocolo6480::OnThreshold1Reply);
}

void Protocolo6480::OnThreshold1Reply() {
    if (!ChainReply())
        return;
    Config.Umbral[0] = Number(2, 5);
    if (TwoChannels())
        Next("?r2", 5, &Protocolo6480::OnThreshold2Reply);
    else
        Next("?CQ", 5, &Protocolo6480::OnSecondChannelMaskReply);
}

void Protocolo6480::OnThreshold2Reply() {
    if (!ChainReply())
        return;
    Config.Umbral[1] = Number(2, 5);
    Next("?CQ", 5, &Protocolo6480::OnSecondChannelMaskReply);
}

void Protocolo6480::OnSecondChannelMaskReply() {
    if (!ChainReply())
        return;
    const std::int32_t mask = Number(2, 5);
    for (int i = 0; i < 8; ++i)
        Config.ChannelOn[static_cast<std::size_t>(i)] = (mask >> i) & 1;
    // "?R" answers six fields of four characters each, hence 24 bytes.
    Next("?R", 24, &Protocolo6480::OnClockReply);
}

void Protocolo6480::OnClockReply() {
    if (!ChainReply())
        return;
    std::int32_t fields[6];
    // Field i spans characters 1 + 4i to 4 + 4i; the encode calls below take them as hours,
    // minutes, seconds, day, month and a two-digit year, and field 5 is read from 21 to 24.
    for (int i = 0; i < 6; ++i)
        fields[i] =
            Number(static_cast<std::size_t>(1 + 4 * i), static_cast<std::size_t>(4 + 4 * i));
    // The check has made sure the fields form a date and a time.
    DateTime date = 0;
    DateTime time = 0;
    TryEncodeDate(fields[5] + 2000, fields[4], fields[3], date);
    TryEncodeTime(fields[0], fields[1], fields[2], 0, time);
    // How far the PC's local time is ahead of the recorder's: a recorder reading 10:00:00 while
    // the PC reads 10:00:05 gives five seconds' worth of DateTime.
    ClockOffset = clock().LocalNow() - (date + time);
    Next("?V", 5, &Protocolo6480::OnDataSizeReply);
}

bool Protocolo6480::AbsurdRatio(std::int32_t value) {
    // Only zero is refused; any other value passes, a negative one included.
    if (value != 0)
        return false;
    Log("Absurd value");
    // Asked again like any answer that cannot be used, so a recorder that keeps answering 0
    // cannot hold the link.
    Unreadable();
    return true;
}

void Protocolo6480::OnCurrentPrimaryReply() {
    if (!ChainReply())
        return;
    const std::int32_t value = Number(2, 5);
    if (AbsurdRatio(value))
        return;
    Config.PC = value;
    Log("Requesting Secundario Corriente");
    Next("?O2", 5, &Protocolo6480::OnCurrentSecondaryReply);
}

void Protocolo6480::OnCurrentSecondaryReply() {
    if (!ChainReply())
        return;
    // The secondary is read over a wider field than the primary, from 2 up to 6.
    const std::int32_t value = Number(2, 6);
    if (AbsurdRatio(value))
        return;
    Config.SC = value;
    Log("Requesting Pinza Canal 5:");
    Next("?O5", 5, &Protocolo6480::OnClamp5Reply);
}

void Protocolo6480::OnClamp5Reply() {
    if (!ChainReply())
        return;
    Config.ClampCode[0] = Number(2, 5);
    Log("Requesting Pinza Canal 6:");
    Next("?O6", 5, &Protocolo6480::OnClamp6Reply);
}

void Protocolo6480::OnClamp6Reply() {
    if (!ChainReply())
        return;
    Config.ClampCode[1] = Number(2, 5);
    Log("Requesting Pinza Canal 7:");
    Next("?O7", 5, &Protocolo6480::OnClamp7Reply);
}

void Protocolo6480::OnClamp7Reply() {
    if (!ChainReply())
        return;
    Config.ClampCode[2] = Number(2, 5);
    Log("Requesting Pinza Canal 8:");
    Next("?O8", 5, &Protocolo6480::OnClamp8Reply);
}

void Protocolo6480::OnClamp8Reply() {
    if (!ChainReply())
        return;
    Config.ClampCode[3] = Number(2, 5);
    Log("Requesting Primario Tension:");
    Next("?O1", 5, &Protocolo6480::OnVoltagePrimaryReply);
}

void Protocolo6480::OnTopologyReply() {
    if (!ChainReply())
        return;
    // Any nonzero topology number is stored as 1.
    Config.Topol = Number(2, 5) != 0 ? 1 : 0;
    Next("?O1", 5, &Protocolo6480::OnVoltagePrimaryReply);
}

void Protocolo6480::OnVoltagePrimaryReply() {
    if (!ChainReply())
        return;
    const std::int32_t value = Number(2, 5);
    if (AbsurdRatio(value))
        return;
    Config.PT = value;
    Log("Requesting Secundario Tension:");
    Next("?O3", 6, &Protocolo6480::OnVoltageSecondaryReply);
}

void Protocolo6480::OnVoltageSecondaryReply() {
    if (!ChainReply())
        return;
    const std::int32_t value = Number(2, 6);
    if (AbsurdRatio(value))
        return;
    Config.ST = value;
    Log("Getting Recorded Data.");
    Next("?V", 5, &Protocolo6480::OnDataSizeReply);
}

void Protocolo6480::OnDataSizeReply() {
    if (!ChainReply())
        return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(BufferSerie.data());
    // Bytes 1 to 4 after the leading '?', least significant first: 00 10 00 00 gives 4096.
    DataSize = static_cast<std::uint32_t>(bytes[1]) | static_cast<std::uint32_t>(bytes[2]) << 8 |
               static_cast<std::uint32_t>(bytes[3]) << 16 |
               static_cast<std::uint32_t>(bytes[4]) << 24;
    // Percent of Config.Me; 0 when the memory size is not positive, so no division by zero.
    Progress.MemoryUsed = Config.Me > 0 ? DataSize * 100.0 / Config.Me : 0;
    ExpectedTotal =
        static_cast<std::uint32_t>((std::uint64_t{DataSize} + kPacketData - 1) / kPacketData);
    Received = 0;
    Progress.Packets = 0;
    Image.clear();
    // With nothing recorded the download is already whole; "?E" restarts the recording, and its
    // reply ends the conversation with the type letter.
    if (DataSize == 0) {
        extent_ = DownloadExtent::Whole;
        Command("?E", 1, Timeout, As(&Protocolo6480::OnEmptyMemoryRestarted));
        return;
    }
    // The recorder cannot hold more than its memory, whatever the size on the wire says.
    std::uint64_t limit = std::uint64_t{ExpectedTotal} * kPacketData;
    std::uint64_t reserve = DataSize;
    if (Config.Me > 0) {
        const std::uint64_t memory = static_cast<std::uint64_t>(Config.Me);
        // Memory is rounded up to whole packets: 2162160 bytes are 2111.5 packets, so the cap is
        // 2112 × 1024 = 2162688.
        limit = std::min(limit, (memory + kPacketData - 1) / kPacketData * kPacketData);
        reserve = std::min(reserve, memory);
    }
    xmodem_.Begin(static_cast<std::size_t>(limit), static_cast<std::size_t>(reserve));
    Log("Starting XMODEM download");
    Reset();
    SetTimer(true, kFirstPacketWait);
    ExpectedLength = xmodem::kLongPacket;
    // Set after Reset; from here on Receive passes bytes to the packet path instead of the base
    // class.
    ReplyHandler = As(&Protocolo6480::OnXmodemPacket);
    Retries = 0;
    // The recorder starts sending on a whole second.
    const std::int64_t second = clock().ElapsedSeconds();
    // Waits at most 100 sleeps of 10 for the elapsed-seconds count to change, so "C" goes out near
    // the start of a new second.
    for (int look = 0; look < 100 && clock().ElapsedSeconds() == second; ++look) {
        clock().Sleep(10);
        Log(".");
    }
    // From here on the transfer's retry rule counts, not the commands'.
    transfer_retry_.Restart();
    // Recording "C" lets RetryLast send the start request again when no packet comes.
    LastCommand = "C";
    SendText("C");
}

void Protocolo6480::OnEmptyMemoryRestarted() {
    EndWith(static_cast<std::uint8_t>(Config.Tipo));
}

void Protocolo6480::Receive(const char* bytes, std::size_t count) {
    if (ReplyHandler != As(&Protocolo6480::OnXmodemPacket)) {
        ProtocoloTORVIK::Receive(bytes, count);
        return;
    }
    if (!AppendReceived(bytes, count))
        return;
    // The first byte says how long the unit is; an unknown one waits for the time-out.
    const std::size_t unit = XmodemReceiver::UnitLength(static_cast<std::uint8_t>(BufferSerie[0]));
    // Until the first byte names a known unit, a long packet is assumed, so a short read is not
    // judged too early.
    ExpectedLength = static_cast<std::uint32_t>(unit != 0 ? unit : xmodem::kLongPacket);
    if (Received >= ExpectedLength) {
        TerminateReceived();
        OnXmodemPacket();
    }
}

void Protocolo6480::Answer(std::uint8_t byte) {
    // LastCommand keeps the single byte sent, so that RetryLast can tell whether an ACK or NAK
    // went last.
    Reset();
    LastCommand = std::string(1, static_cast<char>(byte));
    SendText(LastCommand);
}

void Protocolo6480::OnXmodemPacket() {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(BufferSerie.data());
    using Verdict = XmodemReceiver::Verdict;
    // Examine judges the whole buffer of Received bytes against the number it expects next.
    const Verdict verdict = xmodem_.Examine(bytes, Received);
    // Bytes that are no packet answer nothing: the request's time-out runs on, or a line that
    // keeps sending them would never time out.
    if (verdict == Verdict::Cancelled || verdict == Verdict::NotAPacket)
        return;
    // Every verdict past this point is a packet, so the next one gets the ordinary wait.
    SetTimer(true, Timeout);
    switch (verdict) {
    case Verdict::Repeated:
    case Verdict::Surplus:
        // A repeat (its ACK was lost) or a packet past the announced size is answered, but it
        // brings the transfer no further: a recorder that sends nothing else is given up on.
        if (TransferMiss(DownloadFailure::Kind::kUnusable))
            Answer(xmodem::kAck);
        return;
    case Verdict::BadNumber:
        Log("Packet number mismatch");
        Log("Received:" + std::to_string(bytes[1]) +
            " Expected:" + std::to_string(xmodem_.NextNumber()));
        Log("Bytes recibidos=" + std::to_string(Received));
        ++ErrorCount;
        // A wrong number and a bad CRC count as the same kind of miss, and each is answered with
        // NAK while retries remain.
        if (TransferMiss(DownloadFailure::Kind::kBadCheck))
            Answer(xmodem::kNak);
        return;
    case Verdict::BadCrc:
        Log("CRC mismatch");
        Log("Bytes recibidos=" + std::to_string(Received));
        ++ErrorCount;
        if (TransferMiss(DownloadFailure::Kind::kBadCheck))
            Answer(xmodem::kNak);
        return;
    case Verdict::Accepted: {
        TransferGoes();
        // The recorder waits for the answer and the display does not: the ACK goes first.
        const std::uint32_t received = Received;
        Answer(xmodem::kAck);
        Log("CRC correct; sending ACK");
        Progress.Packets = static_cast<std::int32_t>(xmodem_.Packets());
        TotalBytes += received;
        Progress.Percent = TransferPercent(xmodem_.Image().size(), DataSize, ExpectedTotal);
        UpdateSpeed();
        ShowProgress();
        return;
    }
    case Verdict::End: {
        TransferGoes();
        Log("EOT received; sending ACK");
        Answer(xmodem::kAck);
        // Clearing the handler makes InTransfer false, so a later time-out or stop takes the base
        // path.
        ReplyHandler = nullptr;
        if (xmodem_.SurplusPackets() > 0) {
            Log("Packets beyond the announced size=" + std::to_string(xmodem_.SurplusPackets()));
            extent_ = DownloadExtent::PastAnnouncedSize;
        } else if (xmodem_.DataPast(DataSize)) {
            // A size announced short by less than a packet, whose cut below drops real data, or
            // a filler other than the padding byte: the two cannot be told apart.
            Log("Bytes beyond the announced size");
            extent_ = DownloadExtent::PastAnnouncedSize;
        } else {
            // With 3000 bytes announced, an image of 2048 bytes is EndedEarly, while 3072 bytes of
            // which only padding lies past 3000 are Whole.
            extent_ = xmodem_.Image().size() < DataSize ? DownloadExtent::EndedEarly
                                                        : DownloadExtent::Whole;
        }
        Image = std::move(xmodem_.Image());
        // Cut to the announced size: three packets for 3000 bytes give 3072, which are cut back to
        // 3000.
        if (Image.size() > DataSize)
            Image.resize(DataSize);
        SetTimer(false, Timeout);
        Complete(static_cast<std::uint8_t>(Config.Tipo));
        return;
    }
    case Verdict::Cancelled:
    case Verdict::NotAPacket:
        return;
    }
}

bool Protocolo6480::InTransfer() const {
    return ReplyHandler == As(&Protocolo6480::OnXmodemPacket) && !Completed();
}

void Protocolo6480::TransferGoes() {
    // Taken before Answered ends the retrying state, so that OnRetrying(false) is told only when
    // that state changes.
    const bool was_retrying = transfer_retry_.Retrying();
    transfer_retry_.Answered();
    if (was_retrying && OnRetrying)
        OnRetrying(false);
}

bool Protocolo6480::TransferMiss(DownloadFailure::Kind miss) {
    if (transfer_retry_.Again(miss)) {
        if (OnRetrying)
            OnRetrying(true);
        return true;
    }
    Log("Too many retries");
    Log(transfer_retry_.Unanswered() >= FramedRetry::kUnansweredLimit
            ? "No packet after " + std::to_string(FramedRetry::kUnansweredLimit) + " requests"
            : "No good packet for " + std::to_string(FramedRetry::kNoUsefulReplyMs / 1000) + " s");
    // Runs before Complete, because InTransfer is false once Completed holds and no CAN CAN would
    // go out after it.
    CancelTransfer();
    // The failure keeps the kind of miss that transfer_retry_ reports as the one that ended it.
    failure_ = {transfer_retry_.Ended(), 0};
    SetTimer(false, Timeout);
    Complete(kConversationFailed);
    return false;
}

void Protocolo6480::CancelTransfer() {
    if (!InTransfer())
        return;
    Log("Sending CAN CAN");
    ReplyHandler = nullptr;
    // Two in a row, so that one noisy byte cannot end a transfer; in one write, as every write
    // first purges what has not gone out yet.
    Reset();
    LastCommand = std::string(2, static_cast<char>(xmodem::kCan));
    SendText(LastCommand);
}

void Protocolo6480::StopEarly() {
    CancelTransfer();
}

bool Protocolo6480::OnTimeout() {
    // Outside the transfer, the base's own time-out rule applies.
    if (!InTransfer())
        return ProtocoloTORVIK::OnTimeout();
    // False when TransferMiss has already ended the conversation; then nothing is sent again.
    if (!TransferMiss(DownloadFailure::Kind::kNoAnswer))
        return false;
    RetryLast();
    return true;
}

std::int32_t Protocolo6480::RetryWait() const {
    return InTransfer() ? Protocolo::RetryWait() : ProtocoloTORVIK::RetryWait();
}

void Protocolo6480::RetryLast() {
    Log("Expected Bytes=" + std::to_string(ExpectedLength) +
        " Received Bytes=" + std::to_string(Received));
    Reset();
    // An empty LastCommand yields '\0', which matches neither branch and leads to the plain
    // resend.
    const char first = LastCommand.empty() ? '\0' : LastCommand[0];
    // After an ACK or after a NAK, the packet is asked for again with NAK.
    if (first == static_cast<char>(xmodem::kNak) || first == static_cast<char>(xmodem::kAck)) {
        Log("Sending NAK. ");
        ExpectedLength = xmodem::kLongPacket;
        Answer(xmodem::kNak);
        return;
    }
    if (LastCommand == "C") {
        // No packet yet: ask again for the start, still in the packet phase.
        ExpectedLength = xmodem::kLongPacket;
        Answer(xmodem::kStartCrc);
        return;
    }
    Log("Retrying last command");
    ResendCommand();
}

void Protocolo6480::EraseMemory() {
    // The base's member pointer still reaches this class's override, since OnEraseDone is virtual.
    Command("?B", 1, Timeout, &ProtocoloTORVIK::OnEraseDone);
}

void Protocolo6480::OnEraseDone() {
    SetTimer(false, Timeout);
    Complete(0);
}

void Protocolo6480::RestartRecording() {
    Command("?E", 1, Timeout, As(&Protocolo6480::OnRestartReply));
}

void Protocolo6480::OnRestartReply() {
    SetTimer(false, Timeout);
    // '1' is the completion code the owner receives after a restart.
    Complete('1');
}

// ---- Settings ----

void Protocolo6480::SendValue(std::int32_t value) {
    SetTimer(false, Timeout);
    // The receiver may replace OnValue while it runs.
    const auto on_value = OnValue;
    if (on_value)
        on_value(value);
}

void Protocolo6480::OnIntervalMinutesReply() {
    SendValue(IntervalDigits());
}

void Protocolo6480::OnIntervalSecondsReply() {
    SendValue(IntervalDigits());
}

void Protocolo6480::OnMemoryUsedReply() {
    // The memory used is read from the seven characters at 1 to 7.
    SendValue(Number(1, 8));
}

void Protocolo6480::OnThresholdReply() {
    SendValue(Number(2, 5));
}

void Protocolo6480::OnStepReply() {
    // A step returns no number; 0 only tells the dialog that the step is over, and StepConfirmed
    // reports the echo.
    SendValue(0);
}

void Protocolo6480::RequestIntervalMinutes() {
    Next("?I", 4, &Protocolo6480::OnIntervalMinutesReply);
}
void Protocolo6480::RequestIntervalSeconds() {
    Next("?J", 4, &Protocolo6480::OnIntervalSecondsReply);
}
void Protocolo6480::RequestMemoryUsed() {
    Next("?v", 8, &Protocolo6480::OnMemoryUsedReply);
}
void Protocolo6480::RequestDipThreshold() {
    Next("?i1", 5, &Protocolo6480::OnThresholdReply);
}
void Protocolo6480::RequestSwellThreshold() {
    Next("?j1", 5, &Protocolo6480::OnThresholdReply);
}
void Protocolo6480::StepMinutesUp() {
    Next("?T", 1, &Protocolo6480::OnStepReply);
}
void Protocolo6480::StepMinutesDown() {
    Next("?t", 1, &Protocolo6480::OnStepReply);
}
void Protocolo6480::StepSecondsUp() {
    Next("?U", 1, &Protocolo6480::OnStepReply);
}
void Protocolo6480::StepSecondsDown() {
    Next("?u", 1, &Protocolo6480::OnStepReply);
}
void Protocolo6480::StepDipUp() {
    Next("?P1", 2, &Protocolo6480::OnStepReply);
}
void Protocolo6480::StepDipDown() {
    Next("?p1", 2, &Protocolo6480::OnStepReply);
}
void Protocolo6480::StepSwellUp() {
    Next("?Q1", 2, &Protocolo6480::OnStepReply);
}
void Protocolo6480::StepSwellDown() {
    Next("?q1", 2, &Protocolo6480::OnStepReply);
}

} // namespace senvora
