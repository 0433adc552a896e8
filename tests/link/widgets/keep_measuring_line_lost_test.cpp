// The keep-measuring question after a KQ6480 transfer, with the adapter pulled while it is up
// or while the step its answer set going runs: whatever the answer and however the transfer
// ended, the data reach a window at once, the user is told only what the recorder was asked and
// did not confirm, nothing is called done that the recorder did not hear, and the question is
// gone for the next download, which works. Also the erase answer's own guard: a caller that
// reaches it after a transfer that was not whole still erases nothing.
#include "link/protocolo_torvik.h"
#include "tests/link/widgets/keep_measuring_fixture.h"
#include "tests/sim/pulled_line.h"

#include <QCoreApplication>
#include <QLabel>

namespace senvora::sim {
namespace {

constexpr const char* kRestartUnconfirmed =
    "The data were kept, but the recorder did not confirm that recording restarted. Check the "
    "recorder before leaving it.";
constexpr const char* kEraseUnconfirmed =
    "The data were kept, but the recorder did not confirm the erase: its memory may still hold "
    "them, and recording was not restarted. Check the recorder.";
constexpr const char* kErasedRestartUnconfirmed =
    "The data were kept and the memory erased, but the recorder did not confirm that recording "
    "restarted. Check the recorder before leaving it.";

enum class Answer { None, No, Yes, YesAndErase };

struct LostCase {
    TransferEnd end;
    Answer answer;
    const char* message; // nullptr: none
};

std::string CaseName(const LostCase& c) {
    static const char* const kAnswers[] = {"Unanswered", "No", "Yes", "YesAndErase"};
    return std::string(EndName(c.end)) + kAnswers[int(c.answer)];
}

void PrintTo(const LostCase& c, std::ostream* os) {
    *os << CaseName(c);
}

// After "No" the recorder is asked nothing, so nothing went unconfirmed.
const LostCase kLostCases[] = {
    {TransferEnd::Whole, Answer::None, kRestartUnconfirmed},
    {TransferEnd::Whole, Answer::No, nullptr},
    {TransferEnd::Whole, Answer::Yes, kRestartUnconfirmed},
    {TransferEnd::Whole, Answer::YesAndErase, kEraseUnconfirmed},
    {TransferEnd::EndedEarly, Answer::None, kRestartUnconfirmed},
    {TransferEnd::EndedEarly, Answer::No, nullptr},
    {TransferEnd::EndedEarly, Answer::Yes, kRestartUnconfirmed},
    {TransferEnd::EndedEarly, Answer::YesAndErase, kRestartUnconfirmed},
    {TransferEnd::PastAnnouncedSize, Answer::None, kRestartUnconfirmed},
    {TransferEnd::PastAnnouncedSize, Answer::No, nullptr},
    {TransferEnd::PastAnnouncedSize, Answer::Yes, kRestartUnconfirmed},
    {TransferEnd::PastAnnouncedSize, Answer::YesAndErase, kRestartUnconfirmed},
    {TransferEnd::ZeroPadding, Answer::None, kRestartUnconfirmed},
    {TransferEnd::ZeroPadding, Answer::No, nullptr},
    {TransferEnd::ZeroPadding, Answer::Yes, kRestartUnconfirmed},
    {TransferEnd::ZeroPadding, Answer::YesAndErase, kRestartUnconfirmed},
};

class LineLostTest : public KeepMeasuringTest {
protected:
    void Give(Answer answer) {
        TDialDescarga& dialog = Dialog();
        switch (answer) {
        case Answer::None:
            break;
        case Answer::No:
            dialog.NoMedir->click();
            break;
        case Answer::Yes:
            dialog.Button4->click();
            break;
        case Answer::YesAndErase:
            // After a transfer that was not whole the erase is not offered: only a caller
            // reaches it.
            if (dialog.MediryBorrar->isVisible())
                dialog.MediryBorrar->click();
            else
                dialog.MediryBorrarClick();
            break;
        }
    }
    // The next download in the same run reaches the question and hands its data over.
    void NextDownloadWorks() {
        prompts.prompts.clear();
        ASSERT_TRUE(DownloadUpToTheQuestion(TransferEnd::Whole));
        Dialog().NoMedir->click();
        ASSERT_TRUE(UntilClosed());
        EXPECT_TRUE(prompts.prompts.empty());
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(*kept, expected);
    }
};

class KeepMeasuringLineLostTest : public LineLostTest, public ::testing::TestWithParam<LostCase> {};

TEST_P(KeepMeasuringLineLostTest, KeepsTheDataAndSaysOnlyWhatWentUnconfirmed) {
    const LostCase& c = GetParam();
    ASSERT_TRUE(DownloadUpToTheQuestion(c.end));
    TDialDescarga& dialog = Dialog();
    if (c.message != nullptr)
        prompts.ExpectMessage(PromptButton::Ok);
    // The answer comes before the program has noticed the adapter is gone.
    pty->Vanish();
    const int reads_at_pull = notifications.Count();
    Give(c.answer);
    // Within a second, and not by a time-out.
    ASSERT_TRUE(UntilClosed(1000));
    EXPECT_FALSE(dialog.Memo1->toPlainText().contains("Retrying"));

    ASSERT_EQ(prompts.prompts.size(), c.message != nullptr ? 1u : 0u)
        << (prompts.prompts.empty() ? std::string() : prompts.prompts[0].text.toStdString());
    if (c.message != nullptr) {
        EXPECT_EQ(prompts.prompts[0].text.toStdString(), c.message);
        EXPECT_EQ(prompts.prompts[0].icon, PromptIcon::Warning);
    }
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, expected);
    EXPECT_EQ(recorder->erases, 0);
    EXPECT_EQ(recorder->restarts, 0);
    EXPECT_FALSE(dialog.VaComm1->IsOpen());
    // The dialog is kept for the next download, which must not open on this question.
    EXPECT_FALSE(Asking(dialog));
    EXPECT_FALSE(dialog.rect().intersects(dialog.StaticText1->geometry()));
    EXPECT_EQ(dialog.size(), QSize(TDialDescarga::kClientWidth, TDialDescarga::kClientHeight));
    // Nothing read the dead line after the read that found it hung up.
    RunEventsUntil([] { return false; }, 100);
    EXPECT_LE(notifications.Count() - reads_at_pull, 1);
    if (c.answer == Answer::None)
        NextDownloadWorks();
}

INSTANTIATE_TEST_SUITE_P(EachEndAndAnswer, KeepMeasuringLineLostTest,
                         ::testing::ValuesIn(kLostCases),
                         [](const auto& tp) { return CaseName(tp.param); });

// The cable goes while a step runs: after the recorder echoed the "?" of the step's command
// and before its letter goes out, or while the command waits after its letter (the letter is
// then lost on the line). The recorder never hears that letter, and the step is told as not
// confirmed.
enum class StepPull { BeforeTheLetter, DuringTheWait };

struct StepCase {
    const char* name;
    Answer answer;
    const char* command;
    StepPull pull;
    const char* message;
    int erases;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

const StepCase kStepCases[] = {
    {"EraseBeforeTheLetter", Answer::YesAndErase, "?B", StepPull::BeforeTheLetter,
     kEraseUnconfirmed, 0},
    {"EraseDuringItsWait", Answer::YesAndErase, "?B", StepPull::DuringTheWait, kEraseUnconfirmed,
     0},
    {"RestartBeforeTheLetter", Answer::Yes, "?E", StepPull::BeforeTheLetter, kRestartUnconfirmed,
     0},
    {"RestartDuringItsWait", Answer::Yes, "?E", StepPull::DuringTheWait, kRestartUnconfirmed, 0},
    {"RestartAfterTheEraseBeforeTheLetter", Answer::YesAndErase, "?E", StepPull::BeforeTheLetter,
     kErasedRestartUnconfirmed, 1},
    {"RestartAfterTheEraseDuringItsWait", Answer::YesAndErase, "?E", StepPull::DuringTheWait,
     kErasedRestartUnconfirmed, 1},
};

class StepLineLostTest : public LineLostTest, public ::testing::TestWithParam<StepCase> {};

TEST_P(StepLineLostTest, TheStepIsNotCalledDoneAndTheNextDownloadWorks) {
    const StepCase& c = GetParam();
    ASSERT_TRUE(DownloadUpToTheQuestion(TransferEnd::Whole));
    TDialDescarga& dialog = Dialog();
    const char letter = c.command[1];
    bool pulled = false;
    const auto pull = [&] {
        pulled = true;
        pty->Vanish();
    };
    PulledLine line(*recorder);
    QObject context;
    if (c.pull == StepPull::DuringTheWait) {
        line.Due = [&](char byte) { return byte == letter; };
        line.Pull = pull;
        pty->SetInstrument(&line);
    } else {
        // Right after the program took the echo of "?": the letter waits for its pacing.
        QObject::connect(dialog.VaComm1, &SerialPort::DataReceived, &context, [&] {
            const auto* torvik = dynamic_cast<const ProtocoloTORVIK*>(dialog.CurrentProtocol);
            if (!pulled && torvik != nullptr && torvik->LastCommand == c.command &&
                torvik->TryUnderWay() && torvik->UnsentRest() == std::string(1, letter))
                pull();
        });
    }
    prompts.ExpectMessage(PromptButton::Ok);
    Give(c.answer);
    ASSERT_TRUE(RunEventsUntil([&] { return pulled; }, 10000))
        << dialog.Memo1->toPlainText().toStdString();
    ASSERT_TRUE(UntilClosed(1000));
    EXPECT_TRUE(dialog.Memo1->toPlainText().contains("Port lost"));

    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text.toStdString(), c.message);
    EXPECT_EQ(prompts.prompts[0].icon, PromptIcon::Warning);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, expected);
    EXPECT_EQ(recorder->erases, c.erases);
    EXPECT_EQ(recorder->restarts, 0);
    NextDownloadWorks();
}

