// Any bytes as the header lines of a data file, one line per "\n"-separated piece, the first
// one's first byte made 0 as the writer marks a header line; the line count holds every line
// after the first. Reading must never read outside the lines, and what it reads must survive
// the round trip: its twelve lines composed, read back and composed again give the same lines,
// except a line whose values are wider than their columns (those shift, as the format allows).
#include "model/data_file_stream.h"
#include "model/header_lines.h"
#include "model/header_parsers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace senvora;

// The length of each composed line when every value fits its columns.
constexpr std::array<std::size_t, kHeaderLineCount> kFittingLength{7,  55, 55, 55, 55, 55,
                                                                   55, 55, 55, 59, 85, 14};

bool Read(const std::vector<std::string>& lines, Configuration& header) {
    DataFileWriter file;
    for (std::size_t k = 1; k < lines.size(); ++k)
        file.WriteText(lines[k]);
    const std::string_view bytes = file.Bytes();
    DataFileReader reader(bytes.data(), bytes.size());
    return ReadHeaderLines(reader, header, lines[0], static_cast<std::int32_t>(lines.size() - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    if (lines[0].empty())
        return 0;
    lines[0][0] = '\0';

    Configuration first;
    if (!Read(lines, first))
        return 0;
    const std::vector<std::string> composed = ComposeHeaderLines(first);
    Configuration again;
    if (!Read(composed, again))
        __builtin_trap();
    const std::vector<std::string> recomposed = ComposeHeaderLines(again);
    for (std::size_t k = 0; k < composed.size(); ++k)
        if (composed[k].size() == kFittingLength[k] && recomposed[k] != composed[k])
            __builtin_trap();
    return 0;
}
