// Downloads end to end: the main window's Download command, the dialog, and a simulated
// instrument behind a pseudo-terminal reached through the COM-number map.
#include "link/download_protocols.h"
#include "link/serial_ports.h"
#include "link/widgets/download_dialog.h"
#include "platform/serial/serial_port.h"
#include "platform/settings.h"
#include "tests/sim/instruments.h"
#include "tests/sim/recorder6480.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/main_window/download_fixture.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

// Drives downloads from the main window's Download button against simulated instruments that sit
// behind a pseudo-terminal mapped to COM4, and checks what the dialog logs, shows, prompts and
// hands over. UseLineDownloads installs LineDownload through the dialog's ProtocolFactory, so
// every instrument code gets the same line conversation. DownloadingInstrument answers those lines
// itself and passes every other byte to the wrapped simulator, which handles identification. The
// refusal cases are parameterised over instrument and device name, and each must end with one
// message and a closed port. The Recorder6480 tests keep the dialog's own protocol factory and
// record the erase count at hand-over, so they can show the order of hand-over and erase.
constexpr int kCom = 4;

// A download conversation standing in for an instrument's: "D\r" fetches the memory, "A<n>\r"
// an area's, "R\r" restarts the recording and "E\r" erases; each is answered by a line.
class LineDownload : public Protocolo, public RecordingControl, public AreaChoice {
public:
    // Config.Tipo carries the code the factory was called with; the clamp test expects that code,
    // '3', as the handed-over header's Tipo.
    LineDownload(LinkClock& clock, char code, bool ask_area)
        : Protocolo(clock, Category), code_(code), ask_area_(ask_area) {
        Reset();
        Config.Tipo = code;
    }
    void Receive(const char* bytes, std::size_t count) override {
        // A reply counts as complete only when its last byte so far is '\n'; until then the bytes
        // just accumulate. For example, "D do" followed by "ne\r\n" reaches the handler once, on
        // the second chunk.
        if (!AppendReceived(bytes, count) || BufferSerie[Received - 1] != '\n')
            return;
        TerminateReceived();
        (this->*handler_)();
    }
    void Start() override {
        // With ask_area set and a chooser attached, nothing is sent yet and the download waits for
        // the user's area. The flags passed here match what the area test sees: areas 1 and 3
        // visible, area 2 hidden.
        if (ask_area_ && OnChooseArea) {
            OnChooseArea(true, false, true);
            return;
        }
        Request("D\r", &LineDownload::OnData);
    }
    void StartAreaDownload(int area) override {
        // Called once the user has picked an area; choosing area 3 sends "A3\r", the only line the
        // area test expects the instrument to hear.
        Request("A" + std::to_string(area) + "\r", &LineDownload::OnData);
    }
    void RestartRecording() override { Request("R\r", &LineDownload::OnRestarted); }
    void EraseMemory() override { Request("E\r", &LineDownload::OnErased); }
    // Resends the stored command but leaves Retries, the handler and the timer alone, so retries
    // keep counting against the same command.
    void RetryLast() override {
        Reset();
        SendText(LastCommand);
    }
    bool OnTimeout() override {
        // Two resends at most: the first two time-outs raise Retries to 1 and 2 and resend, and
        // the third ends the conversation with kConversationFailed.
        if (++Retries < 3) {
            RetryLast();
            return true;
        }
        Complete(kConversationFailed);
        return false;
    }

private:
    // Protocolo receives this function rather than an object; the local static is built on the
    // first call and lives until the program ends.
    static const QLoggingCategory& Category() {
        static const QLoggingCategory category("senvora.test.download", QtWarningMsg);
        return category;
    }
    // The handler is stored before sending, so even a very fast reply is dispatched correctly.
    // Retries is cleared so OnTimeout counts from zero for this command, and a 1500 ms timer is
    // armed for the reply.
    void Request(const std::string& text, void (LineDownload::*handler)()) {
        handler_ = handler;
        LastCommand = text;
        Retries = 0;
        Reset();
        SendText(LastCommand);
        SetTimer(true, 1500);
    }
    // Stops the timer and takes the whole reply line as the memory image, which is why the clamp
    // test sees "D done\r\n". The fixed progress values come back in the dialog as 50, "7" and
    // "Memory used=12.50 %", and completing with the instrument code is logged as "Received
    // Code=3" for the clamp.
    void OnData() {
        SetTimer(false, 1000);
        Image.assign(BufferSerie.begin(), BufferSerie.begin() + Received);
        ClockOffset = 0.25;
        Progress.Percent = 50;
        Progress.Packets = 7;
        Progress.MemoryUsed = 12.5;
        ShowProgress();
        Complete(static_cast<std::uint8_t>(code_));
    }
    void OnRestarted() {
        SetTimer(false, 1000);
        // Completing with '1' is what the dialog logs as "Measurement restarted. Received Code=1".
        Complete('1');
    }
    void OnErased() {
        SetTimer(false, 1000);
        // The erase completes with 0; the erase test then expects "R\r" after "E\r", so the dialog
        // goes on to restart.
        Complete(0);
    }

