#include "output/summary_counts.h"

namespace senvora {

SummaryCounts CountSummary(const RecordList& records, DateTime from, DateTime to,
                           const std::array<bool, 4>& rms_shown,
                           const std::array<bool, kChannels>& harmonics_shown) {
    SummaryCounts counts;
    counts.First = from;
    counts.Last = to;
    const std::size_t size = records.size();
    std::size_t first = 0;
    while (first < size && records[first]->Time < from)
        ++first;
    std::size_t end = size; // one past the last record at or before `to`
    while (end > 0 && records[end - 1]->Time > to)
        --end;
    if (first >= end)
        return counts;
    counts.First = records[first]->Time;
    counts.Last = records[end - 1]->Time;
    for (std::size_t i = first; i < end; ++i) {
        const BaseEvent& record = *records[i];
        switch (record.Tag) {
        case 'M':
            if (const auto* m = dynamic_cast<const Medida*>(&record))
                for (std::size_t c = 0; c < rms_shown.size(); ++c)
                    counts.Rms += m->Present[c] != 0 && rms_shown[c];
            break;
        case 'A':
            if (const auto* a = dynamic_cast<const Espectro*>(&record))
                for (std::size_t c = 0; c < harmonics_shown.size(); ++c)
                    counts.Harmonics += a->Present[c] != 0 && harmonics_shown[c];
            break;
        case 'm':
            ++counts.Dc;
            break;
        case 'F':
            ++counts.Frequency;
            break;
        case 'D':
            ++counts.Dips;
            break;
        case 'P':
            ++counts.Swells;
            break;
        case 'I':
            ++counts.Interruptions;
            break;
        case 'T':
            ++counts.Transients;
            break;
        case 'R':
            ++counts.Profiles;
            break;
        case 'w':
            ++counts.ActiveEnergy;
            break;
        case 'v':
            ++counts.ReactiveEnergy;
            break;
        case 'S':
            ++counts.RapidVoltageChanges;
            break;
        default:
            break;
        }
    }
    return counts;
}

} // namespace senvora
