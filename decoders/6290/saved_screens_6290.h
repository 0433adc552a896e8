#pragma once
// The thumbnails and saved screens of a 6290 image: 712-byte blocks that the logger screen
// renderer turns into screen images.

#include "decoders/6290/image_6290.h"
#include "model/records.h"

#include <cstdint>

namespace senvora::decoders {

// Appends a screen record for every thumbnail and saved screen of the image, in that order,
// and returns how many blocks lie inside the image.
std::uint64_t DecodeSavedScreens6290(const ByteReader& image, const ImageHeader6290& header,
                                     BitmapList& screens);

} // namespace senvora::decoders