    char code_;
    bool ask_area_;
    // Stays null until the first Request.
    void (LineDownload::*handler_)() = nullptr;
};

// Identifies as its instrument, then answers the lines of LineDownload.
class DownloadingInstrument : public SimInstrument {
public:
    // Owns the identifying simulator and forwards everything that is not a download line to it.
    explicit DownloadingInstrument(std::unique_ptr<SimInstrument> ident)
        : ident_(std::move(ident)) {}
    void Hear(const QByteArray& bytes, const Answer& answer) override {
        // Takes only lines of two or more bytes that end in '\r' and start with D, A, R or E;
        // everything else, including the identification probes, goes to ident_. The reply is the
        // line without its '\r' followed by " done\r\n", so "A3\r" is answered "A3 done\r\n".
        if (bytes.endsWith("\r") && bytes.size() >= 2 && QByteArray("DARE").contains(bytes[0])) {
            // Every command in the order heard; the tests compare the whole sequence.
            lines.push_back(bytes);
            answer(bytes.left(bytes.size() - 1) + " done\r\n");
            return;
        }
        ident_->Hear(bytes, answer);
    }
    std::vector<QByteArray> lines;

private:
    std::unique_ptr<SimInstrument> ident_;
};

// One entry for each call of the dialog's hand-over hook.
struct HandedOver {
    std::vector<std::uint8_t> image;
    double clock_offset = 0;
    Configuration header;
};

class DownloadConversationTest : public DownloadFixture {
protected:
    DownloadConversationTest() : DownloadFixture(kCom) {}
    // Returning true from the hook tells the dialog a data set was made; NoDataSetMeansNoErase
    // shows what returning false changes.
    void Connect(SimInstrument* instrument, const QString& device_name) {
        DownloadFixture::Connect(
            instrument, device_name,
            [this](std::vector<std::uint8_t> image, double offset, Configuration header) {
                handed_.push_back({std::move(image), offset, std::move(header)});
                return true;
            });
    }
    // A download class for every code, as the instruments' own will be.
    void UseLineDownloads(bool ask_area = false) {
        // Every instrument code now gets a LineDownload, whichever instrument is identified;
        // ask_area is captured by value, so the factory does not depend on the caller's variable.
        dialog_->ProtocolFactory = [ask_area](char code, LinkClock& clock) {
            return std::make_unique<LineDownload>(clock, code, ask_area);
        };
    }

    std::vector<HandedOver> handed_;
};

// One instrument the download must refuse, together with the device name it is listed under and
// the single message expected.
struct RefusalCase {
    const char* name;
    std::unique_ptr<SimInstrument> (*make)();
    const char* device;
    const char* message;
    char code_logged; // 0: not checked
};

// Lets gtest print a case by its name rather than by its raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class DownloadRefusalTest : public DownloadConversationTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

// Each case must end with exactly its own message, a closed port, an idle dialog and nothing
// handed over.
TEST_P(DownloadRefusalTest, EndsWithItsMessageAndAClosedPort) {
    const RefusalCase& c = GetParam();
    auto instrument = c.make();
    Connect(instrument.get(), c.device);
    prompts_.ExpectMessage(PromptButton::Ok);
    Download();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Messages(), QStringList{c.message});
    EXPECT_FALSE(dialog_->VaComm1->IsOpen());
    EXPECT_FALSE(dialog_->IsBusy());
    EXPECT_TRUE(handed_.empty());
}

