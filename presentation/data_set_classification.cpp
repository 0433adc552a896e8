/*
 * Makes one pass over a data set's records: counts them by type code, marks which channel strips
 * of which chart panel hold data, raises each strip's unit exponent from record maxima, and notes
 * event bounds and recording days. Records whose tag has a strip rule go through ClassifyStrips.
 * Periodic kinds without a strip only add to a counter. Events, transients and profiles also set
 * the bounds the event buttons use. A closing loop derives ChannelPresent from the created strips,
 * and DecidePages later turns the counts alone into the pages offered.
 */
#include "presentation/data_set_classification.h"

#include "model/instrument_codes.h"
#include "model/record_tags.h"
#include "presentation/time_window.h"

#include <array>
#include <cmath>

namespace senvora {

namespace {

// Channels 0..3 carry voltages; ClassifyStrips uses this to choose between a rule's voltage
// counter and its current counter.
bool IsVoltage(int channel) {
    return channel < 4;
}

// The tags whose classification marks strips of a panel, with the channels examined, the
// counters (voltage and current counters differ only for the Voltage and Amps codes) and the
// exponent row, or -1 when the code raises no exponent.
struct StripRule {
    char tag;
    // 8 walks every channel; 4 walks only channels 0..3, as the power, energy and mains rules do.
    int channels;
    int panel;
    // Only the THD rule sets this, so its records mark the THD panel as well as the harmonics
    // panel.
    int second_panel; // -1 for none
    TypeCounter voltage_counter;
    TypeCounter current_counter;
    int exponent_row;
    // Set for the harmonic, interharmonic and THD rules, whose channel 7 is cleared for 6290 data
    // in two-element delta wiring.
    bool rule_6290;
};

// If a tag were listed twice, FindStripRule would keep only its first entry.
constexpr StripRule kStripRules[] = {
    {tag::kMedida, 8, kPanelVoltageAmps, -1, kCountMV, kCountMA, kRowRms, false},
    // Crest factors share the RMS strips but are plain ratios: they move no unit.
    {tag::kMedidaCrestFactor, 8, kPanelVoltageAmps, -1, kCountJV, kCountJA, -1, false},
    {tag::kMedidaPeak, 8, kPanelVoltageAmps, -1, kCountQV, kCountQA, kRowPeak, false},
    {tag::kMedidaHalfCycle, 8, kPanelVoltageAmps, -1, kCountGV, kCountGA, kRowHalfCycle, false},
    {tag::kMedidaFund, 8, kPanelVoltageAmps, -1, kCountdV, kCountdA, kRowFund, false},
    {tag::kDistorsion, 8, kPanelHarmonics, kPanelThd, kCountH, kCountH, -1, true},
    {tag::kEspectro, 8, kPanelHarmonics, -1, kCountA, kCountA, -1, true},
    {tag::kInterEspectro, 8, kPanelHarmonics, -1, kCounti, kCounti, -1, true},
    {tag::kEspectroW, 8, kPanelPowerHarmonics, -1, kCounta, kCounta, -1, false},
    {tag::kDistorsionW, 8, kPanelPowerHarmonics, -1, kCounth, kCounth, -1, false},
    {tag::kPActiva, 4, kPanelPower, -1, kCountW, kCountW, kRowRms, false},
    {tag::kSPower, 4, kPanelPower, -1, kCountC, kCountC, kRowRms, false},
    {tag::kPReactiva, 4, kPanelPower, -1, kCountV, kCountV, kRowRms, false},
    {tag::kFactorPotencia, 4, kPanelPower, -1, kCount1, kCount1, -1, false},
    {tag::kDFactorPotencia, 4, kPanelPower, -1, kCount2, kCount2, -1, false},
    {tag::kCosenoPhi, 4, kPanelPower, -1, kCount3, kCount3, -1, false},
    {tag::kEActiva, 4, kPanelEnergy, -1, kCountw, kCountw, kRowRms, false},
    {tag::kEReactiva, 4, kPanelEnergy, -1, kCountv, kCountv, kRowRms, false},
    {tag::kPst, 8, kPanelFlicker, -1, kCountK, kCountK, -1, false},
    {tag::kPlt, 8, kPanelFlicker, -1, kCountL, kCountL, -1, false},
    {tag::kPst1min, 8, kPanelFlicker, -1, kCountk, kCountk, -1, false},
    {tag::kPF5, 8, kPanelFlicker, -1, kCount5, kCount5, -1, false},
    {tag::kMains1V, 4, kPanelMainsSignaling, -1, kCountO, kCountO, kRowRms, false},
    {tag::kMains2V, 4, kPanelMainsSignaling, -1, kCounto, kCounto, kRowRms, false},
    {tag::kMains1, 4, kPanelMainsSignaling, -1, kCountN, kCountN, -1, false},
    {tag::kMains2, 4, kPanelMainsSignaling, -1, kCountn, kCountn, -1, false},
};

// Looked up once per record of a long recording: a table by tag instead of a search.
const StripRule* FindStripRule(char tag) {
    // Built on the first call. Each slot is indexed by the tag's unsigned byte, so a tag with its
    // high bit set lands in 128..255 rather than at a negative index. Tags without a rule stay
    // null.
    static const std::array<const StripRule*, 256> by_tag = [] {
        std::array<const StripRule*, 256> table{};
        for (const StripRule& rule : kStripRules) {
            const StripRule*& entry = table[static_cast<unsigned char>(rule.tag)];
            if (entry == nullptr)
                entry = &rule;
        }
        return table;
    }();
    return by_tag[static_cast<unsigned char>(tag)];
}

// Per-record counters of the periodic kinds that mark no strip.
TypeCounter RecordCounter(char tag, bool& found) {
    // found is set before the switch, so every listed tag reports true. The default clears it and
    // returns kCountA only as a placeholder the caller ignores.
    found = true;
    switch (tag) {
    case tag::kFrecuencia:
        return kCountF;
    case tag::kDesequilibrio:
        return kCountU;
    case tag::kDesequilibrioVzero:
        return kCountu;
    case tag::kDesequilibrioAneg:
        return kCountx;
    case tag::kDesequilibrioAzero:
        return kCountt;
    case tag::kSequenceZeroVolt:
        return kCountX;
    case tag::kSequencePosVolt:
        return kCountY;
    case tag::kSequenceNegVolt:
        return kCountZ;
    case tag::kSequencePosAmp:
        return kCounty;
    case tag::kSequenceNegAmp:
        return kCountz;
    case tag::kSequenceZeroAmp:
        return kCount9;
    case tag::kSinMedidas:
        return kCountj;
    default:
        found = false;
        return kCountA;
    }
}

// The present flags of a record that carries per-channel values, or null.
ChannelFlags* PresentFlags(BaseEvent& record) {
    // Answers the flags of the first of these types the record casts to; any other record yields
    // null and marks no strip.
    if (auto* medida = dynamic_cast<Medida*>(&record))
        return &medida->Present;
    if (auto* spectrum = dynamic_cast<Espectro*>(&record))
        return &spectrum->Present;
    if (auto* pst = dynamic_cast<Pst*>(&record))
        return &pst->Present;
    return nullptr;
}

// The channel byte of an event record; -1 when the record has none.
int EventChannel(const BaseEvent& record) {
    // The byte is returned as stored; ClassifyDataSet checks it against 0..kChannels-1 before
    // indexing with it.
    if (auto* dip = dynamic_cast<const Dip*>(&record))
        return dip->Channel;
    if (auto* interruption = dynamic_cast<const Interrupcion*>(&record))
        return interruption->Channel;
    if (auto* change = dynamic_cast<const VRT*>(&record))
        return change->Channel;
    return -1;
}

// The first index is set once and the last on every call, so with records visited in order they
// end as the lowest and highest event index.
void MarkEventBounds(DataSetClassification& result, std::int32_t index) {
    if (result.Bounds.FirstEventIndex < 0)
        result.Bounds.FirstEventIndex = index;
    result.Bounds.LastEventIndex = index;
}

void ClassifyStrips(BaseEvent& record, const StripRule& rule, bool apply_6290_rule,
                    DataSetClassification& result) {
    // Only Medida records hold the maxima that raise unit exponents, so the cast is kept for
    // later; other strip records fall back to PresentFlags.
    auto* medida = dynamic_cast<Medida*>(&record);
    ChannelFlags* present = medida ? &medida->Present : PresentFlags(record);
    if (!present)
        return;
    // Clears channel 7 in the record itself, so the loop below neither marks channel 7's strip nor
    // counts it, and later readers of the record see it absent.
    if (apply_6290_rule && rule.rule_6290)
        (*present)[7] = 0;
    for (int c = 0; c < rule.channels; ++c) {
        if (!(*present)[c])
            continue;
        for (int panel : {rule.panel, rule.second_panel}) {
            if (panel < 0)
                continue;
            result.Panels[panel].Shown[c] = 1;
            result.Panels[panel].Created[c] = 1;
        }
        // Each present channel adds one. For example, a kMedida record with channels 0 and 5
        // present adds one to kCountMV and one to kCountMA.
        ++result.Counts[IsVoltage(c) ? rule.voltage_counter : rule.current_counter];
        // Exponents grow only from Medida maxima and only on the rule's first panel, never on
        // second_panel.
        if (rule.exponent_row >= 0 && medida) {
            std::int32_t& exponent = result.Panels[rule.panel].UnitExponent[rule.exponent_row][c];
            exponent = RaiseUnitExponent(exponent, medida->Max[c]);
        }
    }
}

// The powers a unit exponent reaches without a call to pow for every value of a recording.
double PowerOfTen(std::int32_t power) {
    // The exponents 3, 6 and 9 return a constant; any other power, zero or negative included, goes
    // through std::pow.
    switch (power) {
    case 3:
        return 1e3;
    case 6:
        return 1e6;
    case 9:
        return 1e9;
    default:
        return std::pow(10.0, power);
    }
}

} // namespace

// Steps at most 3 per record. For example, exponent 0 with maximum 2e6 gives 3, and a later record
// over 1e6 then gives 6, where it stops at kMaxUnitExponent.
std::int32_t RaiseUnitExponent(std::int32_t exponent, double max_value) {
    // A damaged record's infinite or undefined maximum says nothing about the channel's unit.
    if (exponent >= kMaxUnitExponent || !std::isfinite(max_value))
        return exponent;
    // The comparison is strict: a maximum of exactly 1000 at exponent 0 keeps exponent 0.
    if (max_value > PowerOfTen(exponent + 3))
        return exponent + 3;
    return exponent;
}

DataSetClassification ClassifyDataSet(RecordList& records, const Configuration& config,
                                      std::size_t screen_count) {
    DataSetClassification result;
    // Screens come in as the caller's count, because the record pass below counts no screen
    // records.
    result.Counts[kCountScreens] = static_cast<std::int32_t>(screen_count);
    // Decided once for the whole data set. It only takes effect for rules with rule_6290 set.
    const bool apply_6290_rule =
        config.Tipo == instrument::kLogger6290 && config.Topol == kTwoElementDelta;

    // Every non-null record's time feeds the day collector in list order, whatever its kind.
    RecordingDayCollector days;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Null entries are skipped but indices still come from i, so the bounds stay positions in
        // records.
        if (!records[i])
            continue;
        BaseEvent& record = *records[i];
        days.Add(record.Time);
        const auto index = static_cast<std::int32_t>(i);
        const char tag = record.Tag;

        // Strip rules are checked first; a tag that had both a rule and a per-record counter would
        // only ever reach the rule.
        if (const StripRule* rule = FindStripRule(tag)) {
            ClassifyStrips(record, *rule, apply_6290_rule, result);
            continue;
        }
        bool per_record = false;
        const TypeCounter counter = RecordCounter(tag, per_record);
        if (per_record) {
            ++result.Counts[counter];
            continue;
        }
        switch (tag) {
        // DC measurements mark no strip. Only the present flags of channel 0 (voltage) and channel
        // 4 (current) are counted.
        case tag::kMedidaDC:
            if (auto* dc = dynamic_cast<const Medida*>(&record)) {
                if (dc->Present[0])
                    ++result.Counts[kCountmV];
                if (dc->Present[4])
                    ++result.Counts[kCountmA];
            }
            break;
        case tag::kDip:
        case tag::kPico:
        case tag::kInterrupcion:
        case tag::kVRT: {
            // Each of the four kinds has its own counter, and all four share the plain event
            // bounds.
            ++result.Counts[tag == tag::kDip            ? kCountD
                            : tag == tag::kPico         ? kCountP
                            : tag == tag::kInterrupcion ? kCountI
                                                        : kCountS];
            MarkEventBounds(result, index);
            const int channel = EventChannel(record);
            // The channel byte comes from a file or an instrument: only 0..7 name a channel.
            if (channel >= 0 && channel < kChannels) {
                // ChannelPresent is set straight from the event's channel, whether or not any
                // strip of that channel exists.
                result.ChannelPresent[channel] = 1;
                result.EventChannelShown[channel] = 1;
            }
            break;
        }
        case tag::kTransitorio:
            ++result.Counts[kCountT];
            // Transients widen the plain event bounds as well as their own, so the plain event
            // buttons also step onto them.
            MarkEventBounds(result, index);
            if (result.Bounds.FirstTransientIndex < 0)
                result.Bounds.FirstTransientIndex = index;
            result.Bounds.LastTransientIndex = index;
            break;
        case tag::kPerfilRMS:
            ++result.Counts[kCountR];
            MarkEventBounds(result, index);
            if (result.Bounds.FirstProfileIndex < 0)
                result.Bounds.FirstProfileIndex = index;
            result.Bounds.LastProfileIndex = index;
            // Each present profile channel gets its profile strip and shows its events.
            if (auto* profile = dynamic_cast<const PerfilRMS*>(&record)) {
                for (int c = 0; c < kChannels; ++c) {
                    if (!profile->ProfilePresent[c])
                        continue;
                    result.Panels[kPanelProfiles].Shown[c] = 1;
                    result.Panels[kPanelProfiles].Created[c] = 1;
                    result.EventChannelShown[c] = 1;
                }
            }
            break;
        default:
            break; // screens ('B') and unknown codes are not counted
        }
    }

