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

QString FitAxisTitle(const QString& title, double room, const TextLength& length) {
    const auto fits = [&](const QString& text) { return length(text) <= room; };
    if (fits(title))
        return title;
    const qsizetype open = title.indexOf(QLatin1Char('('));
    const QString name = (open < 0 ? title : title.left(open)).trimmed();
    QString units = open < 0 ? QString() : title.mid(open);
    units.remove(QLatin1Char(' '));
    if (!units.isEmpty() && !name.isEmpty()) {
        const QString spaced = name + QLatin1Char(' ') + units;
        if (fits(spaced))
            return spaced;
    }
    const QString tight = name + units;
    if (fits(tight))
        return tight;
    const QChar ellipsis(0x2026);
    // A cut that leaves only the parenthesis tells nothing more than the name alone.
    for (qsizetype keep = units.size() - 1; keep >= 2; --keep) {
        const QString cut = name + units.left(keep) + ellipsis;
        if (fits(cut))
            return cut;
    }
    if (fits(name))
        return name;
    for (qsizetype keep = name.size() - 1; keep >= 1; --keep) {
        const QString cut = name.left(keep) + ellipsis;
        if (fits(cut))
            return cut;
    }
    return QString();
}

} // namespace senvora
