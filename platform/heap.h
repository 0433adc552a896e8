#pragma once
// How the process uses its heap: one for every thread, and free pages handed back.

namespace senvora {

// Data files are read on a worker thread and their records then live on the UI thread. The C
// library would give the worker a heap of its own, grown one page at a time and handed back
// when the window closes, which made reading a long recording several times slower than
// reading it on the UI thread. Call before the first thread starts.
void ShareOneHeapBetweenThreads();

// Hands the heap's free pages back to the system. Freed memory otherwise stays with the
// process, wherever a block still in use sits above it; call after letting a large amount go.
void GiveFreeHeapBack();

} // namespace senvora
