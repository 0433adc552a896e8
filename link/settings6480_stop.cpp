/*
 * Turns the state of a KQ6480 settings conversation that ended early into the message for the
 * user. For an Apply, the settings are checked in the order Apply sends them. The first setting
 * with steps left is the one that stopped; those before it were fully set, and those after it are
 * untouched. Each value shown is the read value plus the steps already sent. A reading or an erase
 * is reported only when the recorder stopped answering.
 */
#include "link/settings6480_stop.h"

#include "platform/i18n.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace senvora {

// With kSettingsTries at 3, unanswered counts 0, 1 and 2 allow another send and 3 does not, so a
// command goes out at most three times.
bool SettingsResendAllowed(std::int32_t unanswered) {
    return unanswered < kSettingsTries;
}

namespace {

// The settings in the order Apply changes them; the interval's minutes and seconds are one.
enum class Setting { Interval, Dip, Swell };
constexpr Setting kApplyOrder[] = {Setting::Interval, Setting::Dip, Setting::Swell};

// Steps count regardless of direction, and the interval adds its two parts: Minutes -2 with
// Seconds 3 counts as 5 interval steps.
std::int32_t StepsOf(const Settings6480Values& steps, Setting setting) {
    switch (setting) {
    case Setting::Interval:
        return std::abs(steps.Minutes) + std::abs(steps.Seconds);
    case Setting::Dip:
        return std::abs(steps.Dip);
    case Setting::Swell:
        return std::abs(steps.Swell);
    }
    return 0;
}

// A zero part is dropped: 0 min 30 s shows "30 s", 2 min 0 s shows "2 min", and 0 min 0 s shows "0
// s".
QString IntervalText(std::int32_t minutes, std::int32_t seconds) {
    if (minutes == 0)
        return Translate("%1 s").arg(seconds);
    if (seconds == 0)
        return Translate("%1 min").arg(minutes);
    return Translate("%1 min %2 s").arg(minutes).arg(seconds);
}

// The setting's value once the steps sent so far have been taken.
QString ValueText(const Settings6480Apply& apply, Setting setting) {
    const auto now = [&](std::int32_t Settings6480Values::*field) {
        return apply.Read.*field + apply.Planned.*field - apply.Left.*field;
    };
    switch (setting) {
    case Setting::Interval:
        return IntervalText(now(&Settings6480Values::Minutes), now(&Settings6480Values::Seconds));
    case Setting::Dip:
        return Translate("%1 V").arg(now(&Settings6480Values::Dip));
    case Setting::Swell:
        return Translate("%1 V").arg(now(&Settings6480Values::Swell));
    }
    return {};
}

// Whole sentences for each setting, not a name put into one sentence: the languages bend the
// words around a name differently.
QString StoppedText(Setting setting, bool no_answer) {
    switch (setting) {
    case Setting::Interval:
        return no_answer ? Translate("The recorder stopped answering after %1 of %2 interval "
                                     "steps: the interval may be %3.")
                         : Translate("Apply was cancelled after %1 of %2 interval steps: the "
                                     "interval may be %3.");
    case Setting::Dip:
        return no_answer ? Translate("The recorder stopped answering after %1 of %2 dip threshold "
                                     "steps: the dip threshold may be %3.")
                         : Translate("Apply was cancelled after %1 of %2 dip threshold steps: the "
                                     "dip threshold may be %3.");
    case Setting::Swell:
        return no_answer ? Translate("The recorder stopped answering after %1 of %2 swell "
                                     "threshold steps: the swell threshold may be %3.")
                         : Translate("Apply was cancelled after %1 of %2 swell threshold steps: "
                                     "the swell threshold may be %3.");
    }
    return {};
}

QString SetText(Setting setting) {
    switch (setting) {
    case Setting::Interval:
        return Translate("The interval was set to %1.");
    case Setting::Dip:
        return Translate("The dip threshold was set to %1.");
    case Setting::Swell:
        return Translate("The swell threshold was set to %1.");
    }
    return {};
}

QString LeftText(Setting setting) {
    switch (setting) {
    case Setting::Interval:
        return Translate("The interval was left at %1.");
    case Setting::Dip:
        return Translate("The dip threshold was left at %1.");
    case Setting::Swell:
        return Translate("The swell threshold was left at %1.");
    }
    return {};
}

QString ApplyMessage(const Settings6480Apply& apply, bool no_answer) {
    // The first setting in Apply order that still has steps left is where Apply stopped; if none
    // has any, every step went out.
    const auto* stopped = std::find_if(std::begin(kApplyOrder), std::end(kApplyOrder),
                                       [&](Setting s) { return StepsOf(apply.Left, s) != 0; });
    if (stopped == std::end(kApplyOrder)) {
        // Every step went out and no erase was to follow, so there is nothing to tell.
        if (!apply.EraseAfter)
            return {};
        return no_answer ? Translate("The recorder stopped answering after the new settings were "
                                     "sent, before its memory was erased. Erase it before "
                                     "recording.")
                         : Translate("Apply was cancelled after the new settings were sent, "
                                     "before the memory was erased. Erase it before recording.");
    }
    // With 5 interval steps planned and 2 left, done is 3 and the text reads "after 3 of 5".
    const std::int32_t total = StepsOf(apply.Planned, *stopped);
    const std::int32_t done = total - StepsOf(apply.Left, *stopped);
    // The step sent last may not have been taken: the value is what it is if it was.
    QString text =
        StoppedText(*stopped, no_answer)
            .arg(QString::number(done), QString::number(total), ValueText(apply, *stopped));
    bool others = false;
    for (const Setting setting : kApplyOrder) {
        // A setting with no planned steps is not mentioned.
        if (setting == *stopped || StepsOf(apply.Planned, setting) == 0)
            continue;
        // Settings earlier in the order had all their steps sent. Later ones still have all their
        // steps left, so ValueText gives them their read value.
        const QString pattern = setting < *stopped ? SetText(setting) : LeftText(setting);
        text += ' ' + pattern.arg(ValueText(apply, setting));
        others = true;
    }
    text += ' ';
    // The closing sentence is plural when other settings were mentioned.
    text += others ? Translate("Check them before recording.")
                   : Translate("Check it before recording.");
    return text;
}

} // namespace

QString Settings6480StopMessage(Settings6480Talk talk, const Settings6480Apply& apply,
                                Settings6480Stop stop) {
    const bool no_answer = stop == Settings6480Stop::NoAnswer;
    switch (talk) {
    case Settings6480Talk::None:
        return {};
    // A cancelled reading or erase changed nothing, so it gets no message.
    case Settings6480Talk::Reading:
        return no_answer ? Translate("The recorder stopped answering while its settings were "
                                     "read. Nothing was changed.")
                         : QString();
    case Settings6480Talk::Erasing:
        return no_answer ? Translate("The recorder stopped answering before its memory was "
                                     "erased. Nothing was changed.")
                         : QString();
    case Settings6480Talk::Applying:
        return ApplyMessage(apply, no_answer);
    }
    return {};
}

} // namespace senvora
