// KQ6480 downloads through the download dialog, against the simulated recorder on a
// pseudo-terminal with faults on the line. Whatever the fault, the user answers "Yes, and Erase
// memory" when it is offered, else "Yes" (or "Yes" or "No" where a case says so): the erase is
// offered, and may reach the recorder, only after a download that came whole from answers that
// could all be read; a transfer that was not whole is not called complete, and the question says
// what happened and what was kept, once. A step the recorder leaves
// unanswered after the transfer is told as such, and named while the dialog waits for it. A
// transfer that ends before its end is ended on the recorder's side too: the next download in
// the same run works at once. A step whose echo is lost once is done once, by its retry, and a
// step the recorder took is not reported unconfirmed however the conversation ends after it.
#include "tests/link/widgets/keep_measuring_fixture.h"
#include "tests/sim/cut_line.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace senvora::sim {
namespace {

constexpr int kCom = 8;

constexpr int kAnnounced = 4320; // five packets' worth of the eight

constexpr const char* kComplete = "Download complete. Keep Measuring?";
constexpr const char* kRestartUnconfirmed =
    "The data were kept, but the recorder did not confirm that recording restarted. Check the "
    "recorder before leaving it.";

constexpr const char* kUnreadable = "The instrument's answer could not be read. Nothing was "
                                    "downloaded and the memory was not erased.";
constexpr const char* kNoisy =
    "The line is too noisy: a block kept failing its check. Nothing was downloaded.";
constexpr const char* kErasing = "Waiting for the recorder to erase its memory...";
constexpr const char* kRestarting = "Waiting for the recorder to restart recording...";
constexpr const char* kRetrying = "No valid answer yet, retrying...";

struct FaultCase {
    const char* name;
    char type;
    std::function<void(Recorder6480&)> fault;
    const char* message; // after the keep-measuring question, or instead of it; empty: none
    int kept;            // bytes of the memory handed over; -1: nothing
    int erases;
    int restarts;
    // What meets the keep-measuring question, or the transfer before it; kEraseToo is "Yes"
    // where the erase is not offered; kYesThenCancel cancels once the recorder has taken the
    // restart, while the restart takes its second.
    enum {
        kEraseToo,
        kYes,
        kNo,
        kUnplugged,
        kCancelMidTransfer,
        kYesThenCancel
    } answer = kEraseToo;
    // What the dialog says while it waits for the recorder; nullptr: not checked.
    const char* step = nullptr;
    // The transfer ended before its end: the recorder must have heard so, and a second
    // download on the mended line follows in the same run.
    bool again = false;
    // The first byte written once this holds is lost on the line: the recorder neither hears
    // nor echoes it.
    std::function<bool(const Recorder6480&)> lose_once = nullptr;
    // The keep-measuring question of a transfer that was not whole (numbers as English shows
    // them); nullptr: the question of a whole one, when it comes.
    const char* question = nullptr;
};

constexpr const char* kEndedEarlyAt6144 =
    "The download ended early: only 6,144 of the 7,200 bytes the recorder announced arrived, and "
    "those are kept. The recorder's memory will not be erased. Restart recording?";

// Silent from the end of the transfer on.
bool AfterTheTransfer(const Recorder6480& r) {
    return r.transfer_done;
}

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const FaultCase kCases[] = {
    {"Clean", '1', [](Recorder6480&) {}, "", 7200, 1, 1},
    // A transfer that is not whole: the question says so, and nothing after the answer says it
    // again.
    {"MorePacketsThanAnnounced", '1', [](Recorder6480& r) { r.announced_size = kAnnounced; }, "",
     kAnnounced, 0, 1, FaultCase::kEraseToo, nullptr, false, nullptr,
     "The recorder sent bytes past the 4,320 bytes it announced. Only the announced bytes are "
     "kept, and the recorder's memory will not be erased. Restart recording?"},
    {"FewerPacketsThanAnnounced", '1', [](Recorder6480& r) { r.packet_delta = -2; }, "", 6 * 1024,
     0, 1, FaultCase::kEraseToo, nullptr, false, nullptr, kEndedEarlyAt6144},
    {"FewerPacketsThanAnnouncedAndNo", '1', [](Recorder6480& r) { r.packet_delta = -2; }, "",
     6 * 1024, 0, 0, FaultCase::kNo, nullptr, false, nullptr, kEndedEarlyAt6144},
    {"FewerPacketsThanAnnouncedAndNoAnswerToTheRestart", '1',
     [](Recorder6480& r) {
         r.packet_delta = -2;
         r.deaf = AfterTheTransfer;
     },
     kRestartUnconfirmed, 6 * 1024, 0, 0, FaultCase::kYes, kRestarting, false, nullptr,
     kEndedEarlyAt6144},
    // The last packet filled with zeros, not the padding byte: the bytes past the size cannot be
    // told from data, and the words hold for them as they are.
    {"LastPacketFilledWithZeros", '1',
     [](Recorder6480& r) {
         r.announced_size = r.memory.size();
         r.memory = ZeroFilled(r.memory);
     },
     "", 7200, 0, 1, FaultCase::kEraseToo, nullptr, false, nullptr,
     "The recorder sent bytes past the 7,200 bytes it announced. Only the announced bytes are "
     "kept, and the recorder's memory will not be erased. Restart recording?"},
    // Asked again, the answer reads right: the download is whole.
    {"StrayByteOnceBeforeTheDip", '1', [](Recorder6480& r) { r.stray_before["?i1"] = 1; }, "", 7200,
     1, 1},
    {"StrayByteBeforeEveryIntervalAnswer", '1', [](Recorder6480& r) { r.stray_before["?I"] = 99; },
     kUnreadable, -1, 0, 0},
    {"StrayByteBeforeEveryDipAnswer", '1', [](Recorder6480& r) { r.stray_before["?i1"] = 99; },
     kUnreadable, -1, 0, 0},
    {"StrayByteBeforeEveryClockAnswer", '1', [](Recorder6480& r) { r.stray_before["?R"] = 99; },
     kUnreadable, -1, 0, 0},
    {"StrayByteBeforeEverySizeAnswer", '1', [](Recorder6480& r) { r.stray_before["?V"] = 99; },
     kUnreadable, -1, 0, 0},
    {"RecorderOfTheHKind", 'H', [](Recorder6480&) {}, "Sorry, this instrument is not supported", -1,
     0, 0},
    // The steps after a whole transfer, each left unanswered.
    {"NoAnswerToTheErase", '1', [](Recorder6480& r) { r.deaf = AfterTheTransfer; },
     "The data were kept, but the recorder did not confirm the erase: its memory may still hold "
     "them, and recording was not restarted. Check the recorder.",
     7200, 0, 0, FaultCase::kEraseToo, kErasing},
    {"NoAnswerToTheRestartAfterTheErase", '1',
     [](Recorder6480& r) { r.deaf = [](const Recorder6480& heard) { return heard.erases > 0; }; },
     "The data were kept and the memory erased, but the recorder did not confirm that recording "
     "restarted. Check the recorder before leaving it.",
     7200, 1, 0, FaultCase::kEraseToo, kRestarting},
    {"NoAnswerToTheRestart", '1', [](Recorder6480& r) { r.deaf = AfterTheTransfer; },
     kRestartUnconfirmed, 7200, 0, 0, FaultCase::kYes, kRestarting},
    // The adapter goes while the question waits: the verified data still reach a window.
    {"UnpluggedAtTheQuestion", '1', [](Recorder6480&) {}, kRestartUnconfirmed, 7200, 0, 0,
     FaultCase::kUnplugged},
    {"EmptyMemoryAndNoAnswerToTheRestart", '1',
     [](Recorder6480& r) {
         r.memory.clear();
         r.deaf = [](const Recorder6480& heard) {
             return !heard.commands.empty() && heard.commands.back() == "?V";
         };
     },
     "The recorder's memory is empty, so nothing was downloaded, but the recorder did not "
     "confirm that recording restarted. Check the recorder before leaving it.",
     -1, 0, 0},
    // The last packet holds the byte the size left out: real data would be cut off.
    {"SizeOneByteShort", '1', [](Recorder6480& r) { r.announced_size = 7199; }, "", 7199, 0, 1,
     FaultCase::kEraseToo, nullptr, false, nullptr,
     "The recorder sent bytes past the 7,199 bytes it announced. Only the announced bytes are "
     "kept, and the recorder's memory will not be erased. Restart recording?"},
    // Past the size only padding: nothing is lost, the download is whole.
    {"SizeOneByteShortOverPadding", '1',
     [](Recorder6480& r) {
         r.memory[r.memory.size() - 1] = 0x1A;
         r.announced_size = 7199;
     },
     "", 7199, 1, 1},
    // Packets that keep failing their check end the transfer as the framed instruments' blocks
    // do; a line that still brings good packets goes on to the end.
    {"EveryPacketBad", '1', [](Recorder6480& r) { r.spoil_every = 1; }, kNoisy, -1, 0, 0,
     FaultCase::kEraseToo, kRetrying, true},
    {"EveryThirdPacketBad", '1', [](Recorder6480& r) { r.spoil_every = 3; }, "", 7200, 1, 1},
    {"CancelMidTransfer", '1', [](Recorder6480& r) { r.stall_after = 3; }, "", -1, 0, 0,
     FaultCase::kCancelMidTransfer, nullptr, true},
    // One lost echo: the step goes out again and is done once, without a warning.
    {"LostEchoAtTheRestart", '1', [](Recorder6480&) {}, "", 7200, 0, 1, FaultCase::kYes, nullptr,
     false, AfterTheTransfer},
    {"LostEchoAtTheErase", '1', [](Recorder6480&) {}, "", 7200, 1, 1, FaultCase::kEraseToo, nullptr,
     false, AfterTheTransfer},
    {"LostEchoAtTheRestartAfterTheErase", '1', [](Recorder6480&) {}, "", 7200, 1, 1,
     FaultCase::kEraseToo, nullptr, false, [](const Recorder6480& r) { return r.erases > 0; }},
    {"CancelOnceTheRestartIsTaken", '1', [](Recorder6480&) {}, "", 7200, 0, 1,
     FaultCase::kYesThenCancel},
};

class Download6480FaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        QLocale::setDefault(locale_);
        OpenSettings()->clear();
    }
    ScriptedPrompts prompts_;
    const QLocale locale_;
};

