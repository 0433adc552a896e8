#pragma once
// The memory download of the 6290 logger over the framed protocol. The directory's counts lay
// out the whole image first, zero-filled; each item then lands at its place:
//   0                    46 bytes   image header (the directory, with the offsets filled in)
//   46                   712 x T    thumbnails
//   screen offset        712 x S    screens
//   configuration block  92         the "hdr1" reply
//   first record         size x R   records (the size follows the record type)
//   curve offset         16 x C     curves (0 when C is 0)
// Completes with 'F'; a busy logger completes with 'F' and an empty image.

#include "link/framed_reply.h"

#include <array>
#include <cstdint>
#include <optional>

namespace senvora {

Q_DECLARE_LOGGING_CATEGORY(lc6290)

// The offsets of the image sections; nullopt when the directory's counts describe more than
// the logger's memory can hold.
struct Layout6290 {
    std::uint32_t thumbnails = 46;
    std::uint32_t screens = 0;
    std::uint32_t config = 0;
    std::uint32_t records = 0;
    std::uint32_t curves = 0; // 0 without curves
    std::uint32_t length = 0; // image length after the layout
    std::uint32_t record_size = 0;
    std::uint32_t curve_stride = 16;
};

class Protocolo6290 : public ProtocoloFramed {
public:
    explicit Protocolo6290(LinkClock& clock);

    void Reset() override;
    void Start() override;
    void RetryLast() override;

    // Bytes of one record of the type; -1 for a type without records.
    static std::int32_t RecordSize(std::int32_t record_type);
    // 1 "{ok}", 0 "{empty}", -1 "{busy}", -2 "{fail}", 2 a data frame, -4 anything else.
    int ClassifyAnswer() const;
    // The image length the header's counts announce, in 64 bits.
    static std::uint64_t AnnouncedLength(const std::array<std::uint8_t, 46>& header);
    // The layout of the header's counts; nothing when they announce more than kMaxImage.
    static std::optional<Layout6290> LayoutImage(const std::array<std::uint8_t, 46>& header);

    std::uint32_t ItemIndex = 0;
    std::array<std::uint8_t, 46> Directory{};
    void (Protocolo6290::*ReplyHandler)() = nullptr;

    static constexpr std::int32_t kWait = 2500;
    static constexpr std::uint32_t kDirectoryBytes = 48; // payload: two skipped, 46 header
    static constexpr std::uint32_t kConfigBytes = 92;
    static constexpr std::uint32_t kScreenBytes = 712;
    // More than the logger's memory holds: a layout beyond it is a corrupt directory.
    static constexpr std::uint64_t kMaxImage = 64u << 20;

protected:
    void OnReplyComplete() override;
    bool Waiting() const override { return ReplyHandler != nullptr; }

private:
    enum class Section { kRecords, kScreens, kThumbnails, kCurves };

    void Request(void (Protocolo6290::*handler)(), std::string command);
    // The item bytes of a whole, checked frame of at least min item bytes; nullptr otherwise
    // (logs the CRC mismatch when log_crc).
    const std::uint8_t* ValidItem(std::uint32_t min, bool log_crc);
    void Store(std::uint32_t place, std::uint32_t size, std::uint32_t reserve,
               const std::uint8_t* bytes);

    void OnWakeReply();
    void OnDirectory();
    void OnHeader();
    void OnRecord() { OnItem(Section::kRecords); }
    void OnScreen() { OnItem(Section::kScreens); }
    void OnThumbnail() { OnItem(Section::kThumbnails); }
    void OnCurve() { OnItem(Section::kCurves); }
    void OnItem(Section section);
    void RequestNext(Section section);
    std::uint32_t CountOf(Section section) const;

    Layout6290 layout_;
    Section section_ = Section::kRecords;
};

} // namespace senvora
