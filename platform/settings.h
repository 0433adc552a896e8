#pragma once
// The program's settings store (organisation "ZARBO", application "Senvora"). Keys are the
// ones the windows and dialogs name, e.g. "2.7.1/Puerto Serie", "2.7.1/Color/ColorTension0",
// and the group "Ports" of the COM-number map.

#include <QSettings>
#include <memory>

namespace senvora {

inline constexpr const char* kSettingsGroup = "2.7.1";

inline std::unique_ptr<QSettings> OpenSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "ZARBO",
                                       "Senvora");
}

} // namespace senvora
