#pragma once
// The KQ6480 settings dialog's form: recording interval, dip and swell thresholds, memory used.
// Created hidden at start-up; the main window's settings button shows it modally. The message
// texts are captions of hidden labels so that they are translated with the form.

#include "link/link_clock.h"
#include "link/protocolo_6480.h"
#include "link/response_timer.h"
#include "link/settings6480_stop.h"
#include "link/widgets/download_dialog.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace senvora {

class LinkSession;
class SerialPort;
class SerialTransport;

// The recording intervals of BoxRecordingInterval, item by item, in seconds.
inline constexpr int kRecordingIntervalSeconds[10] = {1, 2, 5, 10, 30, 60, 300, 600, 900, 1200};

class TDlgSettings6480 : public QDialog {
    Q_OBJECT
public:
    // The waits and the response timer run on clock; the system's clock when none is given.
    explicit TDlgSettings6480(QWidget* parent = nullptr,
                              std::unique_ptr<LinkClock> clock = nullptr);
    ~TDlgSettings6480() override;

    // Widens the label and button columns (and the dialog) to texts longer than the form's
    // fixed columns, as translations often are; the constructor calls it after translating.
    void FitTranslatedTexts();

    // The main window's current port choice; set by whoever creates the dialog.
    std::function<DownloadSelection()> Selection;

    QGroupBox* GroupBoxSettings = nullptr;
    QLabel* LabelMemoria = nullptr;
    QLabel* LabelMemoriaUsada = nullptr;
    QLabel* LabelBytes = nullptr;
    QLabel* LabelInterval = nullptr;
    QComboBox* BoxRecordingInterval = nullptr;
    QLabel* LabelTypicalMeasurements = nullptr;
    QLabel* LabelTimeTypical = nullptr;
    QLabel* LabelDipLevel = nullptr;
    QLineEdit* EditDipLevel = nullptr;
    QLabel* LabelVoltiosDip = nullptr;
    QLabel* LabelSwellLevel = nullptr;
    QLineEdit* EditSwellLevel = nullptr;
    QLabel* LabelVoltiosSwell = nullptr;
    QPushButton* ButtonLeerSettings = nullptr;
    QPushButton* ButtonBorrarMemoria = nullptr;
    QPushButton* ButtonAceptarSettings = nullptr;
    QPushButton* ButtonCancelar = nullptr;
    QLabel* LabelRecordingText1 = nullptr;
    QLabel* LabelRecordingText2 = nullptr;

    // Outside the visible area: the diagnostic log and the message texts.
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* LabelNotEnoughParameters = nullptr;
    QLabel* LabelDipThreshold = nullptr;
    QLabel* LabelSwellThreshold = nullptr;
    QLabel* LabelSwellGreaterDip = nullptr;
    QLabel* LabelEraseMemory = nullptr;
    QLabel* LabelForzarBorrado = nullptr;
    QLabel* Label0 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

    SerialPort* VaComm6480 = nullptr;

    bool EraseAfterApply = false;
    std::int32_t ReadMinutes = 0;
    std::int32_t ReadSeconds = 0;
    std::int32_t ReadDip = 0;
    std::int32_t ReadSwell = 0;
    std::int32_t MinuteSteps = 0;
    std::int32_t SecondSteps = 0;
    std::int32_t DipSteps = 0;
    std::int32_t SwellSteps = 0;
    std::int32_t DesiredMinutes = 0;
    std::int32_t DesiredSeconds = 0;
    bool MemoryErased = false;
    bool IntervalChanged = false;

    const std::unique_ptr<LinkClock> Clock;
    Protocolo6480 Protocol{*Clock};
    ResponseTimer RelojRespuesta{*Clock, [this] { RelojRespuestaTimer(); }};

    // Event handlers and operations of the form.
    void ButtonLeerSettingsClick();
    void BoxRecordingIntervalChange();
    void ButtonAceptarSettingsClick();
    void ButtonBorrarMemoriaClick();
    void RelojRespuestaTimer();
    void ClickBotonCancelar();
    void ClosePort();
    void DisableControls();
    void EnableControls();
    void ShowTypicalDuration(int seconds);

    // Every way the dialog ends comes here (Escape, Cancel, the close button, the end of
    // Apply): the conversation stops and the port closes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void Connect();
    void FormShow();
    void StartReading(const QString& open_failure);
    void ChooseInterval(int item);
    void LogSettingsLine(const std::string& text);
    void SendSettingsText(const std::string& text);
    void SetSettingsTimer(bool enable, std::int32_t ms);

    void OnIntervalMinutesRead(std::int32_t v);
    void OnIntervalSecondsRead(std::int32_t v);
    void OnMemoryUsedRead(std::int32_t v);
    void OnDipThresholdRead(std::int32_t v);
    void OnSwellThresholdRead(std::int32_t v);

    // The four stages of Apply, in order.
    void StepMinutes();
    void StepSeconds();
    void StepDipThreshold();
    void StepSwellThreshold();
    void EndApply();
    void OnSettingsMemoryErased(std::uint8_t code);
    void OnFinalEraseDone(std::uint8_t code);

    // What an early end of the conversation under way tells the user.
    QString StopMessage(Settings6480Stop stop) const;
    // Sends what the recorder still waits for of a command that is part way out, and counts
    // it as sent.
    void FinishCommandUnderWay();
    // Stops the conversation under way and closes the port.
    void EndConversation();
    // The recorder has stopped answering (or its port has gone): the conversation ends with
    // its message, and only a new reading may follow.
    void GiveUp();

    Settings6480Talk talk_ = Settings6480Talk::None;
    // The steps the Apply under way set out to send.
    Settings6480Values planned_;

    std::unique_ptr<SerialTransport> transport_;
    std::unique_ptr<LinkSession> session_;
};

} // namespace senvora
