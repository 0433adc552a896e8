#pragma once
// Benchmarks of windows draw offscreen unless the caller chose a platform (to watch one, say).
// Call before the application object exists.

#include <QByteArray>
#include <QtGlobal>

namespace senvora {

inline void DrawOffscreenUnlessAPlatformIsChosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace senvora
