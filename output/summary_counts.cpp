/*
 * Counts the recordings of each kind between two times for the printed summary. The range is found
 * by scanning forward from the first record and back from the last, so it assumes the list is
 * ordered by time. RMS, half-cycle RMS, harmonic and energy records add one per present channel,
 * DC records add at most one per record, and every other counted kind adds one per record. The
 * half-cycle and DC-current tallies are kept aside and used only when the main tally stays zero.
 */
#include "output/summary_counts.h"

#include "model/record_tags.h"

namespace senvora {

namespace {

// Counts the set Present flags among the first `channels` channels of a Medida or an Espectro
// record; a record of any other type counts 0. For example, a Medida with flags 1,0,1,1 on
// channels 0 to 3 and `channels` 4 gives 3.
std::int64_t PresentChannels(const BaseEvent& record, int channels) {
    std::int64_t n = 0;
    if (const auto* m = dynamic_cast<const Medida*>(&record))
        for (int c = 0; c < channels; ++c)
            n += m->Present[static_cast<std::size_t>(c)] != 0;
    else if (const auto* a = dynamic_cast<const Espectro*>(&record))
        for (int c = 0; c < channels; ++c)
            n += a->Present[static_cast<std::size_t>(c)] != 0;
    return n;
}

// True only for a Medida whose flag for that channel is set, so a DC record of another type adds
// nothing.
bool Present(const BaseEvent& record, int channel) {
    const auto* m = dynamic_cast<const Medida*>(&record);
    return m != nullptr && m->Present[static_cast<std::size_t>(channel)] != 0;
}

} // namespace

SummaryCounts CountSummary(const RecordList& records, DateTime from, DateTime to) {
    SummaryCounts counts;
    counts.First = from;
    counts.Last = to;
    const std::size_t size = records.size();
    std::size_t first = 0;
    // With record times 5, 10 and 15, `from` 8 and `to` 12, `first` stops at 1 and `end` at 2,
    // leaving one record.
    while (first < size && records[first]->Time < from)
        ++first;
    std::size_t end = size; // one past the last record at or before `to`
    while (end > 0 && records[end - 1]->Time > to)
        --end;
    // An empty range, including `from` after `to`, keeps `from` and `to` as First and Last and
    // leaves every count zero.
    if (first >= end)
        return counts;
    counts.First = records[first]->Time;
    counts.Last = records[end - 1]->Time;
    std::int64_t half_cycle = 0;
    std::int64_t dc_current = 0;
    for (std::size_t i = first; i < end; ++i) {
        const BaseEvent& record = *records[i];
        switch (record.Tag) {
        case tag::kMedida:
            counts.Rms += PresentChannels(record, kChannels);
            break;
        case tag::kMedidaHalfCycle:
            half_cycle += PresentChannels(record, kChannels);
            break;
        case tag::kEspectro:
            counts.Harmonics += PresentChannels(record, kChannels);
            break;
        case tag::kMedidaDC:
            counts.Dc += Present(record, 0);
            dc_current += Present(record, 4);
            break;
        case tag::kFrecuencia:
            ++counts.Frequency;
            break;
        case tag::kDip:
            ++counts.Dips;
            break;
        case tag::kPico:
            ++counts.Swells;
            break;
        case tag::kInterrupcion:
            ++counts.Interruptions;
            break;
        case tag::kTransitorio:
            ++counts.Transients;
            break;
        case tag::kPerfilRMS:
            ++counts.Profiles;
            break;
        case tag::kEActiva:
            // Energy records count only channels 0 to 3.
            counts.ActiveEnergy += PresentChannels(record, 4);
            break;
        case tag::kEReactiva:
            counts.ReactiveEnergy += PresentChannels(record, 4);
            break;
        case tag::kVRT:
            ++counts.RapidVoltageChanges;
            break;
        default:
            break;
        }
    }
    // The fallback depends on the tally, not on whether RMS records exist: RMS records with no
    // present channel also leave 0 and let the half-cycle count stand in.
    if (counts.Rms == 0)
        counts.Rms = half_cycle;
    if (counts.Dc == 0)
        counts.Dc = dc_current;
    return counts;
}

} // namespace senvora
