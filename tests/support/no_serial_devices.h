#pragma once
// A machine without serial devices, for benchmarks that make the main window.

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
