#pragma once
// A machine without serial devices, for tests and benchmarks that make the main window: the port
// selector then holds just COM1 to COM9, and no adapter ends the program.

#include "link/serial_ports.h"

#include <optional>
#include <string_view>
#include <vector>

namespace senvora {

class NoSerialDevices : public DeviceEnumerator {
public:
    std::optional<std::vector<SetupDevice>> PresentDevices(std::string_view) override {
        return std::vector<SetupDevice>{};
    }
};

} // namespace senvora
