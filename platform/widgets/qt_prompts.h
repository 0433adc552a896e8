#pragma once
// The program's prompts: Qt message boxes and file and colour dialogs over the active window.
// Linking this file in also makes it the default prompts while a QApplication exists on a real
// screen (not the offscreen platform).

#include "platform/prompts.h"

namespace senvora {

class QtPrompts : public Prompts {
public:
    PromptButton Message(const QString& text, const QString& caption, PromptIcon icon,
                         const std::vector<PromptButton>& buttons) override;
    int Choice(const QString& text, const QString& caption, const QStringList& buttons) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> Colour(std::uint32_t initial) override;
};

// "Text files|*.txt|All|*.*" as Qt writes it: "Text files (*.txt);;All (*.*)". A filter already
// in Qt's form is returned as it is.
QString ToQtFileFilter(const QString& filter);

} // namespace senvora
