#include "sources/graphics/screen_layout.h"

#include "sources/graphics/screen_renderer.h"

namespace senvora::graphics {

void DrawScreenLayout(ScreenRenderer& renderer) {
    // Neither the header bar nor any kind's layout is built yet, so every screen stays white.
    // The header goes first here, then the kind's frame and value passes: volts/amps/hertz and
    // power (views 4 and 5), events, harmonics, and the scope, which kinds 2 to 5 fall through
    // to in other views. Kinds 0, 1, 7 and above and negative ones have no layout.
    switch (renderer.CurrentScreen().I16(screen_field::kScreenKind)) {
    case screen_kind::kVoltsAmpsHertz:
    case screen_kind::kPower:
    case screen_kind::kEvents:
    case screen_kind::kHarmonics:
    case screen_kind::kScope:
    default:
        break;
    }
}

} // namespace senvora::graphics
