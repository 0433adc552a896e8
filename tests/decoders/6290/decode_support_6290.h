/*
 * Bundles one decode of a 6290 image with its inputs and outputs, so a test can read the
 * configuration, the decoded records, the screens and the issue report together and query records
 * by their one-character tag. At and StampAt build matching times on one fixed day for comparing
 * decoded record times.
 */
#pragma once
// Decoding a built image in one call, and finding records of one class in the result.

#include "decoders/6290/decode_image_6290.h"
#include "platform/datetime.h"
#include "tools/image_builder_6290.h"

#include <vector>

namespace senvora::decoders {

struct Decoded6290 {
    Configuration Config;
    RecordList Records;
    BitmapList Screens;
    Image6290Result Result;

    // The cast is unchecked, so T must be the class the decoder uses for that tag. Matches keep
    // decode order.
    template <typename T> std::vector<const T*> All(char tag) const {
        std::vector<const T*> found;
        for (const auto& r : Records) {
            if (r->Tag == tag)
                found.push_back(static_cast<const T*>(r.get()));
        }
        return found;
    }
    std::string Tags() const {
        std::string tags;
        for (const auto& r : Records)
            tags += r->Tag;
        return tags;
    }
};

inline Decoded6290 Decode(const std::vector<std::uint8_t>& bytes, Configuration config = {}) {
    Decoded6290 d;
    // The config is moved in before decoding, so any fields the decoder fills end up in the
    // returned Config.
    d.Config = std::move(config);
    d.Result = DecodeImage6290(d.Config, d.Records, bytes, d.Screens);
    return d;
}

inline Decoded6290 Decode(const image6290::Description& description) {
    return Decode(image6290::Build(description));
}

inline DateTime At(int hour, int minute, int second, int msec = 0) {
    return EncodeDate(2024, 3, 14) + EncodeTime(hour, minute, second, msec);
}

inline image6290::Stamp StampAt(int hour, int minute, int second) {
    image6290::Stamp s;
    s.hour = hour;
    s.minute = minute;
    s.second = second;
    return s;
}

} // namespace senvora::decoders
