#pragma once
// A port that refuses chosen writes while its line stays up: a refused write hands nothing to
// the port beneath, which stays open and goes on reading; every other call passes through.

#include "link/transport.h"

namespace senvora::sim {

class RefusingPort : public Transport {
public:
    static constexpr int kEvery = -1;

    // port stays the caller's.
    explicit RefusingPort(Transport& port);
    ~RefusingPort() override;

    // The next times writes of exactly these bytes are refused; kEvery: all of them.
    void Refuse(const QByteArray& bytes, int times);

    bool IsOpen() const override { return port_.IsOpen(); }
    void Purge() override { port_.Purge(); }
    bool Write(const QByteArray& bytes) override;
    qint64 BytesToWrite() const override { return port_.BytesToWrite(); }
    qint64 Read(char* buffer, qint64 max_size) override;

    int refused = 0;       // writes refused
    int taken = 0;         // writes handed to the port
    qint64 bytes_read = 0; // read through it

private:
    Transport& port_;
    QByteArray refuse_;
    int refusals_left_ = 0;
};

} // namespace senvora::sim
