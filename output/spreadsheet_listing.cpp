/*
 * Lays a data window's records out as a paged listing of texts placed on the page.
 * SpreadsheetSourceOf gathers what the listing reads from the view, SpreadsheetGeometry turns the
 * page size into column positions, and SpreadsheetListing then yields one page per NextPage call
 * until it returns false. NextPage writes the column titles, asks LinesOf for each record's lines
 * and gives each line its y. LinesOf picks a line builder by the record's tag, and the builders
 * place each value at an x counted in units across the page. The next_ position and the pairing_
 * flag carry over from one record to the next.
 */
#include "output/spreadsheet_listing.h"

#include "model/instrument_codes.h"
#include "model/record_tags.h"
#include "platform/format.h"
#include "presentation/row_formats.h"
#include "presentation/unit_prefix.h"

#include <algorithm>
#include <cmath>

namespace senvora {

namespace {

// Truncates toward zero to turn fractional column positions into ints: a left of 50 plus 3.5 units
// of 100 gives 400.
int Trunc(double value) {
    return static_cast<int>(value);
}

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Also false for a null record, so the page loops may test any entry.
bool Timed(const BaseEvent* record) {
    return record != nullptr && HasPlaceInTime(record->Time);
}

// An empty text takes no place on the line, so a blank cell leaves nothing to print.
void Put(ListingLine& line, int x, const QString& text) {
    if (!text.isEmpty())
        line.push_back({x, text});
}

// The first channel of the four that a channel belongs to: voltages 0 to 3, currents 4 to 7.
int FirstOfGroup(int channel) {
    return channel < 4 ? 0 : 4;
}

// How one kind of interval record is listed. The two counters decide whether its voltage and
// current lines appear, exponentRow is the Voltage and Amps panel's unit-exponent row used for
// scaling, and with scaled false the raw numbers are listed with the record's unit.
struct IntervalKind {
    TypeCounter voltageCount;
    TypeCounter currentCount;
    QString voltageText;
    QString currentText;
    int exponentRow;
    bool scaled;
};

// Called only for the six interval tags; any other tag gets the DC entry.
IntervalKind IntervalKindOf(char record_tag, const Words& w) {
    switch (record_tag) {
    case tag::kMedida:
        return {kCountMV, kCountMA, w.CadenaTension, w.CadenaCorriente, kRowRms, true};
    case tag::kMedidaPeak:
        return {kCountQV, kCountQA, "V " + w.CadenaPico, "A " + w.CadenaPico, kRowPeak, true};
    case tag::kMedidaHalfCycle:
        return {kCountGV,      kCountGA, "V " + w.CadenaMedioCiclo, "A " + w.CadenaMedioCiclo,
                kRowHalfCycle, true};
    case tag::kMedidaCrestFactor:
        // A crest factor is a ratio: dividing it by the volts' power of ten would print 0.001 k.
        return {kCountJV, kCountJA, "V " + w.CadenaCrestFactor, "A " + w.CadenaCrestFactor,
                kRowRms,  false};
    case tag::kMedidaFund:
        return {kCountdV,
                kCountdA,
                w.CadenaTension + " " + w.CadenaFundamental,
                w.CadenaCorriente + " " + w.CadenaFundamental,
                kRowFund,
                true};
    default: // tag::kMedidaDC
        return {kCountmV,
                kCountmA,
                w.CadenaTension + " " + w.CadenaDC,
                w.CadenaCorriente + " " + w.CadenaDC,
                kRowRms,
                true};
    }
}

} // namespace

// Records and TypeCounts are held by address, so the view must outlive the source and any listing
// that reads it.
SpreadsheetSource SpreadsheetSourceOf(const DataSetView& view) {
    SpreadsheetSource source;
    source.Records = &view.Records;
    source.Tipo = view.Header.Tipo;
    source.WindowStart = view.WindowStart;
    source.WindowEnd = view.WindowEnd;
    source.TypeCounts = &view.TypeCounts;
    source.Marks = view.Marks;
    source.EventChannelShown = view.EventChannelShown;
    return source;
}

// Columns are counted in units of a twenty-first of the page width. With a width of 2100 and a
// height of 2970: unit 100, left 50, duration at 400, value titles and values at 550, titles at y
// 371, and a page is full from about y 2851. A line height below 1 becomes 1, so each line moves
// down.
ListingGeometry SpreadsheetGeometry(int pageWidth, int pageHeight, int lineHeight) {
    ListingGeometry g;
    g.PageWidth = pageWidth;
    g.PageHeight = pageHeight;
    g.LineHeight = std::max(1, lineHeight);
    g.Unit = pageWidth / 21;
    g.Left = g.Unit / 2;
    g.DurationX = Trunc(g.Left + 2.0 * g.Unit + 1.5 * g.Unit);
    g.ValueTitleX = Trunc(g.DurationX + 1.5 * g.Unit);
    g.ValueX = g.Left + 5 * g.Unit;
    g.FirstTitleY = pageHeight / 8;
    g.FullFrom = 0.96 * pageHeight;
    return g;
}

// The milliseconds are appended as a plain number without padding, so 7 ms reads "7ms".
QString ListingTimeText(DateTime time, const QLocale& locale) {
    return FormatDateTime(QStringLiteral("dd/mm/yyyy h:nn:ss"), time, locale) + " " +
           QString::number(DecodeTime(time).msec) + QStringLiteral("ms");
}

SpreadsheetListing::SpreadsheetListing(const SpreadsheetSource& source, const Words& words,
                                       const std::array<QString, kListingColumns>& titles,
                                       const QLocale& locale, const ListingGeometry& geometry)
    : source_(source), words_(words), titles_(titles), locale_(locale), g_(geometry) {
    // Passes over the records before WindowStart and those without a place in time, once; after
    // this, NextPage goes by WindowEnd alone.
    const RecordList& records = *source_.Records;
    while (next_ < records.size() &&
           !(Timed(records[next_].get()) && records[next_]->Time >= source_.WindowStart))
        ++next_;
}

// Call repeatedly until it returns false; each call clears the page first, so a false return
// leaves it empty.
bool SpreadsheetListing::NextPage(ListingPage& page) {
    const RecordList& records = *source_.Records;
    page.texts.clear();
    // A record without a place in time lists nothing and starts no page.
    while (next_ < records.size() && !Timed(records[next_].get()))
        ++next_;
    // The listing ends at the first timed record after WindowEnd.
    if (next_ >= records.size() || records[next_]->Time > source_.WindowEnd)
        return false;
    int y = g_.FirstTitleY;
    const int unit = g_.Unit;
    // The first three titles are trimmed and set over the time, function and duration columns; the
    // rest, untrimmed, start at ValueTitleX, one unit apart.
    const int titleX[3] = {g_.Left, g_.Left + 2 * unit, g_.DurationX};
    for (int k = 0; k < 3; ++k) {
        const QString title = titles_[k].trimmed();
        if (!title.isEmpty())
            page.texts.push_back({titleX[k], y, title});
    }
    for (int k = 3; k < kListingColumns; ++k) {
        if (!titles_[k].isEmpty())
            page.texts.push_back({g_.ValueTitleX + (k - 3) * unit, y, titles_[k]});
    }
    y += g_.LineHeight;
    // A record's lines stay together: the page is closed after the record that reaches the
    // bottom band, not inside it.
    while (next_ < records.size()) {
        const BaseEvent* record = records[next_].get();
        if (Timed(record) && record->Time > source_.WindowEnd)
            break;
        // The record is consumed before its lines are built, so a record that lists no line is not
        // met again.
        ++next_;
        if (!Timed(record))
            continue;
        for (const ListingLine& line : LinesOf(*record)) {
            for (const ListingText& text : line)
                page.texts.push_back({text.x, y, text.text});
            y += g_.LineHeight;
        }
        // The test comes after the whole record, so a page can run past FullFrom by that record's
        // lines; every page that returns true has taken at least one record.
        if (y >= g_.FullFrom)
            break;
    }
    return true;
}

// False when the panel has no marks or the channel lies outside 0 to kChannels - 1; Shows relies
// on this test before it reads the marks.
bool SpreadsheetListing::Created(int panel, int channel) const {
    const PanelMarks* marks = source_.Marks[static_cast<std::size_t>(panel)];
    return marks != nullptr && channel >= 0 && channel < kChannels && marks->Created[channel];
}

bool SpreadsheetListing::Shows(int panel, int channel) const {
    const PanelMarks* marks = source_.Marks[static_cast<std::size_t>(panel)];
    return Created(panel, channel) && marks->Shown[channel];
}

// A panel without marks gives exponent 0, so its values are listed unscaled.
int SpreadsheetListing::Exponent(int panel, int row, int channel) const {
    const PanelMarks* marks = source_.Marks[static_cast<std::size_t>(panel)];
    if (marks == nullptr)
        return 0;
    // Above a million there is no prefix; a larger power would divide without saying so.
    return std::min(marks->UnitExponent[row][channel], kMaxUnitExponent);
}

// Every number in the listing goes through this one pattern and the listing's locale.
QString SpreadsheetListing::Number(double value) const {
    return FormatFloat(QStringLiteral("0.###"), value, locale_);
}

// Divides by the panel's power of ten and appends the matching prefix: 23000 with exponent 3 is
// listed as Number(23), then FormatUnitPrefix(3), then the unit.
QString SpreadsheetListing::Scaled(double value, int exponent, const QString& unit) const {
    return Number(value / std::pow(10.0, exponent)) + FormatUnitPrefix(exponent) + unit;
}

// The time goes at the left margin and the function two units to its right; an empty function
// leaves only the time.
ListingLine SpreadsheetListing::StartLine(const BaseEvent& record, const QString& function) const {
    ListingLine line;
    Put(line, g_.Left, ListingTimeText(record.Time, locale_));
    Put(line, g_.Left + 2 * g_.Unit, function);
    return line;
}

// Each case checks the record's dynamic type; a record of another type, or a tag with no case,
// gives no lines.
std::vector<ListingLine> SpreadsheetListing::LinesOf(const BaseEvent& record) {
    std::vector<ListingLine> lines;
    switch (record.Tag) {
    case tag::kMedida:
    case tag::kMedidaPeak:
    case tag::kMedidaHalfCycle:
    case tag::kMedidaCrestFactor:
    case tag::kMedidaFund:
    case tag::kMedidaDC:
        if (auto* m = dynamic_cast<const Medida*>(&record))
            IntervalLines(*m, lines);
        break;
    case tag::kDistorsion:
        if (auto* m = dynamic_cast<const Medida*>(&record))
            DistortionLines(*m, lines);
        break;
    case tag::kFactorPotencia:
    case tag::kDFactorPotencia:
    case tag::kCosenoPhi:
    case tag::kSPower:
    case tag::kPReactiva:
    case tag::kPActiva:
    case tag::kEReactiva:
    case tag::kEActiva:
    case tag::kMains1:
    case tag::kMains2:
    case tag::kMains1V:
    case tag::kMains2V:
        if (auto* m = dynamic_cast<const Medida*>(&record))
            FourChannelLine(*m, lines);
        break;
    case tag::kFrecuencia:
    case tag::kDesequilibrio:
    case tag::kSequenceZeroVolt:
    case tag::kSequencePosVolt:
    case tag::kSequenceNegVolt:
    case tag::kDesequilibrioAneg:
    case tag::kSequencePosAmp:
    case tag::kSequenceNegAmp:
    case tag::kSequenceZeroAmp:
        if (auto* d = dynamic_cast<const Desequilibrio*>(&record))
            SingleValueLine(*d, lines);
        break;
    case tag::kPst:
    case tag::kPlt:
    case tag::kPst1min:
    case tag::kPF5:
        if (auto* p = dynamic_cast<const Pst*>(&record))
            FlickerLine(*p, lines);
        break;
    case tag::kDip:
    case tag::kPico:
        if (auto* d = dynamic_cast<const Dip*>(&record))
            DipSwellLine(*d, lines);
        break;
    case tag::kInterrupcion:
        if (auto* i = dynamic_cast<const Interrupcion*>(&record))
            InterruptionLine(*i, lines);
        break;
    case tag::kSinMedidas: {
        ListingLine line = StartLine(record, words_.CadenaNoMeasurements);
        // The duration is added only when the record is an Interrupcion.
        if (auto* i = dynamic_cast<const Interrupcion*>(&record))
            Put(line, g_.DurationX, LongDurationText(i->Duration, words_.Days));
        lines.push_back(std::move(line));
        break;
    }
    case tag::kTransitorio: {
        // TransientLine writes into the last line, so the start line must be pushed first.
        lines.push_back(StartLine(record, words_.CadenaTransitorio));
        TransientLine(lines);
        break;
    }
    default:
        break;
    }
    return lines;
}

// Half 0 lists the voltages, channels 0 to 3, and half 1 the currents, 4 to 7, each only when the
// data set counts records of that kind. Each channel takes a group of three cells (minimum,
// average, maximum) one unit apart. The group keeps its place even when the channel is absent, so
// the columns line up from record to record.
void SpreadsheetListing::IntervalLines(const Medida& record,
                                       std::vector<ListingLine>& lines) const {
    const IntervalKind kind = IntervalKindOf(record.Tag, words_);
    const TypeCountArray& counts = *source_.TypeCounts;
    const int w = g_.Unit;
    const bool kq6480 = source_.Tipo == instrument::kRecorder6480;
    for (int half = 0; half < 2; ++half) {
        if (counts[half == 0 ? kind.voltageCount : kind.currentCount] == 0)
            continue;
        ListingLine line = StartLine(record, half == 0 ? kind.voltageText : kind.currentText);
        int c = g_.ValueX;
        // Channel 0 starts at ValueX. With a unit of 100 and values at 550, a KQ6480 rms voltage
        // puts channel 1 at 850 + 600 = 1450.
        for (int i = 0; i < 4; ++i) {
            // The KQ6480 records its phase on channel 0 and its neutral on channel 1.
            if (kq6480 && record.Tag == tag::kMedida && half == 0 && i == 1)
                c += 6 * w;
            // A KQ6480 half-cycle record moves channel 1 six units and channel 2 three more, and
            // stops before channel 3 in both halves.
            if (kq6480 && record.Tag == tag::kMedidaHalfCycle) {
                if (i == 1)
                    c += 6 * w;
                else if (i == 2)
                    c += 3 * w;
                else if (i == 3)
                    break;
            }
            const int ch = 4 * half + i;
            if (record.Present[ch]) {
                // Scaled kinds divide by the channel's exponent in their row and take the
                // channel's unit; the crest factor lists the bare number with the record's unit.
                auto text = [&](float v) {
                    if (!kind.scaled)
                        return Number(v) + FromStd(record.UnitText());
                    return Scaled(v, Exponent(kPanelVoltageAmps, kind.exponentRow, ch),
                                  FromStd(record.ChannelUnitText(ch)));
                };
                Put(line, c, text(record.Min[ch]));
                Put(line, c + w, text(record.Avg[ch]));
                Put(line, c + 2 * w, text(record.Max[ch]));
            }
            c += 3 * w;
        }
        lines.push_back(std::move(line));
    }
}

// Both lines are always listed, even when empty. Unlike IntervalLines, an absent or hidden channel
// takes no group here: the next shown channel moves into its place.
void SpreadsheetListing::DistortionLines(const Medida& record,
                                         std::vector<ListingLine>& lines) const {
    const int w = g_.Unit;
    const QString unit = FromStd(record.UnitText());
    for (int half = 0; half < 2; ++half) {
        ListingLine line =
            StartLine(record, half == 0 ? QStringLiteral("THD V") : QStringLiteral("THD A"));
        int c = g_.ValueX;
        for (int ch = 4 * half; ch < 4 * half + 4; ++ch) {
            if (!record.Present[ch] || !Shows(kPanelThd, ch))
                continue;
            Put(line, c, Number(record.Min[ch]) + unit);
            Put(line, c + w, Number(record.Avg[ch]) + unit);
            Put(line, c + 2 * w, Number(record.Max[ch]) + unit);
            c += 3 * w;
        }
        lines.push_back(std::move(line));
    }
}

// The power factor, displacement factor and cos phi are listed unscaled. Energies read their marks
// from the energy panel, and mains signalling reads its own panel for both tests.
void SpreadsheetListing::FourChannelLine(const Medida& record,
                                         std::vector<ListingLine>& lines) const {
    const Words& wd = words_;
    QString function;
    int panel = kPanelPower;
    int reference = kPanelVoltageAmps;
    bool scaled = true;
    switch (record.Tag) {
    case tag::kFactorPotencia:
        function = wd.CheckFactorPotencia;
        scaled = false;
        break;
    case tag::kDFactorPotencia:
        function = wd.CadenaDPF;
        scaled = false;
        break;
    case tag::kCosenoPhi:
        function = wd.CadenaCosPhi;
        scaled = false;
        break;
    case tag::kSPower:
        function = wd.CadenaSPower;
        break;
    case tag::kPReactiva:
        function = wd.CadenaPReactiva;
        break;
    case tag::kPActiva:
        function = wd.CadenaPActiva;
        break;
    case tag::kEReactiva:
        function = wd.CadenaEReactiva;
        panel = kPanelEnergy;
        break;
    case tag::kEActiva:
        function = wd.CadenaEActiva;
        panel = kPanelEnergy;
        break;
    default: {
        const QString& which = record.Tag == tag::kMains1    ? wd.CadenaMainsS1
                               : record.Tag == tag::kMains2  ? wd.CadenaMainsS2
                               : record.Tag == tag::kMains1V ? wd.CadenaMainsS1V3s
                                                             : wd.CadenaMainsS2V3s; // tag::kMains2V
        function = wd.CadenaMainsSignaling + " " + which;
        panel = kPanelMainsSignaling;
        reference = kPanelMainsSignaling;
        break;
    }
    }
    ListingLine line = StartLine(record, function);
    const int w = g_.Unit;
    const QString unit = FromStd(record.UnitText());
    int c = g_.ValueX;
    // A listed channel takes a group. A channel not listed keeps its empty group only if the
    // reference panel shows it; otherwise the following channels close up. With every channel
    // shown, a unit of 100 and values at 550, the groups start at 550, 850, 1150 and, after the
    // extra gap, 1750.
    for (int ch = 0; ch < 4; ++ch) {
        if (record.Present[ch] && Shows(panel, ch)) {
            // Row 0 of the panel's exponents serves every record of these kinds.
            const int exponent = Exponent(panel, 0, ch);
            auto text = [&](float v) { return scaled ? Scaled(v, exponent, unit) : Number(v); };
            Put(line, c, text(record.Min[ch]));
            Put(line, c + w, text(record.Avg[ch]));
            Put(line, c + 2 * w, text(record.Max[ch]));
            c += 3 * w;
        } else if (Shows(reference, ch)) {
            c += 3 * w;
        }
        if (ch == 2)
            c += 3 * w; // the neutral group stays empty; channel 3 is the total
    }
    lines.push_back(std::move(line));
}

void SpreadsheetListing::SingleValueLine(const Desequilibrio& record,
                                         std::vector<ListingLine>& lines) const {
    const Words& wd = words_;
    QString function;
    switch (record.Tag) {
    case tag::kFrecuencia:
        function = wd.CadenaFrecuencia;
        break;
    case tag::kDesequilibrio:
        function = wd.CadenaDesequilibrio + " " + wd.CadenaVn;
        break;
    case tag::kSequenceZeroVolt:
        function = wd.CadenaDesequilibrio + " " + wd.CadenaVzero;
        break;
    case tag::kSequencePosVolt:
        function = wd.CadenaDesequilibrio + " " + wd.CadenaVpos;
        break;
    case tag::kSequenceNegVolt:
        function = wd.CadenaDesequilibrio + " " + wd.CadenaVneg;
        break;
    case tag::kDesequilibrioAneg:
        function = wd.CadenaDesequilibrio + " " + wd.CadenaAn;
        break;
    case tag::kSequencePosAmp:
        function = wd.CadenaDesequilibrio + " " + wd.CadenaApos;
        break;
    case tag::kSequenceNegAmp:
        function = wd.CadenaDesequilibrio + " " + wd.CadenaAneg;
        break;
    default: // tag::kSequenceZeroAmp
        function = wd.CadenaDesequilibrio + " " + wd.CadenaAzero;
        break;
    }
    ListingLine line = StartLine(record, function);
    // The value is listed when channel 0 of Voltage and Amps or of Power is shown; for a kClamp718
    // frequency, channel 4 of Voltage and Amps also counts.
    bool shown = Shows(kPanelVoltageAmps, 0) || Shows(kPanelPower, 0);
    if (record.Tag == tag::kFrecuencia && source_.Tipo == instrument::kClamp718)
        shown = shown || Shows(kPanelVoltageAmps, 4);
    // Only channel 0's presence is tested; a single minimum, average and maximum fill the first
    // group.
    if (record.Present[0] && shown) {
        const QString unit = FromStd(record.UnitText());
        Put(line, g_.ValueX, Number(record.Min) + unit);
        Put(line, g_.ValueX + g_.Unit, Number(record.Avg) + unit);
        Put(line, g_.ValueX + 2 * g_.Unit, Number(record.Max) + unit);
    }
    lines.push_back(std::move(line));
}

void SpreadsheetListing::FlickerLine(const Pst& record, std::vector<ListingLine>& lines) const {
    QString function;
    switch (record.Tag) {
    case tag::kPst:
        function = words_.CadenaPst + " ";
        break;
    case tag::kPlt:
        function = words_.CadenaPlt + " ";
        break;
    case tag::kPst1min:
        function = words_.CadenaPst1min;
        break;
    default: // tag::kPF5
        function = words_.CadenaPF5;
        break;
    }
    ListingLine line = StartLine(record, function);
    int c = g_.ValueX;
    // Each shown channel's single value goes in the middle cell of its group, one unit in; hidden
    // or absent channels take no group.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (!record.Present[ch] || !Shows(kPanelFlicker, ch))
            continue;
        Put(line, c + g_.Unit, Number(record.Value[ch]));
        c += 3 * g_.Unit;
    }
    lines.push_back(std::move(line));
}

