#pragma once
// What each record type writes into the spreadsheet grid: how many rows it makes, the name in
// column 1, the duration of an event in column 2 and the values of the five column groups
// (phase 1, phase 2, phase 3, neutral, total; Min Avg Max each) in columns 3 to 17.
// Plain functions over plain inputs, so every row can be checked without a window.

#include "model/instrument_codes.h"
#include "model/records.h"
#include "presentation/data_set_view.h"
#include "presentation/grid_cells.h"
#include "presentation/words.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace senvora {

// What the row writers read besides the record itself.
struct RowContext {
    const senvora::Words* Words = nullptr; // never null while writing
    QLocale Locale;
    // The data set's instrument code; the KQ6480 places channel 1 in the neutral group.
    char Tipo = instrument::kNone;
    // Unit exponents (powers of ten) of the Voltage and Amps panel by row and channel: row 0
    // RMS, 1 peak, 2 half cycle, 3 DC, 4 fundamental.
    std::array<std::array<std::int32_t, kChannels>, 5> VoltageAmpsExponents{};
    // Unit exponents of the Power panel; channels 0 to 3 are phases 1 to 3 and the total.
    std::array<std::int32_t, kChannels> PowerExponents{};
    // Channels whose strip exists on the Voltage and Amps, Power, Flicker or THD panel: a
    // transient is marked only on these.
    ChannelFlags TransientMarkChannels{};
};

// The context of a data window's rows: its instrument, its panels' unit exponents and strips,
// the user's locale.
RowContext RowContextFor(const DataSetView& view, const Words& words);

// The record's time as "<short date> <long time> <ms>ms", the milliseconds rounded.
QString RecordTimeText(double time, const QLocale& locale);

// Hours, minutes, seconds and milliseconds of a span's fraction of a day, and its whole days,
// after rounding the span to the millisecond. A span that is negative or not a number counts
// as 0.
struct DurationParts {
    std::int64_t days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int msec = 0;
};
DurationParts SplitDuration(double span);
// "2h. 5m. 30s. " or, below an hour, "0m. 1s. 250ms. ".
QString ShortDurationText(double span);
// "3days, 4h. 12m. " from one day up (daysWord after the number), else the short form.
QString LongDurationText(double span, const QString& daysWord);

// Writes the record's rows from `row` on (the row already holds timeText in column 0; a
// further row is cleared and gets timeText first) and returns the rows completed: 0, 1 or 2.
int WriteRecordRows(const RowContext& context, const BaseEvent& record, const QString& timeText,
                    int row, GridCells& cells);

} // namespace senvora
