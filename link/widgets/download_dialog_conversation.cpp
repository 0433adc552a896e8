// The download dialog's conversation: the route by port entry, identification, the download
// object, its progress, the keep-measuring and area questions, the hand-over and every end.

#include "link/download_protocols.h"
#include "link/protocolo_torvik.h"
#include "link/widgets/download_dialog.h"
#include "model/instrument_codes.h"
#include "platform/format.h"
#include "platform/i18n.h"
#include "platform/prompts.h"
#include "platform/serial/serial_port.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLibrary>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <utility>

namespace senvora {

namespace {

constexpr int kIdentificationBaud = 115200;
constexpr int kTorvikBaud = 500000;
// Inside the 106-pixel client area, clear of the prompts' buttons.
constexpr int kCancelLeft = 408;
constexpr int kCancelTop = 72;

bool IsRefusedCode(std::uint8_t code) {
    return code != 0 && std::strchr("ADHNPQRTaq", static_cast<char>(code)) != nullptr;
}

std::string CodeText(std::uint8_t code) {
    return code == kConversationFailed ? std::string("0xFF")
                                       : std::string(1, static_cast<char>(code));
}

// What the user is told when a download ended without its data.
QString FailureMessage(const Protocolo& protocol) {
    const auto* report = dynamic_cast<const RetryingDownload*>(&protocol);
    const DownloadFailure failure = report != nullptr ? report->Failure() : DownloadFailure{};
    switch (failure.kind) {
    case DownloadFailure::Kind::kNoAnswer:
        break;
    case DownloadFailure::Kind::kBadCheck:
        return Translate("The line is too noisy: a block kept failing its check. Nothing was "
                         "downloaded.");
    case DownloadFailure::Kind::kUnusable:
        return Translate("The instrument's answers could not be used. Nothing was downloaded.");
    case DownloadFailure::Kind::kImpossibleSize:
        return Translate("The logger's directory announces %1 bytes, more than its memory can "
                         "hold. Nothing was downloaded.")
            .arg(QLocale().toString(qulonglong(failure.announced_bytes)));
    }
    return Translate("The instrument stopped answering. Nothing was downloaded.");
}

} // namespace

void TDialDescarga::ConnectConversation() {
    transport_ = std::make_unique<SerialTransport>(*VaComm1);
    // The quiet times the conversations hold end at once when the cable is pulled meanwhile.
    Clock.SetSleeper([this](int ms) { VaComm1->SleepUnlessHungUp(ms); });
    session_ = std::make_unique<LinkSession>(*transport_, Clock);
    session_->OnUnexpectedData = [this](const QByteArray& bytes) {
        LogDownloadLine("Unexpected data. No Protocol n=" + std::to_string(bytes.size()));
        LogDownloadLine(std::string(bytes.constData(), qstrnlen(bytes.constData(), bytes.size())));
    };
    session_->OnWriteFailed = [this] { LogDownloadLine("Error writing"); };
    session_->OnPortLost = [this] {
        // The conversation has ended through its completion; anything else left running
        // (a prompt waiting for its answer) ends here.
        if (!running_)
            return;
        switch (stage_) {
        case AfterTransferStage::Asking:
            // The data are in; the recorder, stopped for the transfer, was not asked to go on.
            after_.Restart = StepOutcome::Unconfirmed;
            FinishRestart(kConversationFailed);
            return;
        case AfterTransferStage::Answered:
            // The data are in; what the recorder was last asked to do is not known.
            FinishRestart(kConversationFailed);
            return;
        case AfterTransferStage::Ending:
            // The end under way tells what became of every step asked for, and after "No"
            // nothing was asked of the recorder: nothing is left to say.
            return;
        case AfterTransferStage::None:
            break;
        }
        EndWithMessage(Translate("The instrument stopped answering. Nothing was downloaded."));
    };
    Modem.Reset();
    Cancelar->move(kCancelLeft, kCancelTop);
    connect(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(MediryBorrar, &QPushButton::clicked, this, [this] { MediryBorrarClick(); });
    connect(NoMedir, &QPushButton::clicked, this, [this] { NoMedirClick(); });
    connect(Area1, &QPushButton::clicked, this, [this] { AreaClick(1); });
    connect(Area2, &QPushButton::clicked, this, [this] { AreaClick(2); });
    connect(Area3, &QPushButton::clicked, this, [this] { AreaClick(3); });
}

bool TDialDescarga::IsBusy() const {
    return running_ || VaComm1->IsOpen() || Exporting();
}

void TDialDescarga::IdentificaEquipo() {
    // Two conversations must never share the port.
    if (IsBusy())
        return;
    std::memset(VendorMessage, 0, sizeof VendorMessage);
    StartDownload();
}

QString TDialDescarga::SelectedEntry() const {
    return Selection ? Selection().entry : QString();
}

void TDialDescarga::StartDownload() {
    const QString entry = SelectedEntry();
    if (entry.isEmpty()) {
        ShowMessage(Translate("Select serial port."));
        close();
        return;
    }
    running_ = true;
    if (entry == "ZARBO 718") {
        IdentifyFramedInstrument();
    } else if (entry == "ZARBO KQ6480") {
        IdentifyTorvikInstrument();
    } else if (InstrumentType == "6290") {
        IdentifyFramedInstrument();
    } else if (!Download91x()) {
        IdentifyFramedInstrument();
    } else {
        running_ = false;
    }
}

bool TDialDescarga::OpenPort(int baud) {
    // "COM3" is 3, "COM12" 12; 0 (no port) for anything else.
    const int number = Selection ? Selection().portName.mid(3, 2).toInt() : 0;
    VaComm1->SetBaudRate(baud == kIdentificationBaud || baud == kTorvikBaud ? baud : 57600);
    VaComm1->SetPortNumber(number);
    return VaComm1->Open();
}

void TDialDescarga::IdentifyFramedInstrument() {
    if (!OpenPort(kIdentificationBaud)) {
        ShowCancel(true);
        EndWithMessage(Translate("Error while opening Serial port"));
        return;
    }
    VaComm1->Purge();
    VaComm1->SetDtrControl(LineControl::Disabled);
    VaComm1->SetRtsControl(LineControl::Disabled);
    VaComm1->SetBaudRate(kIdentificationBaud);
    Drive(Ident, &TDialDescarga::OnInstrumentIdentified);
    Ident.Restarts = 0;
    ShowCancel(true);
    Ident.StartFramedProbe();
}

void TDialDescarga::IdentifyTorvikInstrument() {
    VaComm1->Purge();
    VaComm1->SetDtrControl(LineControl::Handshake);
    VaComm1->SetRtsControl(LineControl::Handshake);
    if (!OpenPort(kTorvikBaud)) {
        ShowCancel(true);
        EndWithMessage(Translate("Error while opening Serial port"));
        return;
    }
    Drive(Ident, &TDialDescarga::OnInstrumentIdentified);
    Ident.Restarts = 0;
    ShowCancel(true);
    Ident.StartTorvikProbe();
}

void TDialDescarga::Drive(Protocolo& protocol, void (TDialDescarga::*completed)(std::uint8_t)) {
    CurrentProtocol = &protocol;
    session_->SetCurrent(&protocol);
    protocol.Reset();
    protocol.AttachCallbacks([this](const std::string& text) { LogDownloadLine(text); },
                             [this](const DownloadProgress* p) { ShowDownloadProgress(p); },
                             [this](const std::string& text) { SendDownloadText(text); });
    protocol.OnSetTimer = [this](bool enable, std::int32_t ms) { SetDownloadTimer(enable, ms); };
    protocol.OnCompleted = [this, completed](std::uint8_t code) { (this->*completed)(code); };
}

void TDialDescarga::OnInstrumentIdentified(std::uint8_t code) {
    SetDownloadTimer(false, 1000);
    Clock.Sleep(200);
    switch (code) {
    case instrument::kRecorder6480:
        InstrumentType = "6480";
        CreateProtocol(instrument::kRecorder6480);
        return;
    // The type first: a download that ends at once stores it on closing.
    case instrument::kClamp718:
        InstrumentType = "Zarbo 718";
        CreateProtocol(instrument::kClamp718);
        return;
    case instrument::kLogger6290:
        InstrumentType = "6290";
        CreateProtocol(instrument::kLogger6290);
        return;
    case instrument::kBusy:
        EndWithMessage(Translate("Please set the instrument to Hold mode"));
        return;
    case kConversationFailed:
        LogDownloadLine("Identification failed. Code=" + CodeText(code));
        EndWithMessage(Translate("The instrument stopped answering. Nothing was downloaded."));
        return;
    default:
        break;
    }
    if (IsRefusedCode(code)) {
        EndWithMessage("Instrument not supported"); // shown untranslated
        return;
    }
    if (InstrumentType == "6290") {
        SetDownloadTimer(false, 1000);
        VaComm1->Close();
        if (Download91x())
            return;
    }
    EndWithMessage(Translate("No instrument detected"));
}

void TDialDescarga::CreateProtocol(char code) {
    ShowCancel(true);
    EtiquetaMe->setVisible(code == instrument::kRecorder6480);
    LogDownloadLine(code == instrument::kRecorder6480 ? "XMODEM device"
                    : code == instrument::kClamp718   ? "Zarbo 718"
                                                      : "ZB6290");
    handed_over_ = false;
    data_set_made_ = false;
    final_message_.clear();
    stage_ = AfterTransferStage::None;
    after_ = {};
    download_ = ProtocolFactory ? ProtocolFactory(code, Clock) : nullptr;
    if (!download_) {
        LogDownloadLine("No download for this instrument");
        EndWithMessage(Translate("Sorry, this instrument is not supported"));
        return;
    }
    if (auto* areas = dynamic_cast<AreaChoice*>(download_.get()))
        areas->OnChooseArea = [this](bool a1, bool a2, bool a3) { AskRecordingArea(a1, a2, a3); };
    Mensa->clear();
    if (auto* retrying_download = dynamic_cast<RetryingDownload*>(download_.get()))
        retrying_download->OnRetrying = [this](bool retrying) {
            Mensa->setText(retrying ? Translate("No valid answer yet, retrying...") : QString());
            Mensa->adjustSize();
        };
    Drive(*download_, &TDialDescarga::OnDownloadComplete);
    download_->Start();
}

void TDialDescarga::OnDownloadComplete(std::uint8_t code) {
    LogDownloadLine("Download complete. Received Code=" + CodeText(code));
    SetDownloadTimer(false, 1);
    if (code == instrument::kRecorder6480) {
        ShowKeepMeasuringPrompt();
        // The answers are the way on; Cancel would overlap them.
        ShowCancel(false);
        stage_ = AfterTransferStage::Asking;
        return;
    }
    if (code == instrument::kLogger6290 && CurrentProtocol->Image.empty()) {
        // A busy logger completes without an image: nothing to hand over.
        EndWithMessage(Translate("Please set the instrument to Hold mode"));
        return;
    }
    if (code == instrument::kClamp718 || code == instrument::kLogger6290) {
        VaComm1->Close();
        HandOverDownload();
        close();
        return;
    }
    if (code == kUnreadableAnswer) {
        EndWithMessage(Translate("The instrument's answer could not be read. Nothing was "
                                 "downloaded and the memory was not erased."));
        return;
    }
    const auto* recorder = dynamic_cast<const RecordingControl*>(CurrentProtocol);
    if (code == kConversationFailed && recorder != nullptr &&
        recorder->Extent() == DownloadExtent::Whole && CurrentProtocol->Image.empty()) {
        // An empty memory ends with a restart instead of a transfer; that one went unanswered.
        EndWithMessage(Translate("The recorder's memory is empty, so nothing was downloaded, but "
                                 "the recorder did not confirm that recording restarted. Check "
                                 "the recorder before leaving it."),
                       PromptIcon::Warning);
        return;
    }
    EndWithMessage(code == kConversationFailed
                       ? FailureMessage(*CurrentProtocol)
                       : Translate("Sorry, this instrument is not supported"));
}

bool TDialDescarga::HandOverDownload() {
    if (!handed_over_ && HandOver && CurrentProtocol != nullptr) {
        handed_over_ = true;
        data_set_made_ =
            HandOver(CurrentProtocol->Image, CurrentProtocol->ClockOffset, CurrentProtocol->Config);
    }
    return data_set_made_;
}

void TDialDescarga::ShowKeepMeasuringPrompt() {
    const QString partial = PartialTransferQuestion();
    int answers_top = 64;
    if (partial.isEmpty()) {
        StaticText1->setWordWrap(false);
        StaticText1->setText(Translate("Download complete. Keep Measuring?"));
        StaticText1->adjustSize();
        StaticText1->move(StaticText1->x(), 40);
    } else {
        // What happened takes a few lines in any language: the dialog grows to hold them and
        // the answers below.
        StaticText1->setWordWrap(true);
        StaticText1->setText(partial);
        const int width = kClientWidth - 2 * StaticText1->x();
        StaticText1->setGeometry(StaticText1->x(), 40, width, StaticText1->heightForWidth(width));
        answers_top = StaticText1->geometry().bottom() + 9;
    }
    // The erase is offered after a whole transfer only: after any other the recorder still
    // holds what the program did not get, or bytes it cannot tell from data.
    MediryBorrar->setVisible(partial.isEmpty());
    for (QPushButton* button : {Button4, MediryBorrar, NoMedir})
        button->move(button->x(), answers_top);
    Button4->show();
    NoMedir->show();
    const int height = std::max(kClientHeight, answers_top + Button4->height() + 10);
    // What the client area's bottom hides stays hidden however tall the question grows.
    const QRect uncovered(0, kClientHeight, kClientWidth, height - kClientHeight);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool question =
            child == StaticText1 || child == Button4 || child == MediryBorrar || child == NoMedir;
        if (!question && !child->isHidden() && uncovered.intersects(child->geometry())) {
            child->hide();
            hidden_by_question_.push_back(child);
        }
    }
    setFixedSize(kClientWidth, height);
}

void TDialDescarga::HideKeepMeasuringPrompt() {
    StaticText1->move(StaticText1->x(), 300);
    for (QPushButton* button : {Button4, MediryBorrar, NoMedir})
        button->move(button->x(), 300);
    setFixedSize(kClientWidth, kClientHeight);
    for (QWidget* child : std::exchange(hidden_by_question_, {}))
        child->show();
}

void TDialDescarga::TakeAnswer() {
    HideKeepMeasuringPrompt();
    stage_ = AfterTransferStage::Answered;
}

void TDialDescarga::Button4Click() {
    TakeAnswer();
    auto* recorder = dynamic_cast<RecordingControl*>(CurrentProtocol);
    if (recorder == nullptr) {
        OnMeasurementRestarted('N');
        return;
    }
    ShowCancel(true);
    after_.Restart = StepOutcome::Running;
    ShowStep();
    CurrentProtocol->OnCompleted = [this](std::uint8_t code) { OnMeasurementRestarted(code); };
    recorder->RestartRecording();
}

void TDialDescarga::MediryBorrarClick() {
    TakeAnswer();
    auto* recorder = dynamic_cast<RecordingControl*>(CurrentProtocol);
    if (recorder == nullptr) {
        OnMeasurementRestarted('N');
        return;
    }
    // Erase only a whole download (the only one that offers it), and only once its data are
    // safe in a data window: anything less restarts the recording instead, and a download that
    // made no data set says so at the end.
    const bool whole = recorder->Extent() == DownloadExtent::Whole;
    if (!whole || !HandOverDownload()) {
        LogDownloadLine("Memory not erased");
        if (whole)
            final_message_ = Translate("No data set was made of the download, so the "
                                       "recorder's memory was not erased.");
        ShowCancel(true);
        after_.Restart = StepOutcome::Running;
        ShowStep();
        CurrentProtocol->OnCompleted = [this](std::uint8_t code) { OnMeasurementRestarted(code); };
        recorder->RestartRecording();
        return;
    }
    ShowCancel(true);
    after_.Erase = StepOutcome::Running;
    ShowStep();
    CurrentProtocol->OnCompleted = [this](std::uint8_t code) { OnMemoryErased(code); };
    recorder->EraseMemory();
}

QString TDialDescarga::PartialTransferQuestion() const {
    const auto* recorder = dynamic_cast<const RecordingControl*>(CurrentProtocol);
    if (recorder == nullptr)
        return {};
    const QLocale locale;
    const QString announced = locale.toString(qulonglong(recorder->AnnouncedBytes()));
    switch (recorder->Extent()) {
    case DownloadExtent::EndedEarly:
        return Translate("The download ended early: only %1 of the %2 bytes the recorder "
                         "announced arrived, and those are kept. The recorder's memory will not "
                         "be erased. Restart recording?")
            .arg(locale.toString(qulonglong(CurrentProtocol->Image.size())), announced);
    case DownloadExtent::PastAnnouncedSize:
        // Also a recorder that fills its last packet with another byte than the padding one:
        // the words must hold for that as well as for data cut off.
        return Translate("The recorder sent bytes past the %1 bytes it announced. Only the "
                         "announced bytes are kept, and the recorder's memory will not be "
                         "erased. Restart recording?")
            .arg(announced);
    case DownloadExtent::Whole:
        break;
    }
    return {};
}

void TDialDescarga::NoMedirClick() {
    TakeAnswer();
    OnMeasurementRestarted('N');
}

void TDialDescarga::OnMemoryErased(std::uint8_t code) {
    // The erase completes with 0 once the recorder has echoed it.
    after_.Erase = code == 0 ? StepOutcome::Confirmed : StepOutcome::Unconfirmed;
    auto* recorder = dynamic_cast<RecordingControl*>(CurrentProtocol);
    if (recorder == nullptr || code != 0) {
        // A recorder that left the erase unanswered is not asked for more; the download itself
        // is still handed over.
        OnMeasurementRestarted(code);
        return;
    }
    after_.Restart = StepOutcome::Running;
    ShowStep();
    CurrentProtocol->OnCompleted = [this](std::uint8_t c) { OnMeasurementRestarted(c); };
    recorder->RestartRecording();
}

void TDialDescarga::OnMeasurementRestarted(std::uint8_t code) {
    // Any other end is settled by whether one of the restart's tries was taken.
    if (after_.Restart == StepOutcome::Running && code == '1')
        after_.Restart = StepOutcome::Confirmed;
    SetDownloadTimer(false, 1);
    WaitForBuffers(0, 20, true, "Waiting for buffers" + CodeText(code),
                   [this, code] { FinishRestart(code); });
}

void TDialDescarga::FinishRestart(std::uint8_t code) {
    // Cancel or a lost port may end the download while a wait for the buffers is pending.
    if (stage_ != AfterTransferStage::Asking && stage_ != AfterTransferStage::Answered)
        return;
    stage_ = AfterTransferStage::Ending;
    HideKeepMeasuringPrompt();
    Mensa->clear();
    LogDownloadLine("Measurement restarted. Received Code=" + CodeText(code));
    HandOverDownload();
    if (VaComm1->IsOpen()) {
        VaComm1->Purge();
        // The last command's bytes leave the adapter before the port closes.
        Clock.Sleep(500);
    }
    VaComm1->Close();
    const auto* recorder = dynamic_cast<const RecordingControl*>(CurrentProtocol);
    const bool taken = recorder != nullptr && recorder->StepConfirmed();
    const QString unconfirmed = AfterTransferMessage(Ended(after_, taken), data_set_made_);
    QStringList paragraphs;
    for (const QString& text : {std::exchange(final_message_, QString()), unconfirmed})
        if (!text.isEmpty())
            paragraphs << text;
    // A recorder that may not be recording is worth more than a note.
    if (!paragraphs.isEmpty())
        CurrentPrompts().Message(paragraphs.join("\n\n"), QString(),
                                 unconfirmed.isEmpty() ? PromptIcon::Information
                                                       : PromptIcon::Warning,
                                 {PromptButton::Ok});
    close();
}

void TDialDescarga::ShowStep() {
    // Until the recorder confirms the step or the download ends, the dialog says what it waits
    // for: an unanswered step lasts seconds.
    Mensa->setText(AfterTransferWaitText(after_));
    Mensa->adjustSize();
}

void TDialDescarga::WaitForBuffers(int attempt, int limit, bool purge, const std::string& line,
                                   std::function<void()> next) {
    if (attempt >= limit || VaComm1->BytesToWrite() <= 0) {
        next();
        return;
    }
    LogDownloadLine(line);
    if (purge)
        VaComm1->Purge();
    // A pumped wait: the event loop runs (the port drains) before the next look.
    Clock.After(1, life_.Guard([this, attempt, limit, purge, line, next = std::move(next)] {
        WaitForBuffers(attempt + 1, limit, purge, line, next);
    }));
}

void TDialDescarga::AskRecordingArea(bool area1, bool area2, bool area3) {
    StaticText2->move(StaticText2->x(), 32);
    const bool has[] = {area1, area2, area3};
    QPushButton* buttons[] = {Area1, Area2, Area3};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->move(buttons[i]->x(), 56);
        buttons[i]->setVisible(has[i]);
    }
}

