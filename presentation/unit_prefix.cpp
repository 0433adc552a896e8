/*
 * Turns a power-of-ten exponent into the text between a value and its unit; other exponents still
 * give the separating blank.
 */
#include "presentation/unit_prefix.h"

namespace senvora {

QString FormatUnitPrefix(int exponent) {
    switch (exponent) {
    case 3:
        return QStringLiteral(" k");
    case 6:
        return QStringLiteral(" M");
    default:
        return QStringLiteral(" ");
    }
}

} // namespace senvora
