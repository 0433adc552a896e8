#pragma once
// The application object of a benchmark of the program's windows, set up as the program's own
// main sets up its own, so that the windows measured are the ones the user gets: drawn
// offscreen unless a platform is chosen, the program's use of the heap, and the style's
// standard icons made once (without them every paint of a maximised window's buttons adds
// copies to the icon cache). Make it before anything starts a thread.

#include "bench/offscreen.h"
#include "platform/heap.h"
#include "platform/widgets/standard_icons.h"

#include <QApplication>

namespace senvora {

class ProgramApplication {
public:
    ProgramApplication(int& argc, char** argv) : app_(argc, argv) { UseSteadyStandardIcons(); }

private:
    // What must come before the application object exists.
    struct BeforeTheApplication {
        BeforeTheApplication() {
            DrawOffscreenUnlessAPlatformIsChosen();
            SetUpHeap();
        }
    };
    BeforeTheApplication before_;
    QApplication app_;
};

} // namespace senvora
