#pragma once
// The serial ports offered in the main window's port selector. Every device of the "Ports"
// class whose name holds "(COMn)" is listed; the instruments' own USB-serial adapters appear
// under the instrument's entry name and must sit on COM1 to COM9.

#include <QStringList>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace senvora {

struct SetupDevice {
    std::string friendlyName; // empty when the device has none
    std::string description;  // empty when the device has none
};

// The system's device classes, so that tests can feed a device list.
class DeviceEnumerator {
public:
    virtual ~DeviceEnumerator() = default;
    // The present devices of the named class in the system's order; nothing when the system
    // has no class of that name.
    virtual std::optional<std::vector<SetupDevice>> PresentDevices(std::string_view className) = 0;
};

// The class "Ports" holds the serial devices as platform/serial/ports numbers them ("<description>
// (COMn)"); the system has no other class.
DeviceEnumerator& SystemDeviceEnumerator();

// Results of GetPortsDeviceName.
inline constexpr int kDeviceNameFound = 0;
inline constexpr int kNoMoreDevices = -1;
inline constexpr int kNoSuchDeviceClass = -2;
inline constexpr int kDeviceHasNoName = -4;

// Room for the name, its terminator included.
inline constexpr std::size_t kDeviceNameBufferSize = 1000;

// The friendly name (else the description) of the class's present device with that index.
// name is empty for every result but kDeviceNameFound.
int GetPortsDeviceName(DeviceEnumerator& devices, int index, std::string_view className,
                       std::string& name);

// The listed devices: one selector entry and one port per device, in the system's order.
struct PortListing {
    QStringList SelectorItems;
    QStringList PortList;
    // Not empty when an instrument adapter sits above COM9: why the program cannot go on (for
    // the user). The listing stops at that adapter.
    QString Refusal;
};

PortListing ListSerialPorts(DeviceEnumerator& devices);

} // namespace senvora
