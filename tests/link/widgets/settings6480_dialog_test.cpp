// The KQ6480 settings dialog against a simulated recorder behind a pseudo-terminal. The bytes
// move in real time; the dialog's waits and its response timer run on a test clock that moves on
// with every turn of the event loop, so the recorder's time-outs pass without real waiting.
#include "link/widgets/settings6480_dialog.h"
#include "platform/serial/serial_port.h"
#include "platform/settings.h"
#include "tests/sim/cut_line.h"
#include "tests/sim/pty_instrument.h"
#include "tests/sim/recorder6480.h"
#include "tests/sim/test_link_clock.h"
#include "tests/support/port_notifications.h"
#include "tests/support/scripted_prompts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace senvora::sim {
namespace {

constexpr int kCom = 6;
// The recorder's answer wait, and what the dialog waits when it closes the port.
constexpr int kAnswerWait = 5000;
constexpr int kCloseWait = 500;

class Settings6480Test : public ::testing::Test {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        recorder_.minutes = 0;
        recorder_.seconds = 1;
        recorder_.dip = 200;
        recorder_.swell = 250;
        recorder_.memory = QByteArray(1048576, 'x');
        pty_ = std::make_unique<PtyInstrument>(&line_, kCom);
        ASSERT_TRUE(pty_->IsReady());
        dialog_.Selection = [] {
            DownloadSelection selection;
            selection.portName = QStringLiteral("COM%1").arg(kCom);
            return selection;
        };
    }
    void TearDown() override { OpenSettings()->clear(); }

    // Turns the event loop until done(), the test clock moving on by the character pacing each
    // turn, so that every character reaches the recorder before the next one is written (the
    // purge before each write would discard one still on its way). While the line is cut
    // nothing arrives, and the clock moves on faster.
    bool Run(const std::function<bool()>& done, int limit_ms = 20000) {
        return RunEventsUntil(
            [&] {
                if (done())
                    return true;
                clock_->Advance(line_.Cut && line_.Cut() ? 250 : ProtocoloTORVIK::kPacing);
                return done();
            },
            limit_ms);
    }
    // Lets ms of test time pass, a quarter of a second a turn, and what went out meanwhile
    // reach the recorder.
    void Pass(std::int64_t ms) {
        for (std::int64_t passed = 0; passed < ms; passed += 250) {
            QCoreApplication::processEvents();
            clock_->Advance(250);
        }
        EXPECT_TRUE(pty_->Settle());
    }
    bool ReadingDone() {
        return Run([this] { return dialog_.ButtonAceptarSettings->isEnabled(); });
    }
    // Erases the memory, then waits for the reading that follows the erase.
    bool Erase() {
        prompts_.ExpectMessage(PromptButton::Yes);
        dialog_.ButtonBorrarMemoriaClick();
        // The controls stay enabled meanwhile: its end is the last reply taken, which stops the
        // response timer.
        return Run([this] {
            return recorder_.erases == 1 && Heard("?j1") == 2 && !dialog_.RelojRespuesta.IsActive();
        });
    }
    void Choose(int item) {
        dialog_.BoxRecordingInterval->setCurrentIndex(item);
        dialog_.BoxRecordingIntervalChange();
    }
    int Heard(const std::string& command) const {
        return static_cast<int>(
            std::count(recorder_.commands.begin(), recorder_.commands.end(), command));
    }
    // Messages shown from the index `from` on.
    QStringList Messages(std::size_t from = 0) const {
        QStringList texts;
        for (std::size_t i = from; i < prompts_.prompts.size(); ++i)
            texts << prompts_.prompts[i].text;
        return texts;
    }
    int CloseWaits() const {
        const auto& sleeps = clock_->Sleeps();
        return static_cast<int>(std::count(sleeps.begin(), sleeps.end(), kCloseWait));
    }
    // Another port object opens the same COM port, as the download dialog's does, and writes to
    // the recorder.
    bool PortOpensAgain() {
        SerialPort port;
        port.SetPortNumber(kCom);
        port.SetBaudRate(500000);
        if (!port.Open())
            return false;
        const qsizetype heard = pty_->Heard().size();
        port.Write("?");
        const bool arrived = RunEventsUntil([&] { return pty_->Heard().size() > heard; }, 20000);
        port.Close();
        return arrived;
    }

