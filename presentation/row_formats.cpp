/*
 * Formats a data set's records into rows of the spreadsheet grid. WriteRecordRows dispatches on
 * the record's tag, checks the record's class and hands it to a writer. Each writer puts the
 * quantity's name in column 1 and each channel's Min, Avg and Max in a three-cell group starting
 * at column 3 + 3 × group. It returns how many rows it used, 0 for an unknown tag or a class
 * mismatch. RowContextFor gathers from the view what the writers need besides the record: the
 * words, locale, instrument type, unit exponents and the channels that take transient marks. The
 * duration helpers split a span into parts for column 2.
 */
#include "presentation/row_formats.h"

#include "model/instrument_codes.h"
#include "model/record_tags.h"

#include "presentation/unit_prefix.h"

#include "model/value_text.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/i18n.h"

#include <cmath>

namespace senvora {

namespace {

// The group that holds a quantity's total, in cells 15 to 17.
constexpr int kGroupTotal = 4;

int MinCell(int group) {
    // The Min cell of group g, with Avg and Max after it; group 0 starts at column 3, after the
    // time, name and duration columns 0 to 2.
    return 3 + 3 * group;
}

// Channels 0 to 3 of a four-channel quantity fill the phase groups, channel 3 the total.
int GroupOfTotalChannel(int channel) {
    // Group 3 is left empty for these quantities.
    return channel == 3 ? kGroupTotal : channel;
}

QString Number(double value, const QLocale& locale) {
    return FormatFloat(QStringLiteral("0.###"), value, locale);
}

QString Scaled(double value, int exponent, const QString& unit, const QLocale& locale) {
    // Divides by 10 to the exponent and appends FormatUnitPrefix(exponent) before the unit, so
    // 12345 with exponent 3 shows 12.345 followed by that prefix and the unit.
    return Number(value / std::pow(10.0, exponent), locale) + FormatUnitPrefix(exponent) + unit;
}

QString Unit(const std::string& text) {
    return QString::fromStdString(text);
}

// Min, Avg and Max of one channel into the three cells of a group.
template <typename Format>
void WriteTriple(GridCells& cells, int row, int group, const Medida& record, int channel,
                 Format format) {
    cells.Set(row, MinCell(group), format(record.Min[channel]));
    cells.Set(row, MinCell(group) + 1, format(record.Avg[channel]));
    cells.Set(row, MinCell(group) + 2, format(record.Max[channel]));
}

// Takes the row after the `completed` rows already written for this record.
int FurtherRow(GridCells& cells, int row, int completed, const QString& timeText) {
    // The first row of a record is the caller's row, which already has the time; each later row is
    // cleared and given the time again. With completed 1, row 10 gives row 11.
    const int further = row + completed;
    if (completed > 0) {
        cells.ClearRow(further);
        cells.Set(further, 0, timeText);
    }
    return further;
}

// How a channel quantity is labelled and scaled: exponentRow picks a row of the Voltage and Amps
// exponents, and scaled false writes values unscaled with the record's overall unit.
struct ChannelNames {
    QString voltage;
    QString current;
    int exponentRow = 0;
    bool scaled = true;
    bool kq6480Neutral = false; // channel 1 of the single-phase recorder goes to the neutral
};

ChannelNames NamesOfChannelQuantity(char tag, const Words& w) {
    switch (tag) {
    case tag::kMedida:
        return {w.CadenaTension, w.CadenaCorriente, 0, true, true};
    case tag::kMedidaPeak:
        return {"V " + w.CadenaPico, "A " + w.CadenaPico, 1, true, false};
    case tag::kMedidaHalfCycle:
        return {"V " + w.CadenaMedioCiclo, "A " + w.CadenaMedioCiclo, 2, true, true};
    case tag::kMedidaFund:
        return {w.CadenaTension + " " + w.CadenaFundamental,
                w.CadenaCorriente + " " + w.CadenaFundamental, 4, true, false};
    default: // 'J': a crest factor is a ratio; scaling it by the RMS unit would show 0.001 k
        return {"V " + w.CadenaCrestFactor, "A " + w.CadenaCrestFactor, 0, false, false};
    }
}

// Voltages (channels 0 to 3) and currents (4 to 7) each take a row only if one of their channels
// is present. A record with only currents writes one row at `row`, labelled with the current name,
// and returns 1.
int WriteChannelQuantity(const RowContext& ctx, const Medida& record, const QString& timeText,
                         int row, GridCells& cells) {
    const ChannelNames names = NamesOfChannelQuantity(record.Tag, *ctx.Words);
    const bool crestFactor = !names.scaled;
    int completed = 0;
    for (int half = 0; half < 2; ++half) {
        bool started = false;
        int target = row;
        for (int c = 4 * half; c < 4 * half + 4; ++c) {
            if (!record.Present[c])
                continue;
            if (!started) {
                started = true;
                // The first present channel of a half claims a row, so the voltage half, when
                // present, always takes the caller's row.
                target = FurtherRow(cells, row, completed, timeText);
                cells.Set(target, 1, half == 0 ? names.voltage : names.current);
            }
            // Crest factors are never scaled; the other quantities divide each channel by its own
            // exponent from the chosen row.
            const int exponent = crestFactor ? 0 : ctx.VoltageAmpsExponents[names.exponentRow][c];
            const QString unit = Unit(crestFactor ? record.UnitText() : record.ChannelUnitText(c));
            int group = c - 4 * half;
            // Only voltage channel 1 can move, since c is 1 only in the first half: for the
            // single-phase recorder it goes to group 3 on RMS and half-cycle rows.
            if (names.kq6480Neutral && ctx.Tipo == instrument::kRecorder6480 && c == 1)
                group = 3;
            WriteTriple(cells, target, group, record, c,
                        [&](float v) { return Scaled(v, exponent, unit, ctx.Locale); });
        }
        // A half counts only when it had a present channel, so the result is 0, 1 or 2.
        if (started)
            ++completed;
    }
    return completed;
}

// Each present DC channel, voltage 0 and current 4, gets its own row with its values in group 0,
// unscaled and with a space before the unit; absent channels take no row.
int WriteDC(const RowContext& ctx, const Medida& record, const QString& timeText, int row,
            GridCells& cells) {
    const Words& w = *ctx.Words;
    int completed = 0;
    for (int c : {0, 4}) {
        if (!record.Present[c])
            continue;
        const int target = FurtherRow(cells, row, completed, timeText);
        // Also sets the time on the first row, which FurtherRow leaves as it is.
        cells.Set(target, 0, timeText);
        cells.Set(target, 1, (c == 0 ? w.CadenaTension : w.CadenaCorriente) + " " + w.CadenaDC);
        const QString unit = " " + Unit(record.ChannelUnitText(c));
        WriteTriple(cells, target, 0, record, c,
                    [&](float v) { return Number(v, ctx.Locale) + unit; });
        ++completed;
    }
    return completed;
}

// Always takes two rows, THD V and THD A, even when a half has no present channel, and formats
// values with "0.#" instead of "0.###".
int WriteDistortion(const RowContext& ctx, const Medida& record, const QString& timeText, int row,
                    GridCells& cells) {
    const QString unit = Unit(record.UnitText());
    auto tenths = [&](float v) { return FormatFloat(QStringLiteral("0.#"), v, ctx.Locale) + unit; };
    for (int half = 0; half < 2; ++half) {
        const int target = FurtherRow(cells, row, half, timeText);
        cells.Set(target, 1, half == 0 ? QStringLiteral("THD V") : QStringLiteral("THD A"));
        for (int c = 4 * half; c < 4 * half + 4; ++c) {
            if (record.Present[c])
                WriteTriple(cells, target, c - 4 * half, record, c, tenths);
        }
    }
    return 2;
}

enum class TotalFormat { Plain, Scaled, Prefixed };

// Writes one row. The tag picks the label and the formatting: plain with the record's unit, scaled
// by the Power panel's exponents, or with the prefix chosen by the FormatMin/Avg/MaxWithPrefix
// helpers.
int WriteFourChannels(const RowContext& ctx, const Medida& record, int row, GridCells& cells) {
    const Words& w = *ctx.Words;
    QString name;
    TotalFormat format = TotalFormat::Plain;
    switch (record.Tag) {
    case tag::kFactorPotencia:
        name = w.CheckFactorPotencia;
        break;
    case tag::kDFactorPotencia:
        name = QStringLiteral("DPF");
        break;
    case tag::kCosenoPhi:
        name = QStringLiteral("Cos Phi");
        break;
    case tag::kSPower:
        name = w.CadenaSPower;
        format = TotalFormat::Scaled;
        break;
    case tag::kPActiva:
        name = w.CadenaPActiva;
        format = TotalFormat::Scaled;
        break;
    case tag::kPReactiva:
        name = w.CadenaPReactiva;
        format = TotalFormat::Scaled;
        break;
    case tag::kEActiva:
        name = w.CadenaEActiva;
        format = TotalFormat::Prefixed;
        break;
    case tag::kEReactiva:
        name = w.CadenaEReactiva;
        format = TotalFormat::Prefixed;
        break;
    case tag::kMains1:
        name = w.CadenaSignaling + " 1%";
        break;
    case tag::kMains2:
        name = w.CadenaSignaling + " 2%";
        break;
    case tag::kMains1V:
        name = w.CadenaSignaling + " 1V3 s";
        break;
    default:
        name = w.CadenaSignaling + " 2V3 s";
        break; // 'o'
    }
    cells.Set(row, 1, name);
    const QString unit = Unit(record.UnitText());
    for (int c = 0; c < 4; ++c) {
        if (!record.Present[c])
            continue;
        const int group = GroupOfTotalChannel(c);
        switch (format) {
        case TotalFormat::Plain:
            WriteTriple(cells, row, group, record, c,
                        [&](float v) { return Number(v, ctx.Locale) + unit; });
            break;
        case TotalFormat::Scaled:
            // Scaling uses the Power panel's row 0 exponent of the channel, the same for Min, Avg
            // and Max.
            WriteTriple(cells, row, group, record, c, [&](float v) {
                return Scaled(v, ctx.PowerExponents[c], unit, ctx.Locale);
            });
            break;
        case TotalFormat::Prefixed:
            cells.Set(row, MinCell(group), FormatMinWithPrefix(record, c, ctx.Locale) + unit);
            cells.Set(row, MinCell(group) + 1, FormatAvgWithPrefix(record, c, ctx.Locale) + unit);
            cells.Set(row, MinCell(group) + 2, FormatMaxWithPrefix(record, c, ctx.Locale) + unit);
            break;
        }
    }
    return 1;
}

// Frequency goes in group 0, and every unbalance or sequence quantity goes in the total group 4
// with the unbalance word before its name. Only channel 0's presence flag decides whether values
// are written.
int WriteSingleValue(const RowContext& ctx, const Desequilibrio& record, int row,
                     GridCells& cells) {
    const Words& w = *ctx.Words;
    QString name;
    switch (record.Tag) {
    case tag::kFrecuencia:
        name = w.CadenaFrecuencia;
        break;
    case tag::kDesequilibrio:
        name = w.CadenaVn;
        break;
    case tag::kDesequilibrioAneg:
        name = w.CadenaAn;
        break;
    case tag::kSequencePosVolt:
        name = w.CadenaVpos;
        break;
    case tag::kSequenceNegVolt:
        name = w.CadenaVneg;
        break;
    case tag::kSequenceZeroVolt:
        name = w.CadenaVzero;
        break;
    case tag::kSequencePosAmp:
        name = w.CadenaApos;
        break;
    case tag::kSequenceNegAmp:
        name = w.CadenaAneg;
        break;
    default:
        name = w.CadenaAzero;
        break; // '9'
    }
    if (record.Tag != tag::kFrecuencia)
        name = w.CadenaDesequilibrio + " " + name;
    cells.Set(row, 1, name);
    if (record.Present[0]) {
        const int first = record.Tag == tag::kFrecuencia ? MinCell(0) : MinCell(kGroupTotal);
        const QString unit = Unit(record.UnitText());
        cells.Set(row, first, Number(record.Min, ctx.Locale) + unit);
        cells.Set(row, first + 1, Number(record.Avg, ctx.Locale) + unit);
        cells.Set(row, first + 2, Number(record.Max, ctx.Locale) + unit);
    }
    return 1;
}

int WriteFlicker(const RowContext& ctx, const Pst& record, int row, GridCells& cells) {
    const Words& w = *ctx.Words;
    switch (record.Tag) {
    case tag::kPst:
        cells.Set(row, 1, w.CadenaPst);
        break;
    case tag::kPlt:
        cells.Set(row, 1, w.CadenaPlt);
        break;
    case tag::kPst1min:
        cells.Set(row, 1, w.CadenaPst1min);
        break;
    default:
        cells.Set(row, 1, w.CadenaPF5);
        break; // '5'
    }
    // Each present channel's single value goes in its group's Avg cell; the Min and Max cells stay
    // as they were.
    for (int c = 0; c < kChannels; ++c) {
        if (record.Present[c])
            cells.Set(row, MinCell(c) + 1, Number(record.Value[c], ctx.Locale));
    }
    return 1;
}

int WriteDipOrSwell(const RowContext& ctx, const Dip& record, int row, GridCells& cells) {
    const bool swell = record.Tag == tag::kPico;
    cells.Set(row, 1, swell ? ctx.Words->CadenaPicoSwell : ctx.Words->CadenaHueco);
    // Column 2 holds the duration in the short form.
    cells.Set(row, 2, ShortDurationText(record.Duration));
    // A dip is shown in the Min column of its channel's group, a swell in the Max column.
    cells.Set(row, MinCell(record.Channel) + (swell ? 2 : 0),
              Number(record.Value, ctx.Locale) + Unit(record.UnitText()));
    return 1;
}

// An interruption shows 0 in all three cells of its channel's group, with the single-phase
// recorder's channel 1 in group 3. A no-measurements record stops after the name and duration.
int WriteInterruption(const RowContext& ctx, const Interrupcion& record, int row,
                      GridCells& cells) {
    const Words& w = *ctx.Words;
    const bool noMeasurements = record.Tag == tag::kSinMedidas;
    cells.Set(row, 1, noMeasurements ? w.CadenaNoMeasurements : w.CadenaInterrupcion);
    cells.Set(row, 2, LongDurationText(record.Duration, w.Days));
    if (noMeasurements)
        return 1;
    const int group =
        ctx.Tipo == instrument::kRecorder6480 && record.Channel == 1 ? 3 : record.Channel;
    for (int k = 0; k < 3; ++k)
        cells.Set(row, MinCell(group) + k, QStringLiteral("0"));
    return 1;
}

int WriteTransient(const RowContext& ctx, const Transitorio& record, int row, GridCells& cells) {
    const QString& mark = ctx.Words->CadenaTransitorio;
    cells.Set(row, 1, mark);
    // Marks the Avg cell of each channel that is present in the record and has a strip on one of
    // the panels RowContextFor scanned; for the single-phase recorder channel 0 also marks group
    // 3.
    for (int c = 0; c < kChannels; ++c) {
        if (!ctx.TransientMarkChannels[c] || !record.Present[c])
            continue;
        cells.Set(row, MinCell(c) + 1, mark);
        if (ctx.Tipo == instrument::kRecorder6480 && c == 0)
            cells.Set(row, MinCell(3) + 1, mark);
    }
    return 1;
}

} // namespace

QString RecordTimeText(double time, const QLocale& locale) {
    // The format gives date and time; the millisecond part from DecodeTime and "ms" follow it.
    return FormatDateTime(QStringLiteral("ddddd tt "), time, locale) +
           QString::number(DecodeTime(time).msec) + QStringLiteral("ms");
}

DurationParts SplitDuration(double span) {
    // Ten million days is far beyond any recording; it keeps the millisecond count in range
    // for spans read from a damaged file.
    constexpr double kLongest = 1e7;
    // The negated test also turns NaN into all zeros, along with zero and negative spans.
    if (!(span > 0))
        return {};
    // Clamping before multiplying keeps llround within the int64 range; the total is then split
    // into whole days and hours, minutes, seconds and milliseconds by successive remainders.
    const std::int64_t total = std::llround(std::min(span, kLongest) * kMsPerDay);
    const std::int64_t perDay = static_cast<std::int64_t>(kMsPerDay);
    std::int64_t rest = total % perDay;
    DurationParts parts;
    parts.days = total / perDay;
    parts.hours = static_cast<int>(rest / 3600000);
    rest %= 3600000;
    parts.minutes = static_cast<int>(rest / 60000);
    rest %= 60000;
    parts.seconds = static_cast<int>(rest / 1000);
    parts.msec = static_cast<int>(rest % 1000);
    return parts;
}

QString ShortDurationText(double span) {
    const DurationParts p = SplitDuration(span);
    // Days never appear here. Spans with hours drop the milliseconds; shorter ones show minutes,
    // seconds and milliseconds, so 90 seconds gives 1, 30 and 0.
    if (p.hours > 0)
        return Translate("%1h. %2m. %3s. ").arg(p.hours).arg(p.minutes).arg(p.seconds);
    return Translate("%1m. %2s. %3ms. ").arg(p.minutes).arg(p.seconds).arg(p.msec);
}

QString LongDurationText(double span, const QString& daysWord) {
    const DurationParts p = SplitDuration(span);
    // Under a day it uses the short form; from a day on it shows days, hours and minutes and drops
    // the seconds.
    if (p.days < 1)
        return ShortDurationText(span);
    return QString::number(p.days) + daysWord + Translate("%1h. %2m. ").arg(p.hours).arg(p.minutes);
}

int WriteRecordRows(const RowContext& context, const BaseEvent& record, const QString& timeText,
                    int row, GridCells& cells) {
    // Each tag group is checked against its record class with dynamic_cast, so a record whose tag
    // and class disagree writes nothing and returns 0 rows.
    switch (record.Tag) {
    case tag::kMedida:
    case tag::kMedidaPeak:
    case tag::kMedidaHalfCycle:
    case tag::kMedidaFund:
    case tag::kMedidaCrestFactor:
        if (auto* m = dynamic_cast<const Medida*>(&record))
            return WriteChannelQuantity(context, *m, timeText, row, cells);
        return 0;
    case tag::kMedidaDC:
        if (auto* m = dynamic_cast<const Medida*>(&record))
            return WriteDC(context, *m, timeText, row, cells);
        return 0;
    case tag::kDistorsion:
        if (auto* m = dynamic_cast<const Medida*>(&record))
            return WriteDistortion(context, *m, timeText, row, cells);
        return 0;
    case tag::kFactorPotencia:
    case tag::kDFactorPotencia:
    case tag::kCosenoPhi:
    case tag::kSPower:
    case tag::kPActiva:
    case tag::kPReactiva:
    case tag::kEActiva:
    case tag::kEReactiva:
    case tag::kMains1:
    case tag::kMains2:
    case tag::kMains1V:
    case tag::kMains2V:
        if (auto* m = dynamic_cast<const Medida*>(&record))
            return WriteFourChannels(context, *m, row, cells);
        return 0;
    case tag::kFrecuencia:
    case tag::kDesequilibrio:
    case tag::kDesequilibrioAneg:
    case tag::kSequencePosVolt:
    case tag::kSequenceNegVolt:
    case tag::kSequenceZeroVolt:
    case tag::kSequencePosAmp:
    case tag::kSequenceNegAmp:
    case tag::kSequenceZeroAmp:
        if (auto* d = dynamic_cast<const Desequilibrio*>(&record))
            return WriteSingleValue(context, *d, row, cells);
        return 0;
    case tag::kPst:
    case tag::kPlt:
    case tag::kPst1min:
    case tag::kPF5:
        if (auto* p = dynamic_cast<const Pst*>(&record))
            return WriteFlicker(context, *p, row, cells);
        return 0;
    case tag::kDip:
    case tag::kPico:
        if (auto* d = dynamic_cast<const Dip*>(&record))
            return WriteDipOrSwell(context, *d, row, cells);
        return 0;
    case tag::kVRT:
        // A VRT record fills only the Min cell of its channel's group, unscaled.
        if (auto* v = dynamic_cast<const VRT*>(&record)) {
            cells.Set(row, 1, context.Words->CadenaVRT);
            cells.Set(row, MinCell(v->Channel),
                      Number(v->Value, context.Locale) + Unit(v->UnitText()));
            return 1;
        }
        return 0;
    case tag::kInterrupcion:
    case tag::kSinMedidas:
        if (auto* i = dynamic_cast<const Interrupcion*>(&record))
            return WriteInterruption(context, *i, row, cells);
        return 0;
    case tag::kTransitorio:
        if (auto* t = dynamic_cast<const Transitorio*>(&record))
            return WriteTransient(context, *t, row, cells);
        return 0;
    default:
        return 0;
    }
}

// Copies every exponent row of the Voltage and Amps panel and row 0 of the Power panel. A channel
// takes transient marks when any of four panels created a strip for it. The locale is the default
// QLocale.
RowContext RowContextFor(const DataSetView& view, const Words& words) {
    RowContext context;
    context.Words = &words;
    context.Locale = QLocale();
    context.Tipo = view.Header.Tipo;
    context.VoltageAmpsExponents = view.PanelMarksOf(kPanelVoltageAmps).UnitExponent;
    context.PowerExponents = view.PanelMarksOf(kPanelPower).UnitExponent[0];
    for (int c = 0; c < kChannels; ++c) {
        for (int panel : {kPanelVoltageAmps, kPanelPower, kPanelFlicker, kPanelThd})
            context.TransientMarkChannels[c] |= view.PanelMarksOf(panel).Created[c];
    }
    return context;
}

} // namespace senvora
