#pragma once
// The grid, boxes and heads that the volts/amps/hertz and power readings screens share.

namespace senvora::graphics {

class ScreenRenderer;

void DrawReadingsGrid(ScreenRenderer& r, bool three_rows, bool tabs);
void DrawMinMaxHeads(ScreenRenderer& r);
void ClearValueBoxes(ScreenRenderer& r);
void ClearValueColumns(ScreenRenderer& r, bool wide);
void ClearMinMaxColumn(ScreenRenderer& r, bool wide);
void ClearThreeColumns(ScreenRenderer& r);

} // namespace senvora::graphics
