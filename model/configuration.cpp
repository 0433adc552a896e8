#include "model/configuration.h"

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
    // Codes 10, 12, ..., 48 step through 6, 3, 2, 1.2, 1 per decade from 60 down to 0.01. Kept
    // as literals: computing them (6 * 0.1) misses the decimal factor by a unit in the last place.
    // clang-format off
    static constexpr double kFactors[49] = {
        0,    0, 0,    0, 0,    0, 0,     0, 0,    0, //  0 to  9
        60,   0, 30,   0, 20,   0, 12,    0, 10,   0, // 10 to 19
        6,    0, 3,    0, 2,    0, 1.2,   0, 1,    0, // 20 to 29
        0.6,  0, 0.3,  0, 0.2,  0, 0.12,  0, 0.1,  0, // 30 to 39
        0.06, 0, 0.03, 0, 0.02, 0, 0.012, 0, 0.01,   // 40 to 48
    };
    // clang-format on
    return code >= 0 && code <= 48 ? kFactors[code] : 0.0;
}

bool IsLineToLineWiring(const Configuration& config) {
    switch (config.Topol) {
    case kTwoElementDelta:
    case kThreeElementDelta:
    case kWyeNoNeutral:
        return true;
    default:
        return false;
    }
}

} // namespace senvora