// The test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    EachEnd, DownloadRefusalTest,
    ::testing::Values(
        RefusalCase{"Busy", []() -> std::unique_ptr<SimInstrument> { return MakeBusyFramed(); },
                    "Zarbo 718 cable", "Please set the instrument to Hold mode", 0},
        RefusalCase{"PyxeR", []() -> std::unique_ptr<SimInstrument> { return MakeTorvik('N'); },
                    "ZARBO 6480 cable", "Instrument not supported", 0},
        RefusalCase{"K7S",
                    []() -> std::unique_ptr<SimInstrument> { return MakeK7("K7, V5.12\r\n"); },
                    "Zarbo 718 cable", "Instrument not supported", 0},
        RefusalCase{"TorvikNt", []() -> std::unique_ptr<SimInstrument> { return MakeTorvik('t'); },
                    "ZARBO 6480 cable", "No instrument detected", 0},
        RefusalCase{"UnknownIdBits",
                    []() -> std::unique_ptr<SimInstrument> { return MakeTorvik('U'); },
                    "ZARBO 6480 cable", "No instrument detected", 0},
        RefusalCase{
            "Silence",
            []() -> std::unique_ptr<SimInstrument> { return std::make_unique<SilentInstrument>(); },
            "Zarbo 718 cable", "No instrument detected", 0},
        // Identified as the recorder, but its type letter is one the program cannot read.
        RefusalCase{
            "RecorderOfAnotherType",
            []() -> std::unique_ptr<SimInstrument> { return std::make_unique<Recorder6480>('H'); },
            "ZARBO 6480 cable", "Sorry, this instrument is not supported", 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(DownloadConversationTest, ClampDownloadIsHandedOverWithItsProgressShown) {
    DownloadingInstrument clamp(MakeClamp718());
    Connect(&clamp, "Zarbo 718 cable");
    UseLineDownloads();
    Download();
    ASSERT_TRUE(Ended());
    // On failure, prints every prompt that was shown, joined by '|'.
    EXPECT_TRUE(prompts_.prompts.empty()) << Messages().join("|").toStdString();
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(handed_[0].image.data()),
                         qsizetype(handed_[0].image.size())),
              QByteArray("D done\r\n"));
    EXPECT_EQ(handed_[0].header.Tipo, '3');
    EXPECT_EQ(handed_[0].clock_offset, 0.25);
    EXPECT_EQ(dialog_->InstrumentType, "Zarbo 718");
    // The identified type is also stored in the settings under this key.
    EXPECT_EQ(OpenSettings()->value("2.7.1/Tipo de Instrumento").toString(), "Zarbo 718");
    EXPECT_EQ(dialog_->BarraDescarga->value(), 50);
    EXPECT_EQ(dialog_->EtiquetaPa->text(), "7");
    EXPECT_EQ(dialog_->EtiquetaMe->text(), "Memory used=12.50 %");
    EXPECT_TRUE(Log().contains("Zarbo 718 Detected\nZarbo 718\n"));
    EXPECT_TRUE(Log().contains("Download complete. Received Code=3"));
    EXPECT_FALSE(dialog_->VaComm1->IsOpen());
}

TEST_F(DownloadConversationTest, LoggerOnAPlainPortAfterA6290DownloadSkipsTheVendorLibrary) {
    DownloadingInstrument logger(MakeLogger6290());
    Connect(&logger, "USB serial");
    // With the last type preset to "6290", the plain "USB serial" port leads to no prompt at all.
    // In the next test, the same device name without a preset first reports the vendor library's
    // missing function.
    dialog_->InstrumentType = "6290";
    UseLineDownloads();
    Download();
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(prompts_.prompts.empty()) << Messages().join("|").toStdString();
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0].header.Tipo, 'F');
    EXPECT_TRUE(Log().contains("ZB6290 Detected\nZB6290\n"));
}

