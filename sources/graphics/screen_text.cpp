/*
 * Builds, at compile time, the table of display texts that ScreenText reads. Each row first gets
 * its English text in all seven columns. Each entry of kTranslations then replaces its row as a
 * whole, and one cell is reset to a default view last. ScreenText checks the row and language
 * against the table's bounds before indexing, so callers may pass any value. Because the table is
 * constinit, it is complete before any code runs and needs no setup call.
 */
#include "sources/graphics/screen_text.h"

namespace senvora::graphics {

namespace {

using Row = std::array<std::string_view, kScreenLanguages>;

// The English column. Byte escapes are the screen's own codes: 0x86 phi, 0x88 subscript tot,
// 0xB2..0xB4 the stacked digit pairs 12, 23, 31; Latin-1 otherwise. A string literal is split
// where a hex escape would swallow the next letter.
constexpr std::array<std::string_view, kScreenTextRows> kEnglish{
    // 0
    "Battery Life",
    "Booting: ",
    "Flash",
    "Zarbo 6290",
    "www.zarbo-instruments.example",
    "done",
    "Volts/Amps/Hertz",
    "Events",
    // 8
    "Harmonics",
    "Scope",
    "Power",
    "Energy",
    "Menu",
    "Display Contrast",
    "View/Delete",
    "Auto Screens",
    // 16
    "Version",
    "Logging",
    "Event Thresholds",
    "Averaging",
    "Instrument Setup",
    "Current Probes",
    "Power Network",
    "Voltage Transform.",
    // 24
    "Date & Time",
    "Language",
    "m",
    "k",
    "M",
    "G",
    "V",
    "A",
    // 32
    "A rms",
    "V rms",
    "Hz",
    "W",
    "Wh",
    "VA",
    "VAh",
    "VAR",
    // 40
    "VARh",
    "rms",
    "%",
    "OL",
    "OL",
    "OL",
    "OL",
    "----",
    // 48
    "D",
    "D\x88",
    "Q",
    "Q\x88",
    "PF",
    "PF\x88",
    "dPF",
    "rms",
    // 56
    "H0",
    "V",
    "VN",
    "Vrms",
    "A",
    "AN",
    "K",
    "Arms",
    // 64
    "ANrms",
    "F",
    "ph",
    "\x86",
    "DPF",
    "DPF",
    "min",
    "max",
    // 72
    "Ph",
    "(1sec)",
    "(1s)",
    "Plt",
    "Pst",
    "L1",
    "L2",
    "L3",
    // 80
    "N",
    "L\xB2",
    "L\xB3",
    "L\xB4",
    "AB",
    "BC",
    "AC",
    "P\x88",
    // 88
    "P",
    "S",
    "S\x88",
    "t=",
    "L",
    "123",
    "12",
    "1",
    // 96
    "A-C",
    "DF",
    "THD",
    "THDV",
    "THDA",
    "DF",
    "A",
    "B",
    // 104
    "C",
    "V1",
    "V2",
    "V3",
    "A1",
    "A2",
    "A3",
    "Use the power adaptor to;prevent automatic shutdown;during logging!",
    // 112
    "Low battery.;Connect power adapter.",
    "Logging terminated;due to low battery state",
    "Rebooting DSP...;Please wait",
    "DSP does not respond!",
    "Operation locked.;Enter hold mode to unlock.",
    "Logging mode not available.",
    "Screen saved with reference",
    "Previously recorded data will be lost!",
    // 120
    "empty locations left.",
    "No empty locations left.;Delete unused screenshots and retry.",
    "Logging will be stopped;and cannot be continued!",
    "Screen contents will be lost.",
    "Logging Time: ",
    "Averaging period length:;",
    "Clearing flash memory...",
    "Continue,<Enter>;Cancel,<Esc>",
    // 128
    "Continue,<Enter>;Change,<Esc>",
    "<Enter>",
    "Filling Pretrigger.;Please wait...",
    "Do you want to clear all screenhots?",
    "Erasing all screen shots.;Please wait...",
    "Running flash memory cleanup.;Please wait...",
    "%.0fA micro CT detected.",
    "Wendo set detected.",
    // 136
    "No current probe detected!",
    "Initializing flicker filters.;Please wait...",
    "Press <RUN> to start energy timer.",
    "Uploading data to PC...",
    "Stop Logging",
    "Switch back to",
    "hours",
    "m",
    // 144
    "s",
    "d",
    "h",
    "m",
    "s",
    "",
    "Trigger Time:",
    "Thresholds:",
    // 152
    "events acquired",
    "press <RUN> to start logging",
    "waiting for events...",
    "of",
    "Dip on ",
    "Swell on ",
    "Interruption on ",
    "Return ",
    // 160
    "Overflow",
    "select",
    "back",
    "OK",
    "cancel",
    "delete",
    "del. all",
    "view",
    // 168
    "start",
    "<ENTER>",
    "<ESC>",
    "<CURSOR>",
    "<HOLD>",
    "Custom Setting",
    "Logging",
    "View/Delete Screens",
    // 176
    "View Auto Screens",
    "Display Contrast",
    "Instrument Setup",
    "Power Network",
    "Date & Time",
    // The Chinese word for language (U+8BED U+8A00) ends the line; U+8A00 needs the escape.
    "Language/Sprache/L\xEDngua/Idioma/;    Lingua/\x1A\x8B\xED\xE1\x8A\xE2",
    "Contrast",
    "Configuration",
    // 184
    "Nominal Voltage",
    "Freq",
    "low",
    "mid",
    "high",
    "current range",
    "Wye",
    "2 Element Delta",
    // 192
    "3 Element Delta",
    "Split Phase",
    "1 Phase + N",
    "Year",
    "Month",
    "Day",
    "Hour",
    "Minute",
    // 200
    "English",
    "Deutsch",
    "Fran\xE7"
    "ais",
    "Portugu\xEAs",
    "Espa\xF1ol",
    "Italiano",
    "\x1A\x4E\x2D\x65\x87\xE2",
    "Averaging",
    // 208
    "Event Thresholds",
    "Overvoltage Trigger",
    "Voltage Dip Trigger",
    "overvoltage trigger [+%]",
    "voltage dip trigger [-%]",
    "Averaging Period",
    "Currently selected aver.period",
    "Logging time",
    // 216
    "averaging period [s]",
    "Logging time",
    "Current Probes",
    "Voltage Transformers",
    "Version & Calibration",
    "Phase Identification",
    "A,B,C",
    "L1,L2,L3",
    // 224
    "Backlight",
    "auto",
    "manual",
    "no voltage transformers used",
    "transformer ratio",
    "No screen(s) saved",
    "Deleted",
    "Empty",
    // 232
    "primary voltage",
    "secondary voltage",
    "Instrument Type:",
    "Firmware Version:",
    "Calibration Date:",
    "Serial Number:",
    "Web site:",
    "Type",
    // 240
    "Wendo set",
    "micro CT",
    "no probe",
    "Current range:",
    "Current Transformers",
    "no current transformer used",
    "transformer ratio",
    "primary current",
    // 248
    "secondary current",
};

// One row's replacement texts, in the column order of the language constants. Texts should list
// all seven, because an aggregate with fewer entries leaves the rest as empty views, not English.
struct Translation {
    // Must lie in 0..kScreenTextRows - 1; if a row were listed twice, the later entry would win
    // because the entries are applied in order.
    int RowNumber;
    Row Texts;
};

// The rows whose translations are known; every other row reads English in every column.
constexpr Translation kTranslations[] = {
    {7,
     {"Events", "Ereignisse", "Ev\xE9nements", "Eventos", "Eventos", "Eventi",
      "\x1A\x4E\x8B\x4E\xF6\xE2"}},
    {34, {"Hz", "Hz", "HZ", "HZ", "HZ", "Hz", "Hz"}},
    {156,
     {"Dip on ", "Einbruch ", "Creux sur ", "Afundamento em ", "Corte fase ", "Calo su ",
      "\x1A\x9A\xA4\x96\x4D\xE2 "}},
    {160,
     {"Overflow",
      "\xDC"
      "berlauf",
      "D\xE9passements", "Sobrecarga", "Desbordamiento", "Overflow", "\x1A\x6E\xA2\x51\xFA\xE2"}},
};

// The order of steps matters: English goes in first as the default, the translations go over it,
// and the single-cell reset comes last so no translation can undo it. Example: row 34 starts as
// seven copies of Hz and ends with HZ in columns 2 to 4.
constexpr auto BuildTable() {
    std::array<Row, kScreenTextRows> table{};
    for (int r = 0; r < kScreenTextRows; ++r) {
        // fill copies only the view, so the seven cells of a row point at one literal.
        table[r].fill(kEnglish[r]);
    }
    // Each listed row is overwritten in full, so a translated row keeps English in a column only
    // by repeating it, as row 160 does in the Italian column.
    for (const Translation& t : kTranslations) {
        table[t.RowNumber] = t.Texts;
    }
    // A default-constructed view has a null data(), unlike the empty literal held by the other six
    // cells of row 149; the header documents this null entry for readers of the table.
    table[149][language::kChinese] = std::string_view{};
    return table;
}

} // namespace

// constinit requires BuildTable's result to be a constant expression, so a change that breaks this
// fails to build instead of moving the work to startup.
constinit const std::array<Row, kScreenTextRows> ScreenTextTable = BuildTable();

// The language is unsigned, so only its upper bound is checked. Example: ScreenText(34,
// language::kFrench) gives HZ, while row 249 or language 7 gives an empty string.
DisplayString ScreenText(int row, std::uint16_t language) {
    if (row < 0 || row >= kScreenTextRows || language >= kScreenLanguages) {
        return {};
    }
    return AsDisplayString(ScreenTextTable[row][language]);
}

} // namespace senvora::graphics
