#include "platform/serial/ports.h"

#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <map>
#include <optional>
#include <set>

namespace senvora {

namespace {

constexpr int kFirstFreeNumber = 3; // COM1 and COM2 stay for the first two /dev/ttyS ports

class SystemSerialDevices : public SerialDeviceSource {
public:
    std::vector<SerialDevice> Devices() override {
        // The by-id links name a USB adapter the same way whichever node it got this time.
        std::map<QString, QString> byId;
        const QDir links("/dev/serial/by-id");
        for (const QFileInfo& link : links.entryInfoList(QDir::Files | QDir::System))
            byId.emplace(link.canonicalFilePath(), link.absoluteFilePath());

        std::vector<SerialDevice> devices;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
            SerialDevice device;
            device.location = info.systemLocation().toStdString();
            const auto link = byId.find(QFileInfo(info.systemLocation()).canonicalFilePath());
            device.stablePath = link != byId.end() ? link->second.toStdString() : device.location;
            device.description = info.description().toStdString();
            devices.push_back(std::move(device));
        }
        return devices;
    }
};

SerialDeviceSource* installedSource = nullptr;

std::optional<int> TtySNumber(const std::string& location) {
    static const QRegularExpression ttyS("^/dev/ttyS(\\d{1,4})$");
    const auto match = ttyS.match(QString::fromStdString(location));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt() + 1;
}

// The "Ports" group as it stands: explicit COM entries and the numbers of known devices.
struct PortsMap {
    std::map<int, std::string> explicitEntries; // n -> device path
    std::set<int> taken;                        // every number the map hands out
};

std::optional<int> ExplicitComKey(const QString& key) {
    static const QRegularExpression com("^COM(\\d{1,4})$");
    const auto match = com.match(key);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

PortsMap ReadPortsMap(QSettings& settings) {
    PortsMap map;
    settings.beginGroup(kPortsGroup);
    for (const QString& key : settings.allKeys()) {
        if (const auto com = ExplicitComKey(key)) {
            const QString path = settings.value(key).toString();
            if (*com >= 1 && !path.isEmpty()) {
                map.explicitEntries.emplace(*com, path.toStdString());
                map.taken.insert(*com);
            }
        } else if (const int stored = settings.value(key).toInt(); stored >= 1) {
            map.taken.insert(stored);
        }
    }
    settings.endGroup();
    return map;
}

// Device paths are keys below "Ports"; QSettings reads "/dev/x" and "dev/x" alike, so the
// path can be used as it stands.
QString DeviceKey(const SerialDevice& device) {
    return QString(kPortsGroup) + '/' + QString::fromStdString(device.stablePath);
}

std::string NodeName(const std::string& location) {
    const auto slash = location.find_last_of('/');
    return slash == std::string::npos ? location : location.substr(slash + 1);
}

} // namespace

SerialDeviceSource& CurrentSerialDevices() {
    static SystemSerialDevices system;
    return installedSource ? *installedSource : system;
}

void InstallSerialDevices(SerialDeviceSource* source) {
    installedSource = source;
}

std::vector<SerialDevice> WithNamedDevices(std::vector<SerialDevice> devices) {
    const auto settings = OpenSettings();
    settings->beginGroup(QString(kPortsGroup) + "/Names");
    for (const QString& key : settings->allKeys()) {
        const QString name = settings->value(key).toString();
        // QSettings drops the leading slash of a path used as a key.
        const std::string path = (key.startsWith('/') ? key : '/' + key).toStdString();
        if (name.isEmpty())
            continue;
        bool found = false;
        for (SerialDevice& device : devices) {
            if (device.location == path || device.stablePath == path) {
                device.description = name.toStdString();
                found = true;
            }
        }
        if (!found && QFileInfo::exists(QString::fromStdString(path)))
            devices.push_back({path, path, name.toStdString()});
    }
    settings->endGroup();
    return devices;
}

std::vector<NumberedPort> NumberPorts(const std::vector<SerialDevice>& listed) {
    const std::vector<SerialDevice> devices = WithNamedDevices(listed);
    const auto settings = OpenSettings();
    PortsMap map = ReadPortsMap(*settings);
    std::set<int> ttySNumbers;
    for (const SerialDevice& device : devices) {
        if (const auto n = TtySNumber(device.location)) {
            map.taken.insert(*n);
            ttySNumbers.insert(*n);
        }
    }

    // Stored numbers handed out in this pass; a number stored for two devices goes to the first.
    std::set<int> storedInUse;
    std::vector<NumberedPort> ports;
    for (const SerialDevice& device : devices) {
        std::optional<int> number;
        for (const auto& [n, path] : map.explicitEntries) {
            if (path == device.location || path == device.stablePath) {
                number = n;
                break;
            }
        }
        if (!number)
            number = TtySNumber(device.location);
        if (!number) {
            // A stored number that an explicit entry or a present /dev/ttyS port now claims
            // would list two devices as one COM port and open the other one; the device
            // takes a new number instead.
            const int stored = settings->value(DeviceKey(device)).toInt();
            if (stored >= 1 && !map.explicitEntries.count(stored) && !ttySNumbers.count(stored) &&
                storedInUse.insert(stored).second)
                number = stored;
        }
        if (!number) {
            int n = kFirstFreeNumber;
            while (map.taken.count(n))
                ++n;
            map.taken.insert(n);
            settings->setValue(DeviceKey(device), n);
            number = n;
        }
        const std::string label =
            device.description.empty() ? NodeName(device.location) : device.description;
        ports.push_back(
            {*number, label + " (COM" + std::to_string(*number) + ")", device.location});
    }
    return ports;
}

std::string ComDevicePath(int number, SerialDeviceSource& devices) {
    if (number < 1)
        return {};
    {
        const auto settings = OpenSettings();
        const QString path =
            settings->value(QString("%1/COM%2").arg(kPortsGroup).arg(number)).toString();
        if (!path.isEmpty())
            return path.toStdString();
    }
    for (const NumberedPort& port : NumberPorts(devices.Devices())) {
        if (port.number == number)
            return port.location;
    }
    return "/dev/ttyS" + std::to_string(number - 1);
}

} // namespace senvora
