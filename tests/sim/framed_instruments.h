#pragma once
// Whole framed-protocol instruments for the download tests: a 718 clamp and a 6290 logger
// that answer identification and every download request from their memory contents, with
// fault options, and that say which image the program should build from what they sent.

#include "tests/sim/instruments.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace senvora::sim {

// Faults common to both instruments, chosen per request line (without its "\r").
struct FramedFaults {
    // The first n answers to the line carry a bad CRC (in a 718 batch: on frame bad_frame);
    // kAlways for a line so noisy that no answer to it ever checks.
    static constexpr int kAlways = 1 << 30;
    std::map<QByteArray, int> bad_crc;
    int bad_frame = 0;
    // The answer to the line is this short answer ("{fail}", "{busy}") count times, after the
    // first skip answers.
    struct ShortAnswer {
        QByteArray text;
        int count = 1;
        int skip = 0;
    };
    std::map<QByteArray, ShortAnswer> short_answer;
    // Stray bytes before every data frame.
    QByteArray noise;
    // Answers go out in pieces of this many bytes (0: whole).
    int piece_bytes = 0;
    // No answer at all from the first line that begins with this (empty: never silent): the
    // instrument stalls for good.
    QByteArray silent_from;
    // The first n requests of the line go unanswered: the line stalls, then comes back.
    std::map<QByteArray, int> unanswered;
    // The first n answers to the line lose their last frame (a batch of four of five).
    std::map<QByteArray, int> drop_last_frame;
};

class FramedSim : public SimInstrument {
public:
    void Hear(const QByteArray& bytes, const Answer& answer) override;

    FramedFaults faults;
    std::vector<QByteArray> lines; // every line heard, in order
    // All bytes both ways, for the line-time figure.
    std::uint64_t bytes_heard = 0;
    std::uint64_t bytes_sent = 0;

protected:
    // The frames (or short answer) for a line; empty for no answer.
    virtual std::vector<QByteArray> Reply(const QByteArray& line) = 0;
    virtual QByteArray Prefix() const = 0;
    virtual QByteArray Terminator() const = 0;
    QByteArray Frame(const QByteArray& payload) const {
        return DataFrame(Prefix(), payload, Terminator());
    }

private:
    void Send(const QByteArray& bytes, const Answer& answer);
    QByteArray line_;
    bool silent_ = false;
    std::map<QByteArray, int> seen_;
};

class Sim718 : public FramedSim {
public:
    // counts of areas 1, 2, 3 and the concatenated area; one record set serves every area
    std::uint16_t areas[4] = {0, 0, 0, 0};
    QByteArray header = QByteArray(28, '\0'); // record count at 2, kind at 8 (SetRecords)
    std::vector<QByteArray> records;          // payloads
    std::vector<QByteArray> screens;          // payloads (1682 bytes for a real screen)
    bool short_directory = false;
    bool answer_end = true;

    // n records of kind (72 bytes for kinds 0/1), interval 60 s; patterned contents.
    void SetRecords(int n, std::uint16_t kind, int size = 72);
    void SetScreens(int n, int size = 1682);
    // Serves the directory, header, records and screens of an image laid out as the download
    // lays it out (a 26-byte head, or 20 bytes when no area held records). A head with records
    // but no area counts puts them in area 1, since only areas with a count are asked for.
    void ServeImage(const std::vector<std::uint8_t>& image);
    // The image as the download lays it out from these contents.
    QByteArray ExpectedImage() const;

protected:
    std::vector<QByteArray> Reply(const QByteArray& line) override;
    QByteArray Prefix() const override { return "{250,dat,"; }
    QByteArray Terminator() const override { return "}\n"; }
    QByteArray DirectoryPayload() const;
};

class Sim6290 : public FramedSim {
public:
    std::uint16_t thumbnails = 0;
    std::uint16_t screens = 0;
    std::int16_t record_type = 0;
    std::uint32_t records = 0;
    std::uint32_t curves = 0;
    std::int32_t record_size = 64; // bytes per record item sent
    int curve_stride = 16;
    QByteArray config = QByteArray(92, '\0');
    int short_directory_bytes = 0; // nonzero: the directory payload is cut to this
    bool answer_wake = true;
    QByteArray header_tail = QByteArray("\x44\x33\x22\x11\x88\x77\x66\x55", 8);

    // Serves the sections of an image laid out as the download lays it out.
    void ServeImage(const std::vector<std::uint8_t>& image);

    // Patterned item bytes of each section, as sent (without the two leading bytes).
    QByteArray Item(char section, std::uint32_t n) const;
    QByteArray ExpectedImage() const;

protected:
    std::vector<QByteArray> Reply(const QByteArray& line) override;
    QByteArray Prefix() const override { return "{102,dat,"; }
    QByteArray Terminator() const override { return "}\r"; }

private:
    QByteArray image_;
};

} // namespace senvora::sim