    // Runs after the pass, once all Created flags are known. Power and energy strips only count
    // for channels 0..3. The loop only ever sets a flag, so channels already marked by events stay
    // marked.
    for (int c = 0; c < kChannels; ++c) {
        bool present = false;
        for (int panel : {kPanelVoltageAmps, kPanelThd, kPanelHarmonics, kPanelFlicker})
            present = present || result.Panels[panel].Created[c];
        if (c < 4)
            for (int panel : {kPanelPower, kPanelEnergy})
                present = present || result.Panels[panel].Created[c];
        if (present)
            result.ChannelPresent[c] = 1;
    }
    result.Days = std::move(days.Days);
    return result;
}

// Answers 0 both when channel 0's strip exists and when no strip does.
int FirstVoltageAmpsChannel(const ChannelFlags& created) {
    for (int c = 0; c < kChannels; ++c)
        if (created[c])
            return c;
    return 0;
}

// Pages start visible; 11 and 14 are always hidden, 0 and 1 are never touched, and each other page
// shows only when one of its counters is non-zero.
PageDecisions DecidePages(const TypeCountArray& n) {
    PageDecisions d;
    d.Visible.fill(true);
    d.Visible[11] = false;
    d.Visible[14] = false;

    const bool voltage_amps = n[kCountMV] || n[kCountMA] || n[kCountGV] || n[kCountGA] ||
                              n[kCountQV] || n[kCountQA] || n[kCountJV] || n[kCountJA] ||
                              n[kCountdV] || n[kCountdA];
    d.Visible[2] = d.Visible[3] = voltage_amps;
    d.Graphics2 = d.Statistics1 = voltage_amps;

    // VRT changes (kCountS) take no part in this page's decision.
    d.Visible[4] = d.DipsOvervoltages1 = n[kCountD] || n[kCountP] || n[kCountI];
    d.Visible[15] = d.MainsSignaling1 = n[kCountN] || n[kCountn] || n[kCountO] || n[kCounto];
    d.Visible[5] = d.Transients1 = n[kCountT] != 0;

    d.Visible[6] = n[kCountA] || n[kCountH] || n[kCounti];
    // The harmonics page can show from THD or interharmonic counts alone, while Harmonics1 needs
    // harmonic spectra.
    d.Harmonics1 = n[kCountA] != 0;
    d.Visible[16] = d.PowerHarmonics1 = n[kCounta] || n[kCounth];

    d.Visible[7] = n[kCountF] || n[kCountU] || n[kCountx] || n[kCountY] || n[kCountZ] ||
                   n[kCountX] || n[kCounty] || n[kCountz] || n[kCount9];
    d.Frequency1 = n[kCountF] != 0;

    d.Visible[8] = n[kCountC] + n[kCountW] + n[kCountV] + n[kCount1] + n[kCount2] + n[kCount3] > 0;
    // kCountC is left out here. For example, a data set with only kCountC records shows page 8 but
    // leaves Power1 false.
    d.Power1 = n[kCountW] + n[kCountV] + n[kCount1] + n[kCount2] + n[kCount3] >= 1;
    // When Power1 is false, all three disable flags keep their false default.
    if (d.Power1) {
        d.DisablePowerFactor = n[kCount1] == 0;
        d.DisableDPF = n[kCount2] == 0;
        d.DisableCosPhi = n[kCount3] == 0;
    }

    d.Visible[9] = n[kCountK] || n[kCountL] || n[kCountk] || n[kCount5];
    // Pst1min and the kCount5 records show the flicker page but do not enable Flicker1.
    d.Flicker1 = n[kCountK] || n[kCountL];
    d.Visible[10] = d.Screens1 = n[kCountScreens] != 0;
    d.Visible[12] = n[kCountR] != 0;
    d.Visible[13] = d.Energy1 = n[kCountw] || n[kCountv];
    return d;
}

} // namespace senvora