INSTANTIATE_TEST_SUITE_P(EachStepAndMoment, StepLineLostTest, ::testing::ValuesIn(kStepCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// "No" asks nothing of the recorder: a line lost while the dialog waits for what it wrote last
// to leave ends the download without a word, as the question is no longer up.
class NoAnswerLineLostTest : public LineLostTest, public ::testing::Test {};

TEST_F(NoAnswerLineLostTest, ALineLostWhileNoWaitsForTheOutputSaysNothing) {
    ASSERT_TRUE(DownloadUpToTheQuestion(TransferEnd::Whole));
    TDialDescarga& dialog = Dialog();
    // Output that has not left yet: the recorder's side stops reading, the line fills up.
    pty->Hold(true);
    ASSERT_TRUE(dialog.VaComm1->Write(QByteArray(1 << 20, '\0')));
    ASSERT_GT(dialog.VaComm1->BytesToWrite(), 0);
    pty->Vanish();
    Give(Answer::No);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Memo1->toPlainText().contains("Waiting for buffers"));
    // The loss the wait ran into reaches the dialog before the wait's next look.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(UntilClosed(1000));
    EXPECT_TRUE(prompts.prompts.empty()) << prompts.prompts[0].text.toStdString();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, expected);
    EXPECT_EQ(recorder->restarts, 0);
    NextDownloadWorks();
}

class EraseGuardTest : public KeepMeasuringTest, public ::testing::TestWithParam<TransferEnd> {};

TEST_P(EraseGuardTest, RestartsRecordingInsteadOfErasingWhatWasNotWhole) {
    ASSERT_TRUE(DownloadUpToTheQuestion(GetParam()));
    TDialDescarga& dialog = Dialog();
    ASSERT_FALSE(dialog.MediryBorrar->isVisible());
    dialog.MediryBorrarClick();
    ASSERT_TRUE(UntilClosed());

    EXPECT_TRUE(prompts.prompts.empty());
    EXPECT_EQ(recorder->erases, 0);
    EXPECT_EQ(recorder->restarts, 1);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, expected);
    EXPECT_TRUE(dialog.Memo1->toPlainText().contains("Memory not erased"));
}

INSTANTIATE_TEST_SUITE_P(EachEndThatIsNotWhole, EraseGuardTest,
                         ::testing::Values(TransferEnd::EndedEarly, TransferEnd::PastAnnouncedSize,
                                           TransferEnd::ZeroPadding),
                         [](const auto& tp) { return std::string(EndName(tp.param)); });

} // namespace
} // namespace senvora::sim
