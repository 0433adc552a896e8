#pragma once
// Reading the typed header lines back. The first header line names the kind of header: the
// layout WriteHeaderLines writes, or one of two older kinds that are only read. Each parser
// takes its values from fixed columns; a field it does not read keeps its value.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/configuration.h"

namespace senvora {

class DataFileReader;

// The header lines that the file's line count still holds, read one text at a time. A parser
// never reads beyond the count, so the interval and the entries stay in step whatever the
// header holds.
class HeaderLineSource {
public:
    HeaderLineSource(DataFileReader& file, std::int32_t remaining)
        : file_(file), remaining_(remaining) {}

    // The next line; false (and an empty line) when the count is spent or the file is damaged.
    bool Next(std::string& line);
    // Reads past the lines no parser took; false when the file is damaged.
    bool SkipRest();

private:
    DataFileReader& file_;
    std::int32_t remaining_;
    bool damaged_ = false;
};

enum class HeaderKind { Generic, Torvik, K7R, Unknown };

// From column 1 on: "Tipo=TORVIK/H", else "Tipo=K7Rv05", else "Tipo=".
HeaderKind HeaderKindOf(std::string_view first_line);

// The layout of WriteHeaderLines: eleven lines after the first.
void ParseGenericHeader(HeaderLineSource& lines, Configuration& header,
                        std::string_view first_line);
// "Tipo=TORVIK/H": every line the count still holds; sets the channel-on flags.
void ParseTorvikHeader(HeaderLineSource& lines, Configuration& header, std::string_view first_line);
// "Tipo=K7Rv05": four lines after the first.
void ParseK7RHeader(HeaderLineSource& lines, Configuration& header, std::string_view first_line);

// The header dispatch: runs the parser the first line names (none for an unknown kind), then
// reads past whatever lines the count still holds. False when the file is damaged.
bool ReadHeaderLines(DataFileReader& file, Configuration& header, std::string_view first_line,
                     std::int32_t remaining);

} // namespace senvora
