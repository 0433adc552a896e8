#include "charts/axis_titles.h"

#include <QSet>

#include <algorithm>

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

namespace {

const QChar kEllipsis(0x2026);

bool Blank(const QString& title) {
    return title.trimmed().isEmpty();
}

// The strip's name (before the first parenthesis) and its units with no blanks ("(kW,kVAR)").
struct TitleParts {
    QString Name;
    QString Units;
};

TitleParts Split(const QString& title) {
    const qsizetype open = title.indexOf(QLatin1Char('('));
    TitleParts parts{(open < 0 ? title : title.left(open)).trimmed(),
                     open < 0 ? QString() : title.mid(open)};
    parts.Units.remove(QLatin1Char(' '));
    return parts;
}

// How much of the beginning every name of the page shares, ended before a word, so that what
// follows is a strip's own part of its name ("L1" of "%H1L1" beside "%H1L2"), never the end of
// a word; the whole name where every name is the same. The same for every title of the page.
qsizetype SharedLength(const QStringList& titles) {
    QStringList names;
    for (const QString& title : titles)
        names << Split(title).Name;
    qsizetype shared = names.front().size();
    for (const QString& name : names) {
        qsizetype i = 0;
        while (i < shared && i < name.size() && name[i] == names.front()[i])
            ++i;
        shared = i;
    }
    // A name that goes on past a shared letter would start its own part inside a word.
    const bool one_goes_on = std::any_of(
        names.begin(), names.end(), [shared](const QString& name) { return name.size() > shared; });
    while (one_goes_on && shared > 0 && names.front()[shared - 1].isLetter())
        --shared;
    return shared;
}

// Every shortening of a title, in the order they are tried; `shared` letters of its name are
// what the page's names share.
QStringList Shortenings(const QString& title, qsizetype shared) {
    const auto [name, units] = Split(title);
    QStringList texts;
    if (!units.isEmpty() && !name.isEmpty())
        texts << name + QLatin1Char(' ') + units;
    texts << name + units;
    // A cut that leaves only the parenthesis tells nothing more than the name alone.
    for (qsizetype keep = units.size() - 1; keep >= 2; --keep)
        texts << name + units.left(keep) + kEllipsis;
    texts << name;
    if (shared > 0) {
        // Where every name is this one, the units alone tell the strip apart.
        const QString own = name.mid(shared);
        if (!own.isEmpty() || !units.isEmpty())
            texts << kEllipsis + own + units;
        if (!own.isEmpty())
            texts << kEllipsis + own;
    }
    for (qsizetype keep = name.size() - 1; keep >= 1; --keep)
        texts << name.left(keep) + kEllipsis;
    return texts;
}

} // namespace

QString FitAxisTitle(const QString& title, double room, const TextLength& length,
                     const QStringList& others) {
    const auto fits = [&](const QString& text) { return length(text) <= room; };
    if (fits(title))
        return title;
    QStringList rivals;
    for (const QString& other : others)
        if (!Blank(other) && other != title)
            rivals << other;
    // What another title is, or may be shortened to, would not tell this strip from that one.
    const qsizetype shared = rivals.isEmpty() ? 0 : SharedLength(rivals + QStringList{title});
    QSet<QString> taken(rivals.begin(), rivals.end());
    for (const QString& rival : rivals)
        for (const QString& text : Shortenings(rival, shared))
            taken.insert(text);
    for (const QString& text : Shortenings(title, shared))
        if (!text.isEmpty() && !taken.contains(text) && fits(text))
            return text;
    return QString();
}

} // namespace senvora
