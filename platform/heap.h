#pragma once
// How the process's heap is shared between threads.

namespace senvora {

// Data files are read on a worker thread and their records then live on the UI thread. The C
// library would give the worker a heap of its own, grown one page at a time and handed back
// when the window closes, which made reading a long recording several times slower than
// reading it on the UI thread. Call before the first thread starts.
void ShareOneHeapBetweenThreads();

} // namespace senvora
