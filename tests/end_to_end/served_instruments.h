#pragma once
// The instruments of the end-to-end runs and what each holds: a KQ6480 record stream, a 718
// memory image, a 6290 memory image, and a recorded 91x pair of files for the stand-in library.

#include "tests/model/stream_builder.h"
#include "tests/sim/framed_instruments.h"
#include "tests/sim/recorder6480.h"
#include "tools/decoder_fixtures/bmp_file.h"
#include "tools/decoder_fixtures/image_718.h"
#include "tools/decoder_fixtures/log_91x.h"
#include "tools/image_builder_6290.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace senvora::sim {

// What the instrument serves: the simulated instrument and the memory image it holds (for the
// 91x, the recorded files the stand-in library exports instead).
struct Served {
    std::unique_ptr<SimInstrument> instrument;
    std::vector<std::uint8_t> image;
    QString log_file, screen_file;
};

inline Served Recorder(const QTemporaryDir&) {
    namespace st = streamtest;
    auto recorder = std::make_unique<Recorder6480>('1');
    st::StreamBuilder stream{st::Block(st::Stamp{2025, 3, 10, 9, 0, 0, 0})};
    for (int i = 0; i < 5; ++i)
        stream.Add(st::HalfCycle(0, 240 + i, 230 + i, 220 + i));
    stream.Add(st::DipEvent(0, 0, 30, 150, 40));
    stream.Add(st::Block(st::Stamp{2025, 3, 10, 9, 1, 0, 0}));
    for (int i = 0; i < 5; ++i)
        stream.Add(st::HalfCycle(0, 241 + i, 231 + i, 221 + i));
    const auto& bytes = stream.Bytes();
    recorder->memory =
        QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return {std::move(recorder), {bytes.begin(), bytes.end()}, {}, {}};
}

// Voltage records a minute apart, rising by a volt each, and two screens.
inline Served Clamp(const QTemporaryDir&) {
    namespace fx = fixtures;
    constexpr int kRecords = 30;
    fx::Bytes image = fx::MakeHead718({2, kRecords, 0, 60, 0, 0});
    for (int i = 0; i < kRecords; ++i) {
        const fx::Stamp718 stamp{2025, 4, 2, 10 + i / 60, i % 60, 0};
        fx::Append(image, fx::MakeRmsRecord718(stamp, 1,
                                               {22900 + 100 * i, 23100 + 100 * i, 23000 + 100 * i},
                                               {0, 0, 0}, {499, 501, 500}));
    }
    fx::Append(image, fx::MakeScreenEntry718(0, {2025, 4, 2, 10, 5, 0}, 3));
    fx::Append(image, fx::MakeScreenEntry718(1, {2025, 4, 2, 10, 6, 0}, 9));
    auto clamp = std::make_unique<Sim718>();
    clamp->ServeImage(image);
    return {std::move(clamp), image, {}, {}};
}

// Enough seconds of records that the printed listing runs over more than one page.
inline Served Logger(const QTemporaryDir&) {
    image6290::Description d;
    for (int second = 0; second < 90; ++second) {
        image6290::Record r;
        r.stamp.minute = second / 60;
        r.stamp.second = second % 60;
        r.Set(0, {23000 + second, 23010, 23020});
        d.records.push_back(r);
    }
    auto logger = std::make_unique<Sim6290>();
    const std::vector<std::uint8_t> image = image6290::Build(d);
    logger->ServeImage(image);
    return {std::move(logger), image, {}, {}};
}

// A recorded pair: a log of ten-minute intervals of L1 volts, and the screen.
inline Served Analyser(const QTemporaryDir& dir) {
    fixtures::Log91x log;
    log.Header(4, 2024, 6, 3, 8, 0, 0, 0).Scale(266, 0, 0.1f).End();
    for (int i = 1; i <= 12; ++i)
        log.Interval(600000ull * std::uint64_t(i))
            .Value(266, 0, 2290 + i, 2310 + i, 2300 + i)
            .End();
    const fixtures::Bytes screen = fixtures::MakeBmp(
        64, 48, 8, [](std::size_t x, int y) { return std::uint8_t(x * 3 + std::size_t(y)); });
    Served served{std::make_unique<SilentInstrument>(),
                  {},
                  dir.filePath("recorded.dat"),
                  dir.filePath("recorded.bmp")};
    for (const auto& [path, bytes] :
         {std::pair{served.log_file, log.bytes()}, std::pair{served.screen_file, screen}}) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    return served;
}

} // namespace senvora::sim
