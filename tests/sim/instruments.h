#pragma once
// Instruments as the program hears them on the line: each takes the bytes the program wrote
// and answers with bytes, as the real instrument would. The same models run behind the
// scripted peer of the protocol tests and behind a pseudo-terminal in the end-to-end tests.
//
// To simulate a further conversation (a download), derive from SimInstrument, or extend
// FramedInstrument's table of request lines and answers.

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>

namespace senvora::sim {

using Answer = std::function<void(const QByteArray& bytes)>;

class SimInstrument {
public:
    virtual ~SimInstrument() = default;
    // Bytes the program wrote, as they arrived (a command may come in pieces); the instrument
    // answers through answer, any number of times.
    virtual void Hear(const QByteArray& bytes, const Answer& answer) = 0;
};

// Hears everything, answers nothing.
class SilentInstrument : public SimInstrument {
public:
    void Hear(const QByteArray&, const Answer&) override {}
};

// A TORVIK-family instrument at identification: echoes "?" and answers "I" with its three ID
// bytes. The wake-up " . . " goes unanswered.
class TorvikInstrument : public SimInstrument {
public:
    explicit TorvikInstrument(const QByteArray& id) : id_(id) {}
    void Hear(const QByteArray& bytes, const Answer& answer) override;

    char echo = '?'; // what it echoes to "?"
    int questions = 0;
    int identifications = 0;

private:
    QByteArray id_;
};

// The ID bytes that make identification name this letter ('1', 'N', 'R', 'T', 't', 's'), and
// '?' for bits the ID table gives no instrument ('U' for the "Unknown response" bits).
QByteArray TorvikIdBytes(char letter);
std::unique_ptr<TorvikInstrument> MakeTorvik(char letter);

// A framed-protocol instrument: requests are lines ending with "\r"; each known line has its
// answer. "\r" alone is the wake-up.
class FramedInstrument : public SimInstrument {
public:
    void Hear(const QByteArray& bytes, const Answer& answer) override;

    // Request line without its "\r" -> answer. A line without an entry goes unanswered.
    std::map<QByteArray, QByteArray> answers;
    // How often each line was heard.
    std::map<QByteArray, int> heard;

private:
    QByteArray line_;
};

// "{250,dat,"/"{102,dat," + 24-bit length + "," + payload + CRC-16/UMTS (low byte first) +
// terminator.
QByteArray DataFrame(const QByteArray& prefix, const QByteArray& payload,
                     const QByteArray& terminator);

// The directory frames: a 718's (38 payload bytes) and a 6290's (46-byte image header with its
// magic 102 and version 5).
QByteArray Directory718();
QByteArray Directory6290();

// The wake-up answers and the directory answer of the framed instruments at identification.
std::unique_ptr<FramedInstrument> MakeClamp718();
std::unique_ptr<FramedInstrument> MakeLogger6290();
// A 6290-like directory, then this banner to "VC?\r" (e.g. "Corvant K7, V5.12\r\n").
std::unique_ptr<FramedInstrument> MakeK7(const QByteArray& banner);
// Answers "{busy}" to the directory request.
std::unique_ptr<FramedInstrument> MakeBusyFramed();

} // namespace senvora::sim
