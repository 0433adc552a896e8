/*
 * Checks how ListSerialPorts turns device names into two parallel lists, selector entries and port
 * names, plus a refusal text. It also checks how GetPortsDeviceName reports a name and result code
 * for each device index. A fake enumerator answers only for the "Ports" class and feeds
 * table-driven cases. The last test installs a fixed serial-device source behind the system
 * enumerator, with the "Ports" settings group cleared. It reads the resulting COM numbers, then
 * uninstalls the source and clears the group again, so later tests start from the same empty
 * state.
 */
#include "link/serial_ports.h"
#include "platform/serial/ports.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// A "Ports" class holding the given devices; no other class exists.
class FakeDevices : public DeviceEnumerator {
public:
    explicit FakeDevices(std::vector<SetupDevice> devices) : devices_(std::move(devices)) {}
    // Any class other than "Ports" gets no list at all. GetPortsDeviceName turns that into
    // kNoSuchDeviceClass.
    std::optional<std::vector<SetupDevice>> PresentDevices(std::string_view className) override {
        if (className != "Ports")
            return std::nullopt;
        return devices_;
    }

private:
    std::vector<SetupDevice> devices_;
};

// Fills only the first name field and leaves the second empty. In the GetPortsDeviceName test the
// second field is used when the first is empty.
std::vector<SetupDevice> Named(std::initializer_list<const char*> names) {
    std::vector<SetupDevice> devices;
    for (const char* name : names)
        devices.push_back({name, ""});
    return devices;
}

// The refusal text the listing must produce: the adapter's display name and its port, then a fixed
// sentence limiting use to COM1 to COM9.
QString LimitMessage(const QString& adapter, const QString& port) {
    return adapter + " is connected to " + port +
           ".\nSenvora only works with serial ports COM1 to COM9.\nPlease, adjust COM port "
           "settings.";
}

// One listing case: the devices enumerated, the expected selector entries, and the expected port
// names, index for index.
struct ListingCase {
    const char* name;
    std::vector<SetupDevice> devices;
    QStringList selector;
    QStringList ports;
    QString message; // empty: no message and no exit
};

class ListSerialPortsTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ListSerialPortsTest, EntriesAndRefusal) {
    const ListingCase& c = GetParam();
    FakeDevices devices(c.devices);
    const PortListing listing = ListSerialPorts(devices);
    EXPECT_EQ(listing.SelectorItems, c.selector);
    EXPECT_EQ(listing.PortList, c.ports);
    EXPECT_EQ(listing.Refusal, c.message);
}