// Each event channel shown below the event's own, among the four voltages or the four currents,
// moves it one group right. Counting currents on past the voltages put them off the paper.
int SpreadsheetListing::EventX(int base, int channel, bool pairing) {
    // pairing_ is spent on the first shown lower channel: that step is nine units instead of
    // three, and the flag is cleared. With no shown lower channel it stays set for a later
    // interruption. With a unit of 100, after a KQ6480 interruption, channel 2 with channels 0 and
    // 1 shown moves 900 + 300 = 1200 right of the base.
    int x = base;
    for (int below = FirstOfGroup(channel); below < channel; ++below) {
        if (!source_.EventChannelShown[below])
            continue;
        if (pairing && pairing_) {
            x += 9 * g_.Unit;
            pairing_ = false;
        } else {
            x += 3 * g_.Unit;
        }
    }
    return x;
}

// Nothing is listed for a channel at or beyond kChannels or for a hidden event channel. Dips place
// their value 1.5 units after the duration column and swells 3.5, so the two fill different
// columns; each shown lower channel of the same group moves the value three units. With a unit of
// 100 and the duration at 400, a swell on channel 2 with channels 0 and 1 shown lands at 750 + 600
// = 1350.
void SpreadsheetListing::DipSwellLine(const Dip& record, std::vector<ListingLine>& lines) const {
    const int ch = record.Channel;
    if (ch >= kChannels || !source_.EventChannelShown[ch])
        return;
    const bool swell = record.Tag == tag::kPico;
    QString function;
    if (ch < 4)
        function = swell ? words_.CadenaPicoSwell : words_.CadenaHueco;
    else
        function = swell ? QStringLiteral("High Current") : QStringLiteral("Low Current");
    ListingLine line = StartLine(record, function);
    Put(line, g_.DurationX, LongDurationText(record.Duration, words_.Days));
    const int w = g_.Unit;
    const int base = Trunc(g_.DurationX + (swell ? 3.5 : 1.5) * w);
    int x = base;
    for (int below = FirstOfGroup(ch); below < ch; ++below) {
        if (source_.EventChannelShown[below])
            x += 3 * w;
    }
    Put(line, x, Number(record.Value) + " " + FromStd(record.ChannelUnitText(ch)));
    lines.push_back(std::move(line));
}

