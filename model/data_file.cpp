#include "model/data_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>

#include "model/data_file_stream.h"
#include "model/header_lines.h"
#include "model/header_parsers.h"
#include "model/record_tags.h"

namespace senvora {

namespace {

constexpr std::string_view kMagic = "Fichero QRN V 2.0";
constexpr std::size_t kMagicPrefix = 11; // "Fichero QRN"
constexpr std::size_t kVersionAt = 13;   // a blank and the version text, to the end of the magic

// Smallest stored sizes, used to bound what a count may ask for before anything is reserved.
constexpr std::size_t kSmallestEntry = 1 + 8;     // tag and time
constexpr std::size_t kVersion1Block = 4 * 8 + 4; // four f64 and the event count

// Ten times the decimal number in the magic's version text, truncated; -1 when there is none.
int VersionTimesTen(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double version = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), version);
    if (result.ec != std::errc() || !std::isfinite(version) || std::fabs(version) > 1e6)
        return -1;
    return static_cast<int>(std::trunc(version * 10));
}

// Texts of the file may hold a byte 0; what follows it is not part of the text.
std::string UpToFirstNul(std::string text) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

std::size_t Bounded(std::int32_t count, std::uint64_t remaining, std::size_t smallest) {
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(count), remaining / smallest));
}

DataFileStatus ReadVersion2(DataFileReader& file, RecordList& records, BitmapList& screens,
                            Configuration& header) {
    std::string text;
    if (!file.ReadText(text))
        return DataFileStatus::Damaged;
    header.Location = UpToFirstNul(std::move(text));
    if (!file.ReadText(text))
        return DataFileStatus::Damaged;
    header.Client = UpToFirstNul(std::move(text));

    std::int32_t lines = 0;
    if (!file.ReadI32(lines) || lines < 0)
        return DataFileStatus::Damaged;
    while (lines > 0) {
        --lines;
        if (!file.ReadText(text))
            return DataFileStatus::Damaged;
        if (text.empty() || text.front() != '\0') {
            header.Notes.push_back(UpToFirstNul(std::move(text)));
            continue;
        }
        // The first header line: its parser reads the header lines that follow it, and the line
        // loop ends there, whatever the count still holds.
        if (!ReadHeaderLines(file, header, text, lines))
            return DataFileStatus::Damaged;
        break;
    }
    if (!file.ReadF64(header.Interval))
        return DataFileStatus::Damaged;

    std::int32_t entries = 0;
    if (!file.ReadI32(entries) || entries < 0)
        return DataFileStatus::Damaged;
    records.reserve(records.size() + Bounded(entries, file.Remaining(), kSmallestEntry));
    for (std::int32_t i = 0; i < entries; ++i) {
        std::uint8_t tag = 0;
        if (!file.ReadU8(tag))
            return DataFileStatus::Damaged;
        std::unique_ptr<BaseEvent> record = CreateRecord(static_cast<char>(tag));
        if (!record || !record->Load(file))
            return DataFileStatus::Damaged;
        if (record->Tag == tag::kMapaDeBits)
            screens.emplace_back(static_cast<MapaDeBits*>(record.release()));
        else
            records.push_back(std::move(record));
    }
    return DataFileStatus::Opened;
}

// The last record is the block's own value when it carries the interruption mark.
bool IsInterruptionMark(const BaseEvent& record) {
    const auto* value = dynamic_cast<const Medida*>(&record);
    return value && value->Tag == tag::kMedida && value->Max[0] == 0.5f && value->Min[0] == 0.0f &&
           value->Avg[0] == 0.0f;
}

DataFileStatus ReadVersion1(DataFileReader& file, RecordList& records) {
    std::int32_t blocks = 0;
    if (!file.ReadI32(blocks) || blocks < 0)
        return DataFileStatus::Damaged;
    records.reserve(records.size() + Bounded(blocks, file.Remaining(), kVersion1Block));
    for (std::int32_t b = 0; b < blocks; ++b) {
        double time = 0, min = 0, max = 0, avg = 0;
        if (!(file.ReadF64(time) && file.ReadF64(min) && file.ReadF64(max) && file.ReadF64(avg)))
            return DataFileStatus::Damaged;

        auto block = std::make_unique<Medida>();
        block->Time = time;
        block->Present[0] = 1;
        block->Min[0] = static_cast<float>(min);
        block->Max[0] = static_cast<float>(max);
        block->Avg[0] = static_cast<float>(avg);
        records.push_back(std::move(block));

        // Whatever was read completely before the damage stays: the block's values, and every
        // whole entry before a cut. A negative count, like 0, reads no entry.
        std::int32_t events = 0;
        if (!file.ReadI32(events))
            return DataFileStatus::Damaged;
        for (std::int32_t e = 0; e < events; ++e) {
            double value = 0, event_time = 0, duration = 0;
            if (!(file.ReadF64(value) && file.ReadF64(event_time) && file.ReadF64(duration)))
                return DataFileStatus::Damaged;
            if (IsInterruptionMark(*records.back())) {
                records.pop_back();
                auto cut = std::make_unique<Interrupcion>();
                cut->Time = event_time;
                cut->Duration = duration;
                records.push_back(std::move(cut));
            } else {
                auto dip = std::make_unique<Dip>();
                dip->Value = static_cast<float>(value);
                dip->Time = event_time == 0 ? records.back()->Time : event_time;
                dip->Duration = duration;
                records.push_back(std::move(dip));
            }
        }
    }
    return DataFileStatus::Opened;
}

