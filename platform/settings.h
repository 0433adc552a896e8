#pragma once
// The program's settings store (organisation "ZARBO", application "Senvora") and every key and
// group the program reads or writes in it.

#include <QSettings>
#include <memory>

namespace senvora {

inline constexpr const char* kSettingsGroup = "2.7.1";
// The port chosen in the main window's selector (its index).
inline constexpr const char* kPortKey = "2.7.1/Puerto Serie";
// The download dialog's save folder and last instrument type.
inline constexpr const char* kSaveFolderKey = "2.7.1/Directorio para grabar";
inline constexpr const char* kInstrumentTypeKey = "2.7.1/Tipo de Instrumento";
// The trace colours, below kSettingsGroup: "2.7.1/Color/ColorTension0", ...
inline constexpr const char* kColourGroup = "Color";
// The COM-number map of the serial ports.
inline constexpr const char* kPortsGroup = "Ports";

inline std::unique_ptr<QSettings> OpenSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "ZARBO",
                                       "Senvora");
}

} // namespace senvora
