#pragma once
// The 91x analyser's screen picture, saved by its vendor library beside the log after a
// download. The data set keeps it upside down, as the screens page expects.

#include "model/records.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace senvora::decoders {

// The file image with its pixel rows in reverse order, headers and palette kept byte for byte;
// nothing when it is not an uncompressed BMP whose pixels lie inside it.
std::optional<std::vector<std::uint8_t>> SwapBitmapRows91x(std::span<const std::uint8_t> file);

// Appends the picture at path as a screen record. When the file is missing or not such a
// picture, says so once and appends nothing; false then.
bool LoadScreenBitmap91x(const QString& path, BitmapList& screens);

} // namespace senvora::decoders
