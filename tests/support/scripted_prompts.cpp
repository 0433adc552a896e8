/*
 * Answers each prompt from a queue of scripted answers, first in first out, after logging what was
 * asked into the public prompts list. Each Expect call appends one answer of its kind. Each prompt
 * method records its arguments and then takes the front answer through Next. When the queue is
 * empty or its front is of another kind, Next fails the test and yields nullopt, and the prompt
 * method turns that into a cancel-like result. Construction installs this responder after noting
 * the current one, and destruction reports unused answers and puts the earlier responder back.
 */
#include "tests/support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace senvora {

namespace {

// Names a kind for failure messages; the "?" after the switch is returned for a value outside the
// five enumerators.
const char* KindName(ScriptedPrompts::Kind kind) {
    switch (kind) {
    case ScriptedPrompts::Kind::Message:
        return "message";
    case ScriptedPrompts::Kind::Choice:
        return "choice";
    case ScriptedPrompts::Kind::OpenFile:
        return "open-file dialog";
    case ScriptedPrompts::Kind::SaveFile:
        return "save-file dialog";
    case ScriptedPrompts::Kind::Colour:
        return "colour dialog";
    }
    return "?";
}

} // namespace

// previous_ is read before InstallPrompts runs, so it holds the responder that was current when
// this one was made.
ScriptedPrompts::ScriptedPrompts() : previous_(&CurrentPrompts()) {
    InstallPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts() {
    // The count and the kind of the first leftover answer go into one failure for the whole test.
    if (!script_.empty())
        ADD_FAILURE() << script_.size() << " scripted answer(s) never asked for, the first a "
                      << KindName(script_.front().kind);
    // The default is a function-local object that CurrentPrompts hands out; putting it back
    // installed would pin it even after a QApplication appears, so restore "none" for it.
    InstallPrompts(nullptr);
    // Only a responder other than the one CurrentPrompts now hands out is put back, so nested
    // responders unwind to the outer one.
    if (&CurrentPrompts() != previous_)
        InstallPrompts(previous_);
}

void ScriptedPrompts::ExpectMessage(PromptButton answer) {
    script_.push_back({Kind::Message, answer});
}
void ScriptedPrompts::ExpectChoice(int answer) {
    script_.push_back({Kind::Choice, answer});
}
void ScriptedPrompts::ExpectOpenFile(std::optional<QString> answer) {
    script_.push_back({Kind::OpenFile, std::move(answer)});
}
void ScriptedPrompts::ExpectSaveFile(std::optional<QString> answer) {
    script_.push_back({Kind::SaveFile, std::move(answer)});
}
void ScriptedPrompts::ExpectColour(std::optional<std::uint32_t> answer) {
    script_.push_back({Kind::Colour, answer});
}

// A kind mismatch fails without consuming: the front answer stays queued, counts in Pending and is
// reported again by the destructor.
std::optional<ScriptedPrompts::Answer> ScriptedPrompts::Next(Kind kind, const QString& what) {
    if (script_.empty()) {
        ADD_FAILURE() << "Unscripted " << KindName(kind) << ": " << what.toStdString();
        return std::nullopt;
    }
    if (script_.front().kind != kind) {
        ADD_FAILURE() << "Expected a " << KindName(script_.front().kind) << " but got a "
                      << KindName(kind) << ": " << what.toStdString();
        return std::nullopt;
    }
    // The answer is moved out before pop_front destroys its entry.
    Answer answer = std::move(script_.front().answer);
    script_.pop_front();
    return answer;
}

// The prompt is recorded before Next runs, so prompts also holds unscripted and mismatched
// prompts.
PromptButton ScriptedPrompts::Message(const QString& text, const QString& caption, PromptIcon icon,
                                      const std::vector<PromptButton>& buttons) {
    Record r{Kind::Message, text, caption};
    r.icon = icon;
    r.buttons = buttons;
    prompts.push_back(r);
    const auto answer = Next(Kind::Message, text);
    // std::get cannot miss here, because Next returns only an answer whose kind matched, and each
    // Expect call stored the variant alternative for that kind.
    return answer ? std::get<PromptButton>(*answer) : PromptButton::Cancel;
}

int ScriptedPrompts::Choice(const QString& text, const QString& caption,
                            const QStringList& buttons) {
    Record r{Kind::Choice, text, caption};
    r.choices = buttons;
    prompts.push_back(r);
    const auto answer = Next(Kind::Choice, text);
    // An unscripted or mismatched choice comes back as -1.
    return answer ? std::get<int>(*answer) : -1;
}

std::optional<QString> ScriptedPrompts::OpenFile(const FileDialogRequest& request) {
    Record r{Kind::OpenFile, request.caption};
    r.file = request;
    prompts.push_back(r);
    const auto answer = Next(Kind::OpenFile, request.caption);
    // A scripted nullopt and a missing answer both come back as nullopt.
    return answer ? std::get<std::optional<QString>>(*answer) : std::nullopt;
}

std::optional<QString> ScriptedPrompts::SaveFile(const FileDialogRequest& request) {
    Record r{Kind::SaveFile, request.caption};
    r.file = request;
    prompts.push_back(r);
    const auto answer = Next(Kind::SaveFile, request.caption);
    return answer ? std::get<std::optional<QString>>(*answer) : std::nullopt;
}

std::optional<std::uint32_t> ScriptedPrompts::Colour(std::uint32_t initial) {
    Record r{Kind::Colour};
    r.colour = initial;
    prompts.push_back(r);
    // The colour dialog has no text, so the failure message shows the initial colour instead.
    const auto answer = Next(Kind::Colour, QStringLiteral("initial %1").arg(initial));
    return answer ? std::get<std::optional<std::uint32_t>>(*answer) : std::nullopt;
}

} // namespace senvora
