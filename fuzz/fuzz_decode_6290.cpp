// Feeds arbitrary bytes to the 6290 decoder as a downloaded memory image.
#include "decoders/6290/decode_image_6290.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    senvora::Configuration config;
    senvora::RecordList records;
    senvora::BitmapList screens;
    // Each call starts from an empty configuration, record list and screen list, so whatever they
    // hold afterwards came from this input alone.
    const senvora::decoders::Image6290Result result = senvora::decoders::DecodeImage6290(
        config, records, std::span<const std::uint8_t>(data, size), screens);
    // The reported count must equal everything appended, records and screens together.
    if (result.Count != records.size() + screens.size())
        __builtin_trap();
    // An input judged not an image must leave no records behind.
    if (result.Status == senvora::decoders::Image6290Status::NotAnImage && !records.empty())
        __builtin_trap();
    return 0;
}