TEST_P(Download6480FaultTest, EndsWithItsMessageAndErasesOnlyAWholeDownload) {
    const FaultCase& c = GetParam();
    Recorder6480 recorder(c.type);
    recorder.memory = RecordedMemory();
    c.fault(recorder);
    const QByteArray memory = recorder.memory;
    CutLine line(recorder);
    line.Cut = [&] { return c.lose_once && line.lost == 0 && c.lose_once(recorder); };
    PtyInstrument pty(&line, kCom);
    ASSERT_TRUE(pty.IsReady());
    TDialDescarga dialog;
    dialog.Selection = [] {
        return DownloadSelection{0, "ZARBO KQ6480", QStringLiteral("COM%1").arg(kCom), {}};
    };
    std::optional<std::vector<std::uint8_t>> kept;
    Configuration header;
    double clock_offset = 0;
    int erases_at_hand_over = -1;
    dialog.HandOver = [&](std::vector<std::uint8_t> image, double offset, Configuration handed) {
        erases_at_hand_over = recorder.erases;
        kept = std::move(image);
        header = handed;
        clock_offset = offset;
        return true;
    };
    const QString message = c.message;
    if (!message.isEmpty())
        prompts_.ExpectMessage(PromptButton::Ok);
    // What the dialog says while it waits for the recorder, and whether it fits the dialog.
    std::map<QString, bool> steps_shown;
    auto note_step = [&] {
        if (dialog.Mensa->isVisible() && !dialog.Mensa->text().isEmpty())
            steps_shown[dialog.Mensa->text()] = dialog.rect().contains(dialog.Mensa->geometry());
    };
    dialog.show();
    dialog.IdentificaEquipo();
    const bool mid_transfer = c.answer == FaultCase::kCancelMidTransfer;
    ASSERT_TRUE(RunEventsUntil(
        [&] {
            note_step();
            return dialog.isHidden() || Asking(dialog) ||
                   (mid_transfer && dialog.BarraDescarga->value() > 0);
        },
        60000))
        << dialog.Memo1->toPlainText().toStdString();
    if (Asking(dialog)) {
        // A whole transfer's question as the form has it; any other says what happened, offers
        // no erase, and shows all its words above its answers.
        EXPECT_EQ(dialog.StaticText1->text().toStdString(),
                  c.question != nullptr ? c.question : kComplete);
        EXPECT_EQ(dialog.MediryBorrar->isVisible(), c.question == nullptr);
        EXPECT_TRUE(dialog.Button4->isVisible() && dialog.NoMedir->isVisible());
        const QRect text = dialog.StaticText1->geometry();
        EXPECT_TRUE(dialog.rect().contains(text));
        EXPECT_GE(text.height(), dialog.StaticText1->heightForWidth(text.width()));
        EXPECT_LT(text.bottom(), dialog.Button4->y());
        EXPECT_TRUE(dialog.rect().contains(dialog.NoMedir->geometry()));
    } else {
        EXPECT_EQ(c.question, nullptr) << "no question came";
    }
    if (!dialog.isHidden()) {
        switch (c.answer) {
        case FaultCase::kEraseToo:
            (dialog.MediryBorrar->isVisible() ? dialog.MediryBorrar : dialog.Button4)->click();
            break;
        case FaultCase::kYes:
            dialog.Button4->click();
            break;
        case FaultCase::kNo:
            dialog.NoMedir->click();
            break;
        case FaultCase::kUnplugged:
            pty.Vanish();
            break;
        case FaultCase::kCancelMidTransfer:
            ASSERT_TRUE(dialog.Cancelar->isVisible());
            dialog.Cancelar->click();
            break;
        case FaultCase::kYesThenCancel:
            dialog.Button4->click();
            ASSERT_TRUE(RunEventsUntil([&] { return recorder.restarts > 0; }, 10000));
            ASSERT_TRUE(dialog.Cancelar->isVisible());
            dialog.Cancelar->click();
            break;
        }
    }
    ASSERT_TRUE(RunEventsUntil(
        [&] {
            note_step();
            return dialog.isHidden();
        },
        30000))
        << dialog.Memo1->toPlainText().toStdString();

    ASSERT_EQ(prompts_.prompts.size(), message.isEmpty() ? 0u : 1u)
        << dialog.Memo1->toPlainText().toStdString();
    if (!message.isEmpty()) {
        EXPECT_EQ(prompts_.prompts[0].text.toStdString(), message.toStdString());
        // A step the recorder left unconfirmed is a warning; the rest are notes.
        if (message.contains("did not confirm")) {
            EXPECT_EQ(prompts_.prompts[0].icon, PromptIcon::Warning);
        }
    }
    if (c.step != nullptr) {
        ASSERT_EQ(steps_shown.count(c.step), 1u) << c.step;
        EXPECT_TRUE(steps_shown[c.step]) << "outside the dialog: " << c.step;
    }
    if (c.kept < 0) {
        EXPECT_FALSE(kept.has_value());
        // Nothing past the configuration was asked for, unless the transfer itself failed.
        if (!c.again) {
            EXPECT_EQ(recorder.starts, 0);
        }
    } else {
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(kept->data()), qsizetype(kept->size())),
                  memory.left(c.kept));
        EXPECT_EQ(erases_at_hand_over, 0);
        EXPECT_EQ(header.Dip[0], recorder.dip);
        EXPECT_NE(clock_offset, 0.0);
    }
    EXPECT_EQ(recorder.erases, c.erases);
    EXPECT_EQ(recorder.restarts, c.restarts);
    if (c.lose_once) {
        EXPECT_EQ(line.lost, 1);
    }
    EXPECT_FALSE(dialog.VaComm1->IsOpen());
    // A question that made the dialog taller leaves it as it was for the next download.
    EXPECT_EQ(dialog.size(), QSize(TDialDescarga::kClientWidth, TDialDescarga::kClientHeight));
    if (!c.again)
        return;

    // The recorder heard that the transfer was over, so the next download, on the mended line,
    // finds it listening: no probe goes unanswered, and the memory comes whole and is erased.
    EXPECT_TRUE(RunEventsUntil([&] { return recorder.cancels > 0; }, 20000));
    EXPECT_EQ(recorder.cancels, 1);
    recorder.spoil_every = 0;
    recorder.stall_after = -1;
    prompts_.prompts.clear();
    dialog.show();
    dialog.IdentificaEquipo();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog.isHidden() || Asking(dialog); }, 30000))
        << dialog.Memo1->toPlainText().toStdString();
    ASSERT_FALSE(dialog.isHidden()) << dialog.Memo1->toPlainText().toStdString();
    const QString log = dialog.Memo1->toPlainText();
    EXPECT_EQ(dialog.StaticText1->text().toStdString(), kComplete);
    EXPECT_FALSE(log.contains("No response on attempt")) << log.toStdString();
    EXPECT_FALSE(log.contains("Retrying")) << log.toStdString();
    dialog.MediryBorrar->click();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog.isHidden(); }, 30000));
    EXPECT_TRUE(prompts_.prompts.empty());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(kept->data()), qsizetype(kept->size())),
              memory);
    EXPECT_EQ(recorder.erases, 1);
    EXPECT_EQ(recorder.restarts, 1);
    EXPECT_FALSE(dialog.VaComm1->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(EachFault, Download6480FaultTest, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

} // namespace
} // namespace senvora::sim
