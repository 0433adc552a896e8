/*
 * Builds the recording header as text lines: a type line, one channel line per Dip entry, a ratio
 * line, a nominal line and a closing line. It then overwrites each line's first byte with 0 and
 * hands the lines to the writer in that order. Numbers go through std::to_chars and are
 * right-aligned in fixed widths. So as long as a value fits its width, it starts at the column
 * where ParseGenericHeader looks for it.
 */
#include "model/header_lines.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "model/data_file_stream.h"

namespace senvora {

namespace {

// Right-aligned in width characters, widening when the text needs more.
void AppendPadded(std::string& line, const char* first, const char* last, std::size_t width) {
    // A text longer than the width is written whole, which moves every later field of the line to
    // the right; e.g. 12345 in width 4 takes five columns.
    const std::size_t size = static_cast<std::size_t>(last - first);
    if (size < width)
        line.append(width - size, ' ');
    line.append(first, last);
}

// Like "%<width>d".
void AppendInteger(std::string& line, std::int32_t value, std::size_t width) {
    // Sixteen characters hold any int32_t, the longest being -2147483648 with eleven.
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    AppendPadded(line, text, result.ptr, width);
}

// Like "%<width>.2f" of the value widened to double.
void AppendFixed2(std::string& line, float value, std::size_t width) {
    const double wide = value;
    if (std::isnan(wide)) {
        // The parser finds no digit in nan, -nan or inf and reads any of them back as 0.
        const char* text = std::signbit(wide) ? "-nan" : "nan";
        AppendPadded(line, text, text + std::char_traits<char>::length(text), width);
        return;
    }
    if (std::isinf(wide)) {
        const char* text = wide < 0 ? "-inf" : "inf";
        AppendPadded(line, text, text + std::char_traits<char>::length(text), width);
        return;
    }
    char text[64]; // a float's largest magnitude has 39 digits before the point
    // Two decimals in fixed notation: e.g. 230.0f in width 10 gives four blanks, then 230.00.
    const auto result = std::to_chars(text, text + sizeof text, wide, std::chars_format::fixed, 2);
    AppendPadded(line, text, result.ptr, width);
}

std::string TypeLine(const Configuration& header) {
    std::string line = " Tipo=";
    line += header.Tipo;
    return line;
}

std::string ChannelLine(const Configuration& header, int k) {
    std::string line = " Canal=";
    // With values within their widths, Dip starts at column 14, Pico at 24 and Umbral at 36, and
    // the flag word follows the blank at 40; these are the columns ParseGenericHeader reads.
    AppendInteger(line, k, 2);
    line += " Dip=";
    AppendInteger(line, header.Dip[k], 4);
    line += " Pico=";
    AppendInteger(line, header.Pico[k], 4);
    line += " Umbral=";
    AppendInteger(line, header.Umbral[k], 4);
    line += header.Interrupciones[k] ? " Interrupciones" : " NoRegistraInte";
    return line;
}

std::string RatioLine(const Configuration& header) {
    std::string line = "  Me=";
    AppendInteger(line, header.Me, 10);
    line += " PT=";
    AppendInteger(line, header.PT, 7);
    line += " ST=";
    AppendInteger(line, header.ST, 7);
    line += " PC=";
    AppendInteger(line, header.PC, 7);
    line += " SC=";
    AppendInteger(line, header.SC, 7);
    return line;
}

std::string NominalLine(const Configuration& header) {
    std::string line = "  VNom=";
    AppendFixed2(line, header.VNom, 10);
    line += " CNom=";
    AppendFixed2(line, header.CNom, 10);
    line += " FNom=";
    AppendFixed2(line, header.FNom, 10);
    line += " Topol=";
    AppendInteger(line, header.Topol, 7);
    line += " Idiom=";
    AppendInteger(line, header.Idiom, 7);
    line += " NomFa=";
    line += header.NomFa;
    return line;
}

} // namespace

std::vector<std::string> ComposeHeaderLines(const Configuration& header) {
    std::vector<std::string> lines;
    lines.reserve(kHeaderLineCount);
    lines.push_back(TypeLine(header));
    for (int k = 0; k < static_cast<int>(header.Dip.size()); ++k)
        lines.push_back(ChannelLine(header, k));
    lines.push_back(RatioLine(header));
    lines.push_back(NominalLine(header));
    // Every other line begins with a blank, so the 0 written below replaces padding; here it
    // replaces the leading 1.
    lines.push_back("12345678901234");
    // The first byte marks a header line for the reader.
    for (std::string& line : lines)
        line[0] = '\0';
    return lines;
}

void WriteHeaderLines(DataFileWriter& file, const Configuration& header) {
    for (const std::string& line : ComposeHeaderLines(header))
        file.WriteText(line);
}

} // namespace senvora
