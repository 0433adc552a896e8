/*
 * Builds the spreadsheet grid's header from the wiring and instrument, fills the visible rows from
 * a scroll position, and turns a scroll request into a new time window. BuildGridHeader settles
 * the boxes first and only then derives the widths through ColumnsOfBox, so the header and any
 * later toggle of a box give the same widths.
 */
#include "presentation/grid_model.h"

#include "model/instrument_codes.h"
#include "model/record_tags.h"

#include <algorithm>

namespace senvora {

namespace {

const QStringList& PhaseNames(const Configuration& config, const Words& words) {
    // A NomFa of 'E' picks the Euro phase names and anything else the US ones; line-to-line
    // wirings take the delta variant of either.
    const bool euro = config.NomFa == 'E';
    if (IsLineToLineWiring(config))
        return euro ? words.Fases_Euro_Delta : words.Fases_US_Delta;
    return euro ? words.Fases_Euro : words.Fases_US;
}

QString Line(const QStringList& lines, int i) {
    return i < lines.size() ? lines[i] : QString();
}

void SetBox(GridHeader& header, GridBox box, bool on) {
    header.boxes[box].checked = on;
    header.boxes[box].enabled = on;
}

} // namespace

GridHeader BuildGridHeader(const Configuration& config, const Words& words) {
    GridHeader header;
    for (int i = 0; i < 3; ++i)
        header.titles[i] = Line(words.CabecerasRejilla, i);
    header.boxes[kBoxDuration].caption = Line(words.CabecerasRejilla, 2);
    // Column 2 keeps kDurationWidth because the duration box starts checked and nothing below
    // touches it.
    header.widths[0] = 160;
    header.widths[1] = 147;
    header.widths[2] = kDurationWidth;
    const QStringList& phases = PhaseNames(config, words);
    // Group g fills columns 3+3g to 5+3g, so group 4 ends at column 17, the last of the 18.
    for (int g = 0; g < 5; ++g) {
        const QString phase = Line(phases, g);
        header.titles[3 + 3 * g] = phase + " " + words.CadenaMin;
        header.titles[4 + 3 * g] = phase + " " + words.CadenaAvg;
        header.titles[5 + 3 * g] = phase + " " + words.CadenaMax;
        header.boxes[kBoxPhase1 + g].caption = phase;
    }
    switch (config.Topol) {
    case kSinglePhaseNeutral:
        SetBox(header, kBoxPhase2, false);
        SetBox(header, kBoxPhase3, false);
        SetBox(header, kBoxTotal, false);
        break;
    case kSplitPhase:
        SetBox(header, kBoxPhase3, false);
        SetBox(header, kBoxTotal, false);
        break;
    case kThreeElementDelta:
    case kWyeNoNeutral:
        SetBox(header, kBoxNeutral, false);
        break;
    case kSinglePhaseNoNeutral:
        SetBox(header, kBoxPhase2, false);
        SetBox(header, kBoxPhase3, false);
        SetBox(header, kBoxNeutral, false);
        SetBox(header, kBoxTotal, false);
        break;
    default:
        break;
    }
    // This runs after the wiring switch, so for this instrument the neutral box is turned back on
    // even where the wiring turned it off.
    if (config.Tipo == instrument::kRecorder6480) {
        SetBox(header, kBoxPhase2, false);
        SetBox(header, kBoxPhase3, false);
        SetBox(header, kBoxTotal, false);
        SetBox(header, kBoxNeutral, true);
    }
    // A disabled box is also unchecked, so its three columns get width 0 here.
    for (int b = kBoxPhase1; b <= kBoxTotal; ++b) {
        const ColumnSpan span = ColumnsOfBox(static_cast<GridBox>(b), header.boxes[b].checked);
        for (int k = 0; k < span.count; ++k)
            header.widths[span.first + k] = span.width;
    }
    return header;
}

ColumnSpan ColumnsOfBox(GridBox box, bool checked) {
    if (box == kBoxDuration)
        return {2, 1, checked ? kDurationWidth : 0};
    return {3 + 3 * (box - kBoxPhase1), 3, checked ? kGroupWidth : 0};
}

void FillGridRows(const RecordList& records, int first, int visibleRows, const RowContext& context,
                  GridCells& cells) {
    const long long size = static_cast<long long>(records.size());
    int count = 0;
    long long passed = 0;
    // The bound grows by one for each skipped record, so skipped records use up no visible rows.
    // Example: first 100, 20 visible rows and 5 skipped records read up to index 124.
    for (long long i = std::max(first, 0);
         i < visibleRows + static_cast<long long>(first) + passed && i < size; ++i) {
        // Row 0 is the header. The count holds the rows written so far, and WriteRecordRows can
        // write several rows for one record.
        const int row = count + 1;
        const BaseEvent* record = records[static_cast<std::size_t>(i)].get();
        if (record == nullptr)
            continue;
        const char tag = record->Tag;
        // Spectra, screens and RMS profiles take no place in the listing. The row they pass
        // over is the next record's, or cleared after the loop, so nothing of them is formatted:
        // a data set of millions of spectra is passed at the cost of reading their tags.
        if (tag == tag::kEspectro || tag == tag::kMapaDeBits || tag == tag::kPerfilRMS) {
            ++passed;
            continue;
        }
        const QString timeText = RecordTimeText(record->Time, context.Locale);
        cells.ClearRow(row);
        cells.Set(row, 0, timeText);
        count += WriteRecordRows(context, *record, timeText, row, cells);
    }
    // Clears from the row after the last one written up to visibleRows + 1, the partly visible
    // row. Example: 20 visible rows and 15 rows written clear rows 16 to 21.
    while (count <= visibleRows) {
        ++count;
        cells.ClearRow(count);
    }
}

GridScroll ScrollGrid(const RecordList& records, int requested, int position, int maximum,
                      int visibleRows, double windowStart, double windowWidth) {
    GridScroll result;
    const long long size = static_cast<long long>(records.size());
    // With more visible rows than records there is nothing to scroll; the unchanged result leaves
    // both the scroll bar and the time window as they are.
    if (requested == position || records.empty() || visibleRows > size)
        return result;
    result.moved = true;
    if (requested >= 0) {
        // The start moves to the first record from the requested index on that is not kMapaDeBits,
        // or stays as given if there is none. A negative request keeps the start and clamps the
        // position to 0.
        for (long long i = requested; i < size; ++i) {
            const BaseEvent* record = records[static_cast<std::size_t>(i)].get();
            if (record != nullptr && record->Tag != tag::kMapaDeBits) {
                windowStart = record->Time;
                break;
            }
        }
    }
    double windowEnd = windowStart + windowWidth;
    const BaseEvent* last = records.back().get();
    // The test uses the very last record, while the snap uses the last one that is not
    // kMapaDeBits. The start then moves back by the width. Example: width 1, start 9.5 and last
    // time 10 give end 10 and start 9.
    if (last != nullptr && windowEnd > last->Time) {
        for (long long i = size - 1; i >= 0; --i) {
            const BaseEvent* record = records[static_cast<std::size_t>(i)].get();
            if (record != nullptr && record->Tag != tag::kMapaDeBits) {
                windowEnd = record->Time;
                break;
            }
        }
        windowStart = windowEnd - windowWidth;
    }
    result.windowStart = windowStart;
    result.windowEnd = windowEnd;
    result.position = std::clamp(requested, 0, std::max(maximum, 0));
    return result;
}

} // namespace senvora
