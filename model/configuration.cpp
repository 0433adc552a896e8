#include "model/configuration.h"

#include <cmath>

namespace senvora {

void Configuration::Assign(Configuration source) {
    const std::int32_t keep_me = Me;
    const char keep_nomfa = NomFa;
    std::vector<std::string> keep_notes = std::move(Notes);
    *this = std::move(source);
    Me = keep_me;
    NomFa = keep_nomfa;
    Notes = std::move(keep_notes);
}

double ClampRangeTable(int code) {
    // Codes 10, 12, ..., 48 step through 6, 3, 2, 1.2, 1 per decade from 60 down to 0.01.
    if (code < 10 || code > 48 || code % 2 != 0)
        return 0.0;
    static constexpr double kMantissa[5] = {6, 3, 2, 1.2, 1};
    static constexpr double kDecade[4] = {10, 1, 0.1, 0.01};
    const int j = (code - 10) / 2;
    return kMantissa[j % 5] * kDecade[j / 5];
}

} // namespace senvora
