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

// The header lines after the first, read one text at a time. Each kind of header has its own
// number of lines, which older writers did not always match in the file's line count: the
// generic and K7Rv05 parsers read their own lines whatever the count says, and only the
// TORVIK/H parser, whose length is open, goes by the count. Every read is bounded by the file.
class HeaderLineSource {
public:
    HeaderLineSource(DataFileReader& file, std::int32_t remaining)
        : file_(file), remaining_(remaining) {}

    // The next line, whatever the count holds; false (and an empty line) when the file is
    // damaged.
    bool Next(std::string& line);
    // The next line while the count still holds one.
    bool NextCounted(std::string& line);
    // Reads past the lines the count still holds; false when the file is damaged.
    bool SkipRest();
    bool Damaged() const { return damaged_; }

private:
    DataFileReader& file_;
    std::int32_t remaining_;
    bool damaged_ = false;
};

enum class HeaderKind { Generic, Torvik, K7R, Unknown };

// From column 1 on: "Tipo=TORVIK/H", else "Tipo=K7Rv05", else "Tipo=".
HeaderKind HeaderKindOf(std::string_view first_line);

// The layout of WriteHeaderLines: eleven lines after the first, whatever the count holds.
void ParseGenericHeader(HeaderLineSource& lines, Configuration& header,
                        std::string_view first_line);
// "Tipo=TORVIK/H": every line the count still holds; sets the channel-on flags.
void ParseTorvikHeader(HeaderLineSource& lines, Configuration& header, std::string_view first_line);
// "Tipo=K7Rv05": four lines after the first, whatever the count holds.
void ParseK7RHeader(HeaderLineSource& lines, Configuration& header, std::string_view first_line);

// The header dispatch: runs the parser the first line names; the reader's line loop ends there.
// A first line no parser takes says nothing of what follows, so the lines the count still
// holds are read past. False when the file is damaged.
bool ReadHeaderLines(DataFileReader& file, Configuration& header, std::string_view first_line,
                     std::int32_t remaining);

} // namespace senvora