    // A stale errno before every read of the port, whatever the process did before.
    PortNotifications notifications_;
    ScriptedPrompts prompts_;
    Recorder6480 recorder_;
    CutLine line_{recorder_};
    std::unique_ptr<PtyInstrument> pty_;
    TestLinkClock* clock_ = new TestLinkClock;
    TDlgSettings6480 dialog_{nullptr, std::unique_ptr<LinkClock>(clock_)};
};

TEST_F(Settings6480Test, ShowingReadsTheRecorder) {
    dialog_.show();
    ASSERT_TRUE(ReadingDone());
    EXPECT_EQ(recorder_.commands, (std::vector<std::string>{"?I", "?J", "?v", "?i1", "?j1"}));
    EXPECT_EQ(dialog_.BoxRecordingInterval->currentIndex(), 0);
    EXPECT_EQ(dialog_.LabelTimeTypical->text(), "1 days 0 hours 50 minutes");
    EXPECT_EQ(dialog_.LabelMemoriaUsada->text(), "50");
    EXPECT_EQ(dialog_.EditDipLevel->text(), "200");
    EXPECT_EQ(dialog_.EditSwellLevel->text(), "250");
    EXPECT_FALSE(dialog_.IntervalChanged);
    dialog_.close();
    EXPECT_FALSE(dialog_.VaComm6480->IsOpen());
}

TEST_F(Settings6480Test, TypicalDurations) {
    const char* expected[] = {"1 days 0 hours 50 minutes",   "2 days 1 hours 34 minutes",
                              "5 days 3 hours 6 minutes",    "10 days 3 hours 32 minutes",
                              "29 days 4 hours 10 minutes",  "54 days 21 hours 58 minutes",
                              "186 days 17 hours 5 minutes", "266 days 17 hours 30 minutes",
                              "311 days 4 hours 15 minutes", "339 days 11 hours 20 minutes"};
    for (int item = 0; item < 10; ++item) {
        Choose(item);
        EXPECT_EQ(dialog_.LabelTimeTypical->text(), expected[item]) << item;
    }
}

TEST_F(Settings6480Test, ApplyRefusesBadInputAndAnUnerasedIntervalChange) {
    dialog_.show();
    ASSERT_TRUE(ReadingDone());
    struct Case {
        const char* dip;
        const char* swell;
        const char* message;
    };
    const Case cases[] = {
        {"", "250", "There are not enough parameters"},
        {"abc", "250", "Dip threshold is out of range (0 - 300V)"},
        {"301", "350", "Dip threshold is out of range (0 - 300V)"},
        {"10", "xyz", "Swell threshold is out of range (0 - 300V)"},
        {"10", "14", "Swell threshold must be at least 5 Volts greater than Dip threshold"},
    };
    for (const Case& c : cases) {
        dialog_.EditDipLevel->setText(c.dip);
        dialog_.EditSwellLevel->setText(c.swell);
        prompts_.ExpectMessage(PromptButton::Ok);
        dialog_.ButtonAceptarSettingsClick();
        ASSERT_FALSE(prompts_.prompts.empty());
        EXPECT_EQ(prompts_.prompts.back().text, c.message) << c.dip << " " << c.swell;
    }
    dialog_.EditDipLevel->setText("10");
    dialog_.EditSwellLevel->setText("15");
    Choose(9);
    prompts_.ExpectMessage(PromptButton::Ok);
    const std::size_t heard = recorder_.commands.size();
    dialog_.ButtonAceptarSettingsClick();
    EXPECT_EQ(prompts_.prompts.back().text,
              "Memory must be erased before applying a different recording interval.");
    // A fresh reading shows the recorder's own interval again; nothing was changed.
    ASSERT_TRUE(ReadingDone());
    EXPECT_EQ(dialog_.BoxRecordingInterval->currentIndex(), 0);
    EXPECT_EQ(recorder_.commands.size(), heard + 5);
    EXPECT_EQ(recorder_.minutes, 0);
    EXPECT_EQ(recorder_.dip, 200);
}