void TDialDescarga::AreaClick(int area) {
    for (QPushButton* button : {Area1, Area2, Area3})
        button->move(button->x(), 336);
    StaticText2->move(StaticText2->x(), 312);
    if (auto* areas = dynamic_cast<AreaChoice*>(CurrentProtocol))
        areas->StartAreaDownload(area);
}

void TDialDescarga::CancelarClick() {
    SetDownloadTimer(false, 1000);
    if (stage_ == AfterTransferStage::Asking || stage_ == AfterTransferStage::Answered) {
        // The data are verified and kept; the user only gives up waiting for the recorder.
        if (CurrentProtocol != nullptr)
            CurrentProtocol->Reset();
        FinishRestart(kConversationFailed);
        return;
    }
    close();
}

void TDialDescarga::LogDownloadLine(const std::string& text) {
    Memo1->appendPlainText(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

void TDialDescarga::ShowDownloadProgress(const DownloadProgress* progress) {
    BarraDescarga->setValue(std::clamp(progress->Percent, 0, 100));
    Velocidad->setText(QString::number(progress->Speed, 'f', 0));
    EtiquetaPa->setText(QString::number(progress->Packets));
    EtiquetaMe->setText(MemoriaUsada->text() +
                        FormatFloat("0.00", progress->MemoryUsed, QLocale()) + " %");
}

void TDialDescarga::SetDownloadTimer(bool enable, std::int32_t ms) {
    session_->SetTimer(enable, ms);
}

void TDialDescarga::SendDownloadText(const std::string& text) {
    // The session purges both directions before it writes.
    if (text != "E") {
        session_->Send(text);
        return;
    }
    VaComm1->Purge();
    WaitForBuffers(0, 10, false, "Waiting for buffers", [this, text] { session_->Send(text); });
}

void TDialDescarga::ShowCancel(bool visible) {
    Cancelar->setVisible(visible);
}

void TDialDescarga::EndWithMessage(const QString& text, PromptIcon icon) {
    // Nothing reaches a conversation while the box is up.
    SetDownloadTimer(false, 1000);
    VaComm1->Close();
    CurrentPrompts().Message(text, QString(), icon, {PromptButton::Ok});
    close();
}

void TDialDescarga::ResetDisplay() {
    BarraDescarga->setValue(0);
    Memo1->clear();
    for (QLabel* label : {Velocidad, EtiquetaPa, EtiquetaErrores, EtiquetaMe, CadenaConexion})
        label->clear();
}

void TDialDescarga::showEvent(QShowEvent* event) {
    ResetDisplay();
    for (QGroupBox* group : {GroupBox2, GroupBox3, GroupBox4})
        group->hide();
    QDialog::showEvent(event);
}

void TDialDescarga::closeEvent(QCloseEvent* event) {
    FormClose();
    // Not QDialog's: it would go through reject(), which is Cancel here.
    event->accept();
}

void TDialDescarga::reject() {
    // Escape means Cancel where Cancel is offered; the frame has no close button.
    if (Cancelar->isVisible())
        CancelarClick();
}

void TDialDescarga::FormClose() {
    SetDownloadTimer(false, 1000);
    DownloadSettings stored = ReadDownloadSettings().value_or(DownloadSettings{});
    if (Selection) {
        const DownloadSelection selection = Selection();
        stored.portIndex = selection.portIndex;
        stored.saveFolder = selection.saveFolder;
    }
    stored.instrumentType = InstrumentType;
    WriteDownloadSettings(stored);
    // A transfer left running would keep the recorder sending and deaf to the next download.
    if (CurrentProtocol != nullptr && !CurrentProtocol->Completed() && VaComm1->IsOpen())
        CurrentProtocol->StopEarly();
    VaComm1->Close();
    CurrentProtocol = nullptr;
    session_->SetCurrent(nullptr);
    // Deleted from the event loop: the close may come from inside one of its callbacks.
    session_->Retire(std::move(download_));
    stage_ = AfterTransferStage::None;
    running_ = false;
}

} // namespace senvora
