/*
 * Reads the typed header lines back into a Configuration. HeaderLineSource hands out one text at a
 * time from the DataFileReader, counting down the lines the file declares and stopping for good
 * once a read fails. ReadHeaderLines picks a parser from the first line, and each parser takes
 * values at fixed columns through the helpers here. A malformed line never makes a parser fail:
 * only damage to the file itself is reported.
 */
#include "model/header_parsers.h"

#include "model/instrument_codes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/data_file_stream.h"

namespace senvora {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text at a column with its leading blanks skipped; empty at or beyond the end.
std::string_view FieldAt(std::string_view line, std::size_t column) {
    // A column past the end yields an empty view, so every parser below gets 0 for a field the
    // line is too short to hold.
    if (column >= line.size())
        return {};
    std::string_view rest = line.substr(column);
    while (!rest.empty() && IsBlank(rest.front()))
        rest.remove_prefix(1);
    return rest;
}

// The longest decimal integer at the column, 0 when there is none; saturates at the i32 range.
std::int32_t IntegerAt(std::string_view line, std::size_t column) {
    std::string_view text = FieldAt(line, column);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    // The limit is 2147483648, one past the int32 maximum. Capping the running value there keeps
    // value * 10 + 9 inside int64 for any number of digits, and still lets -2147483648 come out
    // exactly after negation.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (char c : text) {
        if (!IsDigit(c))
            break;
        value = std::min(value * 10 + (c - '0'), limit);
    }
    if (negative)
        value = -value;
    value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(value);
}

// The longest decimal real (sign, digits, point, digits) at the column, 0 when there is none.
float RealAt(std::string_view line, std::size_t column) {
    std::string_view text = FieldAt(line, column);
    std::size_t start = 0;
    if (!text.empty() && text.front() == '+')
        start = 1; // the number parser takes no plus sign
    std::size_t end = start;
    // A minus is taken only when no plus came first, so +-5 has no digits and gives 0.
    if (end < text.size() && text[end] == '-' && start == 0)
        ++end;
    std::size_t digits = 0;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
        ++digits;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && IsDigit(text[end])) {
            ++end;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0f;
    const std::string_view number = text.substr(start, end - start);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond a double either way: too large when a digit before the point is not 0.
        const std::size_t point = std::min(number.find('.'), number.size());
        const bool large =
            number.substr(0, point).find_first_not_of("-0") != std::string_view::npos;
        // On out of range from_chars leaves value unchanged, so it is set here; e.g. a 1 followed
        // by 400 zeros becomes HUGE_VAL, which the clamp below brings to the float maximum.
        value = std::copysign(large ? HUGE_VAL : 0.0, number.front() == '-' ? -1.0 : 1.0);
    } else if (result.ec != std::errc()) {
        return 0.0f;
    }
    // A value beyond a float keeps the largest one of its sign: infinity would be saved as
    // "inf", which reads back as no number, 0.
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

bool WordAt(std::string_view line, std::size_t column, std::string_view word) {
    // Without the column test, substr would throw for a column past the end; at exactly the end it
    // yields an empty text.
    return column <= line.size() && line.substr(column, word.size()) == word;
}

void CharacterAt(std::string_view line, std::size_t column, char& field) {
    if (column < line.size())
        field = line[column];
}

// Column 1, as column 0 holds the 0 byte that marks a header line.
bool IsChannelLine(std::string_view line) {
    return WordAt(line, 1, "Canal=");
}

} // namespace

bool HeaderLineSource::Next(std::string& line) {
    line.clear();
    if (damaged_)
        return false;
    // A line is counted off whenever any remain, even when Next is called directly rather than
    // through NextCounted, so the count tracks every line read until it reaches 0.
    if (remaining_ > 0)
        --remaining_;
    if (!file_.ReadText(line)) {
        damaged_ = true;
        line.clear();
        return false;
    }
    return true;
}

bool HeaderLineSource::NextCounted(std::string& line) {
    line.clear();
    // A count at or below 0 returns false without reading and without marking damage.
    return remaining_ > 0 && Next(line);
}

bool HeaderLineSource::SkipRest() {
    std::string line;
    while (NextCounted(line)) {
    }
    return !damaged_;
}

HeaderKind HeaderKindOf(std::string_view first_line) {
    // The longer words are tested first, since Tipo= alone would match them too.
    if (WordAt(first_line, 1, "Tipo=TORVIK/H"))
        return HeaderKind::Torvik;
    if (WordAt(first_line, 1, "Tipo=K7Rv05"))
        return HeaderKind::K7R;
    if (WordAt(first_line, 1, "Tipo="))
        return HeaderKind::Generic;
    return HeaderKind::Unknown;
}

