/*
 * Tests NumberPorts, which gives serial devices COM numbers and names, and ComDevicePath, which
 * turns a COM number back into a device path. Numbers for devices are stored in settings under
 * "Ports/<stable path>", and explicit "Ports/COMn" entries map a number to a path. The fixture
 * clears the "Ports" group around each test, because NumberPorts stores numbers there.
 */
#include "platform/serial/ports.h"
#include "platform/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace senvora {
namespace {

// Stands in for the system's device list, so that ComDevicePath sees only the devices a test
// chooses.
class FixedDevices : public SerialDeviceSource {
public:
    explicit FixedDevices(std::vector<SerialDevice> devices) : devices_(std::move(devices)) {}
    std::vector<SerialDevice> Devices() override { return devices_; }

private:
    std::vector<SerialDevice> devices_;
};

SerialDevice Device(const std::string& location, const std::string& description = "",
                    const std::string& stablePath = "") {
    // Without a stable path, the location serves as one, so the stored number is keyed by the node
    // itself.
    return {location, stablePath.empty() ? location : stablePath, description};
}

// Collects the COM numbers in the order NumberPorts returned the ports.
std::vector<int> Numbers(const std::vector<NumberedPort>& ports) {
    std::vector<int> numbers;
    for (const auto& port : ports)
        numbers.push_back(port.number);
    return numbers;
}

class PortsTest : public ::testing::Test {
protected:
    void SetUp() override { OpenSettings()->remove("Ports"); }
    void TearDown() override { OpenSettings()->remove("Ports"); }
    static void SetEntry(const QString& key, const QVariant& value) {
        OpenSettings()->setValue("Ports/" + key, value);
    }
};

// /dev/ttyS0 and /dev/ttyS1 take COM1 and COM2, so the other devices are numbered from 3 in list
// order: ttyUSB0 gets 3 and ttyACM0 gets 4.
TEST_F(PortsTest, TtySNumbersAndNewDevicesFromThreeUp) {
    const auto ports = NumberPorts({Device("/dev/ttyUSB0", "ZARBO 6480"), Device("/dev/ttyS0"),
                                    Device("/dev/ttyACM0", "Modem"), Device("/dev/ttyS1")});
    EXPECT_EQ(Numbers(ports), (std::vector<int>{3, 1, 4, 2}));
    EXPECT_EQ(ports[0].name, "ZARBO 6480 (COM3)");
    EXPECT_EQ(ports[0].location, "/dev/ttyUSB0");
    EXPECT_EQ(ports[1].name, "ttyS0 (COM1)"); // no description: the node's name
}

TEST_F(PortsTest, NewDeviceSkipsNumbersOfPresentTtySAndOfKnownDevices) {
    // ttyS2 claims 3 and the absent device keeps 4, so the new ttyUSB0 gets 5.
    SetEntry("/dev/serial/by-id/usb-old-if00", 4); // a device seen before, absent now
    const auto ports = NumberPorts({Device("/dev/ttyUSB0"), Device("/dev/ttyS2")});
    EXPECT_EQ(Numbers(ports), (std::vector<int>{5, 3}));
}

TEST_F(PortsTest, NumbersAreKeptAcrossRunsByStablePath) {
    const std::string adapter = "/dev/serial/by-id/usb-ZARBO_6480_0001-if00-port0";
    const std::string other = "/dev/serial/by-id/usb-Other_0002-if00-port0";
    EXPECT_EQ(Numbers(NumberPorts(
                  {Device("/dev/ttyUSB0", "A", adapter), Device("/dev/ttyUSB1", "B", other)})),
              (std::vector<int>{3, 4}));
    // Plugged in the other way round next time: the nodes swap, the numbers follow the devices.
    EXPECT_EQ(Numbers(NumberPorts(
                  {Device("/dev/ttyUSB0", "B", other), Device("/dev/ttyUSB1", "A", adapter)})),
              (std::vector<int>{4, 3}));
    // The number is stored under the stable path, which is why it follows the adapter from ttyUSB1
    // to ttyUSB0.
    EXPECT_EQ(OpenSettings()->value("Ports/" + QString::fromStdString(adapter)).toInt(), 3);
}

TEST_F(PortsTest, ExplicitEntryWinsForListingAndOpening) {
    SetEntry("COM7", "/dev/ttyUSB0");
    SetEntry("COM1", "/tmp/instrument-pty");
    FixedDevices devices(
        {Device("/dev/ttyUSB0", "ZARBO 6480"), Device("/dev/ttyS0"), Device("/dev/ttyUSB1")});
    // ttyS0 is still listed as 1 although COM1 maps elsewhere; ttyUSB1, the only unnumbered
    // device, gets 3.
    EXPECT_EQ(Numbers(NumberPorts(devices.Devices())), (std::vector<int>{7, 1, 3}));
    EXPECT_EQ(ComDevicePath(7, devices), "/dev/ttyUSB0");
    EXPECT_EQ(ComDevicePath(1, devices), "/tmp/instrument-pty");
}

TEST_F(PortsTest, StoredNumberClaimedElsewhereGivesWay) {
    // Numbers stored on earlier runs, since claimed by an explicit entry, by a /dev/ttyS port
    // that appeared, and twice by a hand-edited map.
    SetEntry("/dev/serial/by-id/usb-A", 3);
    SetEntry("/dev/serial/by-id/usb-B", 4);
    SetEntry("/dev/serial/by-id/usb-C", 5);
    SetEntry("/dev/serial/by-id/usb-D", 5);
    SetEntry("COM3", "/tmp/instrument-pty");
    FixedDevices devices({Device("/dev/ttyUSB0", "A", "/dev/serial/by-id/usb-A"),
                          Device("/dev/ttyUSB1", "B", "/dev/serial/by-id/usb-B"),
                          Device("/dev/ttyS3"),
                          Device("/dev/ttyUSB2", "C", "/dev/serial/by-id/usb-C"),
                          Device("/dev/ttyUSB3", "D", "/dev/serial/by-id/usb-D")});
    // A's 3 is taken by COM3 and B's 4 by ttyS3, and D loses the shared 5 to C, which comes first.
    // That leaves A, B and D to take 6, 7 and 8 in order.
    EXPECT_EQ(Numbers(NumberPorts(devices.Devices())), (std::vector<int>{6, 7, 4, 5, 8}));
    // Each COM number now opens the device listed under it, and the new numbers are kept.
    EXPECT_EQ(ComDevicePath(6, devices), "/dev/ttyUSB0");
    EXPECT_EQ(ComDevicePath(4, devices), "/dev/ttyS3");
    EXPECT_EQ(ComDevicePath(3, devices), "/tmp/instrument-pty");
    EXPECT_EQ(Numbers(NumberPorts(devices.Devices())), (std::vector<int>{6, 7, 4, 5, 8}));
}

TEST_F(PortsTest, NamedDevicesTakeTheirNameAndUnlistedOnesAreAdded) {
    QTemporaryDir dir;
    const QString node = dir.filePath("pts-7");
    // Creating the file makes the named node exist; the entry for /tmp/no-such-node yields no port
    // because its node is missing.
    QFile(node).open(QIODevice::WriteOnly);
    // The key loses its leading slash in QSettings; both spellings name the same device.
    SetEntry("Names/dev/serial/by-id/usb-generic-if00", "ZARBO 6480 adapter");
    SetEntry("Names" + node, "Zarbo 718 cable");
    SetEntry("Names/tmp/no-such-node", "ZARBO 6480 gone");
    const auto ports =
        NumberPorts({Device("/dev/ttyUSB0", "USB Serial", "/dev/serial/by-id/usb-generic-if00"),
                     Device("/dev/ttyS0")});
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].name, "ZARBO 6480 adapter (COM3)");
    EXPECT_EQ(ports[1].name, "ttyS0 (COM1)");
    // The named node that is not among the devices is appended after them, with the next free
    // number, 4.
    EXPECT_EQ(ports[2].name, "Zarbo 718 cable (COM4)");
    EXPECT_EQ(ports[2].location, node.toStdString());
    // Opening COM4 finds the named device through the same numbers.
    FixedDevices devices({Device("/dev/ttyS0")});
    EXPECT_EQ(ComDevicePath(4, devices), node.toStdString());
}