// A named pipe would block the open until a writer comes, and a device may never end: only a
// regular file is opened, and without waiting. The name is looked at again through the opened
// handle, since it may have been replaced in between. -1 when it cannot be read.
int OpenRegularFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace

void EncodeRecording(DataFileWriter& file, const RecordList& records, const BitmapList& screens,
                     const Configuration& header) {
    file.WriteBytes(kMagic.data(), kMagic.size());
    file.WriteText(header.Location);
    file.WriteText(header.Client);
    file.WriteCount(header.Notes.size() + kHeaderLineCount);
    for (const std::string& note : header.Notes)
        file.WriteText(note);
    WriteHeaderLines(file, header);
    file.WriteF64(header.Interval);
    file.WriteCount(records.size() + screens.size());
    for (const auto& record : records)
        record->Save(file);
    for (const auto& screen : screens)
        screen->Save(file);
}

std::string EncodeRecording(const RecordList& records, const BitmapList& screens,
                            const Configuration& header) {
    DataFileWriter file;
    EncodeRecording(file, records, screens, header);
    return std::string(file.Bytes());
}

DataFileStatus DecodeRecording(DataFileReader& file, DataSet& data) {
    char magic[kMagic.size()];
    if (!file.ReadBytes(magic, sizeof magic) ||
        std::memcmp(magic, kMagic.data(), kMagicPrefix) != 0)
        return DataFileStatus::NotADataFile;
    switch (VersionTimesTen(std::string_view(magic + kVersionAt, sizeof magic - kVersionAt))) {
    case 20:
        return ReadVersion2(file, data.Records, data.Screens, data.Header);
    case 10:
        return ReadVersion1(file, data.Records);
    default:
        return DataFileStatus::NotADataFile;
    }
}

DataFileStatus DecodeRecording(const std::uint8_t* bytes, std::size_t size, DataSet& data) {
    DataFileReader file(bytes, size);
    return DecodeRecording(file, data);
}

SaveStatus WriteRecording(const QString& path, const RecordList& records, const BitmapList& screens,
                          const Configuration& header, QString* reason) {
    QSaveFile file(path);
    const auto failed = [&] {
        if (reason != nullptr)
            *reason = file.errorString();
        file.cancelWriting();
        return SaveStatus::Failed;
    };
    if (!file.open(QIODevice::WriteOnly)) {
        std::fputs("Cannot open output file.\n", stderr);
        return failed();
    }
    DataFileWriter writer([&file](const char* data, std::size_t size) {
        // A short write (a full disk) leaves the rest to the next one, which fails with the
        // system's reason.
        while (size > 0) {
            const qint64 written = file.write(data, static_cast<qint64>(size));
            if (written <= 0)
                return false;
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    });
    EncodeRecording(writer, records, screens, header);
    // Flushed here, since commit() would drop the reason of a failed last write.
    if (!writer.Flush() || !file.flush() || !file.commit())
        return failed();
    return SaveStatus::Saved;
}

DataFileStatus ReadRecording(const QString& path, DataSet& data) {
    const int fd = OpenRegularFile(path);
    QFile file;
    // Unbuffered: the reader keeps its own buffer.
    if (fd < 0 ||
        !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle) ||
        file.isSequential()) {
        if (fd >= 0 && !file.isOpen())
            ::close(fd);
        std::fputs("Cannot open input file.\n", stderr);
        return DataFileStatus::CannotOpen;
    }
    bool read_error = false;
    DataFileReader reader(
        [&file, &read_error](void* buffer, std::size_t size) -> std::size_t {
            const qint64 got = file.read(static_cast<char*>(buffer), static_cast<qint64>(size));
            if (got < 0)
                read_error = true;
            return got > 0 ? static_cast<std::size_t>(got) : 0;
        },
        static_cast<std::uint64_t>(file.size()));
    const DataFileStatus status = DecodeRecording(reader, data);
    if (read_error && status != DataFileStatus::Opened) {
        // A folder opens but cannot be read: nothing was read from it.
        if (reader.Position() == 0) {
            std::fputs("Cannot open input file.\n", stderr);
            return DataFileStatus::CannotOpen;
        }
        return DataFileStatus::Damaged;
    }
    return status;
}

} // namespace senvora
