#pragma once
// The baseline of the file benchmarks: reading a file's bytes once, unbuffered into one buffer
// of the reader's size that every pass reuses (as the reader does), and summing them as 64-bit
// words: about the least any reader of the file has to do.

#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

inline std::uint64_t ReadAndChecksum(const QString& path) {
    static std::vector<char> buffer(std::size_t{1} << 18);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    std::uint64_t sum = 0;
    qint64 got = 0;
    while ((got = file.read(buffer.data(), static_cast<qint64>(buffer.size()))) > 0) {
        const auto size = static_cast<std::size_t>(got);
        const std::size_t words = size / 8;
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t word;
            std::memcpy(&word, buffer.data() + 8 * i, 8);
            sum += word;
        }
        for (std::size_t i = words * 8; i < size; ++i)
            sum += static_cast<std::uint8_t>(buffer[i]);
    }
    return sum;
}
