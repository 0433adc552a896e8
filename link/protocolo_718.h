#pragma once
// The memory download of the 718 clamp meter over the framed protocol: directory, the chosen
// recording area's header and records, the saved screens, then the end request. Completes
// with '3' and leaves the download image in Image:
//   0   10 bytes  screen count, area 1, 2, 3 and concatenated counts (16 bits each)
//   10  16 bytes  record count (32), record kind (16), 4 header bytes, interval (16), two
//                 further 16-bit words; zero where the kind has none
//   26  ...       per record, then per screen: the frame's length bytes, ",", payload, CRC
// With no area holding data the head is the 10 directory bytes and 10 zero bytes, and the
// screens follow at offset 20.

#include "link/download_protocols.h"
#include "link/framed_reply.h"

#include <array>
#include <cstdint>
#include <string>

namespace senvora {

Q_DECLARE_LOGGING_CATEGORY(lc718)

class Protocolo718 : public ProtocoloFramed, public AreaChoice {
public:
    explicit Protocolo718(LinkClock& clock);

    void Reset() override;
    void Start() override;
    void RetryLast() override;
    void StartAreaDownload(int area) override;

    std::array<std::uint16_t, 2> FirmwareVersion{};
    std::string InstrumentId;
    std::uint16_t ScreenCount = 0;
    std::array<std::uint16_t, 3> AreaCount{};
    std::uint16_t ConcatCount = 0;
    std::uint32_t RecordCount = 0;
    std::int32_t RecordIndex = 0;
    std::int32_t ScreenIndex = 0;
    std::int32_t BatchSize = 5;
    std::int32_t SelectedArea = 1;
    void (Protocolo718::*ReplyHandler)() = nullptr;

    static constexpr std::int32_t kWait = 1500;
    static constexpr std::uint32_t kDirectoryBytes = 38;
    static constexpr std::uint32_t kHeaderBytes = 28;

protected:
    void OnReplyComplete() override;
    bool Waiting() const override { return ReplyHandler != nullptr; }
    void GiveUp() override;

private:
    void Request(void (Protocolo718::*handler)(), std::string command, std::int32_t frames);
    // The payload of the single frame received, when it is whole, checks and holds min bytes.
    const std::uint8_t* ValidPayload(std::uint32_t min) const;
    void AppendImage(const std::uint8_t* bytes, std::size_t count);
    void AppendZeros(std::size_t count);

    void OnDirectory();
    void RequestAreaHeader();
    void OnDirectoryForArea();
    void OnHeader();
    void RequestRecords();
    bool AppendFrame(std::uint32_t offset, bool screen);
    void OnSingleRecord();
    void OnRecordBatch();
    void RequestNextScreen();
    void OnScreen();
    void OnEnd();
};

} // namespace senvora
