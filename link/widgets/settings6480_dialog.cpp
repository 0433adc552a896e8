/*
 * Runs a settings dialog that talks to a recorder over a serial port. It builds a fixed form,
 * widens its columns after translation, and on each showing reads five values in a chain: interval
 * minutes, interval seconds, memory used, dip threshold and swell threshold. Each reply handler
 * swaps Protocol.OnValue to the next handler before sending the next request. Apply turns the
 * differences from the last reading into counts of up or down step commands, sends them one at a
 * time in four stages, then may erase the memory. Closing, cancelling and time-outs share talk_,
 * the step counters and EraseAfterApply to finish the command under way and report how far an
 * Apply got.
 */
#include "link/widgets/settings6480_dialog.h"

#include "link/link_session.h"
#include "link/transport.h"
#include "platform/i18n.h"
#include "platform/prompts.h"
#include "platform/serial/serial_port.h"
#include "platform/widgets/form_translator.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace senvora {

namespace {

// Set on the port in FormShow before every opening, so each showing reads at this rate.
constexpr qint32 kSettingsBaud = 500000;
// The memory the used percentage refers to.
constexpr std::int64_t kRecordingMemory = 2097152;

// Creates the widget from a caption and parent, and stores it in the dialog's field through the
// reference, so the field and the returned pointer are the same object; Widget needs a (text,
// parent) constructor, as QLabel and QPushButton have.
template <class Widget>
Widget* Make(QWidget* parent, Widget*& member, const char* name, const QString& text,
             const QRect& geometry) {
    member = new Widget(text, parent);
    member->setObjectName(name);
    member->setGeometry(geometry);
    return member;
}

} // namespace

// A null clock falls back to SystemLinkClock. The order matters: texts must be translated before
// FitTranslatedTexts measures them, and Connect needs VaComm6480, which BuildForm creates.
TDlgSettings6480::TDlgSettings6480(QWidget* parent, std::unique_ptr<LinkClock> clock)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      Clock(clock ? std::move(clock) : std::make_unique<SystemLinkClock>()) {
    setObjectName("DlgSettings6480");
    BuildForm();
    TranslateForm(this);
    FitTranslatedTexts();
    Connect();
}

// Widens the value and button columns so translated captions fit, then grows the group and dialog
// by the same amount. Example: a widest label hint of 200 gives shift = 16 + 200 + 6 - 192 = 30,
// so every value widget moves 30 pixels right.
void TDlgSettings6480::FitTranslatedTexts() {
    constexpr int kColumn = 170; // the form's width of a label or button column
    constexpr int kGap = 6;      // between a label and its value
    constexpr int kMargin = 16;  // the group box's left inner margin
    QWidget* group = GroupBoxSettings;
    const auto content_right = [&] {
        int right = 0;
        // The two centred lines are skipped because they are widened by the growth itself at the
        // end, so measuring them would hide or double it.
        for (const QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != LabelRecordingText1 && child != LabelRecordingText2)
                right = std::max(right, child->geometry().right());
        return right;
    };
    const int right_before = content_right();

    // The values stand right of the widest label.
    QLabel* labels[] = {LabelMemoria, LabelInterval, LabelDipLevel, LabelSwellLevel};
    int label_width = kColumn;
    for (const QLabel* label : labels)
        label_width = std::max(label_width, label->sizeHint().width());
    // EditDipLevel stands at x 192 in the value column; if every label fits the 170 column, shift
    // is 0 and nothing moves.
    const int shift = std::max(0, kMargin + label_width + kGap - EditDipLevel->x());
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->x() > kMargin + kColumn && child->y() < ButtonLeerSettings->y())
            child->move(child->x() + shift, child->y());
    for (QLabel* label : labels)
        label->resize(label_width, label->height());
    // This label already spans 200 pixels into the value column, so it is only ever widened, never
    // shrunk to the label width.
    LabelTypicalMeasurements->resize(
        std::max(LabelTypicalMeasurements->width(), LabelTypicalMeasurements->sizeHint().width()),
        LabelTypicalMeasurements->height());

    // Two button columns as wide as the widest caption.
    QPushButton* buttons[] = {ButtonLeerSettings, ButtonBorrarMemoria, ButtonAceptarSettings,
                              ButtonCancelar};
    int button_width = kColumn;
    for (const QPushButton* button : buttons)
        button_width = std::max(button_width, button->sizeHint().width());
    // Keeps the built gap of 14 between the columns. Example: a button width of 190 gives max(200,
    // 16 + 190 + 14) = 220.
    const int right_column =
        std::max(ButtonBorrarMemoria->x(),
                 kMargin + button_width + (ButtonBorrarMemoria->x() - kMargin - kColumn));
    for (QPushButton* button : buttons) {
        const bool right = button == ButtonBorrarMemoria || button == ButtonCancelar;
        button->setGeometry(right ? right_column : kMargin, button->y(), button_width,
                            button->height());
    }

    // The group and the dialog grow by what the columns grew.
    const int growth = std::max(0, content_right() - right_before);
    if (growth == 0)
        return;
    // BuildForm fixed the group's size, so it grows only here.
    group->resize(group->width() + growth, group->height());
    // Widened by the same amount so their centred text stays centred across the wider group.
    for (QLabel* line : {LabelRecordingText1, LabelRecordingText2})
        line->resize(line->width() + growth, line->height());
    // setFixedSize is needed because BuildForm fixed the dialog at 403 by 305.
    setFixedSize(width() + growth, height());
}