// Worked cases follow. "ZARBO 6480 USB (COM3)" is shown as "ZARBO KQ6480" on COM3, but on COM10 it
// yields empty lists and a refusal. A recognised 718 adapter on COM12 keeps COM4, which came
// before it, and drops Modem (COM5), which came after the refusal. A plain port on COM12 is listed
// as is. Matching is case-sensitive: "zarbo 6480" and "ZARBO 718" stay plain ports, while "Zarbo
// 718" is recognised. A device is found by its description when its name is empty. Names without
// "(COMn)", such as LPT1, are skipped.
INSTANTIATE_TEST_SUITE_P(Devices, ListSerialPortsTest,
                         ::testing::Values(ListingCase{"NoDevices", {}, {}, {}, ""},
                                           ListingCase{"Kq6480AdapterOnCom3",
                                                       Named({"ZARBO 6480 USB (COM3)"}),
                                                       {"ZARBO KQ6480"},
                                                       {"COM3"},
                                                       ""},
                                           ListingCase{"Kq6480AdapterOnCom10",
                                                       Named({"ZARBO 6480 USB (COM10)"}),
                                                       {},
                                                       {},
                                                       LimitMessage("ZARBO KQ6480", "COM10")},
                                           ListingCase{"Adapter718AboveCom9KeepsWhatCameBefore",
                                                       Named({"USB Serial Port (COM4)",
                                                              "Zarbo 718 (COM12)", "Modem (COM5)"}),
                                                       {"COM4"},
                                                       {"COM4"},
                                                       LimitMessage("ZARBO 718", "COM12")},
                                           ListingCase{"PlainPortAboveCom9IsListed",
                                                       Named({"USB Serial Port (COM12)"}),
                                                       {"COM12"},
                                                       {"COM12"},
                                                       ""},
                                           ListingCase{"BothNamesMeanTheKq6480",
                                                       Named({"ZARBO 6480 Zarbo 718 (COM5)"}),
                                                       {"ZARBO KQ6480"},
                                                       {"COM5"},
                                                       ""},
                                           ListingCase{
                                               "NamesAreCaseSensitive",
                                               Named({"zarbo 6480 (COM12)", "ZARBO 718 (COM13)"}),
                                               {"COM12", "COM13"},
                                               {"COM12", "COM13"},
                                               ""},
                                           ListingCase{"WithoutComOrNameIsSkipped",
                                                       {{"Communications Port", ""},
                                                        {"", ""},
                                                        {"", "Zarbo 718 (COM2)"},
                                                        {"Printer Port (LPT1)", ""},
                                                        {"Serial (COM1)", ""}},
                                                       {"ZARBO 718", "COM1"},
                                                       {"COM2", "COM1"},
                                                       ""}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(GetPortsDeviceName, ResultCodes) {
    // A 1500-character name must come back cut to kDeviceNameBufferSize - 1 characters.
    const std::string longName(1500, 'x');
    FakeDevices devices({{"Friendly (COM3)", "Description"},
                         {"", "Description only (COM4)"},
                         {"", ""},
                         {longName, ""}});
    // The name is preset so the test can show it is emptied on every code other than
    // kDeviceNameFound.
    std::string name = "old";
    EXPECT_EQ(GetPortsDeviceName(devices, 0, "Ports", name), kDeviceNameFound);
    EXPECT_EQ(name, "Friendly (COM3)");
    EXPECT_EQ(GetPortsDeviceName(devices, 1, "Ports", name), kDeviceNameFound);
    EXPECT_EQ(name, "Description only (COM4)");
    EXPECT_EQ(GetPortsDeviceName(devices, 2, "Ports", name), kDeviceHasNoName);
    EXPECT_EQ(name, "");
    EXPECT_EQ(GetPortsDeviceName(devices, 3, "Ports", name), kDeviceNameFound);
    EXPECT_EQ(name.size(), kDeviceNameBufferSize - 1);
    name = "old";
    // Index 4 is one past the last of the four devices, and -1 lies before the first; both report
    // kNoMoreDevices.
    EXPECT_EQ(GetPortsDeviceName(devices, 4, "Ports", name), kNoMoreDevices);
    EXPECT_EQ(name, "");
    EXPECT_EQ(GetPortsDeviceName(devices, -1, "Ports", name), kNoMoreDevices);
    name = "old";
    EXPECT_EQ(GetPortsDeviceName(devices, 0, "Modem", name), kNoSuchDeviceClass);
    EXPECT_EQ(name, "");
}

// The system enumerator over the COM-number map: a new adapter gets COM3 and its own entry.
TEST(SystemDeviceEnumerator, ListsSerialDevicesThroughTheComNumberMap) {
    // Two devices: a plain serial line with an empty third field, and a USB adapter whose third
    // field is "ZARBO 6480". Expected result: "COM1" for the first, and "ZARBO KQ6480" on COM3 for
    // the second.
    class FixedDevices : public SerialDeviceSource {
    public:
        std::vector<SerialDevice> Devices() override {
            return {{"/dev/ttyS0", "/dev/ttyS0", ""},
                    {"/dev/ttyUSB0", "/dev/serial/by-id/usb-ZARBO_6480-if00", "ZARBO 6480"}};
        }
    } fixed;
    // Clears the stored COM-number map so the numbers assigned here do not depend on earlier runs.
    // It is cleared again afterwards so this test leaves none behind.
    OpenSettings()->remove("Ports");
    InstallSerialDevices(&fixed);
    const PortListing listing = ListSerialPorts(SystemDeviceEnumerator());
    // The source is uninstalled right after the listing, so no later enumeration reaches this
    // local object once it goes out of scope.
    InstallSerialDevices(nullptr);
    OpenSettings()->remove("Ports");
    EXPECT_EQ(listing.SelectorItems, (QStringList{"COM1", "ZARBO KQ6480"}));
    EXPECT_EQ(listing.PortList, (QStringList{"COM1", "COM3"}));
    EXPECT_TRUE(listing.Refusal.isEmpty());

    std::string name;
    // The system enumerator also refuses a class other than "Ports".
    EXPECT_EQ(GetPortsDeviceName(SystemDeviceEnumerator(), 0, "Keyboard", name),
              kNoSuchDeviceClass);
}

} // namespace
} // namespace senvora