void ParseGenericHeader(HeaderLineSource& lines, Configuration& header,
                        std::string_view first_line) {
    // The code letter sits at column 6, right after Tipo=; a first line too short for it keeps
    // Tipo as it was.
    CharacterAt(first_line, 6, header.Tipo);
    if (header.Tipo == instrument::kRecorder6480)
        header.SampleRate = 32000;

    std::string line;
    for (std::size_t i = 0; i < header.Dip.size(); ++i) {
        // The line is consumed even when it is not a channel line, so the lines after it are still
        // read at their places; that channel keeps its values.
        lines.Next(line);
        // The channel number written in the line is not read: the line's place names it.
        if (!IsChannelLine(line))
            continue;
        header.Dip[i] = IntegerAt(line, 14);
        header.Pico[i] = IntegerAt(line, 24);
        header.Umbral[i] = IntegerAt(line, 36);
        // The flag is only raised: NoRegistraInte, or no word at all, leaves it as it was.
        if (WordAt(line, 41, "Interrupciones"))
            header.Interrupciones[i] = 1;
    }

    if (lines.Next(line)) {
        header.Me = IntegerAt(line, 5);
        header.PT = IntegerAt(line, 19);
        header.ST = IntegerAt(line, 30);
        header.PC = IntegerAt(line, 41);
        header.SC = IntegerAt(line, 52);
    }
    if (lines.Next(line)) {
        header.VNom = RealAt(line, 7);
        header.CNom = RealAt(line, 23);
        header.FNom = RealAt(line, 39);
        header.Topol = IntegerAt(line, 56);
        header.Idiom = IntegerAt(line, 70);
        CharacterAt(line, 84, header.NomFa);
    }
    lines.Next(line); // the closing line carries nothing
}

void ParseTorvikHeader(HeaderLineSource& lines, Configuration& header,
                       std::string_view first_line) {
    header.Tipo = instrument::kTorvikH;
    std::string line;
    while (lines.NextCounted(line)) {
        if (!IsChannelLine(line))
            continue;
        // Channels are numbered from 1; a number out of range, however far, names none.
        const std::int32_t number = IntegerAt(line, 8);
        // A number too large for int32 saturates at its maximum and is skipped like any other
        // out-of-range number.
        if (number < 1 || number > static_cast<std::int32_t>(header.Dip.size()))
            continue;
        const std::int32_t c = number - 1;
        header.Dip[c] = IntegerAt(line, 15);
        header.Pico[c] = IntegerAt(line, 25);
        header.Umbral[c] = IntegerAt(line, 37);
        if (WordAt(line, 41, "Interrupciones"))
            header.Interrupciones[c] = 1;
        // Unlike Interrupciones, the on flag is written either way: 1 when " On " stands at column
        // 55, else 0.
        header.ChannelOn[c] = WordAt(line, 55, " On ") ? 1 : 0;
    }
}

void ParseK7RHeader(HeaderLineSource& lines, Configuration& header, std::string_view first_line) {
    header.Tipo = instrument::kK7R;
    std::string line;
    // A line that is not a channel line is still consumed, so the next read is taken as the ratio
    // line.
    if (lines.Next(line) && IsChannelLine(line)) {
        // One channel line describes the three phases alike.
        const std::int32_t dip = IntegerAt(line, 15);
        const std::int32_t pico = IntegerAt(line, 25);
        for (int c = 0; c < 3; ++c) {
            header.Dip[c] = dip;
            header.Pico[c] = pico;
        }
        // Only channel 0 gets the threshold, interruption and on flags, while the first three
        // channels share dip and peak.
        header.Umbral[0] = IntegerAt(line, 37);
        if (WordAt(line, 41, "Interrupciones"))
            header.Interrupciones[0] = 1;
        header.ChannelOn[0] = WordAt(line, 55, " On ") ? 1 : 0;
    }
    if (lines.Next(line)) {
        header.PT = IntegerAt(line, 5);
        header.ST = IntegerAt(line, 17);
        header.PC = IntegerAt(line, 29);
        header.SC = IntegerAt(line, 36);
    }
    if (lines.Next(line)) {
        header.VNom = RealAt(line, 7);
        header.CNom = RealAt(line, 24);
        header.FNom = RealAt(line, 41);
        header.Topol = IntegerAt(line, 63);
    }
    if (lines.Next(line))
        header.Idiom = IntegerAt(line, 9);
}

bool ReadHeaderLines(DataFileReader& file, Configuration& header, std::string_view first_line,
                     std::int32_t remaining) {
    HeaderLineSource lines(file, remaining);
    switch (HeaderKindOf(first_line)) {
    case HeaderKind::Torvik:
        ParseTorvikHeader(lines, header, first_line);
        break;
    case HeaderKind::K7R:
        ParseK7RHeader(lines, header, first_line);
        break;
    case HeaderKind::Generic:
        ParseGenericHeader(lines, header, first_line);
        break;
    case HeaderKind::Unknown:
        return lines.SkipRest();
    }
    return !lines.Damaged();
}

} // namespace senvora
