#pragma once
// The Summary page's texts: the read-only table of the instrument, wiring, recording times,
// interval, counts and thresholds, and the rules by which the user's edits of location, client
// and notes reach the recording header.

#include "model/configuration.h"
#include "platform/datetime.h"
#include "presentation/data_set_classification.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

namespace senvora {

struct SummaryCell {
    int column = 0;
    int row = 0;
    QString text;
    bool operator==(const SummaryCell&) const = default;
};

struct SummaryTable {
    std::vector<SummaryCell> cells; // in writing order; a later cell replaces an earlier one
    std::vector<std::pair<int, int>> column_widths; // (column, width)
    // The text finally at (column, row); empty when nothing was written there.
    QString At(int column, int row) const;
};

struct SummaryInput {
    const Configuration* config = nullptr;
    const TypeCountArray* counts = nullptr;
    bool has_records = false;
    DateTime first_time = 0;
    DateTime last_time = 0;
    QStringList row_titles;               // the main window's summary titles
    QString intervals_without_meas_title; // "Number of intervals without measurements"
    QLocale locale;
};

// "ZARBO KQ6480" ..., or an empty string for a type without a model name.
QString ModelText(char tipo);
// The translated wiring name, or an empty string for a code outside 0..9.
QString WiringText(std::int32_t topol);
// "0h 10m 0s 0ms" for a 10-minute interval, its units in the user's language.
QString IntervalText(DateTime interval);

SummaryTable BuildSummaryTable(const SummaryInput& input);

// The edits write through to the header: true when `text` differs from `stored` (which then
// takes it); an equal text changes nothing.
bool ApplyEditText(std::string& stored, const QString& text);
// The memo's lines against the note lines: with as many lines as notes each differing line
// replaces its note; otherwise the notes are rebuilt from the lines. True when anything
// changed (a rebuild always counts as a change).
bool ApplyMemoLines(std::vector<std::string>& notes, const QStringList& lines);
// The lines of a memo's text; an empty text has none.
QStringList MemoLines(const QString& text);

} // namespace senvora
