#pragma once
// Tick steps of an axis of elapsed time (the Event Profiles page): whole seconds, or whole tenths
// where the window is too short for whole seconds to give a few ticks, so that every label names
// its tick exactly.

namespace senvora {

// The step in seconds that gives at most about `ticks` ticks over the window: 1, 2, 5, 10, 15,
// 20 or 30 seconds, then whole minutes and hours alike, or 0.1, 0.2 or 0.5 seconds below one.
double ElapsedTickSeconds(double window_seconds, int ticks);

} // namespace senvora
