#include "ui/guarded.h"

#include "platform/prompts.h"

#include <QString>
#include <exception>

namespace senvora {

bool RunGuarded(const std::function<void()>& body) {
    QString message;
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        // An exception that says nothing shows an empty box, but it is still shown.
    }
    CurrentPrompts().Message(message, "Senvora", PromptIcon::Error, {PromptButton::Ok});
    return false;
}

} // namespace senvora
