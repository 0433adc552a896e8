// The link over a real port: a simulated instrument behind a pseudo-terminal, reached as a COM
// number, with the system's clock.
#include "link/link_session.h"
#include "link/protocolo_ident.h"
#include "link/serial_ports.h"
#include "link/transport.h"
#include "platform/serial/serial_port.h"
#include "tests/link/owner_wiring.h"
#include "tests/sim/pty_instrument.h"
#include "tests/support/port_notifications.h"

#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

// Groups one conversation over a real port: the system clock, the port, the transport over the
// port, the session over transport and clock, and the identification protocol. Members are built
// in declaration order, so each one that takes a reference finds its target already constructed.
// `completions` gathers each code the protocol ends with, and `lost` counts port losses.
struct PortConversation {
    SystemLinkClock clock;
    SerialPort port;
    SerialTransport transport{port};
    LinkSession session{transport, clock};
    ProtocoloIdent ident{clock};
    std::vector<int> completions;
    std::vector<std::string> log;
    int lost = 0;

    // Sets the COM number and baud rate before opening, because they must be in place when the
    // port opens. Only after a successful open are the session and protocol attached and the loss
    // counter hooked. On failure it returns false and wires nothing, leaving the port's error text
    // for the assertion message.
    bool Open(int com, int baud) {
        port.SetPortNumber(com);
        port.SetBaudRate(baud);
        if (!port.Open())
            return false;
        AttachAsOwner(session, ident, completions, &log);
        session.OnPortLost = [this] { ++lost; };
        return true;
    }
};

// The Torvik probe at 500000 baud must end with exactly one completion, the identifying character
// '1'. The pseudo-terminal must have heard exactly the probe's byte sequence.
TEST(PtyLink, TorvikProbeIdentifiesTheRecorderOnThePort) {
    auto recorder = MakeTorvik('1');
    PtyInstrument pty(recorder.get(), 5);
    ASSERT_TRUE(pty.IsReady());
    PortConversation conv;
    ASSERT_TRUE(conv.Open(5, 500000)) << conv.port.ErrorText().toStdString();
    conv.ident.StartTorvikProbe();
    // The port's events are pumped until a completion arrives, bounded by the 20000 limit, so a
    // silent line fails the test instead of hanging it.
    ASSERT_TRUE(RunEventsUntil([&] { return !conv.completions.empty(); }, 20000));
    EXPECT_EQ(conv.completions, std::vector<int>{'1'});
    EXPECT_EQ(pty.Heard(), QByteArray(" . . ?I"));
}

// The framed probe at 115200 baud must complete with 'F'. The simulated logger must have heard
// "VC?" exactly once, so no retry was sent.
TEST(PtyLink, FramedProbeIdentifiesTheLoggerOnThePort) {
    auto logger = MakeLogger6290();
    PtyInstrument pty(logger.get(), 6);
    ASSERT_TRUE(pty.IsReady());
    PortConversation conv;
    ASSERT_TRUE(conv.Open(6, 115200)) << conv.port.ErrorText().toStdString();
    conv.ident.StartFramedProbe();
    ASSERT_TRUE(RunEventsUntil([&] { return !conv.completions.empty(); }, 20000));
    EXPECT_EQ(conv.completions, std::vector<int>{'F'});
    EXPECT_EQ(logger->heard["VC?"], 1);
}

TEST(PtyLink, AVanishedDeviceEndsTheConversation) {
    PortNotifications stale_errno; // whatever the process left there
    SilentInstrument silent;
    PtyInstrument pty(&silent, 7);
    ASSERT_TRUE(pty.IsReady());
    PortConversation conv;
    ASSERT_TRUE(conv.Open(7, 115200));
    conv.ident.StartFramedProbe();
    // The device disappears right after the probe starts. The test then waits on the loss counter
    // rather than a completion, and expects the single completion to be kConversationFailed.
    pty.Vanish();
    ASSERT_TRUE(RunEventsUntil([&] { return conv.lost > 0; }, 20000));
    EXPECT_EQ(conv.completions, std::vector<int>{kConversationFailed});
    conv.port.Close();
}

// Setting a device name on the pseudo-terminal makes the system enumerator report it. Its selector
// entry "ZARBO KQ6480" must sit at the same index as "COM8" in the parallel port list.
TEST(PtyLink, ANamedDeviceIsListedUnderItsInstrumentsEntry) {
    SilentInstrument silent;
    PtyInstrument pty(&silent, 8);
    ASSERT_TRUE(pty.IsReady());
    pty.SetDeviceName("ZARBO 6480 adapter");
    const PortListing listing = ListSerialPorts(SystemDeviceEnumerator());
    const QStringList& selector = listing.SelectorItems;
    const QStringList& ports = listing.PortList;
    const auto at = selector.indexOf("ZARBO KQ6480");
    // On failure, every selector entry is printed, so the test output shows which entries were
    // listed instead.
    ASSERT_GE(at, 0) << selector.join(", ").toStdString();
    EXPECT_EQ(ports[at], "COM8");
}

} // namespace
} // namespace senvora::sim
