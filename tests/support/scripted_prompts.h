#pragma once
// The test stand-in for message boxes and dialogs: records every prompt and answers from a
// script. An unscripted prompt, or one of another kind than the next answer, fails the running
// test and is answered as if cancelled; so does a scripted answer still unused when the responder
// goes. Installs itself while it lives.

#include "platform/prompts.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

namespace senvora {

class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Message, Choice, OpenFile, SaveFile, Colour };

    struct Record {
        Kind kind;
        QString text;    // message text; the dialog caption for file dialogs
        QString caption; // message caption
        PromptIcon icon = PromptIcon::None;
        std::vector<PromptButton> buttons; // Message
        QStringList choices;               // Choice
        FileDialogRequest file;            // OpenFile, SaveFile
        std::uint32_t colour = 0;          // Colour: the initial colour
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    void ExpectMessage(PromptButton answer);
    void ExpectChoice(int answer);
    void ExpectOpenFile(std::optional<QString> answer);
    void ExpectSaveFile(std::optional<QString> answer);
    void ExpectColour(std::optional<std::uint32_t> answer);

    // Answers scripted but not yet asked for.
    std::size_t Pending() const { return script_.size(); }

    PromptButton Message(const QString& text, const QString& caption, PromptIcon icon,
                         const std::vector<PromptButton>& buttons) override;
    int Choice(const QString& text, const QString& caption, const QStringList& buttons) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> Colour(std::uint32_t initial) override;

    std::vector<Record> prompts;

private:
    using Answer =
        std::variant<PromptButton, int, std::optional<QString>, std::optional<std::uint32_t>>;
    struct Scripted {
        Kind kind;
        Answer answer;
    };
    // The next answer when it is of the kind asked; otherwise the test fails and nullopt.
    std::optional<Answer> Next(Kind kind, const QString& what);

    std::deque<Scripted> script_;
    Prompts* previous_;
};

} // namespace senvora
