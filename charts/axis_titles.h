#pragma once
// The parts of a strip's axis titles (the phase name of a channel, the unit of a scaled value),
// and how a title is shortened to fit along its strip.

#include "model/configuration.h"

#include <QString>
#include <QStringList>

#include <functional>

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

// How long a text is, in the pixels of the font it is drawn in.
using TextLength = std::function<double(const QString&)>;

// A value axis's title as it fits `room` pixels along its strip. The title names its strip
// first (the text before its first parenthesis: "L2", "Total") and then, in parentheses, its
// units; the name is what tells the stacked strips apart, so it goes last. Whole when it fits;
// else with the blanks inside the parentheses left out ("L2 (kW,kVAR)"), then with no blank
// before them; else cut short after the name with an ellipsis ("L2(kW,k…"), or the name alone;
// the name itself is cut only when not even it fits, and nothing is left when not one letter
// of it does.
//
// `others` are the whole titles of the other axes of the page: no shortening is used that one of
// them could be shortened to as well (or that one of them is), so that no two strips show the
// same title however far each is shortened. Where the page's names share a beginning ("%H1" of
// "%H1L1" and "%H1L2"), it may give way to an ellipsis, keeping the strip's own part of the name
// and its units ("…L1(V)", or "…(V)" where every name is the same); where nothing that tells the
// strip apart fits, nothing is left.
QString FitAxisTitle(const QString& title, double room, const TextLength& length,
                     const QStringList& others = {});

} // namespace senvora