TEST_F(Settings6480Test, EraseThenApplyChangesTheRecorder) {
    dialog_.show();
    ASSERT_TRUE(ReadingDone());
    ASSERT_TRUE(Erase());
    EXPECT_TRUE(dialog_.MemoryErased);
    EXPECT_EQ(dialog_.LabelMemoriaUsada->text(), "0");
    Choose(9);
    dialog_.EditDipLevel->setText("198");
    dialog_.ButtonAceptarSettingsClick();
    ASSERT_TRUE(Run([this] { return dialog_.isHidden(); }));
    // The last erase reaches the recorder after the dialog has gone.
    EXPECT_TRUE(RunEventsUntil([this] { return recorder_.erases == 2; }, 15000));
    EXPECT_EQ(Heard("?T"), 20);
    EXPECT_EQ(Heard("?u"), 1);
    EXPECT_EQ(Heard("?p1"), 2);
    EXPECT_EQ(Heard("?Q1") + Heard("?q1"), 0);
    EXPECT_EQ(recorder_.commands.back(), "?B");
    EXPECT_EQ(recorder_.minutes, 20);
    EXPECT_EQ(recorder_.seconds, 0);
    EXPECT_EQ(recorder_.dip, 198);
    EXPECT_EQ(recorder_.erases, 2);
    EXPECT_FALSE(dialog_.VaComm6480->IsOpen());
}

TEST_F(Settings6480Test, ApplyWithNothingChangedSendsNothing) {
    dialog_.show();
    ASSERT_TRUE(ReadingDone());
    const std::size_t heard = recorder_.commands.size();
    dialog_.ButtonAceptarSettingsClick();
    EXPECT_TRUE(dialog_.isHidden());
    EXPECT_EQ(recorder_.commands.size(), heard);
    EXPECT_FALSE(dialog_.VaComm6480->IsOpen());
}

// ---- Every way out closes the port once ----

enum class WayOut {
    Escape,
    EscapeWhileReading,
    Cancel,
    CancelWhileApplyWaits,
    CloseButton,
    Accept,
    ApplyWithNothingChanged,
    ApplyWithTheFinalErase,
    EscapeAfterTheRecorderStoppedAnswering,
};

struct WayOutCase {
    const char* name;
    WayOut way;
    // What the end tells the user; empty for nothing.
    const char* message;
};

class Settings6480WayOutTest : public Settings6480Test,
                               public ::testing::WithParamInterface<WayOutCase> {
protected:
    void PressEscape() {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog_, &escape);
    }
};