TEST_F(DownloadConversationTest, PlainPortTriesTheVendorLibraryFirstThenTheFramedProbe) {
    DownloadingInstrument clamp(MakeClamp718());
    Connect(&clamp, "USB serial");
    UseLineDownloads();
    prompts_.ExpectMessage(PromptButton::Ok);
    Download();
    ASSERT_TRUE(Ended());
    // The vendor-library attempt fails with this message, yet the download still ends with one
    // hand-over, made through the framed probe.
    EXPECT_EQ(Messages(), QStringList{"Unable to get address for Zarbo91x_Disconnect function"});
    EXPECT_EQ(handed_.size(), 1u);
}

TEST_F(DownloadConversationTest, RecorderAsksToKeepMeasuringAndRestartsOnYes) {
    DownloadingInstrument recorder(MakeTorvik('1'));
    Connect(&recorder, "ZARBO 6480 cable");
    UseLineDownloads();
    Download();
    // Button4 reaching y 64 is the sign that the keep-measuring question is laid out and waiting.
    ASSERT_TRUE(RunEventsUntil([this] { return dialog_->Button4->y() == 64; }, 10000));
    EXPECT_EQ(dialog_->StaticText1->y(), 40);
    EXPECT_TRUE(dialog_->NoMedir->isVisible());
    // Nothing is handed over while the question is open; the hand-over comes only after the
    // answer.
    EXPECT_TRUE(handed_.empty());
    EXPECT_EQ(dialog_->InstrumentType, "6480");
    EXPECT_TRUE(dialog_->EtiquetaMe->isVisible());
    // Nothing else may start while the question is open.
    Protocolo* const download = dialog_->CurrentProtocol;
    Download();
    // The second Download keeps the same protocol object, so the open question is not replaced.
    EXPECT_EQ(dialog_->CurrentProtocol, download);

    dialog_->Button4->click();
    ASSERT_TRUE(Ended());
    // "Yes" adds only the restart line after the download.
    EXPECT_EQ(recorder.lines, (std::vector<QByteArray>{"D\r", "R\r"}));
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0].header.Tipo, '1');
    EXPECT_TRUE(Log().contains("Measurement restarted. Received Code=1"));
}

TEST_F(DownloadConversationTest, EraseAnswerErasesThenRestartsAndNoHandsOverWithoutRestart) {
    // Each round builds everything again. handed_ is cleared so each round counts only its own
    // hand-over.
    for (const bool erase : {true, false}) {
        DownloadingInstrument recorder(MakeTorvik('1'));
        handed_.clear();
        Connect(&recorder, "ZARBO 6480 cable");
        UseLineDownloads();
        Download();
        ASSERT_TRUE(RunEventsUntil([this] { return dialog_->Button4->y() == 64; }, 10000));
        (erase ? dialog_->MediryBorrar : dialog_->NoMedir)->click();
        ASSERT_TRUE(Ended());
        // Answering "No" sends nothing after "D\r", yet the restart line is still logged, with
        // code N.
        EXPECT_EQ(recorder.lines, erase ? (std::vector<QByteArray>{"D\r", "E\r", "R\r"})
                                        : (std::vector<QByteArray>{"D\r"}));
        EXPECT_EQ(handed_.size(), 1u);
        EXPECT_TRUE(Log().contains(erase ? "Measurement restarted. Received Code=1"
                                         : "Measurement restarted. Received Code=N"));
        // The dialog goes first because its Selection callback reads window_; the terminal goes
        // last, after everything that uses the port.
        dialog_.reset();
        window_.reset();
        pty_.reset();
    }
}

TEST_F(DownloadConversationTest, AreaQuestionShowsTheAreasWithDataAndGoesOnWithTheChosenOne) {
    DownloadingInstrument clamp(MakeClamp718());
    Connect(&clamp, "Zarbo 718 cable");
    UseLineDownloads(true);
    Download();
    // Area1 reaching y 56 is the sign that the area question is laid out.
    ASSERT_TRUE(RunEventsUntil([this] { return dialog_->Area1->y() == 56; }, 10000));
    EXPECT_TRUE(dialog_->Area1->isVisible());
    EXPECT_FALSE(dialog_->Area2->isVisible());
    EXPECT_TRUE(dialog_->Area3->isVisible());
    EXPECT_EQ(dialog_->StaticText2->y(), 32);
    dialog_->Area3->click();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(clamp.lines, std::vector<QByteArray>{"A3\r"});
    EXPECT_EQ(handed_.size(), 1u);
}

