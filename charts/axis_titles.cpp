#include "charts/axis_titles.h"

namespace senvora {

PhaseList ChoosePhaseList(int channel, const Configuration& config) {
    const bool euro = config.NomFa == 'E';
    if (IsLineToLineWiring(config) && channel < 4)
        return euro ? PhaseList::kEuroDelta : PhaseList::kUsDelta;
    return euro ? PhaseList::kEuro : PhaseList::kUs;
}

QString UnitSuffix(int exponent, bool current) {
    const QString unit = current ? QStringLiteral("A") : QStringLiteral("V");
    const QString prefix = exponent == 3   ? QStringLiteral("k")
                           : exponent == 6 ? QStringLiteral("M")
                                           : QString();
    return QStringLiteral(" (") + prefix + unit + QStringLiteral(")");
}

} // namespace senvora