TEST_P(Settings6480WayOutTest, ClosesThePortOnceAndTheNextOpenSucceeds) {
    const WayOutCase& c = GetParam();
    if (c.way == WayOut::CancelWhileApplyWaits) {
        recorder_.minutes = 20;
        recorder_.seconds = 0;
    }
    dialog_.show();
    if (c.way == WayOut::EscapeWhileReading) {
        ASSERT_TRUE(Run([this] { return Heard("?J") == 1; }));
    } else {
        ASSERT_TRUE(ReadingDone());
    }
    std::size_t prompted = prompts_.prompts.size();
    switch (c.way) {
    case WayOut::Escape:
    case WayOut::EscapeWhileReading:
        PressEscape();
        break;
    case WayOut::Cancel:
        dialog_.ButtonCancelar->click();
        break;
    case WayOut::CancelWhileApplyWaits:
        ASSERT_TRUE(Erase());
        Choose(7); // 10m
        line_.Cut = [this] { return Heard("?t") >= 5; };
        dialog_.ButtonAceptarSettingsClick();
        ASSERT_TRUE(Run([this] { return line_.lost > 0; }));
        // The user may leave while the recorder keeps silent.
        ASSERT_TRUE(dialog_.ButtonCancelar->isEnabled());
        EXPECT_FALSE(dialog_.ButtonLeerSettings->isEnabled());
        prompted = prompts_.prompts.size();
        prompts_.ExpectMessage(PromptButton::Ok);
        dialog_.ButtonCancelar->click();
        break;
    case WayOut::CloseButton:
        dialog_.close();
        break;
    case WayOut::Accept:
        dialog_.accept();
        break;
    case WayOut::ApplyWithNothingChanged:
        dialog_.ButtonAceptarSettings->click();
        break;
    case WayOut::ApplyWithTheFinalErase:
        ASSERT_TRUE(Erase());
        Choose(1); // 2s: one step up, then the erase
        prompted = prompts_.prompts.size();
        dialog_.ButtonAceptarSettings->click();
        ASSERT_TRUE(Run([this] { return dialog_.isHidden(); }));
        break;
    case WayOut::EscapeAfterTheRecorderStoppedAnswering:
        line_.Cut = [] { return true; };
        prompts_.ExpectMessage(PromptButton::Ok);
        dialog_.ButtonLeerSettings->click();
        ASSERT_TRUE(Run([&] { return prompts_.prompts.size() > prompted; }));
        EXPECT_FALSE(dialog_.VaComm6480->IsOpen());
        PressEscape();
        break;
    }
    EXPECT_TRUE(dialog_.isHidden());
    EXPECT_FALSE(dialog_.VaComm6480->IsOpen());
    EXPECT_EQ(CloseWaits(), 1);
    EXPECT_EQ(Messages(prompted), c.message[0] ? QStringList{c.message} : QStringList{});
    // The conversation has ended with the dialog: nothing more goes out. Bytes written before
    // the end may still be on their way through the terminal.
    ASSERT_TRUE(pty_->Settle());
    const QByteArray heard = pty_->Heard();
    Pass(4 * kAnswerWait);
    EXPECT_EQ(pty_->Heard(), heard);
    EXPECT_TRUE(PortOpensAgain());
}

const WayOutCase kWaysOut[] = {
    {"Escape", WayOut::Escape, ""},
    {"EscapeWhileReading", WayOut::EscapeWhileReading, ""},
    {"Cancel", WayOut::Cancel, ""},
    {"CancelWhileApplyWaits", WayOut::CancelWhileApplyWaits,
     "Apply was cancelled after 5 of 10 interval steps: the interval may be 15 min. Check it "
     "before recording."},
    {"CloseButton", WayOut::CloseButton, ""},
    {"Accept", WayOut::Accept, ""},
    {"ApplyWithNothingChanged", WayOut::ApplyWithNothingChanged, ""},
    {"ApplyWithTheFinalErase", WayOut::ApplyWithTheFinalErase, ""},
    {"EscapeAfterTheRecorderStoppedAnswering", WayOut::EscapeAfterTheRecorderStoppedAnswering,
     "The recorder stopped answering while its settings were read. Nothing was changed."},
};

