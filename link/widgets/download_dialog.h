#pragma once
// The download dialog: created hidden at start-up, shown by the main window's Download command.
// Its creation restores the selected port entry, the save folder and the last instrument type
// from the settings (or stores the defaults on the first run) and loads the 91x vendor library.
//
// A download (IdentificaEquipo) picks the route from the selected port entry, opens the port,
// identifies the instrument, runs its download conversation, and hands the result over through
// HandOver. Every end (hand-over, refusal, failure, Cancel) closes the port and the dialog.

#include "link/after_transfer.h"
#include "link/link_clock.h"
#include "link/link_session.h"
#include "link/protocolo.h"
#include "link/protocolo_ident.h"
#include "link/protocolo_modem.h"
#include "link/transport.h"
#include "model/configuration.h"
#include "platform/prompts.h"

#include <QDialog>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLibrary;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace senvora {

class SerialPort;

// The settings the dialog keeps, as read at creation.
struct DownloadSettings {
    int portIndex = 0;
    QString saveFolder;
    QString instrumentType = "91x";
};

// The stored settings; nothing when the program's key does not exist yet. A value that cannot
// be read takes its default; texts end at a NUL, as the values were once stored with one.
std::optional<DownloadSettings> ReadDownloadSettings();
void WriteDownloadSettings(const DownloadSettings& settings);

// The main window's port selector as a download reads it.
struct DownloadSelection {
    int portIndex = -1; // the selected entry; -1 for none
    QString entry;      // its text: "ZARBO 718", "ZARBO KQ6480" or a port name such as "COM3"
    QString portName;   // the port's own name behind the entry ("COM3")
    QString saveFolder; // the save dialog's initial folder, stored when the dialog closes
};

// The 91x vendor library's text for a result code; "DLL ERROR: " precedes it in messages.
QString Error91xText(std::int32_t code);

class TDialDescarga : public QDialog {
    Q_OBJECT
public:
    // Hands the settings read at creation to the form that shows the port selector, the settings
    // button and the save folder; `stored` is false when they are the defaults of a first run.
    using SettingsRestored = std::function<void(const DownloadSettings& settings, bool stored)>;
    explicit TDialDescarga(SettingsRestored restored = {}, QWidget* parent = nullptr);
    ~TDialDescarga() override;

    // The client area; only a question too long for it makes the dialog taller while it is up.
    static constexpr int kClientWidth = 497;
    static constexpr int kClientHeight = 106;

    // The public entry of a download, after the main window has shown the dialog. Does
    // nothing while a download runs.
    void IdentificaEquipo();
    // A download runs: the port is open or a conversation is under way.
    bool IsBusy() const;

    QProgressBar* BarraDescarga = nullptr;
    QLabel* Mensa = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* MediryBorrar = nullptr;
    QPushButton* NoMedir = nullptr;
    QLabel* StaticText2 = nullptr;
    QPushButton* Area1 = nullptr;
    QPushButton* Area2 = nullptr;
    QPushButton* Area3 = nullptr;
    QPushButton* Cancelar = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* EtiquetaMe = nullptr;
    QLabel* MemoriaUsada = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Velocidad = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLabel* EtiquetaPa = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QLabel* EtiquetaErrores = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* InicModem = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* NumeroTelefono = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLabel* CadenaConexion = nullptr;
    SerialPort* VaComm1 = nullptr;

    // Message buffer handed to the 91x vendor library.
    char VendorMessage[128] = {};
    // The loaded 91x vendor library; nullptr when it could not be loaded.
    QLibrary* VendorLibrary = nullptr;
    // The type of the last download: "91x", "6480", "Zarbo 718" or "6290".
    QString InstrumentType;
    std::atomic<bool> DownloadDone{false};

    // The main window's current choice; nothing selected while unset.
    std::function<DownloadSelection()> Selection;
    // The finished download: the memory image, PC time minus the instrument's clock (days),
    // and the recording header. Set by whoever creates the dialog; true when a data set came
    // of it (only then may the recorder's memory be erased).
    std::function<bool(std::vector<std::uint8_t> image, double clock_offset, Configuration header)>
        HandOver;
    // Opens the 91x export's log file and screen file in a new data window, captioned.
    std::function<void(const QString& data_file, const QString& screen_file,
                       const QString& caption)>
        OpenFilePair;
    // The download object for an identified instrument code; nullptr when there is none.
    std::function<std::unique_ptr<Protocolo>(char code, LinkClock& clock)> ProtocolFactory;