// session_ is built on *transport_, so it is reset before transport_.
TDlgSettings6480::~TDlgSettings6480() {
    // The session's reads and the port go before the protocol they feed.
    session_.reset();
    transport_.reset();
}

void TDlgSettings6480::Connect() {
    // The transport wraps the dialog's port, and the session reads through it and hands input to
    // Protocol, set as its current protocol.
    transport_ = std::make_unique<SerialTransport>(*VaComm6480);
    session_ = std::make_unique<LinkSession>(*transport_, *Clock);
    session_->SetCurrent(&Protocol);
    session_->OnWriteFailed = [this] { LogSettingsLine("Error writing"); };
    // A lost port is handled like a recorder that stopped answering.
    session_->OnPortLost = [this] { GiveUp(); };
    connect(ButtonLeerSettings, &QPushButton::clicked, this, [this] { ButtonLeerSettingsClick(); });
    connect(ButtonBorrarMemoria, &QPushButton::clicked, this,
            [this] { ButtonBorrarMemoriaClick(); });
    connect(ButtonAceptarSettings, &QPushButton::clicked, this,
            [this] { ButtonAceptarSettingsClick(); });
    connect(ButtonCancelar, &QPushButton::clicked, this, [this] { ClickBotonCancelar(); });
    // Only the user's choice counts as a change, not the one the reading makes.
    connect(BoxRecordingInterval, &QComboBox::activated, this,
            [this] { BoxRecordingIntervalChange(); });
}

// Every showing starts a fresh reading, after the base class has handled the event.
void TDlgSettings6480::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlgSettings6480::done(int result) {
    // Runs first, so the step counters reflect the command it completes before StopMessage reads
    // them.
    FinishCommandUnderWay();
    // An Apply cut short leaves the recorder half changed: say how far it got.
    const QString message = StopMessage(Settings6480Stop::Cancelled);
    // StopMessage must be built before this, because EndConversation sets talk_ to None.
    EndConversation();
    QDialog::done(result);
    if (!message.isEmpty())
        ShowMessage(message);
}

