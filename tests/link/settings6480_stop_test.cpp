// What the settings dialog tells the user when a conversation ends early.
#include "link/settings6480_stop.h"
#include "tests/support/compiled_catalog.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace senvora {
namespace {

// Read at 20 min, dip 200 V, swell 250 V.
Settings6480Apply From20Minutes(Settings6480Values planned, Settings6480Values left,
                                bool erase_after) {
    // The settings read back: 20 min, 0 s, dip 200 V, swell 250 V. Planned holds each change as a
    // signed step count, and Left holds the steps not yet sent. Example: planned -10, left -5
    // gives 5 of 10 steps done, so the interval may be 20 - 5 = 15 min.
    Settings6480Apply apply;
    apply.Read = {20, 0, 200, 250};
    apply.Planned = planned;
    apply.Left = left;
    apply.EraseAfter = erase_after;
    return apply;
}

// Each case pairs what was under way, how far an Apply got, and why it stopped, with the exact
// message. An empty message means the dialog says nothing.
TEST(Settings6480Stop, NamesWhatWasAndWasNotApplied) {
    using Talk = Settings6480Talk;
    using Stop = Settings6480Stop;
    const struct {
        const char* name;
        Talk talk;
        Settings6480Apply apply;
        Stop stop;
        QString message;
    } cases[] = {
        {"half of a change to 10 min", Talk::Applying,
         From20Minutes({-10, 0, 0, 0}, {-5, 0, 0, 0}, true), Stop::NoAnswer,
         "The recorder stopped answering after 5 of 10 interval steps: the interval may be 15 "
         "min. Check it before recording."},
        {"to 1 s: minutes and seconds count as one setting", Talk::Applying,
         From20Minutes({-20, 1, 0, 0}, {0, 1, 0, 0}, true), Stop::NoAnswer,
         "The recorder stopped answering after 20 of 21 interval steps: the interval may be 0 s. "
         "Check it before recording."},
        {"the interval done, the dip half way, the swell not begun", Talk::Applying,
         From20Minutes({-10, 30, 8, -3}, {0, 0, 5, -3}, true), Stop::NoAnswer,
         "The recorder stopped answering after 3 of 8 dip threshold steps: the dip threshold may "
         "be 203 V. The interval was set to 10 min 30 s. The swell threshold was left at 250 V. "
         "Check them before recording."},
        {"cancelled before the first swell step", Talk::Applying,
         From20Minutes({0, 0, 0, 4}, {0, 0, 0, 4}, false), Stop::Cancelled,
         "Apply was cancelled after 0 of 4 swell threshold steps: the swell threshold may be 250 "
         "V. Check it before recording."},
        {"every step out, the erase after them not", Talk::Applying,
         From20Minutes({-19, 0, 0, 0}, {0, 0, 0, 0}, true), Stop::NoAnswer,
         "The recorder stopped answering after the new settings were sent, before its memory was "
         "erased. Erase it before recording."},
        {"cancelled before that erase", Talk::Applying,
         From20Minutes({-19, 0, 0, 0}, {0, 0, 0, 0}, true), Stop::Cancelled,
         "Apply was cancelled after the new settings were sent, before the memory was erased. "
         "Erase it before recording."},
        {"an Apply that ended", Talk::Applying, From20Minutes({0, 0, 1, 0}, {0, 0, 0, 0}, false),
         Stop::Cancelled, ""},
        {"the reading",
         Talk::Reading,
         {},
         Stop::NoAnswer,
         "The recorder stopped answering while its settings were read. Nothing was changed."},
        {"the reading, left by the user", Talk::Reading, {}, Stop::Cancelled, ""},
        {"the erase",
         Talk::Erasing,
         {},
         Stop::NoAnswer,
         "The recorder stopped answering before its memory was erased. Nothing was changed."},
        {"the erase, left by the user", Talk::Erasing, {}, Stop::Cancelled, ""},
        {"nothing under way", Talk::None, {}, Stop::NoAnswer, ""},
    };
    // The case name is printed with any mismatch, so a failing row can be told apart in the table.
    for (const auto& c : cases)
        EXPECT_EQ(Settings6480StopMessage(c.talk, c.apply, c.stop), c.message) << c.name;
}

TEST(Settings6480Stop, SpeaksTheUsersLanguage) {
    // Collects every run of digits, sorts them as strings and joins them. Two texts then compare
    // equal exactly when they carry the same figures, in any order.
    const auto numbers = [](const QString& text) {
        QStringList found;
        for (const auto& match : QRegularExpression("[0-9]+").globalMatch(text))
            found << match.captured();
        found.sort();
        return found.join(' ');
    };
    // Same Apply as the dip case above, so the English text holds the figures 3, 8, 203, 10, 30
    // and 250.
    const Settings6480Apply apply = From20Minutes({-10, 30, 8, -3}, {0, 0, 5, -3}, true);
    const QString english =
        Settings6480StopMessage(Settings6480Talk::Applying, apply, Settings6480Stop::NoAnswer);
    for (const char* language : kCatalogLanguages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(InstallProgramCatalog(language));
        for (const Settings6480Stop stop :
             {Settings6480Stop::NoAnswer, Settings6480Stop::Cancelled}) {
            const QString text = Settings6480StopMessage(Settings6480Talk::Applying, apply, stop);
            // A different first 20 characters shows that the installed catalog, not the English
            // text, produced the message.
            EXPECT_NE(text.left(20), english.left(20)) << text.toStdString();
            // Every figure is still there, whatever order the language puts them in.
            EXPECT_EQ(numbers(text), numbers(english)) << text.toStdString();
        }
        // The plain reading message must also be translated in every language.
        EXPECT_NE(
            Settings6480StopMessage(Settings6480Talk::Reading, {}, Settings6480Stop::NoAnswer),
            "The recorder stopped answering while its settings were read. Nothing was "
            "changed.");
    }
    // Removes the installed catalog so later tests get the English texts again.
    RemoveCatalog();
}

} // namespace
} // namespace senvora
