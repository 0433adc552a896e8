#pragma once
// How the process uses its heap: one for every thread, freed memory kept for the next redraw,
// and free pages handed back when a recording is let go.

namespace senvora {

// Call before the first thread starts.
//
// Data files are read on a worker thread and their records then live on the UI thread. The C
// library would give the worker a heap of its own, grown one page at a time and handed back
// when the window closes, which made reading a long recording several times slower than
// reading it on the UI thread.
//
// A chart of a year fills lists of megabytes and lets them go at the next redraw. The C library
// would map each such list afresh and hand its pages back when it is freed, and it hands back
// the top of the heap once a few megabytes lie free there; every page then faults in again,
// zeroed, at the next use, and on a virtual machine that cost most of a page's first drawing.
// Freed memory is kept for reuse instead, until GiveFreeHeapBack.
//
// The C library would also keep small freed blocks in lists by size, unmerged, and hand each
// out again to the next request of its size, wherever it lies. Small blocks that outlive a
// window (the day lists' entries, the style's caches), made while its lists filled the heap,
// then landed among them, scattered ever wider from window to window, each keeping a page of
// its own after the close. Small blocks freed are merged at once instead; the few of each
// size that a thread keeps for itself still serve the quick reuse.
void SetUpHeap();

// Hands the heap's free pages back to the system. Freed memory otherwise stays with the
// process, wherever a block still in use sits above it; call after letting a large amount go.
void GiveFreeHeapBack();

} // namespace senvora