void TDlgSettings6480::FormShow() {
    // Characters 3 and 4 of the port name give the number: "COM12" gives 12 and "COM3" gives 3; no
    // Selection or a failed parse gives 0.
    const int number = Selection ? Selection().portName.mid(3, 2).toInt() : 0;
    VaComm6480->SetPortNumber(number);
    VaComm6480->SetBaudRate(kSettingsBaud);
    BoxRecordingInterval->setCurrentIndex(-1);
    LabelTimeTypical->clear();
    EditDipLevel->clear();
    EditSwellLevel->clear();
    MemoryErased = false;
    IntervalChanged = false;
    // Controls stay disabled until the swell reply of the reading enables them; Cancel is never
    // disabled.
    DisableControls();
    StartReading("Error while opening port");
}

// Rereads without clearing MemoryErased, so an erase already done still counts for Apply.
void TDlgSettings6480::ButtonLeerSettingsClick() {
    IntervalChanged = false;
    DisableControls();
    StartReading("Error while opening file");
}

// If the port cannot be opened, the message is shown and the controls stay disabled, leaving Read
// through no path but Cancel and a new showing.
void TDlgSettings6480::StartReading(const QString& open_failure) {
    if (!VaComm6480->IsOpen())
        VaComm6480->Open();
    if (!VaComm6480->IsOpen()) {
        ShowMessage(Translate(open_failure));
        return;
    }
    // Protocol logs into Memo1, reports no progress here, and sends its text through
    // SendSettingsText.
    Protocol.AttachCallbacks([this](const std::string& text) { LogSettingsLine(text); },
                             [](const DownloadProgress*) {},
                             [this](const std::string& text) { SendSettingsText(text); });
    Protocol.OnSetTimer = [this](bool enable, std::int32_t ms) { SetSettingsTimer(enable, ms); };
    // Start of the reading chain: minutes, seconds, memory used, dip, swell, each handler
    // replacing OnValue before its request.
    Protocol.OnValue = [this](std::int32_t v) { OnIntervalMinutesRead(v); };
    talk_ = Settings6480Talk::Reading;
    Protocol.RequestIntervalMinutes();
}

// Through ShowTypicalDuration, a valid item also sets DesiredMinutes and DesiredSeconds to the
// read interval, so an Apply without a new choice gives zero interval steps.
void TDlgSettings6480::ChooseInterval(int item) {
    BoxRecordingInterval->setCurrentIndex(item);
    if (item < 0)
        LabelTimeTypical->clear();
    else
        ShowTypicalDuration(kRecordingIntervalSeconds[item]);
}

void TDlgSettings6480::OnIntervalMinutesRead(std::int32_t v) {
    ReadMinutes = v;
    // Minute values map to items 5 to 9: 10 is found at index 2, giving item 7, "10m". A 0 leaves
    // the box to the seconds reply; an unlisted value clears it.
    const int items[] = {1, 5, 10, 15, 20};
    if (v != 0) {
        const auto* found = std::find(std::begin(items), std::end(items), v);
        ChooseInterval(found == std::end(items) ? -1 : 5 + int(found - std::begin(items)));
    }
    Protocol.OnValue = [this](std::int32_t value) { OnIntervalSecondsRead(value); };
    Protocol.RequestIntervalSeconds();
}

void TDlgSettings6480::OnIntervalSecondsRead(std::int32_t v) {
    ReadSeconds = v;
    // Seconds map to items 0 to 4: 30 gives item 4. Read after the minutes, a nonzero seconds
    // value overrides the minutes' choice, and an unlisted one clears it.
    const int items[] = {1, 2, 5, 10, 30};
    if (v != 0) {
        const auto* found = std::find(std::begin(items), std::end(items), v);
        ChooseInterval(found == std::end(items) ? -1 : int(found - std::begin(items)));
    }
    Protocol.OnValue = [this](std::int32_t value) { OnMemoryUsedRead(value); };
    Protocol.RequestMemoryUsed();
}