// An interruption lists its duration, then three zeros, one per cell of its group.
void SpreadsheetListing::InterruptionLine(const Interrupcion& record,
                                          std::vector<ListingLine>& lines) {
    const int ch = record.Channel;
    if (ch >= kChannels || !source_.EventChannelShown[ch])
        return;
    ListingLine line = StartLine(record, words_.CadenaInterrupcion);
    Put(line, g_.DurationX, LongDurationText(record.Duration, words_.Days));
    const int w = g_.Unit;
    // EventX reads the flag left by the previous KQ6480 interruption; this record sets it again
    // only after its own line is placed.
    const int x = EventX(Trunc(g_.DurationX + 1.5 * w), ch, true);
    for (int k = 0; k < 3; ++k)
        Put(line, x + k * w, QStringLiteral("0"));
    lines.push_back(std::move(line));
    // The KQ6480 reports the phase's interruption, then the neutral's: the second of a pair
    // goes under the neutral.
    if (source_.Tipo == instrument::kRecorder6480)
        pairing_ = true;
}

// Adds the transient's marks to the last line, which must already hold its start line. Each
// created Voltage and Amps channel marks its group with the transient word one unit in. Channels 4
// to 7 start again at ValueX, and marked lets a group shared by a voltage and its current carry
// the word once. A channel that was not created still takes its group.
void SpreadsheetListing::TransientLine(std::vector<ListingLine>& lines) const {
    ListingLine& line = lines.back();
    const int w = g_.Unit;
    const bool kq6480 = source_.Tipo == instrument::kRecorder6480;
    std::array<bool, 8> marked{};
    int c = g_.ValueX;
    for (int ch = 0; ch < kChannels; ++ch) {
        // The currents' marks go under the same phase groups as the voltages'.
        if (ch == 4)
            c = g_.ValueX;
        if (!Created(kPanelVoltageAmps, ch)) {
            c += 3 * w;
            continue;
        }
        // The KQ6480 groups move as in the half-cycle layout of IntervalLines, and a created
        // channel 3 ends the loop, so no current channel is visited after it.
        if (kq6480) {
            if (ch == 1)
                c += 6 * w;
            else if (ch == 2)
                c += 3 * w;
            else if (ch == 3)
                break;
        }
        // The group is the offset from ValueX in whole groups: with a unit of 100 and values at
        // 550, c = 1450 is group 3. An offset outside the eight slots is not recorded in marked,
        // so its mark is always written.
        const int group = (c - g_.ValueX) / std::max(1, 3 * w);
        if (group < 0 || group >= static_cast<int>(marked.size()) || !marked[group]) {
            Put(line, c + w, words_.CadenaTransitorio);
            if (group >= 0 && group < static_cast<int>(marked.size()))
                marked[group] = true;
        }
        c += 3 * w;
    }
}

} // namespace senvora
