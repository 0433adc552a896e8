#pragma once
// Step chains: a screen is drawn in a frame pass (frames, grids, labels) and a value pass
// (readings, curves, cursors), each a chain of steps. A step draws one part of a layout from
// the current screen and returns the next step of its chain, or none.

namespace senvora::graphics {

class ScreenRenderer;

struct Step {
    using Function = Step (*)(ScreenRenderer&);
    Function Run = nullptr;
    explicit operator bool() const { return Run != nullptr; }
};

// The common last step: draws nothing and returns none.
Step EndSteps(ScreenRenderer& r);
void RunStepChain(ScreenRenderer& r, Step step);
// Choose the layout of the current screen's kind and view, run its first step of the pass and
// return the next; none when the kind has no layout.
Step SelectFrameSteps(ScreenRenderer& r);
Step SelectValueSteps(ScreenRenderer& r);

// The first steps of every layout's two passes.
Step SummaryFrameSteps(ScreenRenderer& r);
Step SummaryValueSteps(ScreenRenderer& r);
Step VoltsAmpsReadingsFrameSteps(ScreenRenderer& r);
Step VoltsAmpsReadingsValueSteps(ScreenRenderer& r);
Step PowerReadingsFrameSteps(ScreenRenderer& r);
Step PowerReadingsValueSteps(ScreenRenderer& r);
Step EventsSummaryFrameSteps(ScreenRenderer& r);
Step EventsSummaryValueSteps(ScreenRenderer& r);
Step EventsReadingsFrameSteps(ScreenRenderer& r);
Step EventsReadingsValueSteps(ScreenRenderer& r);
Step HarmonicsReadingsFrameSteps(ScreenRenderer& r);
Step HarmonicsReadingsValueSteps(ScreenRenderer& r);
Step ScopeFrameSteps(ScreenRenderer& r);
Step ScopeValueSteps(ScreenRenderer& r);

// Shared by the trend summaries and the events summary: three time-axis labels of 16 bytes
// from `offset` under a panel from x of width w.
void DrawTimeAxisLabels(ScreenRenderer& r, unsigned offset, int x, int w, int y);

} // namespace senvora::graphics
