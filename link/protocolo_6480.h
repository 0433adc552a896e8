#pragma once
// The KQ6480 recorder: its configuration read over TORVIK commands, its clock, then its memory
// over XMODEM-1K, and afterwards the restart or erase of its recording. The settings dialog
// uses the same class for its queries and its one-step changes.
//
//   "?I" "?J"        interval minutes / seconds: three digits in the low six bits, the top
//                    two bits of the first and third byte tell the recorder type
//   then by type     "?WQ" "?i1" ["?i2"] "?j1" ["?j2"] "?r1" ["?r2"] "?CQ" "?R"   ('1','H','S','n')
//                    nothing                                                  ('D','R')
//                    "?O0" "?O2" "?O5" "?O6" "?O7" "?O8" "?O1" "?O3"          ('T','s')
//                    "?CQ" "?O1" "?O3"                                        ('t')
//   "?V"             "?" and the data size, 32-bit little-endian
//   PC  "C"          then XMODEM-1K packets, each answered ACK or NAK, and EOT; CAN CAN
//                    when the program ends the transfer before its EOT
//   "?B" / "?E"      erase the memory / restart the recording (no reply beyond the echo)

#include "link/download_protocols.h"
#include "link/framed_retry.h"
#include "link/protocolo_torvik.h"
#include "link/xmodem_receiver.h"

namespace senvora {

Q_DECLARE_LOGGING_CATEGORY(lc6480)

class Protocolo6480 : public ProtocoloTORVIK, public RecordingControl, public RetryingDownload {
public:
    explicit Protocolo6480(LinkClock& clock);

    void Receive(const char* bytes, std::size_t count) override;
    void Start() override;
    void RetryLast() override;
    // In the transfer, time-outs and bad packets go through one retry rule (FramedRetry): the
    // transfer gives up after its time-outs in a row, or when no good packet has come for its
    // time, whatever came meanwhile.
    bool OnTimeout() override;
    // In the transfer the plain answer wait: a NAK or a "C" sent again is answered at once.
    std::int32_t RetryWait() const override;
    void OnEraseDone() override;
    // Ends a transfer under way on the recorder's side (CAN CAN), so that it takes commands
    // again at once.
    void StopEarly() override;

    // Completes with 0 once "?B" is out.
    void EraseMemory() override;
    // Completes with '1' one second after "?E" is out.
    void RestartRecording() override;

    bool StepConfirmed() const override { return CommandEchoed(); }
    DownloadExtent Extent() const override { return extent_; }
    std::uint32_t AnnouncedBytes() const override { return DataSize; }
    const DownloadFailure& Failure() const override { return failure_; }
    // The XMODEM transfer runs: "C" has gone out and neither its end nor a stop has come.
    bool InTransfer() const;

    // Settings queries and steps: each ends with OnValue(value).
    void RequestIntervalMinutes();
    void RequestIntervalSeconds();
    void RequestMemoryUsed();
    void RequestDipThreshold();
    void RequestSwellThreshold();
    void StepMinutesUp();
    void StepMinutesDown();
    void StepSecondsUp();
    void StepSecondsDown();
    void StepDipUp();
    void StepDipDown();
    void StepSwellUp();
    void StepSwellDown();

    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

private:
    void Next(const char* text, std::uint32_t expected, void (Protocolo6480::*handler)());
    // False for an answer that fails its layout check; it is then asked again, or the
    // conversation ends with kUnreadableAnswer.
    bool ChainReply();
    void Unreadable();
    std::int32_t Number(std::size_t from, std::size_t to);
    std::int32_t IntervalDigits();
    bool AbsurdRatio(std::int32_t value);
    void EndWith(std::uint8_t code);

    void OnIdentReply();
    void OnSecondsReply();
    void OnChannelMaskReply();
    void OnDip1Reply();
    void OnDip2Reply();
    void OnSwell1Reply();
    void OnSwell2Reply();
    void OnThreshold1Reply();
    void OnThreshold2Reply();
    void OnSecondChannelMaskReply();
    void OnClockReply();
    void OnCurrentPrimaryReply();
    void OnCurrentSecondaryReply();
    void OnClamp5Reply();
    void OnClamp6Reply();
    void OnClamp7Reply();
    void OnClamp8Reply();
    void OnTopologyReply();
    void OnVoltagePrimaryReply();
    void OnVoltageSecondaryReply();
    void OnDataSizeReply();
    void OnEmptyMemoryRestarted();
    void OnXmodemPacket();
    // A packet or time-out of no use: true when the transfer goes on, false when it has ended.
    bool TransferMiss(DownloadFailure::Kind miss);
    // A good packet: the transfer's retry limits start again.
    void TransferGoes();
    // Tells the recorder the transfer is over: the standard receiver's CAN CAN.
    void CancelTransfer();
    void OnRestartReply();
    void Answer(std::uint8_t byte);
    void SendValue(std::int32_t value);

    void OnIntervalMinutesReply();
    void OnIntervalSecondsReply();
    void OnMemoryUsedReply();
    void OnThresholdReply();
    void OnStepReply();

    bool TwoChannels() const { return Config.Tipo == 'T' || Config.Tipo == 'H'; }

    XmodemReceiver xmodem_;
    FramedRetry transfer_retry_;
    DownloadFailure failure_;
    DownloadExtent extent_ = DownloadExtent::EndedEarly;
};

} // namespace senvora
