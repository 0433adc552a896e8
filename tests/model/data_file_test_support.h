/*
 * Turns records into strings and builds byte strings so tests can compare decoded data and
 * hand-craft input files. DescribeRecord tries each concrete record type in turn with
 * dynamic_cast, and the first branch that matches decides the output. DescribeAll applies it to
 * every element of a list of owning pointers, so a whole decode becomes a vector of strings that
 * EXPECT_EQ can diff line by line. ReadFileBytes loads a fixture file unchanged. Bytes appends
 * fields in host byte order, and Text adds a 32-bit length in front of each string.
 */
#pragma once
// Helpers shared by the data-file tests: a readable dump of a record's stored fields (so a
// mismatch shows which field differs) and small byte builders for hand-made files.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/records.h"

namespace senvora::test {

// Every value is followed by a space inside brackets, so an empty series prints as "[]" while an
// absent channel prints no brackets at all.
inline void DumpSeries(std::ostringstream& out, const FloatSeries& series) {
    out << '[';
    for (float v : series)
        out << v << ' ';
    out << ']';
}

// Every field the data file keeps, exactly (hex floats), nothing it does not keep.
inline std::string DescribeRecord(const BaseEvent& record) {
    std::ostringstream out;
    // The hexfloat flag stays on the stream for every later float and double, so values that
    // differ only in their last bit still give different strings.
    out << std::hexfloat << "tag " << record.Tag << " time " << record.Time;
    if (auto* r = dynamic_cast<const PerfilRMS*>(&record)) {
        // The int() casts make byte-sized flags print as digits rather than as characters.
        out << " step " << r->Step << " has " << int(r->HasMax) << int(r->HasAvg) << int(r->HasMin);
        for (int c = 0; c < kChannels; ++c) {
            out << " | " << int(r->ProfilePresent[c]);
            // An absent channel contributes only its flag, so leftover series in that channel
            // cannot make two records compare unequal.
            if (!r->ProfilePresent[c])
                continue;
            if (r->HasMax)
                DumpSeries(out, r->MaxSeries[c]);
            if (r->HasAvg)
                DumpSeries(out, r->AvgSeries[c]);
            if (r->HasMin)
                DumpSeries(out, r->MinSeries[c]);
        }
    } else if (auto* m = dynamic_cast<const Medida*>(&record)) {
        for (int c = 0; c < kChannels; ++c) {
            out << " | " << int(m->Present[c]);
            if (m->Present[c])
                out << ' ' << m->Min[c] << ' ' << m->Max[c] << ' ' << m->Avg[c];
        }
    } else if (auto* t = dynamic_cast<const Transitorio*>(&record)) {
        out << " reserved " << t->Reserved;
        for (int c = 0; c < kChannels; ++c) {
            out << " | " << int(t->Present[c]);
            if (t->Present[c])
                DumpSeries(out, t->Samples[c]);
        }
    } else if (auto* e = dynamic_cast<const Espectro*>(&record)) {
        for (int c = 0; c < kChannels; ++c) {
            out << " | " << int(e->Present[c]);
            if (e->Present[c])
                DumpSeries(out, e->Orders[c]);
        }
    } else if (auto* p = dynamic_cast<const Pst*>(&record)) {
        for (int c = 0; c < kChannels; ++c) {
            out << " | " << int(p->Present[c]);
            if (p->Present[c])
                out << ' ' << p->Value[c];
        }
    } else if (auto* u = dynamic_cast<const Desequilibrio*>(&record)) {
        // Only the first presence flag is consulted, because this record keeps a single set of
        // values.
        out << " | " << int(u->Present[0]);
        if (u->Present[0])
            out << ' ' << u->Min << ' ' << u->Max << ' ' << u->Avg;
    } else if (auto* s = dynamic_cast<const VRT*>(&record)) {
        out << " value " << s->Value << " channel " << int(s->Channel);
    } else if (auto* d = dynamic_cast<const Dip*>(&record)) {
        out << " duration " << d->Duration << " value " << d->Value << " channel "
            << int(d->Channel);
    } else if (auto* j = dynamic_cast<const SinMedidas*>(&record)) {
        out << " duration " << j->Duration;
    } else if (auto* i = dynamic_cast<const Interrupcion*>(&record)) {
        out << " duration " << i->Duration << " channel " << int(i->Channel);
    } else if (auto* b = dynamic_cast<const MapaDeBits*>(&record)) {
        // The size comes first and then every byte in decimal, so both a length mismatch and a
        // single changed byte show up in the diff.
        out << " size " << b->Size() << " bytes";
        for (std::uint8_t byte : b->Data)
            out << ' ' << int(byte);
    }
    return out.str();
}

// The list order is kept, so records that come back in a different order fail the comparison.
template <typename List> std::vector<std::string> DescribeAll(const List& list) {
    std::vector<std::string> out;
    for (const auto& record : list)
        out.push_back(DescribeRecord(*record));
    return out;
}

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses stop the line from being parsed as a function declaration, and {} is
    // the end-of-stream iterator. A file that cannot be opened gives an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Appends little-endian fields to a hand-made file.
class Bytes {
public:
    Bytes& Raw(const std::string& bytes) {
        data_ += bytes;
        return *this;
    }
    Bytes& U8(std::uint8_t v) { return Put(v); }
    Bytes& I32(std::int32_t v) { return Put(v); }
    Bytes& U32(std::uint32_t v) { return Put(v); }
    Bytes& F32(float v) { return Put(v); }
    Bytes& F64(double v) { return Put(v); }
    // No terminator is written, so "ab" becomes a four-byte length of 2 followed by 'a' and 'b'.
    Bytes& Text(const std::string& text) {
        I32(static_cast<std::int32_t>(text.size()));
        return Raw(text);
    }
    const std::string& str() const { return data_; }
    const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(data_.data()); }
    std::size_t size() const { return data_.size(); }

private:
    // The object's bytes are copied as they sit in memory, so F64(0.5) appends eight bytes in the
    // host's order.
    template <typename T> Bytes& Put(T v) {
        char raw[sizeof v];
        std::memcpy(raw, &v, sizeof v); // the tests run on a little-endian machine
        data_.append(raw, sizeof v);
        return *this;
    }
    std::string data_;
};

} // namespace senvora::test