void TDlgSettings6480::OnMemoryUsedRead(std::int32_t v) {
    // Widened to 64 bits so v * 100 cannot overflow. Example: v = 1048576 gives 50; values outside
    // the memory are clamped to 0 or 100.
    const std::int64_t percent = std::int64_t{v} * 100 / kRecordingMemory;
    LabelMemoriaUsada->setText(QString::number(std::clamp<std::int64_t>(percent, 0, 100)));
    Protocol.OnValue = [this](std::int32_t value) { OnDipThresholdRead(value); };
    Protocol.RequestDipThreshold();
}

void TDlgSettings6480::OnDipThresholdRead(std::int32_t v) {
    EditDipLevel->setText(QString::number(v));
    // The read thresholds are the baseline Apply subtracts from to count steps.
    ReadDip = v;
    Protocol.OnValue = [this](std::int32_t value) { OnSwellThresholdRead(value); };
    Protocol.RequestSwellThreshold();
}

void TDlgSettings6480::OnSwellThresholdRead(std::int32_t v) {
    EditSwellLevel->setText(QString::number(v));
    ReadSwell = v;
    // The swell reply ends the reading chain and gives the controls back.
    talk_ = Settings6480Talk::None;
    EnableControls();
}

void TDlgSettings6480::BoxRecordingIntervalChange() {
    const int item = BoxRecordingInterval->currentIndex();
    // With no item, 0 seconds sets DesiredMinutes and DesiredSeconds to 0.
    ShowTypicalDuration(item < 0 ? 0 : kRecordingIntervalSeconds[item]);
    IntervalChanged = true;
}

void TDlgSettings6480::ShowTypicalDuration(int seconds) {
    // Split into the minute and second parts that Apply compares with the read ones: 300 s gives 5
    // and 0.
    DesiredMinutes = seconds / 60;
    DesiredSeconds = seconds % 60;
    if (BoxRecordingInterval->currentIndex() < 0)
        return;
    // Example for 60 s: 2097152 / (3.12 + 23.4) gives 79078 records, 4744680 s in all, shown as 54
    // days, 21 hours, 58 minutes. The unit words come from Label0 to Label2 so they are
    // translated.
    const auto records =
        static_cast<std::int64_t>(double(kRecordingMemory) / (seconds * 0.052 + 23.4));
    const std::int64_t total = seconds * records;
    LabelTimeTypical->setText(QString::number(total / 86400) + Label0->text() +
                              QString::number(total / 3600 % 24) + Label1->text() +
                              QString::number(total / 60 % 60) + Label2->text());
}

void TDlgSettings6480::ButtonAceptarSettingsClick() {
    if (BoxRecordingInterval->currentIndex() < 0 || EditDipLevel->text().isEmpty() ||
        EditSwellLevel->text().isEmpty()) {
        ShowMessage(LabelNotEnoughParameters->text());
        return;
    }
    // A text that is no whole number is out of range, not 0 V.
    bool dip_ok = false;
    bool swell_ok = false;
    // toInt fails on an empty text, a fraction or letters, so such text reaches the range message.
    const int dip = EditDipLevel->text().trimmed().toInt(&dip_ok);
    const int swell = EditSwellLevel->text().trimmed().toInt(&swell_ok);
    if (!dip_ok || dip < 0 || dip > 300) {
        ShowMessage(LabelDipThreshold->text());
        return;
    }
    if (!swell_ok || swell < 0 || swell > 300) {
        ShowMessage(LabelSwellThreshold->text());
        return;
    }
    // Example: dip 200 with swell 204 is refused, and 205 passes.
    if (swell - dip < 5) {
        ShowMessage(LabelSwellGreaterDip->text());
        return;
    }
    // Each counter is the signed number of step commands: read 10 minutes, desired 5 gives -5,
    // five steps down.
    MinuteSteps = DesiredMinutes - ReadMinutes;
    SecondSteps = DesiredSeconds - ReadSeconds;
    DipSteps = dip - ReadDip;
    SwellSteps = swell - ReadSwell;
    // Decided afresh by every Apply: a new interval needs an erased memory, before and after.
    EraseAfterApply = MinuteSteps != 0 || SecondSteps != 0;
    if (EraseAfterApply && !MemoryErased) {
        ShowMessage(LabelForzarBorrado->text());
        // Instead of applying, the values are read again and controls stay disabled until that
        // reading ends.
        ButtonLeerSettingsClick();
        return;
    }
    // Kept for StopMessage, which compares it with the counters still left.
    planned_ = {MinuteSteps, SecondSteps, DipSteps, SwellSteps};
    talk_ = Settings6480Talk::Applying;
    DisableControls();
    StepMinutes();
}

