/*
 * Routes every prompt to one Prompts object: CurrentPrompts prefers one installed by
 * InstallPrompts, then whatever the registered GUI factory returns, and otherwise falls back to
 * ConsolePrompts, which prints each prompt to stderr and gives the declining answer. ShowMessage
 * is the shortcut through that choice for a plain information box.
 */
#include "platform/prompts.h"

#include <cstdio>

namespace senvora {

namespace {

QString ButtonName(PromptButton button) {
    switch (button) {
    case PromptButton::None:
        return QStringLiteral("None");
    case PromptButton::Ok:
        return QStringLiteral("OK");
    case PromptButton::Cancel:
        return QStringLiteral("Cancel");
    case PromptButton::Yes:
        return QStringLiteral("Yes");
    case PromptButton::No:
        return QStringLiteral("No");
    case PromptButton::Abort:
        return QStringLiteral("Abort");
    case PromptButton::Retry:
        return QStringLiteral("Retry");
    case PromptButton::Ignore:
        return QStringLiteral("Ignore");
    case PromptButton::YesToAll:
        return QStringLiteral("Yes to All");
    case PromptButton::NoToAll:
        return QStringLiteral("No to All");
    }
    // Reached only for a value outside the named enumerators.
    return QString();
}

// Without a window system nobody can answer: say what was asked and decline.
class ConsolePrompts final : public Prompts {
public:
    PromptButton Message(const QString& text, const QString& caption, PromptIcon,
                         const std::vector<PromptButton>& buttons) override {
        QStringList names;
        for (PromptButton b : buttons)
            names << ButtonName(b);
        Write(caption, text, names);
        // Cancel is the declining answer whatever buttons were offered, even when Cancel was not
        // among them.
        return PromptButton::Cancel;
    }
    int Choice(const QString& text, const QString& caption, const QStringList& buttons) override {
        Write(caption, text, buttons);
        // -1 is what a closed box reports.
        return -1;
    }
    std::optional<QString> OpenFile(const FileDialogRequest& request) override {
        Write(request.caption, QStringLiteral("(open file dialog)"), {});
        return std::nullopt;
    }
    std::optional<QString> SaveFile(const FileDialogRequest& request) override {
        Write(request.caption, QStringLiteral("(save file dialog)"), {});
        return std::nullopt;
    }
    std::optional<std::uint32_t> Colour(std::uint32_t) override {
        Write(QString(), QStringLiteral("(colour dialog)"), {});
        return std::nullopt;
    }

private:
    static void Write(const QString& caption, const QString& text, const QStringList& buttons) {
        // Caption "Save", text "Done", buttons OK and Cancel give "Save: Done [OK, Cancel]"; an
        // empty caption leaves the text alone.
        QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
        if (!buttons.isEmpty())
            line += QStringLiteral(" [") + buttons.join(QStringLiteral(", ")) + u']';
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
};

Prompts* g_installed = nullptr;
PromptsFactory g_gui_factory = nullptr;

} // namespace

Prompts& CurrentPrompts() {
    if (g_installed)
        return *g_installed;
    // The factory is asked on each call, so a nullptr from it (no visible screen) drops through to
    // the console for that call only.
    if (g_gui_factory)
        if (Prompts* gui = g_gui_factory())
            return *gui;
    // Built on first use and kept for the program's life.
    static ConsolePrompts console;
    return console;
}

void InstallPrompts(Prompts* prompts) {
    g_installed = prompts;
}

void RegisterGuiPrompts(PromptsFactory factory) {
    g_gui_factory = factory;
}

void ShowMessage(const QString& text, const QString& caption) {
    CurrentPrompts().Message(text, caption, PromptIcon::Information, {PromptButton::Ok});
}

} // namespace senvora
