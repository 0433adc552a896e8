#include "ui/guarded.h"

#include "tests/support/scripted_prompts.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace senvora {
namespace {

// The entry point runs the program through it too: a failed run keeps its non-zero exit code.
TEST(RunGuarded, ShowsWhatWentWrongAndCarriesOn) {
    const struct {
        const char* what;
        std::function<void()> body;
        bool result;
        std::vector<QString> shown;
    } cases[] = {
        {"nothing thrown", [] {}, true, {}},
        {"a standard exception",
         [] { throw std::runtime_error("Disk full"); },
         false,
         {"Disk full"}},
        // Anything else still says that something went wrong, with an empty message.
        {"something else", [] { throw 42; }, false, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        if (!c.shown.empty())
            prompts.ExpectMessage(PromptButton::Ok);
        EXPECT_EQ(RunGuarded(c.body), c.result);
        std::vector<QString> shown;
        for (const auto& prompt : prompts.prompts) {
            shown.push_back(prompt.text);
            EXPECT_EQ(prompt.caption, "Senvora");
        }
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
} // namespace senvora
