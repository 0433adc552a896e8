/*
 * Builds the port selector's listing from the system's "Ports" devices. GetPortsDeviceName picks
 * and bounds one device name by index, and ListSerialPorts walks the indexes from zero until the
 * class runs out. It keeps names holding "(COM" and shows known adapters under their instrument
 * entry. An adapter outside COM1 to COM9 ends the listing with a refusal, keeping the entries
 * listed before it.
 */
#include "link/serial_ports.h"

#include "platform/i18n.h"
#include "platform/serial/ports.h"

namespace senvora {

namespace {

class PortsClassEnumerator : public DeviceEnumerator {
public:
    // Any class but "Ports" is unknown; each numbered serial device gives its name as both
    // friendly name and description.
    std::optional<std::vector<SetupDevice>> PresentDevices(std::string_view className) override {
        if (className != "Ports")
            return std::nullopt;
        std::vector<SetupDevice> devices;
        for (const NumberedPort& port : NumberPorts(CurrentSerialDevices().Devices()))
            devices.push_back({port.name, port.name});
        return devices;
    }
};

struct Adapter {
    const char* nameHolds; // case-sensitive, tested in table order
    const char* entry;
    const char* connectedTo;
};

constexpr Adapter kAdapters[] = {
    {"ZARBO 6480", "ZARBO KQ6480", "ZARBO KQ6480 is connected to "},
    {"Zarbo 718", "ZARBO 718", "ZARBO 718 is connected to "},
};

// Only one digit may follow "COM": "COM10" has five characters and fails, and "COM0" fails the
// digit range.
bool IsComOneToNine(const std::string& portName) {
    return portName.size() == 4 && portName.compare(0, 3, "COM") == 0 && portName[3] >= '1' &&
           portName[3] <= '9';
}

} // namespace

DeviceEnumerator& SystemDeviceEnumerator() {
    static PortsClassEnumerator enumerator;
    return enumerator;
}

int GetPortsDeviceName(DeviceEnumerator& devices, int index, std::string_view className,
                       std::string& name) {
    name.clear();
    const auto present = devices.PresentDevices(className);
    if (!present)
        return kNoSuchDeviceClass;
    // A negative index, or one past the end, reads as the end of the list.
    if (index < 0 || static_cast<std::size_t>(index) >= present->size())
        return kNoMoreDevices;
    const SetupDevice& device = (*present)[static_cast<std::size_t>(index)];
    const std::string& text =
        !device.friendlyName.empty() ? device.friendlyName : device.description;
    if (text.empty())
        return kDeviceHasNoName;
    // Cut to kDeviceNameBufferSize - 1 = 999 characters, since the buffer size counts the
    // terminator.
    name = text.substr(0, kDeviceNameBufferSize - 1);
    return kDeviceNameFound;
}

PortListing ListSerialPorts(DeviceEnumerator& devices) {
    PortListing listing;
    std::string name;
    for (int index = 0;; ++index) {
        const int result = GetPortsDeviceName(devices, index, "Ports", name);
        if (result == kNoMoreDevices || result == kNoSuchDeviceClass)
            return listing;
        // A device with no name (kDeviceHasNoName) is skipped, and the walk goes on.
        if (result != kDeviceNameFound)
            continue;
        const auto com = name.find("(COM");
        if (com == std::string::npos)
            continue;
        // "USB Serial Port (COM4)": the text inside the parentheses.
        name.pop_back();
        // With the closing parenthesis dropped, "USB Serial Port (COM4)" gives "COM4", and the
        // adapter search below sees the name without its ")".
        const std::string portName = name.substr(com + 1);
        const QString port = QString::fromStdString(portName);

        const Adapter* adapter = nullptr;
        for (const Adapter& candidate : kAdapters) {
            if (name.find(candidate.nameHolds) != std::string::npos) {
                adapter = &candidate;
                break;
            }
        }
        // A device of no known adapter is listed under its port name in both lists.
        if (!adapter) {
            listing.SelectorItems.append(port);
            listing.PortList.append(port);
            continue;
        }
        // The devices after this adapter are never looked at.
        if (!IsComOneToNine(portName)) {
            listing.Refusal = Translate(adapter->connectedTo) + port + ".\n" +
                              Translate("Senvora only works with serial ports COM1 to COM9.") +
                              "\n" + Translate("Please, adjust COM port settings.");
            return listing;
        }
        // The selector shows the instrument entry, while PortList keeps the port name at the same
        // index.
        listing.SelectorItems.append(QString::fromUtf8(adapter->entry));
        listing.PortList.append(port);
    }
}

} // namespace senvora