TEST_F(DownloadConversationTest, CancelDuringAStalledConversationClosesEverything) {
    SilentInstrument silent;
    Connect(&silent, "Zarbo 718 cable");
    Download();
    // Waits for at least one identification retry, which proves the conversation has stalled
    // against the silent instrument.
    ASSERT_TRUE(RunEventsUntil([this] { return dialog_->Ident.Retries >= 1; }, 20000));
    ASSERT_TRUE(dialog_->IsBusy());
    // Visible inside the dialog's client area.
    ASSERT_TRUE(dialog_->Cancelar->isVisible());
    // The rectangle is the dialog's client area, so Cancel must be reachable inside it.
    EXPECT_TRUE(QRect(0, 0, 497, 106).contains(dialog_->Cancelar->geometry()));
    // A second Download meanwhile starts nothing: a new probe would clear the retries.
    const int retries = dialog_->Ident.Retries;
    Download();
    EXPECT_EQ(dialog_->Ident.Retries, retries);

    dialog_->Cancelar->click();
    EXPECT_TRUE(dialog_->isHidden());
    EXPECT_FALSE(dialog_->VaComm1->IsOpen());
    EXPECT_FALSE(dialog_->IsBusy());
    // Nothing follows: no time-out resends, no message. Bytes written before the click may
    // still be on their way through the terminal, so the count starts once they have landed,
    // and ends once all written while the resends would have fallen due have landed too.
    ASSERT_TRUE(pty_->Settle());
    const QByteArray after = pty_->Heard();
    // A predicate that never holds makes this run the event loop for the full 2500 ms.
    RunEventsUntil([] { return false; }, 2500);
    ASSERT_TRUE(pty_->Settle());
    EXPECT_EQ(pty_->Heard(), after);
    EXPECT_TRUE(prompts_.prompts.empty());
}

TEST_F(DownloadConversationTest, AVanishedPortEndsWithTheStoppedAnsweringMessage) {
    SilentInstrument silent;
    Connect(&silent, "Zarbo 718 cable");
    prompts_.ExpectMessage(PromptButton::Ok);
    Download();
    // The terminal disappears mid-probe, while the silent instrument is still being asked.
    pty_->Vanish();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Messages(), QStringList{"The instrument stopped answering. Nothing was downloaded."});
    EXPECT_FALSE(dialog_->VaComm1->IsOpen());
    EXPECT_TRUE(handed_.empty());
}

TEST_F(DownloadConversationTest, APortThatCannotBeOpenedSaysSo) {
    SilentInstrument silent;
    Connect(&silent, "Zarbo 718 cable");
    // Set after Connect, so the COM4 entry now points at a path that cannot be opened.
    OpenSettings()->setValue(QStringLiteral("Ports/COM%1").arg(kCom), "/nonexistent/tty");
    prompts_.ExpectMessage(PromptButton::Ok);
    Download();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Messages(), QStringList{"Error while opening Serial port"});
}

} // namespace
} // namespace senvora::sim

