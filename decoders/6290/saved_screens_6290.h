#pragma once
// The thumbnails and saved screens of a 6290 image: 712-byte blocks holding the data from
// which the logger draws a screen, turned into screen images by the logger screen renderer.

#include "decoders/6290/image_6290.h"
#include "decoders/decode_report.h"
#include "model/records.h"

#include <cstdint>

namespace senvora::decoders {

// Size of a screen record's data: the 38,518-byte screen image and one byte 0.
constexpr std::size_t kScreenRecordSize6290 = 38519;

// Appends a screen record for every thumbnail and then every saved screen of the image, each
// list in its stored order, and returns how many blocks lie whole inside the image. Only those
// are read; the ones the header counts beyond it are reported. Blocks are drawn while their
// records' pictures stay within memory_bound bytes in all; the rest are reported. A block whose
// time is impossible keeps its picture with time 0. The image is never written.
std::uint64_t DecodeSavedScreens6290(const ByteReader& image, const ImageHeader6290& header,
                                     BitmapList& screens, DecodeReport& report,
                                     std::uint64_t memory_bound);

} // namespace senvora::decoders
