#pragma once

#include <QString>

namespace senvora {

// The prefix written between a scaled value and its unit: " k" for 3, " M" for 6, one blank
// for any other power of ten.
QString FormatUnitPrefix(int exponent);

} // namespace senvora
