/*
 * Picks, from the current screen's kind and view, a pair of step chains: one that draws the fixed
 * frame and one that draws the values. It then runs them in order after the header. Each step
 * function returns the next step, and an empty step ends its chain. The layout is chosen afresh
 * for each chain from the renderer's current screen.
 */
#include "sources/graphics/screen_layout.h"

#include "sources/graphics/screen_furniture.h"
#include "sources/graphics/screen_renderer.h"
#include "sources/graphics/screen_steps.h"

namespace senvora::graphics {

namespace {

// A null entry means that chain has nothing to draw; the default case leaves both null.
struct Layout {
    Step::Function Frame = nullptr;
    Step::Function Values = nullptr;
};

// The layout of a kind and view. Kinds 2 to 4 in a view other than 4 or 5 fall through to the
// next kind's test, so every such screen ends at the scope.
Layout ChooseLayout(const ScreenData& s) {
    const std::int16_t view = s.I16(screen_field::kViewCode);
    switch (s.I16(screen_field::kScreenKind)) {
    case screen_kind::kVoltsAmpsHertz:
        if (view == 4) {
            return {SummaryFrameSteps, SummaryValueSteps};
        }
        if (view == 5) {
            return {VoltsAmpsReadingsFrameSteps, VoltsAmpsReadingsValueSteps};
        }
        // Reached only when the view is neither 4 nor 5, so the view tests in the following cases
        // never match either.
        [[fallthrough]];
    case screen_kind::kPower:
        if (view == 4) {
            return {SummaryFrameSteps, SummaryValueSteps};
        }
        if (view == 5) {
            return {PowerReadingsFrameSteps, PowerReadingsValueSteps};
        }
        [[fallthrough]];
    case screen_kind::kEvents:
        if (view == 4) {
            return {EventsSummaryFrameSteps, EventsSummaryValueSteps};
        }
        if (view == 5) {
            return {EventsReadingsFrameSteps, EventsReadingsValueSteps};
        }
        [[fallthrough]];
    case screen_kind::kHarmonics:
        if (view == 4) {
            return {SummaryFrameSteps, SummaryValueSteps};
        }
        if (view == 5) {
            return {HarmonicsReadingsFrameSteps, HarmonicsReadingsValueSteps};
        }
        [[fallthrough]];
    case screen_kind::kScope:
        return {ScopeFrameSteps, ScopeValueSteps};
    // An unknown kind gives an empty layout, so both selections return an empty step and only the
    // header is drawn.
    default:
        return {};
    }
}

} // namespace

// Named as a successor, this ends a chain one step later by returning the empty step.
Step EndSteps(ScreenRenderer&) {
    return {};
}

// Each Run returns its successor, so the loop stops at the first empty step; a chain that never
// yields one never returns.
void RunStepChain(ScreenRenderer& r, Step step) {
    while (step) {
        step = step.Run(r);
    }
}

// The first step function runs here rather than inside RunStepChain; its returned successor is
// what the chain loop starts from.
Step SelectFrameSteps(ScreenRenderer& r) {
    const Layout layout = ChooseLayout(r.CurrentScreen());
    return layout.Frame != nullptr ? layout.Frame(r) : Step{};
}

Step SelectValueSteps(ScreenRenderer& r) {
    const Layout layout = ChooseLayout(r.CurrentScreen());
    return layout.Values != nullptr ? layout.Values(r) : Step{};
}

// The frame chain finishes before the value chain begins, because the value steps clear and redraw
// only the areas inside the frame.
void DrawScreenLayout(ScreenRenderer& renderer) {
    DrawScreenHeader(renderer);
    RunStepChain(renderer, SelectFrameSteps(renderer));
    RunStepChain(renderer, SelectValueSteps(renderer));
}

} // namespace senvora::graphics