INSTANTIATE_TEST_SUITE_P(Settings6480, Settings6480WayOutTest, ::testing::ValuesIn(kWaysOut),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- Cancel at any moment of an Apply, then open again ----

// Test-clock milliseconds past the third interval step at which Cancel comes: between two
// commands, or with a command's "?" out and its letter still waiting.
class Settings6480ReopenTest : public Settings6480Test,
                               public ::testing::WithParamInterface<int> {};

TEST_P(Settings6480ReopenTest, ReadsAtOnceAndTheCancelMessageTellsWhereTheIntervalStands) {
    recorder_.minutes = 20;
    recorder_.seconds = 0;
    dialog_.show();
    ASSERT_TRUE(ReadingDone());
    ASSERT_TRUE(Erase());
    Choose(7); // 10m: ten steps down
    dialog_.ButtonAceptarSettingsClick();
    ASSERT_TRUE(Run([this] { return Heard("?t") >= 3; }));
    for (int passed = 0; passed < GetParam(); passed += 5) {
        QCoreApplication::processEvents();
        clock_->Advance(5);
    }
    const std::size_t prompted = prompts_.prompts.size();
    prompts_.ExpectMessage(PromptButton::Ok);
    dialog_.ButtonCancelar->click();
    ASSERT_TRUE(dialog_.isHidden());
    // What went out before the end reaches the recorder.
    ASSERT_TRUE(pty_->Settle());
    const int taken = 20 - recorder_.minutes;
    EXPECT_EQ(Messages(prompted),
              QStringList{QStringLiteral("Apply was cancelled after %1 of 10 interval steps: the "
                                         "interval may be %2 min. Check it before recording.")
                              .arg(taken)
                              .arg(recorder_.minutes)});

    const std::size_t heard = recorder_.commands.size();
    const std::int64_t opened_at = clock_->ElapsedMilliseconds();
    dialog_.show();
    ASSERT_TRUE(ReadingDone());
    EXPECT_LT(clock_->ElapsedMilliseconds() - opened_at, kAnswerWait);
    EXPECT_EQ(std::vector<std::string>(recorder_.commands.begin() + qsizetype(heard),
                                       recorder_.commands.end()),
              (std::vector<std::string>{"?I", "?J", "?v", "?i1", "?j1"}));
}

TEST_F(Settings6480Test, AnAnswerLeftOnTheLineDoesNotHoldTheNextReading) {
    dialog_.show();
    ASSERT_TRUE(ReadingDone());
    dialog_.ButtonCancelar->click();
    ASSERT_TRUE(dialog_.isHidden());
    // A late answer waits in the terminal while the port is closed.
    pty_->SendUnasked("250");
    const std::int64_t opened_at = clock_->ElapsedMilliseconds();
    dialog_.show();
    ASSERT_TRUE(ReadingDone());
    EXPECT_LT(clock_->ElapsedMilliseconds() - opened_at, kAnswerWait);
    EXPECT_EQ(dialog_.EditSwellLevel->text(), "250");
}

INSTANTIATE_TEST_SUITE_P(Settings6480, Settings6480ReopenTest,
                         ::testing::Values(0, 5, 10, 15, 20, 25, 30, 35, 40, 45));

// ---- A line that goes dead ----

enum class Fault {
    Silent,     // the line is cut for good
    BackInTime, // the line is cut, and mended after two unanswered tries
    Vanished,   // the device goes, as an unplugged adapter does
};

struct DeadLineCase {
    const char* name;
    bool during_apply; // else during the reading
    Fault fault;
};

class Settings6480DeadLineTest : public Settings6480Test,
                                 public ::testing::WithParamInterface<DeadLineCase> {};

TEST_P(Settings6480DeadLineTest, EndsInTimeWithItsMessageAndNoCommandTwice) {
    const DeadLineCase& c = GetParam();
    recorder_.minutes = 20;
    recorder_.seconds = 0;
    using Commands = std::vector<std::string>;
    const Commands reading = {"?I", "?J", "?v", "?i1", "?j1"};
    Commands heard_before; // what the recorder has heard when the line dies
    // The line dies once the recorder has taken the reading's second command, or Apply's fifth
    // of ten interval steps (20 min down to 10).
    std::function<bool()> dies;
    dialog_.show();
    if (c.during_apply) {
        ASSERT_TRUE(ReadingDone());
        ASSERT_TRUE(Erase());
        Choose(7);
        heard_before = reading;
        heard_before.push_back("?B");
        heard_before.insert(heard_before.end(), reading.begin(), reading.end());
        heard_before.insert(heard_before.end(), 5, "?t");
        dies = [this] { return Heard("?t") >= 5; };
    } else {
        heard_before = {"?I", "?J"};
        dies = [this] { return Heard("?J") >= 1; };
    }
    std::int64_t cut_at = -1;
    if (c.fault != Fault::Vanished) {
        line_.Cut = [&] {
            if (!dies() || (c.fault == Fault::BackInTime && line_.lost == 2))
                return false;
            if (cut_at < 0)
                cut_at = clock_->ElapsedMilliseconds();
            return true;
        };
    }
    if (c.fault != Fault::BackInTime)
        prompts_.ExpectMessage(PromptButton::Ok);
    if (c.during_apply)
        dialog_.ButtonAceptarSettingsClick();
    if (c.fault == Fault::Vanished) {
        ASSERT_TRUE(Run(dies));
        cut_at = clock_->ElapsedMilliseconds();
        pty_->Vanish();
    }

    const std::size_t prompted = c.during_apply ? 1 : 0; // the erase's question
    if (c.fault == Fault::BackInTime) {
        // The third try is answered and everything goes on as if nothing had happened.
        const bool ended =
            c.during_apply ? Run([this] { return dialog_.isHidden(); }) : ReadingDone();
        ASSERT_TRUE(ended);
        EXPECT_EQ(line_.lost, 2);
        EXPECT_EQ(Messages(prompted), QStringList{});
        Commands all = heard_before;
        if (c.during_apply) {
            all.insert(all.end(), 5, "?t");
            all.push_back("?B");
            ASSERT_TRUE(RunEventsUntil([this] { return recorder_.erases == 2; }, 20000));
            EXPECT_EQ(recorder_.minutes, 10);
        } else {
            all = reading;
        }
        EXPECT_EQ(recorder_.commands, all);
        return;
    }

    ASSERT_TRUE(Run([&] { return prompts_.prompts.size() > prompted; }));
    // Three tries of the silent command at most, each waiting for its answer.
    EXPECT_LE(clock_->ElapsedMilliseconds() - cut_at, 3 * kAnswerWait + 500);
    EXPECT_EQ(line_.lost, c.fault == Fault::Silent ? 3 : 0);
    EXPECT_EQ(Messages(prompted),
              QStringList{c.during_apply
                              ? "The recorder stopped answering after 5 of 10 interval steps: the "
                                "interval may be 15 min. Check it before recording."
                              : "The recorder stopped answering while its settings were read. "
                                "Nothing was changed."});
    EXPECT_FALSE(dialog_.VaComm6480->IsOpen());
    // Output may still leave a live line before the port closes; nothing leaves a vanished one.
    EXPECT_EQ(CloseWaits(), c.fault == Fault::Vanished ? 0 : 1);
    EXPECT_EQ(recorder_.commands, heard_before);
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_TRUE(dialog_.ButtonLeerSettings->isEnabled());
    EXPECT_TRUE(dialog_.ButtonCancelar->isEnabled());
    EXPECT_FALSE(dialog_.ButtonAceptarSettings->isEnabled());
    EXPECT_FALSE(dialog_.ButtonBorrarMemoria->isEnabled());
    if (c.fault == Fault::Vanished)
        return;

    // Once the line is back, a new reading shows where the recorder stands.
    line_.Cut = nullptr;
    dialog_.ButtonLeerSettings->click();
    ASSERT_TRUE(ReadingDone());
    EXPECT_EQ(dialog_.BoxRecordingInterval->currentText(), c.during_apply ? "15m" : "20m");
}

const DeadLineCase kDeadLines[] = {
    {"SilentWhileReading", false, Fault::Silent},
    {"BackInTimeWhileReading", false, Fault::BackInTime},
    {"VanishedWhileReading", false, Fault::Vanished},
    {"SilentDuringApply", true, Fault::Silent},
    {"BackInTimeDuringApply", true, Fault::BackInTime},
    {"VanishedDuringApply", true, Fault::Vanished},
};

INSTANTIATE_TEST_SUITE_P(Settings6480, Settings6480DeadLineTest, ::testing::ValuesIn(kDeadLines),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
} // namespace senvora::sim
