#pragma once
// The style's standard icons, each made once.
//
// A maximised data window's buttons beside the menu bar, and the other windows' title bars, are
// painted with the style's standard icons, which the style makes afresh at every call. The icon
// cache keys what it draws by the picture, so every paint left it a new copy of each button,
// never found again, up to the cache's limit of megabytes: a few blocks more with every window,
// each made while the window's lists filled the heap and keeping a page of its own after it
// closed.

class QStyle;

namespace senvora {

// A style that draws as `base` does (taking it; none: the platform's default) and hands out
// one icon of each standard kind asked for without an option or a widget, made at the first
// call.
QStyle* WithSteadyStandardIcons(QStyle* base);

// Makes the application's style, as chosen so far, hand out steady standard icons. Call once
// the application object exists.
void UseSteadyStandardIcons();

} // namespace senvora