namespace {

// One stage of Apply: the counter's steps one command at a time, then the next stage.
template <class Dialog>
void RunStage(Dialog* dialog, Protocolo6480& protocol, std::int32_t& counter,
              void (Protocolo6480::*up)(), void (Protocolo6480::*down)(), void (Dialog::*next)()) {
    // A stage with no steps sends nothing and passes straight on.
    if (counter == 0) {
        (dialog->*next)();
        return;
    }
    const bool upward = counter > 0;
    // Each reply moves the counter one step toward zero and sends the next step. Example: 3 sends
    // up; replies bring it to 2, 1, then 0, and the third reply calls next. The counter and
    // protocol are dialog members, so the captures live as long as the dialog; the reply value is
    // ignored.
    protocol.OnValue = [dialog, &protocol, &counter, up, down, next, upward](std::int32_t) {
        counter += upward ? -1 : 1;
        if (counter != 0)
            (protocol.*(upward ? up : down))();
        else
            (dialog->*next)();
    };
    (protocol.*(upward ? up : down))();
}

} // namespace

// The stages run minutes, seconds, dip, swell, then EndApply; FinishCommandUnderWay relies on this
// order.
void TDlgSettings6480::StepMinutes() {
    RunStage(this, Protocol, MinuteSteps, &Protocolo6480::StepMinutesUp,
             &Protocolo6480::StepMinutesDown, &TDlgSettings6480::StepSeconds);
}

void TDlgSettings6480::StepSeconds() {
    RunStage(this, Protocol, SecondSteps, &Protocolo6480::StepSecondsUp,
             &Protocolo6480::StepSecondsDown, &TDlgSettings6480::StepDipThreshold);
}

void TDlgSettings6480::StepDipThreshold() {
    RunStage(this, Protocol, DipSteps, &Protocolo6480::StepDipUp, &Protocolo6480::StepDipDown,
             &TDlgSettings6480::StepSwellThreshold);
}

void TDlgSettings6480::StepSwellThreshold() {
    RunStage(this, Protocol, SwellSteps, &Protocolo6480::StepSwellUp, &Protocolo6480::StepSwellDown,
             &TDlgSettings6480::EndApply);
}

void TDlgSettings6480::EndApply() {
    // A changed interval ends with an erase, and the dialog accepts only when it completes.
    if (EraseAfterApply) {
        Protocol.OnCompleted = [this](std::uint8_t code) { OnFinalEraseDone(code); };
        Protocol.EraseMemory();
        return;
    }
    talk_ = Settings6480Talk::None;
    accept();
}

void TDlgSettings6480::OnFinalEraseDone(std::uint8_t code) {
    // A nonzero code leaves talk_ at Applying and the controls disabled, so only Cancel or a
    // give-up ends the dialog.
    if (code != 0)
        return;
    talk_ = Settings6480Talk::None;
    EnableControls();
    accept();
}

void TDlgSettings6480::ButtonBorrarMemoriaClick() {
    // Any answer but Yes leaves the memory and the state untouched.
    if (CurrentPrompts().Message(LabelEraseMemory->text(), "Senvora", PromptIcon::Warning,
                                 {PromptButton::Yes, PromptButton::No}) != PromptButton::Yes)
        return;
    Protocol.OnCompleted = [this](std::uint8_t code) { OnSettingsMemoryErased(code); };
    talk_ = Settings6480Talk::Erasing;
    Protocol.EraseMemory();
}

