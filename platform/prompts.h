#pragma once
// Message boxes and common dialogs behind one interface: the program answers them with Qt
// dialogs, tests with a scripted responder, so nothing blocks a test on a real window.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace senvora {

enum class PromptButton { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore, YesToAll, NoToAll };
enum class PromptIcon { None, Information, Warning, Error, Question };

// The filter in either form: "Senvora Data files|*.qrn|All files|*.*" or Qt's
// "Senvora Data files (*.qrn);;All files (*)". The default suffix is written without its point
// ("qrn") or with it (".qrn").
struct FileDialogRequest {
    QString caption;
    QString folder;
    QString filter;
    QString defaultSuffix;
    QString fileName;
    // Save dialogs only: ask before a chosen file that exists is overwritten.
    bool confirmOverwrite = false;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual PromptButton Message(const QString& text, const QString& caption, PromptIcon icon,
                                 const std::vector<PromptButton>& buttons) = 0;
    // Buttons with texts of their own ("Yes, and Erase memory"); index of the one chosen, -1
    // when the box was closed.
    virtual int Choice(const QString& text, const QString& caption, const QStringList& buttons) = 0;
    virtual std::optional<QString> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogRequest& request) = 0;
    // Windows colour reference R + 256G + 65536B.
    virtual std::optional<std::uint32_t> Colour(std::uint32_t initial) = 0;
};

// The installed one.
Prompts& CurrentPrompts();
// Not owned; nullptr restores the default.
void InstallPrompts(Prompts* prompts);

// The widgets library registers its Qt dialogs here; they become the default while nothing is
// installed and the factory gives them (a QApplication exists on a screen someone can see);
// otherwise the default writes each prompt to stderr and declines it.
using PromptsFactory = Prompts* (*)();
void RegisterGuiPrompts(PromptsFactory factory);

// Convenience used everywhere: an information box with OK.
void ShowMessage(const QString& text, const QString& caption = QString());

} // namespace senvora
