// The 6290's requests and replies (requests end with "\r", replies are framed, see
// framed_reply.h; every payload begins with two bytes that are skipped):
//   PC  "\r"                      IN  "{ok}\r\n"           (the wake-up)
//   PC  "{100,dir,}\r"            IN  directory frame, 2 + 46 bytes, or "{busy}\r\n"
//   PC  "{102,rec,hdr1}\r"        IN  configuration block, 2 + 92 bytes
//   PC  "{102,rec,rec0}\r"        IN  record 0 (then scr0.., thu0.., crv0..)

#include "link/protocolo_6290.h"

#include "model/instrument_codes.h"

#include <cstring>

namespace senvora {

// Only warnings are on by default. The rx/tx hex dumps and completion codes (debug) and the Log
// lines (info) appear only when the category is enabled further.
Q_LOGGING_CATEGORY(lc6290, "senvora.link.6290", QtWarningMsg)

namespace {

// Little-endian readers: U16 of bytes {0x34, 0x12} is 0x1234. In U32 the top byte is widened
// before its shift, so bit 31 stays in unsigned arithmetic.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

Protocolo6290::Protocolo6290(LinkClock& clock)
    : ProtocoloFramed(clock, lc6290, kFormat6290, kWait) {
    // Config.Tipo is also the code this conversation completes with, both on success and on a busy
    // instrument.
    Reset();
    Config.Tipo = instrument::kLogger6290;
}

void Protocolo6290::Reset() {
    Protocolo::Reset();
}

// Bytes per record for each directory record type. Type 16 gives 0, so its records take no room.
// An unlisted type gives -1, which CountsOf clamps to 0 and OnDirectory logs.
std::int32_t Protocolo6290::RecordSize(std::int32_t record_type) {
    switch (record_type) {
    case 0:
        return 64;
    case 1:
        return 52;
    case 2:
        return 40;
    case 3:
    case 4:
    case 5:
        return 22;
    case 7:
        return 484;
    case 8:
        return 354;
    case 9:
        return 224;
    case 11:
        return 162;
    case 12:
        return 116;
    case 13:
        return 70;
    case 16:
        return 0;
    default:
        return -1;
    }
}

// Compares only the start of the received bytes: 1 ok, 0 empty, -1 busy, -2 fail, 2 a data frame,
// and -4 for anything else, including a reply shorter than every prefix.
int Protocolo6290::ClassifyAnswer() const {
    const std::string_view text(BufferSerie.data(), Received);
    const auto begins = [&](std::string_view head) { return text.substr(0, head.size()) == head; };
    if (begins("{ok}"))
        return 1;
    if (begins("{empty}"))
        return 0;
    if (begins("{busy}"))
        return -1;
    if (begins("{fail}"))
        return -2;
    if (begins("{102,dat"))
        return 2;
    return -4;
}

namespace {

struct Counts {
    std::uint64_t thumbnails, screens, records, curves;
    std::int16_t type;
    std::uint64_t record_size;
};

// Reads count fields at 4, 10, 16, 22 and 30. OnDirectory later overwrites offsets 6, 12, 18, 26
// and 34, which do not overlap them, so CountOf still reads true counts afterwards.
Counts CountsOf(const std::array<std::uint8_t, 46>& header) {
    const auto type = static_cast<std::int16_t>(U16(&header[16]));
    return {U16(&header[4]),
            U16(&header[10]),
            U32(&header[22]),
            U32(&header[30]),
            type,
            std::uint64_t(std::max(Protocolo6290::RecordSize(type), 0))};
}

} // namespace

// Summed in 64 bits so large counts cannot wrap before the kMaxImage check. For example, 10
// records of type 0 and 3 curves add 640 + 48 bytes to the screens and the configuration block.
std::uint64_t Protocolo6290::AnnouncedLength(const std::array<std::uint8_t, 46>& header) {
    const Counts c = CountsOf(header);
    return 46 + kScreenBytes * (c.thumbnails + c.screens) + kConfigBytes +
           c.record_size * c.records + 16 * c.curves;
}

std::optional<Layout6290> Protocolo6290::LayoutImage(const std::array<std::uint8_t, 46>& header) {
    const std::uint64_t length = AnnouncedLength(header);
    if (length > kMaxImage)
        return std::nullopt;
    // Every offset lies within the length, so 32 bits hold them.
    const Counts c = CountsOf(header);
    Layout6290 layout;
    // The sections follow one another: 46 directory bytes, then thumbnails, screens, the
    // configuration block, records and curves. With no curves, the curve offset stays 0.
    layout.screens = std::uint32_t(46 + kScreenBytes * c.thumbnails);
    layout.config = std::uint32_t(layout.screens + kScreenBytes * c.screens);
    layout.records = layout.config + kConfigBytes;
    const auto curve_area = std::uint32_t(layout.records + c.record_size * c.records);
    layout.curves = c.curves > 0 ? curve_area : 0;
    layout.length = std::uint32_t(length);
    layout.record_size = std::uint32_t(c.record_size);
    // Curve items take 12 bytes for type 4, 8 for type 5 and 16 otherwise, while AnnouncedLength
    // reserves 16 for each.
    layout.curve_stride = c.type == 4 ? 12 : c.type == 5 ? 8 : 16;
    return layout;
}

// The handler and LastCommand are in place before the send, so any reply or expiry finds them.
// ExpectedLength 0 keeps text mode until OnReplyComplete learns a frame length.
void Protocolo6290::Request(void (Protocolo6290::*handler)(), std::string command) {
    ReplyHandler = handler;
    FramesExpected = 1;
    LastCommand = std::move(command);
    ExpectedLength = 0;
    Reset();
    SetTimer(true, kWait);
    SendText(LastCommand);
}

// The wake-up carriage return opens every download, and only an {ok} answer leads on to the
// directory.
void Protocolo6290::Start() {
    RestartRetries();
    Request(&Protocolo6290::OnWakeReply, "\r");
}

void Protocolo6290::OnReplyComplete() {
    // The payload length of the frame; 0 for a short answer, so no earlier length lingers.
    const std::int64_t length =
        ClassifyAnswer() == 2 ? FrameLength(BufferSerie.data(), Received, 0) : 0;
    // Storing 0 for a short answer keeps ValidItem from judging it by an earlier frame's length.
    ExpectedLength = std::uint32_t(std::max<std::int64_t>(length, 0));
    (this->*ReplyHandler)();
}

// Returns the payload past its two skipped bytes only for a data frame with a good CRC and at
// least min bytes after them. With ExpectedLength 48, a min of 46 passes and a min of 47 fails.
const std::uint8_t* Protocolo6290::ValidItem(std::uint32_t min, bool log_crc) {
    if (ClassifyAnswer() != 2)
        return nullptr;
    if (!CheckFrameCrc(BufferSerie.data(), Received, 0)) {
        if (log_crc) {
            // The reply as text, then what stands from its checksum on.
            Log(ReceivedText());
            // The checksum position is clamped to Received, so a frame shorter than its announced
            // length is still logged without reading past the reply.
            const std::uint32_t at = std::min(kFrameHead + ExpectedLength, Received);
            const char* from = BufferSerie.data() + at;
            Log(std::string(from, strnlen(from, Received - at)));
            Log("CRC Mismatch");
        }
        return nullptr;
    }
    if (ExpectedLength < 2 || ExpectedLength - 2 < min)
        return nullptr;
    return reinterpret_cast<const std::uint8_t*>(BufferSerie.data()) + kFrameHead + 2;
}

void Protocolo6290::OnWakeReply() {
    if (ClassifyAnswer() != 1) {
        Log("Response=" + ReceivedText());
        Log("{ok} NOT received. Please check connection");
        ResendAfterBadReply(ReplyMiss());
        return;
    }
    Answered();
    Log("{ok} Received");
    Request(&Protocolo6290::OnDirectory, "{100,dir,}\r");
    Log("Requesting Directory");
}

void Protocolo6290::OnDirectory() {
    Log("Directory response received");
    const int answer = ClassifyAnswer();
    // A busy directory ends the conversation at once with the instrument's own code rather than
    // kConversationFailed.
    if (answer == -1) {
        Log("Instrument busy (Run mode). Please change to Hold mode");
        SetTimer(false, 1000);
        Complete(Config.Tipo);
        return;
    }
    const std::uint8_t* item = answer == 2 ? ValidItem(kDirectoryBytes - 2, false) : nullptr;
    if (item == nullptr) {
        ResendAfterBadReply(ReplyMiss());
        return;
    }
    Answered();
    std::memcpy(Directory.data(), item, Directory.size());
    const std::optional<Layout6290> layout = LayoutImage(Directory);
    // Counts too large for the logger's memory end the download with that length before any memory
    // is sized from them.
    if (!layout) {
        Log("Directory counts exceed the logger's memory");
        Fail({DownloadFailure::Kind::kImpossibleSize, AnnouncedLength(Directory)});
        return;
    }
    layout_ = *layout;
    if (RecordSize(static_cast<std::int16_t>(U16(&Directory[16]))) < 0)
        Log("Record type " + std::to_string(static_cast<std::int16_t>(U16(&Directory[16]))) +
            " has no record size; records take no room");
    // From here the directory bytes in Image carry section offsets at these positions, while the
    // count fields keep the values read.
    Put32(&Directory[6], layout_.thumbnails);
    Put32(&Directory[12], layout_.screens);
    Put32(&Directory[18], layout_.config);
    Put32(&Directory[26], layout_.records);
    Put32(&Directory[34], layout_.curves);
    // Items make 100 percent: records, screens, thumbnails and curves. The configuration block is
    // not counted.
    ExpectedTotal =
        U32(&Directory[22]) + U16(&Directory[10]) + U16(&Directory[4]) + U32(&Directory[30]);
    Progress.Packets = 0;
    UpdateSpeed();
    ShowProgress();
    // Image starts as the directory followed by zeros up to the announced length, so each item is
    // copied straight to its offset.
    Image.assign(Directory.begin(), Directory.end());
    Image.resize(layout_.length, 0);
    Log("Requesting Header");
    ItemIndex = 0;
    Request(&Protocolo6290::OnHeader, "{102,rec,hdr1}\r");
}

void Protocolo6290::OnHeader() {
    const std::uint8_t* item = ValidItem(kConfigBytes, false);
    if (item == nullptr) {
        ResendAfterBadReply(ReplyMiss());
        return;
    }
    Answered();
    Store(layout_.config, kConfigBytes, kScreenBytes, item);
    Log("Requesting Records");
    ItemIndex = 0;
    section_ = Section::kRecords;
    RequestNext(Section::kRecords);
}

std::uint32_t Protocolo6290::CountOf(Section section) const {
    switch (section) {
    case Section::kRecords:
        return U32(&Directory[22]);
    case Section::kScreens:
        return U16(&Directory[10]);
    case Section::kThumbnails:
        return U16(&Directory[4]);
    case Section::kCurves:
        return U32(&Directory[30]);
    }
    return 0;
}

// Requests item ItemIndex of the section. When the section is exhausted, it moves on in the order
// records, screens, thumbnails, curves and skips empty sections. After curves it completes with
// Config.Tipo. kSections is indexed by Section, so both must keep the same order.
void Protocolo6290::RequestNext(Section section) {
    static constexpr struct {
        const char* request;
        const char* next_message;
        void (Protocolo6290::*handler)();
    } kSections[] = {
        {"{102,rec,rec", "Requesting Screens", &Protocolo6290::OnRecord},
        {"{102,rec,scr", "Requesting Thumbnails", &Protocolo6290::OnScreen},
        {"{102,rec,thu", "Requesting Curves", &Protocolo6290::OnThumbnail},
        {"{102,rec,crv", nullptr, &Protocolo6290::OnCurve},
    };
    for (;;) {
        const auto& s = kSections[int(section)];
        if (ItemIndex < CountOf(section)) {
            section_ = section;
            Request(s.handler, s.request + std::to_string(ItemIndex) + "}\r");
            // ItemIndex and Packets advance when the request goes out, so the handler finds its
            // item at ItemIndex - 1.
            ++ItemIndex;
            ++Progress.Packets;
            return;
        }
        ItemIndex = 0;
        if (s.next_message == nullptr) {
            SetTimer(false, 1000);
            Complete(Config.Tipo);
            return;
        }
        Reset();
        Log(s.next_message);
        section = Section(int(section) + 1);
    }
}

void Protocolo6290::Store(std::uint32_t place, std::uint32_t size, std::uint32_t reserve,
                          const std::uint8_t* bytes) {
    if (size == 0)
        return;
    // Zero-sized items store nothing. An Image that ends before place + reserve is first grown
    // with zeros.
    if (Image.size() < std::uint64_t(place) + reserve)
        Image.resize(std::uint64_t(place) + (reserve == kScreenBytes ? 4808 : size + 4096), 0);
    std::memcpy(Image.data() + place, bytes, size);
}

void Protocolo6290::OnItem(Section section) {
    // The percent comes from the packets requested so far, before this item is checked, so a
    // resend of the same item shows the same percent.
    Progress.Percent = PercentOf(std::uint32_t(Progress.Packets), ExpectedTotal);
    UpdateSpeed();
    ShowProgress();
    const std::uint32_t n = ItemIndex - 1;
    std::uint32_t size = 0;
    std::uint32_t place = 0;
    switch (section) {
    case Section::kRecords:
        size = layout_.record_size;
        place = layout_.records + size * n;
        break;
    case Section::kScreens:
        size = kScreenBytes;
        place = layout_.screens + kScreenBytes * n;
        break;
    case Section::kThumbnails:
        size = kScreenBytes;
        place = layout_.thumbnails + kScreenBytes * n;
        break;
    case Section::kCurves:
        size = layout_.curve_stride;
        place = layout_.curves + size * n;
        break;
    }
    const std::uint8_t* item = ValidItem(size, section == Section::kRecords);
    if (item == nullptr) {
        // The same item again; the progress does not advance.
        ResendAfterBadReply(ReplyMiss());
        return;
    }
    Answered();
    Store(place, size, section == Section::kCurves ? size : kScreenBytes, item);
    RequestNext(section);
}

// Unlike Request, this resends without restarting the timer or changing the handler.
void Protocolo6290::RetryLast() {
    Log("Retrying last command");
    Reset();
    SendText(LastCommand);
}

} // namespace senvora
