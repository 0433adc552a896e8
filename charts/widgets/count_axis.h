#pragma once
// An axis of counts: ticks at whole numbers only, however few the counts are.

class QCPAxis;

namespace senvora {

void UseWholeNumberTicks(QCPAxis& axis);

} // namespace senvora
