/*
 * Walks back from a record to the nearest frequency reading, whose average ChooseSampleRate turns
 * into a transient's sample rate.
 */
#include "charts/sample_rate.h"

#include <cmath>

namespace senvora {

double FindLastFrequency(const RecordList& records, int index) {
    if (index < 0 || index >= static_cast<int>(records.size()))
        return 50.0;
    // A record tagged 'F' that is not a Desequilibrio is passed over and the search goes on
    // backwards.
    for (int i = index; i >= 0; --i) {
        const BaseEvent* record = records[static_cast<std::size_t>(i)].get();
        if (record && record->Tag == tag::kFrecuencia)
            if (auto* frequency = dynamic_cast<const Desequilibrio*>(record))
                return frequency->Avg;
    }
    return 50.0;
}

int ChooseSampleRate(double frequency) {
    // Example: 59.7 Hz gives to60 = 0 and to50 = 9, so 38400; 55.0 gives 5 and 5, a tie, so 32000.
    const double to60 = std::trunc(std::fabs(frequency - 60.0));
    const double to50 = std::trunc(std::fabs(frequency - 50.0));
    return to60 < to50 ? 38400 : 32000;
}

} // namespace senvora