void TDlgSettings6480::OnSettingsMemoryErased(std::uint8_t code) {
    if (code != 0)
        return;
    // Counted only once the erase has gone out.
    MemoryErased = true;
    talk_ = Settings6480Talk::Reading;
    // The reading chain had swapped OnValue away, so it is set back to the minutes handler before
    // reading again.
    Protocol.OnValue = [this](std::int32_t value) { OnIntervalMinutesRead(value); };
    Protocol.RequestIntervalMinutes();
    // An erase done here satisfies the interval change, so none is pending from an earlier Apply.
    EraseAfterApply = false;
}

void TDlgSettings6480::RelojRespuestaTimer() {
    // A command whose echoes have come ends by itself; sent again, the recorder would take it
    // twice.
    if (Protocol.TryUnderWay())
        return;
    Memo1->appendPlainText("Exceso de tiempo");
    // Protocol.Retries counts the time-outs of the command under way; each command clears it.
    if (!SettingsResendAllowed(++Protocol.Retries)) {
        GiveUp();
        return;
    }
    Protocol.RetryLast();
}

void TDlgSettings6480::ClickBotonCancelar() {
    // Goes through done, which finishes any command under way and reports a cut-short Apply.
    reject();
}

QString TDlgSettings6480::StopMessage(Settings6480Stop stop) const {
    // Gathers the read baseline, the plan, the steps left and the pending erase; the message
    // depends on talk_ and why the dialog stopped, and callers show it only when it is not empty.
    Settings6480Apply apply;
    apply.Read = {ReadMinutes, ReadSeconds, ReadDip, ReadSwell};
    apply.Planned = planned_;
    apply.Left = {MinuteSteps, SecondSteps, DipSteps, SwellSteps};
    apply.EraseAfter = EraseAfterApply;
    return Settings6480StopMessage(talk_, apply, stop);
}

void TDlgSettings6480::FinishCommandUnderWay() {
    // A recorder left with "?" would take the "?" of the next reading as that command's letter
    // and answer neither: the reading would start only after a time-out.
    const std::string command = Protocol.LastCommand;
    const std::string rest = Protocol.UnsentRest();
    if (rest.empty() || !VaComm6480->IsOpen())
        return;
    LogSettingsLine("Finishing " + command);
    // One character at a time, with the protocol's pacing delay before each.
    for (const char character : rest) {
        Clock->Sleep(ProtocoloTORVIK::kPacing);
        // Not through the session: its purge could drop the character before on its way.
        VaComm6480->Write(QByteArray(1, character));
    }
    if (talk_ != Settings6480Talk::Applying)
        return;
    // Apply runs its stages in order and erases last: the command belongs to the first stage
    // with steps left, counted as the stage would have, or else it is the erase.
    for (std::int32_t* left : {&MinuteSteps, &SecondSteps, &DipSteps, &SwellSteps}) {
        if (*left != 0) {
            *left += *left > 0 ? -1 : 1;
            return;
        }
    }
    // Every counter is zero, so the command finished was the final erase, and none is left to
    // report.
    EraseAfterApply = false;
}

void TDlgSettings6480::EndConversation() {
    // Stopped first, so no time-out resends a command after the protocol is reset.
    RelojRespuesta.Stop();
    // A character still waiting to go out, and the wait after an "E", go with it.
    Protocol.Reset();
    talk_ = Settings6480Talk::None;
    ClosePort();
}

void TDlgSettings6480::GiveUp() {
    // Built before EndConversation, which clears talk_.
    const QString message = StopMessage(Settings6480Stop::NoAnswer);
    EndConversation();
    // What was read may no longer hold: Apply and Erase wait for a new reading.
    DisableControls();
    // Read stays enabled so the user can start a new conversation.
    ButtonLeerSettings->setEnabled(true);
    if (!message.isEmpty())
        ShowMessage(message);
}