    // The clock and the conversations; Ident and Modem live as long as the dialog.
    SystemLinkClock Clock;
    ProtocoloMODEM Modem{Clock};
    ProtocoloIdent Ident{Clock};
    // The object that receives the port's bytes and the timer's expiries; nullptr for none.
    Protocolo* CurrentProtocol = nullptr;

    // Callbacks installed into the protocol objects.
    void LogDownloadLine(const std::string& text);
    void ShowDownloadProgress(const DownloadProgress* progress);
    void SetDownloadTimer(bool enable, std::int32_t ms);
    void SendDownloadText(const std::string& text);
    void OnInstrumentIdentified(std::uint8_t code);
    void OnDownloadComplete(std::uint8_t code);
    void OnMeasurementRestarted(std::uint8_t code);
    void OnMemoryErased(std::uint8_t code);
    void AskRecordingArea(bool area1, bool area2, bool area3);

    // Form events.
    void Button4Click();
    void MediryBorrarClick();
    void NoMedirClick();
    void CancelarClick();
    void AreaClick(int area);

    // Own operations.
    bool OpenPort(int baud);
    void ResetDisplay();
    void StartDownload();
    void IdentifyFramedInstrument();
    void IdentifyTorvikInstrument();
    void CreateProtocol(char code);
    // Hands the download over once; true when a data set came of it.
    bool HandOverDownload();
    void HideKeepMeasuringPrompt();
    // The 91x route: false when it could not start (the framed probe follows); true when
    // it ran, whether the export succeeded or ended with an error.
    bool Download91x();
    bool Init91xCommunication();
    bool Connect91x();
    std::uint32_t Download91xLog();
    // The private per-user folder the export writes into, with a trailing separator.
    static QString ExportFolder91x();
    // True while the export's worker runs.
    bool Exporting() const { return worker_ != nullptr; }

    const LinkSession& Session() const { return *session_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    SettingsRestored restored_;

    void BuildForm();
    void ConnectConversation();
    void RestoreSettings();
    void LoadVendorLibrary();
    void FormClose();
    // Ends the download with its message: the port closes, the dialog closes.
    void EndWithMessage(const QString& text, PromptIcon icon = PromptIcon::Information);
    // Makes the object current and starts its conversation in the owner's calling order.
    void Drive(Protocolo& protocol, void (TDialDescarga::*completed)(std::uint8_t));
    // Waits, as continuations, while output is still going out: at most limit times, logging
    // line each time; then runs next.
    void WaitForBuffers(int attempt, int limit, bool purge, const std::string& line,
                        std::function<void()> next);
    // The end of a KQ6480 download after its transfer, whichever way it comes (an answer's
    // last step, Cancel, the port gone): hands the data over, closes the port and says what the
    // recorder did not confirm.
    void FinishRestart(std::uint8_t code);
    // The keep-measuring question after a KQ6480 transfer: the form's text and three answers
    // after a whole one; after any other, what happened and only whether to restart recording.
    void ShowKeepMeasuringPrompt();
    // The first step of every answer: the question goes, and the answer's own steps follow.
    void TakeAnswer();
    // What a KQ6480 transfer that was not whole brought and what the answer can do; empty when
    // whole.
    QString PartialTransferQuestion() const;
    QString SelectedEntry() const;
    void ShowCancel(bool visible);
    // Shows which step after the transfer the dialog waits for (none: empty).
    void ShowStep();

    std::unique_ptr<SerialTransport> transport_;
    std::unique_ptr<LinkSession> session_;
    // The download object CreateProtocol made, while it is current.
    std::unique_ptr<Protocolo> download_;
    // The download has been handed over (once per download), and whether a data set came of it.
    bool handed_over_ = false;
    bool data_set_made_ = false;
    // Shown when the KQ6480 download ends, after the recorder's last command.
    QString final_message_;
    // Where a KQ6480 download stands after its transfer: the keep-measuring question is up; its
    // answer was given and the steps it set going run; FinishRestart hands the data over and
    // tells what became of the steps, which nothing the line does after can change.
    enum class AfterTransferStage { None, Asking, Answered, Ending };
    AfterTransferStage stage_ = AfterTransferStage::None;
    // The widgets the client area's bottom hides, hidden while a question that makes the dialog
    // taller is up: it would show them under its answers.
    std::vector<QWidget*> hidden_by_question_;
    AfterTransfer after_;
    bool running_ = false;
    std::int32_t Port91x = 0;
    std::unique_ptr<class ThreadDownload> worker_;
    LifeToken life_;
};

} // namespace senvora
