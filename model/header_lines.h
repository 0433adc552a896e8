#pragma once
// The recording header's fixed fields as twelve typed text lines of the data file. Every value
// stands in fixed columns, so the reader finds it again by column; a header line is told from a
// note line by its first byte, 0.

#include <string>
#include <vector>

#include "model/configuration.h"

namespace senvora {

class DataFileWriter;

constexpr int kHeaderLineCount = 12;

// The twelve lines as they are stored, first byte already 0. Numbers never follow the C
// library's locale.
std::vector<std::string> ComposeHeaderLines(const Configuration& header);

// Writes the twelve lines as data-file texts at the writer's position.
void WriteHeaderLines(DataFileWriter& file, const Configuration& header);

} // namespace senvora
