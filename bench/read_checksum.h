#pragma once
// The baseline of the file benchmarks: reading a file's bytes once and summing them as 64-bit
// words, about the least any reader of the file has to do.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>

inline std::uint64_t ReadAndChecksum(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    std::uint64_t sum = 0;
    const char* p = bytes.constData();
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    const std::size_t words = size / 8;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t word;
        std::memcpy(&word, p + 8 * i, 8);
        sum += word;
    }
    for (std::size_t i = words * 8; i < size; ++i)
        sum += static_cast<std::uint8_t>(p[i]);
    return sum;
}
