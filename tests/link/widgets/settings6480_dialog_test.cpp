// The KQ6480 settings dialog against a simulated recorder behind a pseudo-terminal.
#include "link/widgets/settings6480_dialog.h"
#include "platform/serial/serial_port.h"
#include "platform/settings.h"
#include "tests/sim/pty_instrument.h"
#include "tests/sim/recorder6480.h"
#include "tests/support/scripted_prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace senvora::sim {
namespace {

constexpr int kCom = 6;

class Settings6480Test : public ::testing::Test {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        recorder_.minutes = 0;
        recorder_.seconds = 1;
        recorder_.dip = 200;
        recorder_.swell = 250;
        recorder_.memory = QByteArray(1048576, 'x');
        pty_ = std::make_unique<PtyInstrument>(&recorder_, kCom);
        ASSERT_TRUE(pty_->IsReady());
        dialog_.Selection = [] {
            DownloadSelection selection;
            selection.portName = QStringLiteral("COM%1").arg(kCom);
            return selection;
        };
    }
    void TearDown() override { OpenSettings()->clear(); }

    bool ReadingDone() {
        return RunEventsUntil([this] { return dialog_.ButtonAceptarSettings->isEnabled(); }, 15000);
    }
    void Choose(int item) {
        dialog_.BoxRecordingInterval->setCurrentIndex(item);
        dialog_.BoxRecordingIntervalChange();
    }
    int Heard(const std::string& command) const {
        return static_cast<int>(
            std::count(recorder_.commands.begin(), recorder_.commands.end(), command));
    }

    ScriptedPrompts prompts_;
    Recorder6480 recorder_;
    std::unique_ptr<PtyInstrument> pty_;
    TDlgSettings6480 dialog_;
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
    prompts_.ExpectMessage(PromptButton::Yes);
    dialog_.ButtonBorrarMemoriaClick();
    // The controls stay enabled while the erase reads the recorder again: its end is the last
    // reply taken, which stops the response timer.
    ASSERT_TRUE(RunEventsUntil(
        [this] {
            return recorder_.erases == 1 && Heard("?j1") == 2 &&
                   !dialog_.RelojRespuesta->isActive();
        },
        15000));
    EXPECT_TRUE(dialog_.MemoryErased);
    EXPECT_EQ(dialog_.LabelMemoriaUsada->text(), "0");
    Choose(9);
    dialog_.EditDipLevel->setText("198");
    dialog_.ButtonAceptarSettingsClick();
    ASSERT_TRUE(RunEventsUntil([this] { return dialog_.isHidden(); }, 30000));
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

} // namespace
} // namespace senvora::sim
