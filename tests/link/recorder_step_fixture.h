#pragma once
// The recorder's letter-by-letter steps (erase, restart) driven as the download dialog drives
// them: over a real port with the simulated recorder behind it, on the test clock, with every
// completion and loss counted. The port between the session and the line can be told to refuse
// writes while the line stays up.

#include "link/link_session.h"
#include "link/protocolo_6480.h"
#include "link/transport.h"
#include "platform/serial/serial_port.h"
#include "tests/link/owner_wiring.h"
#include "tests/sim/pty_instrument.h"
#include "tests/sim/recorder6480.h"
#include "tests/sim/refusing_port.h"
#include "tests/sim/test_link_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace senvora::sim {

template <class Case, int kCom> class RecorderStepTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.IsReady());
        serial.SetPortNumber(kCom);
        serial.SetBaudRate(500000);
        ASSERT_TRUE(serial.Open());
        AttachAsOwner(session, protocol, completions);
        session.OnPortLost = [this] { ++lost; };
    }

    Recorder6480 recorder;
    PtyInstrument pty{&recorder, kCom};
    TestLinkClock clock;
    SerialPort serial;
    SerialTransport transport{serial};
    RefusingPort port{transport};
    LinkSession session{port, clock};
    Protocolo6480 protocol{clock};
    std::vector<int> completions;
    int lost = 0;
};

} // namespace senvora::sim