void TDlgSettings6480::ClosePort() {
    if (!VaComm6480->IsOpen())
        return;
    // Input only: the command written last (the erase after Apply) is answered without an
    // echo being awaited, so it may not have left yet, and discarding it would lose it.
    VaComm6480->DiscardInput();
    Clock->Sleep(500);
    VaComm6480->Close();
}

void TDlgSettings6480::DisableControls() {
    // Cancel stays: the user may always leave, also while the recorder keeps silent.
    for (QWidget* w : std::initializer_list<QWidget*>{BoxRecordingInterval, EditDipLevel,
                                                      EditSwellLevel, ButtonLeerSettings,
                                                      ButtonBorrarMemoria, ButtonAceptarSettings})
        w->setEnabled(false);
}

void TDlgSettings6480::EnableControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             BoxRecordingInterval, EditDipLevel, EditSwellLevel, ButtonLeerSettings,
             ButtonBorrarMemoria, ButtonAceptarSettings, ButtonCancelar})
        w->setEnabled(true);
}

void TDlgSettings6480::LogSettingsLine(const std::string& text) {
    // Latin-1 maps each byte to one character, so any byte from the recorder can be logged.
    Memo1->appendPlainText(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

void TDlgSettings6480::SetSettingsTimer(bool enable, std::int32_t ms) {
    RelojRespuesta.Set(enable, ms);
}

void TDlgSettings6480::SendSettingsText(const std::string& text) {
    // Purged before every send; for "E" the wait runs at most 10 × 10 ms = 100 ms while output is
    // still pending.
    VaComm6480->Purge();
    if (text == "E") {
        for (int i = 0; i < 10 && VaComm6480->BytesToWrite() > 0; ++i) {
            LogSettingsLine("Waiting for buffers");
            Clock->Sleep(10);
        }
    }
    session_->Send(text);
}

// Positions here are what FitTranslatedTexts expects: labels at x 16 in a 170 column, values from
// x 192, buttons at x 16 and 200.
void TDlgSettings6480::BuildForm() {
    setWindowTitle("Zarbo KQ6480 Settings");
    setModal(true);
    setFixedSize(403, 305);

    GroupBoxSettings = new QGroupBox("Settings", this);
    GroupBoxSettings->setObjectName("GroupBoxSettings");
    GroupBoxSettings->setGeometry(8, 8, 387, 289);
    QWidget* g = GroupBoxSettings;

    Make(g, LabelMemoria, "LabelMemoria", "Memory Used", QRect(16, 24, 170, 18));
    Make(g, LabelMemoriaUsada, "LabelMemoriaUsada", QString(), QRect(192, 24, 60, 18));
    LabelMemoriaUsada->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Make(g, LabelBytes, "LabelBytes", "%", QRect(256, 24, 20, 18));

    Make(g, LabelInterval, "LabelInterval", "Recording Interval", QRect(16, 54, 170, 18));
    BoxRecordingInterval = new QComboBox(g);
    BoxRecordingInterval->setObjectName("BoxRecordingInterval");
    BoxRecordingInterval->setEditable(false);
    // Items 0 to 4 are seconds and 5 to 9 minutes; the read handlers' index mapping depends on
    // this order.
    BoxRecordingInterval->addItems(
        {"1s", "2s", "5s", "10s", "30s", "1m", "5m", "10m", "15m", "20m"});
    BoxRecordingInterval->setCurrentIndex(-1);
    BoxRecordingInterval->setGeometry(192, 50, 90, 24);

    Make(g, LabelTypicalMeasurements, "LabelTypicalMeasurements", "Typical Continuous Measurement",
         QRect(16, 84, 200, 18));
    Make(g, LabelTimeTypical, "LabelTimeTypical", QString(), QRect(192, 104, 190, 18));

    Make(g, LabelDipLevel, "LabelDipLevel", "Dip Threshold", QRect(16, 134, 170, 18));
    EditDipLevel = new QLineEdit(g);
    EditDipLevel->setObjectName("EditDipLevel");
    EditDipLevel->setGeometry(192, 130, 60, 24);
    Make(g, LabelVoltiosDip, "LabelVoltiosDip", "V", QRect(256, 134, 20, 18));

    Make(g, LabelSwellLevel, "LabelSwellLevel", "Swell Threshold", QRect(16, 164, 170, 18));
    EditSwellLevel = new QLineEdit(g);
    EditSwellLevel->setObjectName("EditSwellLevel");
    EditSwellLevel->setGeometry(192, 160, 60, 24);
    Make(g, LabelVoltiosSwell, "LabelVoltiosSwell", "V", QRect(256, 164, 20, 18));

    Make(g, ButtonLeerSettings, "ButtonLeerSettings", "Read KQ6480 Settings",
         QRect(16, 196, 170, 26));
    Make(g, ButtonBorrarMemoria, "ButtonBorrarMemoria", "Erase Recorded Data",
         QRect(200, 196, 170, 26));
    Make(g, ButtonAceptarSettings, "ButtonAceptarSettings", "Apply", QRect(16, 226, 170, 26));
    Make(g, ButtonCancelar, "ButtonCancelar", "Cancel", QRect(200, 226, 170, 26));

    Make(g, LabelRecordingText1, "LabelRecordingText1", "Recording starts next time",
         QRect(8, 256, 371, 14));
    Make(g, LabelRecordingText2, "LabelRecordingText2", "the KQ6480 is plugged in",
         QRect(8, 270, 371, 14));
    LabelRecordingText1->setAlignment(Qt::AlignHCenter);
    LabelRecordingText2->setAlignment(Qt::AlignHCenter);

    // Below the client area: never seen, only read.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(8, 320, 387, 120);
    const struct {
        QLabel* TDlgSettings6480::*member;
        const char* name;
        const char* caption;
    } hidden[] = {
        {&TDlgSettings6480::LabelNotEnoughParameters, "LabelNotEnoughParameters",
         "There are not enough parameters"},
        {&TDlgSettings6480::LabelDipThreshold, "LabelDipThreshold",
         "Dip threshold is out of range (0 - 300V)"},
        {&TDlgSettings6480::LabelSwellThreshold, "LabelSwellThreshold",
         "Swell threshold is out of range (0 - 300V)"},
        {&TDlgSettings6480::LabelSwellGreaterDip, "LabelSwellGreaterDip",
         "Swell threshold must be at least 5 Volts greater than Dip threshold"},
        {&TDlgSettings6480::LabelEraseMemory, "LabelEraseMemory",
         "Recorded data will be erased. Continue?"},
        {&TDlgSettings6480::LabelForzarBorrado, "LabelForzarBorrado",
         "Memory must be erased before applying a different recording interval."},
        {&TDlgSettings6480::Label0, "Label0", " days "},
        {&TDlgSettings6480::Label1, "Label1", " hours "},
        {&TDlgSettings6480::Label2, "Label2", " minutes"},
    };
    // The message texts sit on labels below the 305-pixel dialog, from y 450 in 18-pixel steps, so
    // TranslateForm translates them with the rest and the code reads their text.
    int top = 450;
    for (const auto& label : hidden) {
        Make(this, this->*label.member, label.name, label.caption, QRect(8, top, 387, 16));
        top += 18;
    }

    // Baud rate and port number are set in FormShow on each showing.
    VaComm6480 = new SerialPort(this);
    VaComm6480->setObjectName("VaComm6480");
    VaComm6480->SetDtrControl(LineControl::Disabled);
    VaComm6480->SetRtsControl(LineControl::Disabled);
}

} // namespace senvora
