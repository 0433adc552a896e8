#pragma once
// The sample rate a transient was recorded at, judged from the mains frequency measured
// before it.

#include "model/records.h"

namespace senvora {

// The average of the nearest frequency record ('F') at or before `index`; 50 Hz when there is
// none (or the index lies outside the list).
double FindLastFrequency(const RecordList& records, int index);

// 38400 samples per second for a frequency nearer to 60 Hz than to 50 Hz (comparing the
// whole-number differences), else 32000.
int ChooseSampleRate(double frequency);

} // namespace senvora
