/*
 * Turns a recording's configuration and per-type counts into (column, row, text) cells for the
 * Summary page, and writes the user's edited texts back as Windows-1252 byte strings.
 * BuildSummaryTable uses ModelText, WiringText and IntervalText and only appends cells, so when
 * two cells share a place, the later one is what SummaryTable::At returns. The edit helpers return
 * whether the stored text changed.
 */
#include "presentation/summary_texts.h"

#include "model/instrument_codes.h"

#include "platform/format.h"
#include "platform/i18n.h"
#include "platform/windows1252.h"

namespace senvora {

// Walks every cell rather than stopping at the first match, so the cell written last at (column,
// row) is the one returned.
QString SummaryTable::At(int column, int row) const {
    QString text;
    for (const SummaryCell& cell : cells)
        if (cell.column == column && cell.row == row)
            text = cell.text;
    return text;
}

QString ModelText(char tipo) {
    switch (tipo) {
    case instrument::kRecorder6480:
        return QStringLiteral("ZARBO KQ6480");
    case instrument::kClamp718:
        return QStringLiteral("ZARBO 718");
    case instrument::kAnalyser91x:
        return QStringLiteral("ZARBO 914/915");
    case instrument::kLogger6290:
        return QStringLiteral("ZARBO 6290");
    default:
        return {};
    }
}

QString WiringText(std::int32_t topol) {
    static const char* const kWirings[] = {
        "Wye mode",
        "2-element delta mode",
        "Single phase with neutral mode",
        "Split phase mode",
        "3-element delta mode",
        "Single phase without neutral mode",
        "Wye without neutral mode",
        "Delta high leg mode",
        "Delta open leg mode",
        "Wye 2 1/2 element mode",
    };
    // The bounds match the ten names above, so no other code reaches the array.
    if (topol < 0 || topol > 9)
        return {};
    return Translate(kWirings[topol]);
}

QString IntervalText(DateTime interval) {
    const TimeFields fields = DecodeTime(interval);
    // The units are words of the user's language.
    return Translate("%1h %2m %3s %4ms")
        .arg(fields.hour)
        .arg(fields.minute)
        .arg(fields.second)
        .arg(fields.msec);
}

SummaryTable BuildSummaryTable(const SummaryInput& in) {
    SummaryTable table;
    // Both pointers are dereferenced unchecked, so config and counts must be set even when
    // has_records is false.
    const Configuration& config = *in.config;
    const TypeCountArray& n = *in.counts;
    auto put = [&](int column, int row, const QString& text) {
        table.cells.push_back({column, row, text});
    };
    auto number = [](std::int64_t value) { return QString::number(value); };

    const QString model = ModelText(config.Tipo);
    if (!model.isEmpty())
        put(2, 0, model);
    // Without records the table holds only the model name, with no titles and no column widths.
    if (!in.has_records)
        return table;

    const QString wiring = WiringText(config.Topol);
    if (!wiring.isEmpty())
        put(2, 1, wiring);
    for (int row = 0; row < in.row_titles.size(); ++row)
        put(0, row, in.row_titles[row]);
    table.column_widths.push_back({0, 230});
    table.column_widths.push_back({1, 180});

    put(1, 0, FormatDateTime(QStringLiteral("c"), in.first_time, in.locale));
    put(1, 1, FormatDateTime(QStringLiteral("c"), in.last_time, in.locale));
    put(1, 2, IntervalText(config.Interval));

    // Half-cycle values stand in when there are no RMS values; with neither the row reads 0,
    // as every other count and the printed summary do.
    const std::int64_t rms = std::int64_t(n[kCountMV]) + n[kCountMA];
    put(1, 3, number(rms != 0 ? rms : std::int64_t(n[kCountGV]) + n[kCountGA]));
    // The same fallback for the second count row: the kCountmV count, or the kCountmA count when
    // that is 0.
    put(1, 4, number(n[kCountmV] ? n[kCountmV] : n[kCountmA]));
    // The ten counters fill rows 5 to 14 in this order, beside row_titles[5] to row_titles[14].
    const TypeCounter row_counters[] = {kCountF, kCountA, kCountD, kCountP, kCountI,
                                        kCountT, kCountR, kCountw, kCountv, kCountS};
    for (int i = 0; i < 10; ++i)
        put(1, 5 + i, number(n[row_counters[i]]));

    if (config.Tipo == instrument::kRecorder6480) {
        // Written after the titles, so row 15's title is this text even when row_titles has a
        // sixteenth entry.
        put(0, 15, in.intervals_without_meas_title);
        put(1, 15, number(n[kCountj]));
        table.column_widths.push_back({2, 175});
        // Column 2 row 1 already holds the wiring name, so At returns this threshold text instead.
        put(2, 1, Translate("Dip Threshold = ") + number(config.Dip[0]));
        put(2, 2, Translate("Swell Threshold = ") + number(config.Pico[0]));
    } else if (config.Tipo == instrument::kTorvikH) {
        for (int c = 0; c < 2; ++c) {
            table.column_widths.push_back({c + 2, 175});
            // For kTorvikH, column 2 row 0 already holds the model name, so At returns this
            // channel text instead.
            put(c + 2, 0,
                Translate("Channel ") + number(c + 1) +
                    (config.ChannelOn[c] ? Translate(" (On)") : Translate(" (Off)")));
            put(c + 2, 1, Translate("Dip Threshold = ") + number(config.Dip[c]));
            put(c + 2, 2, Translate("Swell Threshold = ") + number(config.Pico[c]));
            put(c + 2, 3, Translate("Threshold = ") + number(config.Umbral[c]));
            if (config.Interrupciones[c])
                put(c + 2, 4, Translate("Interruption Recording"));
        }
    }
    return table;
}

bool ApplyEditText(std::string& stored, const QString& text) {
    // Compares the converted bytes, so two texts that convert to the same bytes count as
    // unchanged.
    std::string bytes = ToWindows1252(text);
    if (bytes == stored)
        return false;
    stored = std::move(bytes);
    return true;
}

bool ApplyMemoLines(std::vector<std::string>& notes, const QStringList& lines) {
    // Example: notes {a, b} and lines {a, c} replace only the second note and return true; lines
    // {a} rebuild the notes as {a}.
    if (static_cast<std::size_t>(lines.size()) == notes.size()) {
        bool changed = false;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            std::string line = ToWindows1252(lines[static_cast<qsizetype>(i)]);
            if (line != notes[i]) {
                notes[i] = std::move(line);
                changed = true;
            }
        }
        return changed;
    }
    notes.clear();
    for (const QString& line : lines)
        notes.push_back(ToWindows1252(line));
    return true;
}

QStringList MemoLines(const QString& text) {
    // QString::split on an empty text gives one empty line, which ApplyMemoLines would store as
    // one empty note.
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

} // namespace senvora
