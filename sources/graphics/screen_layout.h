#pragma once
// The layouts of the saved screens, drawn over the white screen that `RenderSavedScreen`
// prepares.

namespace senvora::graphics {

class ScreenRenderer;

// The one place where a saved screen's kind and view choose what is drawn: the header bar, then
// the frame pass and the value pass of the kind's layout, all from `CurrentScreen()`.
void DrawScreenLayout(ScreenRenderer& renderer);

} // namespace senvora::graphics
