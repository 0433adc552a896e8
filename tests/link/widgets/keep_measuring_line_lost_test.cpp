// The keep-measuring question after a KQ6480 transfer, with the adapter pulled while it is up:
// whatever the answer and however the transfer ended, the data reach a window, the user is told
// only what the recorder was asked and did not confirm, and the question is gone for the next
// download. Also the erase answer's own guard: a caller that reaches it after a transfer that
// was not whole still erases nothing.
#include "tests/link/widgets/keep_measuring_fixture.h"

#include <QLabel>

namespace senvora::sim {
namespace {

constexpr const char* kRestartUnconfirmed =
    "The data were kept, but the recorder did not confirm that recording restarted. Check the "
    "recorder before leaving it.";
constexpr const char* kEraseUnconfirmed =
    "The data were kept, but the recorder did not confirm the erase: its memory may still hold "
    "them, and recording was not restarted. Check the recorder.";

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

class KeepMeasuringLineLostTest : public KeepMeasuringTest,
                                  public ::testing::TestWithParam<LostCase> {};

TEST_P(KeepMeasuringLineLostTest, KeepsTheDataAndSaysOnlyWhatWentUnconfirmed) {
    const LostCase& c = GetParam();
    ASSERT_TRUE(DownloadUpToTheQuestion(c.end));
    TDialDescarga& dialog = Dialog();
    if (c.message != nullptr)
        prompts.ExpectMessage(PromptButton::Ok);
    // The answer comes before the program has noticed the adapter is gone.
    pty->Vanish();
    switch (c.answer) {
    case Answer::None:
        break;
    case Answer::No:
        dialog.NoMedir->click();
        break;
    case Answer::Yes:
        dialog.Button4->click();
        break;
    case Answer::YesAndErase:
        // After a transfer that was not whole the erase is not offered: only a caller reaches it.
        if (dialog.MediryBorrar->isVisible())
            dialog.MediryBorrar->click();
        else
            dialog.MediryBorrarClick();
        break;
    }
    ASSERT_TRUE(UntilClosed());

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
}

INSTANTIATE_TEST_SUITE_P(EachEndAndAnswer, KeepMeasuringLineLostTest,
                         ::testing::ValuesIn(kLostCases),
                         [](const auto& tp) { return CaseName(tp.param); });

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
