/*
 * Simulated framed-protocol instruments that answer the program's request lines and compute the
 * image the download should build from their answers. FramedSim::Hear gathers bytes into lines at
 * each '\r' and applies the FramedFaults options. It asks the subclass's Reply for frames and
 * hands them out through Send, whole or in pieces. Sim718 and Sim6290 keep their memory contents
 * in public fields, filled from patterns (SetRecords, SetScreens, the pattern branch of Item) or
 * by ServeImage from an existing image. ExpectedImage lays the same contents out again, and Reply
 * reads the fields at each request, so a change takes effect from the next request.
 */
#include "tests/sim/framed_instruments.h"

#include <QList>

namespace senvora::sim {

namespace {

// Writes v's low 16 bits little-endian over existing bytes, so b must already hold at+2 bytes.
void Put16(QByteArray& b, int at, std::uint32_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
// Writes the low half first, so 0x11223344 lands as 44 33 22 11.
void Put32(QByteArray& b, int at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
// Deterministic filler in which byte i is (seed*31 + i*7 + 1) mod 256, so different seeds give
// different contents; seed 1000 and i 0 give 31001 mod 256 = 25.
QByteArray Pattern(int size, std::uint32_t seed) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((seed * 31 + std::uint32_t(i) * 7 + 1) & 0xFF);
    return b;
}
// A frame's entry in a 718 image: length bytes, comma, payload, CRC.
QByteArray Entry(const QByteArray& frame) {
    // Strips the 9-character "{250,dat," prefix and the 2-byte "}\n" terminator, so this only fits
    // 718 frames.
    return frame.mid(9, frame.size() - 11);
}

} // namespace

void FramedSim::Hear(const QByteArray& bytes, const Answer& answer) {
    bytes_heard += std::uint64_t(bytes.size());
    for (const char c : bytes) {
        // Bytes up to '\r' build the line; the '\r' is not stored and is not part of the fault-map
        // keys.
        if (c != '\r') {
            line_.append(c);
            continue;
        }
        const QByteArray line = line_;
        line_.clear();
        lines.push_back(line);
        // Silence is permanent: the matching line and every later line get no answer, though lines
        // still records them.
        if (!faults.silent_from.isEmpty() && line.startsWith(faults.silent_from))
            silent_ = true;
        if (silent_)
            continue;
        // seen is the count of earlier requests for this line (0 on the first) and counts withheld
        // ones too, so unanswered n swallows requests 0 to n-1 and answers the next.
        const int seen = seen_[line]++;
        if (const auto stall = faults.unanswered.find(line);
            stall != faults.unanswered.end() && seen < stall->second)
            continue;
        const auto short_answer = faults.short_answer.find(line);
        // Short answers cover requests skip to skip+count-1, so with skip 1 and count 2 the first
        // request is answered normally and the second and third get the text; they bypass the CRC,
        // drop and noise faults.
        if (short_answer != faults.short_answer.end() && seen >= short_answer->second.skip &&
            seen < short_answer->second.skip + short_answer->second.count) {
            Send(short_answer->second.text + "\r\n", answer);
            continue;
        }
        std::vector<QByteArray> frames = Reply(line);
        // An empty reply means no answer, even when faults are set for the line.
        if (frames.empty())
            continue;
        const auto bad = faults.bad_crc.find(line);
        if (bad != faults.bad_crc.end() && seen < bad->second) {
            // A bad_frame past the end of the batch falls back to the last frame. Both terminators
            // are two bytes, so size-4 is the low CRC byte, and XOR with 0x5A always changes it.
            QByteArray& frame = frames[std::min<std::size_t>(faults.bad_frame, frames.size() - 1)];
            frame[frame.size() - 4] = char(frame[frame.size() - 4] ^ 0x5A);
        }
        const auto drop = faults.drop_last_frame.find(line);
        // A single frame is never dropped, so a one-frame answer still arrives whole.
        if (drop != faults.drop_last_frame.end() && seen < drop->second && frames.size() > 1)
            frames.pop_back();
        QByteArray all;
        for (const QByteArray& frame : frames)
            all += frame;
        // Only data frames get noise, because plain answers such as "{ok}" do not start with the
        // prefix.
        if (all.startsWith(Prefix()))
            all.prepend(faults.noise);
        Send(all, answer);
    }
}

void FramedSim::Send(const QByteArray& bytes, const Answer& answer) {
    bytes_sent += std::uint64_t(bytes.size());
    // bytes_sent counts every byte even when the answer is split; with piece_bytes 4, a 10-byte
    // answer goes out as 4, 4 and 2 bytes.
    if (faults.piece_bytes <= 0) {
        answer(bytes);
        return;
    }
    for (qsizetype at = 0; at < bytes.size(); at += faults.piece_bytes)
        answer(bytes.mid(at, faults.piece_bytes));
}

// ---- 718 ----

void Sim718::SetRecords(int n, std::uint16_t kind, int size) {
    // Replaces any earlier records, and record i is patterned from seed 1000+i, so each record
    // differs.
    records.clear();
    for (int i = 0; i < n; ++i)
        records.push_back(Pattern(size, std::uint32_t(i) + 1000));
    // The header is patterned, then the count (32-bit at 2), the kind (at 8) and 60 (at 22) are
    // written over it. Its patterned bytes at 10..13 and 24..27 still reach ExpectedImage.
    header = Pattern(28, 7);
    Put32(header, 2, std::uint32_t(n));
    Put16(header, 8, kind);
    Put16(header, 22, 60);
}

void Sim718::SetScreens(int n, int size) {
    screens.clear();
    for (int i = 0; i < n; ++i) {
        QByteArray screen = Pattern(size, std::uint32_t(i) + 5000);
        // Only screens longer than 6 bytes get 10 written at offset 4; shorter ones stay pure
        // pattern.
        if (size > 6)
            Put16(screen, 4, 10);
        screens.push_back(screen);
    }
}

void Sim718::ServeImage(const std::vector<std::uint8_t>& image) {
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
    const auto word = [&](int at) {
        return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
    };
    // The head is read little-endian: the screen count at 0, four area counts at 2..9, and a
    // 32-bit record count at 10..13.
    const int screen_count = word(0);
    for (int i = 0; i < 4; ++i)
        areas[i] = word(2 + 2 * i);
    const std::uint32_t record_count = std::uint32_t(word(10)) | std::uint32_t(word(12)) << 16;
    const bool any_area = areas[0] + areas[1] + areas[2] + areas[3] > 0;
    // Only areas with a count get asked for, so records with no area count are put in area 1.
    if (record_count > 0 && !any_area)
        areas[0] = 1;
    int at = 20;
    header = QByteArray(28, '\0');
    // A 26-byte head carries header fields: image 10..13 goes to header 2..5, 14..15 to 8..9,
    // 16..19 to 10..13 and 20..25 to 22..27. Otherwise the head is 20 bytes and header stays zero.
    if (record_count > 0 || any_area) {
        header.replace(2, 4, bytes.mid(10, 4));
        header.replace(8, 2, bytes.mid(14, 2));
        header.replace(10, 4, bytes.mid(16, 4));
        header.replace(22, 6, bytes.mid(20, 6));
        at = 26;
    }
    // Each entry: a 24-bit payload length, a comma, the payload, two check bytes.
    const auto next_payload = [&] {
        const int length = word(at) | std::uint8_t(bytes[at + 2]) << 16;
        const QByteArray payload = bytes.mid(at + 4, length);
        // at moves past 3 length bytes, the comma, the payload and 2 check bytes, so a 72-byte
        // payload moves it by 78.
        at += length + 6;
        return payload;
    };
    records.clear();
    // Records come first, then screens, and each loop stops once fewer than 4 bytes remain, so a
    // cut image serves only what it holds.
    for (std::uint32_t i = 0; i < record_count && at + 4 <= bytes.size(); ++i)
        records.push_back(next_payload());
    screens.clear();
    for (int i = 0; i < screen_count && at + 4 <= bytes.size(); ++i)
        screens.push_back(next_payload());
}

// Bytes 28..37 hold the screen count and the four area counts, the same 10 bytes that open
// ExpectedImage.
QByteArray Sim718::DirectoryPayload() const {
    QByteArray d(38, '\0');
    Put16(d, 4, 3);
    Put16(d, 6, 14);
    d.replace(8, 8, "SIM718-1");
    Put16(d, 28, std::uint16_t(screens.size()));
    for (int i = 0; i < 4; ++i)
        Put16(d, 30 + 2 * i, areas[i]);
    // short_directory keeps 30 bytes, so the screen count stays but the area counts are lost.
    return short_directory ? d.left(30) : d;
}

std::vector<QByteArray> Sim718::Reply(const QByteArray& line) {
    // An empty line, meaning a bare '\r', is the wake call.
    if (line.isEmpty())
        return {"{ok}\r\n"};
    if (line == "{100,dir,}")
        return {Frame(DirectoryPayload())};
    if (line.startsWith("{250,hdr,rec"))
        return {Frame(header)};
    if (line == "{250,end,}")
        return answer_end ? std::vector<QByteArray>{"{ok}\n"} : std::vector<QByteArray>{};
    if (line.startsWith("{250,rec,scr")) {
        // The number sits between the 12-character prefix and the closing brace: "{250,rec,scr3}"
        // gives k 3, served as screens[2]. A number outside 1..screens.size() gets no answer.
        const int k = line.mid(12, line.size() - 13).toInt();
        if (k < 1 || k > int(screens.size()))
            return {};
        return {Frame(screens[std::size_t(k - 1)])};
    }
    if (line.startsWith("{250,rec,rec")) {
        // Drops "{250,rec," and "}" and then splits on commas, so "{250,rec,rec2,rec5}" serves
        // zero-based records 2 to 5, cut short at the end of records. A single part serves one
        // record.
        const QList<QByteArray> parts = line.mid(9, line.size() - 10).split(',');
        const int first = parts[0].mid(3).toInt();
        const int last = parts.size() > 1 ? parts[1].mid(3).toInt() : first;
        std::vector<QByteArray> frames;
        for (int i = first; i <= last && i < int(records.size()); ++i)
            frames.push_back(Frame(records[std::size_t(i)]));
        return frames;
    }
    return {};
}

QByteArray Sim718::ExpectedImage() const {
    const QByteArray d = DirectoryPayload();
    // The image opens with the directory's screen count and area counts.
    QByteArray image = d.mid(28, 10);
    // With no area counts, the head is 20 bytes and no records are written, even if records is
    // filled.
    if (areas[0] + areas[1] + areas[2] + areas[3] == 0) {
        image += QByteArray(10, '\0');
    } else {
        image += header.mid(2, 4) + header.mid(8, 2);
        const int kind = header[8] | (header[9] << 8);
        // Kind 6 writes ten zeros in place of header 10..13 and 22..27, and kinds 0 and 1 write
        // zeros in place of 26..27; every path brings the head to 26 bytes.
        if (kind == 6) {
            image += QByteArray(10, '\0');
        } else {
            image += header.mid(10, 4) + header.mid(22, 2) + header.mid(24, 2);
            image += kind == 0 || kind == 1 ? QByteArray(2, '\0') : header.mid(26, 2);
        }
        for (const QByteArray& record : records)
            image += Entry(DataFrame("{250,dat,", record, "}\n"));
    }
    for (const QByteArray& screen : screens)
        image += Entry(DataFrame("{250,dat,", screen, "}\n"));
    return image;
}

// ---- 6290 ----

namespace {

// Reads bytes bytes little-endian, so 34 12 read with bytes 2 gives 0x1234.
std::uint32_t Get(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | std::uint8_t(b[at + i]);
    return v;
}

} // namespace

void Sim6290::ServeImage(const std::vector<std::uint8_t>& image) {
    image_ = QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
    // The head holds the counts at 4, 10, 16, 22 and 30 and the section offsets at 12, 18, 26 and
    // 34.
    thumbnails = std::uint16_t(Get(image_, 4, 2));
    screens = std::uint16_t(Get(image_, 10, 2));
    record_type = std::int16_t(Get(image_, 16, 2));
    records = Get(image_, 22, 4);
    curves = Get(image_, 30, 4);
    const std::uint32_t record_offset = Get(image_, 26, 4);
    const std::uint32_t curve_offset = Get(image_, 34, 4);
    const std::uint32_t record_end =
        curves > 0 ? curve_offset : std::uint32_t(image_.size()) - 16 * curves;
    // The record size is the span from the record offset to the curves divided by the count:
    // offset 1000, curves at 1640 and 10 records give 64.
    record_size = records > 0 ? std::int32_t((record_end - record_offset) / records) : 0;
    // Curve items are 12 bytes for record type 4, 8 for type 5 and 16 otherwise.
    curve_stride = record_type == 4 ? 12 : record_type == 5 ? 8 : 16;
    // config is the 92 bytes at the offset stored at 18, and header_tail is head bytes 38..45.
    config = image_.mid(int(Get(image_, 18, 4)), 92);
    header_tail = image_.mid(38, 8);
}

QByteArray Sim6290::Item(char section, std::uint32_t n) const {
    // Once an image is served, items are sliced from it at the head's offsets. Otherwise they are
    // patterned, with seeds shifted by 100, 200, 300 and 400 so the sections differ.
    if (!image_.isEmpty()) {
        switch (section) {
        case 'r':
            return image_.mid(int(Get(image_, 26, 4) + std::uint32_t(record_size) * n),
                              record_size);
        case 's':
            return image_.mid(int(Get(image_, 12, 4) + 712 * n), 712);
        case 't':
            // Thumbnails start right after the 46-byte head.
            return image_.mid(int(46 + 712 * n), 712);
        case 'c':
            return image_.mid(int(Get(image_, 34, 4) + std::uint32_t(curve_stride) * n),
                              curve_stride);
        default:
            // Any other section letter returns config.
            return config;
        }
    }
    switch (section) {
    case 'r':
        return Pattern(record_size, n + 100);
    case 's':
        return Pattern(712, n + 200);
    case 't':
        return Pattern(712, n + 300);
    case 'c':
        return Pattern(curve_stride, n + 400);
    default:
        return config;
    }
}

std::vector<QByteArray> Sim6290::Reply(const QByteArray& line) {
    // Every 6290 payload starts with these two bytes, and Item leaves them out.
    const QByteArray skip("\x01\x02", 2);
    if (line.isEmpty())
        return answer_wake ? std::vector<QByteArray>{"{ok}\r\n"} : std::vector<QByteArray>{};
    if (line == "VC?")
        return {"Zarbo 6290 logger, V2.05\r\n"};
    if (line == "{100,dir,}") {
        QByteArray d(46, '\0');
        Put16(d, 0, 102);
        Put16(d, 2, 5);
        Put16(d, 4, thumbnails);
        Put32(d, 6, 0xDEADBEEF); // offsets the program fills in itself
        Put16(d, 10, screens);
        Put16(d, 16, std::uint16_t(record_type));
        Put32(d, 22, records);
        Put32(d, 30, curves);
        d.replace(38, 8, header_tail);
        QByteArray payload = skip + d;
        // The cut counts the two leading bytes as part of the payload.
        if (short_directory_bytes > 0)
            payload = payload.left(short_directory_bytes);
        return {Frame(payload)};
    }
    if (line == "{102,rec,hdr1}")
        return {Frame(skip + config)};
    if (line.startsWith("{102,rec,")) {
        const QByteArray kind = line.mid(9, 3);
        // "{102,rec,scr7}" gives kind "scr" and n 7, and any kind other than rec, scr or thu is
        // taken as a curve.
        const std::uint32_t n = line.mid(12, line.size() - 13).toUInt();
        const char section = kind == "rec" ? 'r' : kind == "scr" ? 's' : kind == "thu" ? 't' : 'c';
        return {Frame(skip + Item(section, n))};
    }
    return {};
}

QByteArray Sim6290::ExpectedImage() const {
    // The layout is the 46-byte head, then thumbnails, screens, 92 bytes of config and records,
    // then curves at 16 bytes each.
    const std::uint32_t screen_offset = 46 + 712 * thumbnails;
    const std::uint32_t config_offset = screen_offset + 712u * screens;
    const std::uint32_t record_offset = config_offset + 92;
    const std::uint32_t curve_offset = record_offset + std::uint32_t(record_size) * records;
    QByteArray image(int(curve_offset + 16 * curves), '\0');
    Put16(image, 0, 102);
    Put16(image, 2, 5);
    Put16(image, 4, thumbnails);
    Put32(image, 6, 46);
    Put16(image, 10, screens);
    Put32(image, 12, screen_offset);
    Put16(image, 16, std::uint16_t(record_type));
    Put32(image, 18, config_offset);
    Put32(image, 22, records);
    Put32(image, 26, record_offset);
    Put32(image, 30, curves);
    // With no curves, the curve offset is 0.
    Put32(image, 34, curves > 0 ? curve_offset : 0);
    image.replace(38, 8, header_tail);
    // The store rule reserves room behind the last screen-sized item it writes.
    const auto place = [&](std::uint32_t at, const QByteArray& item, std::uint32_t reserve,
                           std::uint32_t grow) {
        // When fewer than reserve bytes remain from at, the image grows to at+grow. With one
        // thumbnail and nothing else, config goes at 758 in an 850-byte image, short of 758+712,
        // so the image becomes 758+4808 = 5566 bytes.
        if (std::uint32_t(image.size()) < at + reserve)
            image.append(QByteArray(int(at + grow) - image.size(), '\0'));
        image.replace(int(at), item.size(), item);
    };
    // The order of these calls matters because growth depends on the size so far.
    place(config_offset, config, 712, 4808);
    for (std::uint32_t n = 0; n < records && record_size > 0; ++n)
        place(record_offset + std::uint32_t(record_size) * n, Item('r', n), 712, 4808);
    for (std::uint32_t n = 0; n < screens; ++n)
        place(screen_offset + 712 * n, Item('s', n), 712, 4808);
    for (std::uint32_t n = 0; n < thumbnails; ++n)
        place(46 + 712 * n, Item('t', n), 712, 4808);
    for (std::uint32_t n = 0; n < curves; ++n)
        place(curve_offset + std::uint32_t(curve_stride) * n, Item('c', n),
              std::uint32_t(curve_stride), std::uint32_t(curve_stride) + 4096);
    return image;
}

} // namespace senvora::sim
