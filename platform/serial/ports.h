#pragma once
// Serial devices numbered as COM ports, so that the program's COM1 to COM9 rules and its "COMn"
// port names hold on a system that names devices by path. /dev/ttyS<k> is COM<k+1>; any other
// device keeps the number stored for it in the settings group "Ports" (key: its stable path,
// value: n); a device seen for the first time gets the lowest free number from 3 up, stored
// there. An explicit entry "Ports/COM<n>" = device path wins over both, so adjusting the COM
// port settings means editing that group.

#include <string>
#include <vector>

namespace senvora {

struct SerialDevice {
    std::string location;    // the device node, e.g. "/dev/ttyUSB0"
    std::string stablePath;  // a name that survives re-plugging (a /dev/serial/by-id link), or
                             // the location when the system has none
    std::string description; // what the device says it is; may be empty
};

// Where the serial devices come from: the system's in the program, a fixed list in tests.
class SerialDeviceSource {
public:
    virtual ~SerialDeviceSource() = default;
    // The present devices in the system's order.
    virtual std::vector<SerialDevice> Devices() = 0;
};

// The installed source; the system's (QSerialPortInfo) unless a test installed its own.
SerialDeviceSource& CurrentSerialDevices();
// Not owned; nullptr restores the system's.
void InstallSerialDevices(SerialDeviceSource* source);

struct NumberedPort {
    int number = 0;       // n of COMn
    std::string name;     // "<description> (COMn)"; the device node's name when no description
    std::string location; // the device node
};

// The settings can name a device: "Ports/Names/<device path>" = name (the path is the device
// node or its stable path). The name replaces the device's own description, so that it picks
// the download route (a generic USB adapter named "ZARBO 6480 adapter" becomes the KQ6480
// entry), and a named device that the system does not enumerate (a pseudo-terminal) is added
// behind the others while its node exists.
std::vector<SerialDevice> WithNamedDevices(std::vector<SerialDevice> devices);

// Numbers each device of WithNamedDevices(devices), in that order; stores the numbers given to new
// devices and to devices whose stored number an explicit entry or a present /dev/ttyS port now
// holds.
std::vector<NumberedPort> NumberPorts(const std::vector<SerialDevice>& devices);

// The device node to open for COMn: the explicit entry, else the device numbered n, else
// /dev/ttyS<n-1>. Empty for n below 1.
std::string ComDevicePath(int number, SerialDeviceSource& devices);

} // namespace senvora
