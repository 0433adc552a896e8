/*
 * Checks the prompt layer through ScriptedPrompts, a responder that answers each prompt from a
 * queue of scripted replies and records every prompt it sees. While it lives it is what
 * CurrentPrompts() returns, and nested responders stack and unwind. A prompt of the wrong kind, or
 * with nothing scripted, fails the test without stopping it and gets the declining answer; replies
 * never used fail it when the responder is destroyed. Without a QApplication the default responder
 * declines every prompt.
 */
#include "platform/prompts.h"
#include "tests/support/scripted_prompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace senvora {
namespace {

using Kind = ScriptedPrompts::Kind;

TEST(ScriptedPromptsTest, AnswersInOrderAndRecordsEachPrompt) {
    ScriptedPrompts scripted;
    // Answers are queued in the order the prompts must arrive; each Expect call fixes the kind of
    // prompt as well as the reply.
    scripted.ExpectMessage(PromptButton::Yes);
    scripted.ExpectChoice(1);
    scripted.ExpectSaveFile(QStringLiteral("/tmp/a.qrn"));
    scripted.ExpectOpenFile(std::nullopt);
    scripted.ExpectColour(0x0000FFu);
    scripted.ExpectMessage(PromptButton::Ok);

    EXPECT_EQ(CurrentPrompts().Message("Save?", "Senvora", PromptIcon::Question,
                                       {PromptButton::Yes, PromptButton::No}),
              PromptButton::Yes);
    EXPECT_EQ(
        CurrentPrompts().Choice("Keep Measuring?", "", {"Yes", "Yes, and Erase memory", "No"}), 1);
    EXPECT_EQ(CurrentPrompts().SaveFile(
                  {"Save As", "", "Senvora Data files|*.qrn", ".qrn", "Untitled.qrn", true}),
              QStringLiteral("/tmp/a.qrn"));
    EXPECT_EQ(CurrentPrompts().OpenFile({"Open", "", "Senvora Data files|*.qrn", "", ""}),
              std::nullopt);
    // 0x123456 is recorded as the colour the dialog opened with, while the scripted 0x0000FF is
    // what comes back.
    EXPECT_EQ(CurrentPrompts().Colour(0x123456u), 0x0000FFu);
    // ShowMessage goes through the same Message call, recorded with the Information icon and a
    // lone Ok button.
    ShowMessage("Done.");

    ASSERT_EQ(scripted.prompts.size(), 6u);
    EXPECT_EQ(scripted.prompts[0].kind, Kind::Message);
    EXPECT_EQ(scripted.prompts[0].text, "Save?");
    EXPECT_EQ(scripted.prompts[0].caption, "Senvora");
    EXPECT_EQ(scripted.prompts[0].icon, PromptIcon::Question);
    EXPECT_EQ(scripted.prompts[0].buttons,
              (std::vector<PromptButton>{PromptButton::Yes, PromptButton::No}));
    EXPECT_EQ(scripted.prompts[1].choices.value(1), "Yes, and Erase memory");
    EXPECT_EQ(scripted.prompts[2].kind, Kind::SaveFile);
    EXPECT_EQ(scripted.prompts[2].file.fileName, "Untitled.qrn");
    EXPECT_TRUE(scripted.prompts[2].file.confirmOverwrite);
    EXPECT_EQ(scripted.prompts[3].kind, Kind::OpenFile);
    EXPECT_EQ(scripted.prompts[4].colour, 0x123456u);
    EXPECT_EQ(scripted.prompts[5].icon, PromptIcon::Information);
    EXPECT_EQ(scripted.prompts[5].buttons, std::vector<PromptButton>{PromptButton::Ok});
    // Every scripted answer was used.
    EXPECT_EQ(scripted.Pending(), 0u);
}

TEST(ScriptedPromptsTest, UnscriptedOrMismatchedPromptFailsAndCancels) {
    ScriptedPrompts scripted;
    PromptButton button = PromptButton::None;
    // Failures are nonfatal and matched by a piece of their message; the declining answers are
    // Cancel, -1 and nullopt.
    EXPECT_NONFATAL_FAILURE(
        button = CurrentPrompts().Message("Sure?", "", PromptIcon::Warning, {PromptButton::Ok}),
        "Unscripted message: Sure?");
    EXPECT_EQ(button, PromptButton::Cancel);

    scripted.ExpectMessage(PromptButton::Yes);
    int choice = 5;
    EXPECT_NONFATAL_FAILURE(choice = CurrentPrompts().Choice("Pick", "", {"A"}),
                            "Expected a message but got a choice");
    // -1 replaces the 5 set above, so the declined choice really was returned.
    EXPECT_EQ(choice, -1);
    std::optional<QString> file = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(file = CurrentPrompts().OpenFile({}), "open-file dialog");
    EXPECT_EQ(file, std::nullopt);
    // The scripted message is still there for the message that comes.
    EXPECT_EQ(CurrentPrompts().Message("Now", "", PromptIcon::None, {}), PromptButton::Yes);
    // Four prompts are recorded: the three that failed and the answered message.
    EXPECT_EQ(scripted.prompts.size(), 4u);
}

TEST(ScriptedPromptsTest, UnusedAnswerFailsWhenTheResponderGoes) {
    // The responder's scope ends inside the macro, so the failure raised by its destructor is
    // caught there.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts scripted;
            scripted.ExpectColour(std::nullopt);
        },
        "never asked for, the first a colour dialog");
}

TEST(ScriptedPromptsTest, InstallsWhileItLivesAndRestoresThePrevious) {
    // Nested responders restore in reverse order, back to whatever was current before.
    Prompts* const before = &CurrentPrompts();
    {
        ScriptedPrompts outer;
        EXPECT_EQ(&CurrentPrompts(), &outer);
        {
            ScriptedPrompts inner;
            EXPECT_EQ(&CurrentPrompts(), &inner);
        }
        EXPECT_EQ(&CurrentPrompts(), &outer);
    }
    EXPECT_EQ(&CurrentPrompts(), before);
}

TEST(PromptsTest, WithoutWindowsTheDefaultDeclines) {
    // The core tests run without a QApplication: nothing can be shown, every prompt declines.
    Prompts& prompts = CurrentPrompts();
    EXPECT_EQ(prompts.Message("Text", "Caption", PromptIcon::Error, {PromptButton::Ok}),
              PromptButton::Cancel);
    EXPECT_EQ(prompts.Choice("Text", "Caption", {"A", "B"}), -1);
    EXPECT_EQ(prompts.OpenFile({}), std::nullopt);
    EXPECT_EQ(prompts.SaveFile({}), std::nullopt);
    EXPECT_EQ(prompts.Colour(0), std::nullopt);
}

} // namespace
} // namespace senvora