namespace senvora::sim {
namespace {

// A recorder whose memory holds a few thousand bytes (not a whole number of packets).
std::unique_ptr<Recorder6480> RecorderWithMemory() {
    // 6000 bytes built from each index mixed with its high byte, so neighbouring packets differ
    // and any misplaced packet changes the image.
    auto recorder = std::make_unique<Recorder6480>('1');
    recorder->memory.resize(6000);
    for (int i = 0; i < recorder->memory.size(); ++i)
        recorder->memory[i] = static_cast<char>((i * 7) ^ (i >> 8));
    return recorder;
}

class Recorder6480DownloadTest : public DownloadConversationTest {
protected:
    // Runs the download up to the keep-measuring question.
    bool DownloadToQuestion(Recorder6480& recorder) {
        Connect(&recorder, "ZARBO 6480 cable");
        // Replaces the hook set by Connect so that the recorder's erase count at hand-over time is
        // kept, and so the test decides what the hook returns.
        dialog_->HandOver = [this, &recorder](std::vector<std::uint8_t> image, double offset,
                                              Configuration header) {
            erases_at_hand_over_ = recorder.erases;
            handed_.push_back({std::move(image), offset, std::move(header)});
            return hand_over_result_;
        };
        Download();
        // The Recorder6480 simulator gets up to 30 s to reach the question; NoMedir at y 64 marks
        // it as laid out.
        return RunEventsUntil([this] { return dialog_->NoMedir->y() == 64; }, 30000);
    }
    // -1 means the hand-over never ran.
    int erases_at_hand_over_ = -1;
    bool hand_over_result_ = true;
};

TEST_F(Recorder6480DownloadTest, YesAndEraseHandsOverFirstThenErases) {
    auto recorder = RecorderWithMemory();
    ASSERT_TRUE(DownloadToQuestion(*recorder)) << Log().toStdString();
    const QByteArray memory = recorder->memory;
    dialog_->MediryBorrar->click();
    ASSERT_TRUE(Ended(20000)) << Log().toStdString();
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0].image, std::vector<std::uint8_t>(memory.begin(), memory.end()));
    EXPECT_EQ(handed_[0].header.Tipo, '1');
    // The recorder's conversation yields a non-zero clock offset, unlike LineDownload's fixed
    // 0.25.
    EXPECT_NE(handed_[0].clock_offset, 0.0);
    // No erase had happened at hand-over and one happened afterwards, so the hand-over came first.
    EXPECT_EQ(erases_at_hand_over_, 0);
    EXPECT_EQ(recorder->erases, 1);
    EXPECT_EQ(recorder->restarts, 1);
    EXPECT_FALSE(dialog_->VaComm1->IsOpen());
}

TEST_F(Recorder6480DownloadTest, NoDataSetMeansNoErase) {
    auto recorder = RecorderWithMemory();
    // The hook reports that no data set was made; the erase is then skipped with a message, but
    // the restart still happens.
    hand_over_result_ = false;
    prompts_.ExpectMessage(PromptButton::Ok);
    ASSERT_TRUE(DownloadToQuestion(*recorder)) << Log().toStdString();
    dialog_->MediryBorrar->click();
    ASSERT_TRUE(Ended(20000)) << Log().toStdString();
    EXPECT_EQ(handed_.size(), 1u);
    EXPECT_EQ(recorder->erases, 0);
    EXPECT_EQ(recorder->restarts, 1);
    EXPECT_EQ(Messages(), QStringList{"No data set was made of the download, so the recorder's "
                                      "memory was not erased."});
}

TEST_F(Recorder6480DownloadTest, YesRestartsWithoutErasing) {
    auto recorder = RecorderWithMemory();
    ASSERT_TRUE(DownloadToQuestion(*recorder)) << Log().toStdString();
    dialog_->Button4->click();
    ASSERT_TRUE(Ended(20000)) << Log().toStdString();
    EXPECT_EQ(handed_.size(), 1u);
    EXPECT_EQ(recorder->erases, 0);
    EXPECT_EQ(recorder->restarts, 1);
}

TEST_F(Recorder6480DownloadTest, NoLeavesTheRecorderAlone) {
    auto recorder = RecorderWithMemory();
    ASSERT_TRUE(DownloadToQuestion(*recorder)) << Log().toStdString();
    dialog_->NoMedir->click();
    ASSERT_TRUE(Ended(20000)) << Log().toStdString();
    EXPECT_EQ(handed_.size(), 1u);
    EXPECT_EQ(recorder->erases, 0);
    EXPECT_EQ(recorder->restarts, 0);
}

TEST_F(Recorder6480DownloadTest, AVanishedPortEndsWithItsMessage) {
    auto recorder = RecorderWithMemory();
    // Twenty copies, 120000 bytes, so the download is still running when the port vanishes.
    recorder->memory = recorder->memory.repeated(20);
    Connect(recorder.get(), "ZARBO 6480 cable");
    prompts_.ExpectMessage(PromptButton::Ok);
    Download();
    // Vanishing only after the recorder has started sending puts the loss in the middle of the
    // download.
    ASSERT_TRUE(RunEventsUntil([&] { return recorder->starts > 0; }, 20000));
    pty_->Vanish();
    ASSERT_TRUE(Ended(20000));
    EXPECT_TRUE(handed_.empty());
    EXPECT_EQ(recorder->erases, 0);
    EXPECT_EQ(Messages().size(), 1);
}

} // namespace
} // namespace senvora::sim
