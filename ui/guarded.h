#pragma once
// Nothing may throw through the Qt event loop: every slot that can throw runs its body through
// RunGuarded, which shows the exception's message through the prompts and carries on.

#include <functional>
#include <utility>

namespace senvora {

// Runs body; an exception is shown in a message box and swallowed. Returns false then.
bool RunGuarded(const std::function<void()>& body);

// The slot form: connect(button, &QToolButton::clicked, this, Guarded([this] { ... })).
template <class Body> auto Guarded(Body body) {
    return [body = std::move(body)](auto&&...) { RunGuarded(body); };
}

} // namespace senvora
