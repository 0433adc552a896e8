#pragma once
// The parts of a strip's axis titles: the phase name of a channel and the unit of a scaled
// value.

#include "model/configuration.h"

#include <QString>
#include <QStringList>

namespace senvora {

enum class PhaseList { kEuro, kUs, kEuroDelta, kUsDelta };

// The line-to-line lists serve the voltage channels of the delta wirings (modes 1, 4 and 6);
// every other channel and wiring takes the line-to-neutral list; the Euro lists when the
// header names its phases the European way ('E').
PhaseList ChoosePhaseList(int channel, const Configuration& config);

// Line (channel mod 4) of the chosen list, taken from a words table with the four phase lists
// (Fases_Euro, Fases_US, Fases_Euro_Delta, Fases_US_Delta).
template <class Words>
QString PhaseName(int channel, const Configuration& config, const Words& words) {
    const QStringList* lists[] = {&words.Fases_Euro, &words.Fases_US, &words.Fases_Euro_Delta,
                                  &words.Fases_US_Delta};
    const QStringList& lines = *lists[static_cast<int>(ChoosePhaseList(channel, config))];
    const int line = ((channel % 4) + 4) % 4;
    return line < lines.size() ? lines[line] : QString();
}

// " (kV)" for 3, " (MV)" for 6, " (V)" otherwise; amps alike.
QString UnitSuffix(int exponent, bool current);

} // namespace senvora