TEST_F(PortsTest, ComDevicePathFallsBackToTtyS) {
    FixedDevices devices({Device("/dev/ttyUSB0"), Device("/dev/ttyS0")});
    // 3 resolves through the same numbering as listing does. 12 matches no device and falls back
    // to /dev/ttyS11, which is the number minus one. Numbers below 1 give an empty path.
    EXPECT_EQ(ComDevicePath(3, devices), "/dev/ttyUSB0");
    EXPECT_EQ(ComDevicePath(1, devices), "/dev/ttyS0");
    EXPECT_EQ(ComDevicePath(12, devices), "/dev/ttyS11");
    EXPECT_EQ(ComDevicePath(0, devices), ""); // "COMx" whose number did not parse
    EXPECT_EQ(ComDevicePath(-3, devices), "");
}

TEST_F(PortsTest, InstalledSourceReplacesTheSystem) {
    FixedDevices devices({Device("/dev/ttyUSB9")});
    InstallSerialDevices(&devices);
    EXPECT_EQ(CurrentSerialDevices().Devices().front().location, "/dev/ttyUSB9");
    // Passing nullptr makes CurrentSerialDevices return a source other than the installed one.
    InstallSerialDevices(nullptr);
    EXPECT_NE(&CurrentSerialDevices(), &devices);
}

} // namespace
} // namespace senvora
