#pragma once
// What the KQ6480 settings dialog decides when the recorder leaves a command unanswered, and
// what it tells the user when one of its conversations ends before its last command: how far
// an Apply got, setting by setting, since the recorder only moves a setting one step per
// command and a broken Apply leaves it half way.

#include <QString>

#include <cstdint>

namespace senvora {

// A settings command goes out at most this many times; then the recorder counts as gone.
inline constexpr std::int32_t kSettingsTries = 3;

// True while a command that has gone out `unanswered` times without an answer may go out again.
bool SettingsResendAllowed(std::int32_t unanswered);

// The recorder's interval (minutes and seconds) and thresholds (volts), or steps of them:
// positive up, negative down.
struct Settings6480Values {
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    std::int32_t Dip = 0;
    std::int32_t Swell = 0;
};

// How far an Apply got: the values it started from, the steps it set out to send and the
// steps it has not sent yet.
struct Settings6480Apply {
    Settings6480Values Read;
    Settings6480Values Planned;
    Settings6480Values Left;
    // The memory is erased once the steps are out (the interval changes).
    bool EraseAfter = false;
};

// The conversation the dialog is holding with the recorder.
enum class Settings6480Talk { None, Reading, Erasing, Applying };

// Why it ended early: the recorder stopped answering, or the user left the dialog.
enum class Settings6480Stop { NoAnswer, Cancelled };

// The message for a conversation that ended early; empty when nothing needs telling (the user
// left a reading or an erase that had changed nothing, or no conversation was under way).
QString Settings6480StopMessage(Settings6480Talk talk, const Settings6480Apply& apply,
                                Settings6480Stop stop);

} // namespace senvora
