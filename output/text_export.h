#pragma once
// The tab-delimited text export of a data window's visible time window, and the text export of
// one transient's waveforms. Both write CR LF line ends to a device, in Windows-1252 when every
// text fits it and else in UTF-8 behind a byte-order mark (output/export_encoding.h), and never
// touch a file name or a widget; the caller chooses the file and reports failures.
//
// File format of the text export (what spreadsheet users and their macros rely on):
// - Values (the Events box not ticked): a header line "Date<TAB>Time<TAB>" followed by one title
//   per column, each title followed by a tab, and no line end of its own; then per time stamp
//   of the window one row that starts with CR LF: "dd/mm/yyyy<TAB>hh:mm:ss <ms>ms<TAB>" and one
//   cell per column, each followed by a tab. The file ends after the last cell.
//   Every row has every column: a group that has no value for a row writes empty cells, and so
//   does a channel the record does not hold or a harmonic order past the end of a spectrum.
//   When two records of one kind fall in one row, the later one writes the cells of the
//   channels it holds (the orders of a spectrum it holds); the others keep the earlier values.
// - Events (the Events box ticked): the header "Date", "Time", "Type", "Duration" and one title
//   per shown event channel, each followed by a tab, then CR LF; then one line per event of the
//   window, ended by CR LF. Only event columns are written, whatever else is ticked.
// - Channel names: every channel, current channels included, is named from the phase list of
//   the recording's phase naming, the line-to-line list for the wiring modes 1, 4 and 6; the
//   name of channel c is line c mod 4 (so current channel 4 of a delta recording is "L12").
//   The power and energy groups name their fourth column from line 4 ("Total").
// - Numbers use the decimal separator of the locale passed in, with at least three decimals.

#include "output/export_input.h"
#include "output/progress_step.h"

#include <QLocale>
#include <array>

class QIODevice;

namespace senvora {

// The export dialog's boxes in their order; the last is "Events".
constexpr int kExportChoiceBoxes = 35;
constexpr int kExportEventsBox = 34;
using ExportChoice = std::array<bool, kExportChoiceBoxes>;

// Writes the export of the view's visible time window. False when the device refused a write
// or `step` answered false. `step` hears how many of the view's records have been walked.
bool WriteTextExport(QIODevice& out, const DataSetView& view, const ExportChoice& boxes,
                     const QLocale& locale, const Words& words, const ProgressStep& step = {});

// File format of the transient export: "Time<TAB>" and "Channel <n><TAB>" for each listed
// channel (held by the transient and shown, numbered from 1), CR LF; then one row per sample:
// the time in seconds from the first sample, then each listed channel's sample in its physical
// unit, every cell followed by a tab, and CR LF. Channels shorter than the longest leave their
// cells empty past their end. `sampleRate` is in samples per second.
bool WriteTransientExport(QIODevice& out, const Transitorio& transient, const ChannelFlags& shown,
                          int sample_rate, const QLocale& locale);

} // namespace senvora
