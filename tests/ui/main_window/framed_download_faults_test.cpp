// 718 and 6290 downloads under line faults, end to end: the main window's Download command, the
// dialog, the real download classes and a simulated instrument behind a pseudo-terminal. Each
// fault ends in bounded time with either the right data in a data window or a message that
// says what happened, nothing kept and the port closed.
#include "link/widgets/download_dialog.h"
#include "model/instrument_codes.h"
#include "platform/serial/serial_port.h"
#include "tests/sim/framed_instruments.h"
#include "tests/ui/main_window/download_fixture.h"
#include "tools/decoder_fixtures/image_718.h"
#include "tools/image_builder_6290.h"
#include "ui/data_window/data_window.h"
#include "ui/main_window/instrument_decoding.h"

#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

constexpr int kCom = 6;
constexpr int kRecords = 8;

// Eight decodable records in each instrument's image.
std::vector<std::uint8_t> ClampImage() {
    namespace fx = fixtures;
    fx::Bytes image = fx::MakeHead718({0, kRecords, 0, 60, 0, 0});
    for (int i = 0; i < kRecords; ++i)
        fx::Append(image,
                   fx::MakeRmsRecord718({2025, 4, 2, 10, i, 0}, 1, {22900 + 10 * i, 23100, 23000},
                                        {0, 0, 0}, {499, 501, 500}));
    return image;
}

std::vector<std::uint8_t> LoggerImage() {
    image6290::Description d;
    for (int second = 0; second < kRecords; ++second) {
        image6290::Record r;
        r.stamp.second = second;
        r.Set(0, {23000 + second, 23010, 23020});
        d.records.push_back(r);
    }
    return image6290::Build(d);
}

// The logger's directory: the header, the configuration block and 2^32 - 1 records of the
// 484-byte kind.
constexpr std::uint64_t kImpossibleBytes = 46 + 92 + 484 * 0xFFFFFFFFull;

struct FaultCase {
    const char* name;
    char instrument; // '3' the 718, 'F' the 6290
    void (*fault)(FramedSim& sim);
    const char* message; // nullptr: the download completes without one; %1: the size
    int limit_ms;        // the end comes within this
    bool retries;        // "retrying" shows meanwhile
};

constexpr const char* kNoAnswer = "The instrument stopped answering. Nothing was downloaded.";

const FaultCase kCases[] = {
    {"LoggerStallsBrieflyAndGoesOn", 'F',
     [](FramedSim& s) { s.faults.unanswered["{102,rec,rec4}"] = 2; }, nullptr, 15'000, true},
    {"ClampStallsBrieflyAndGoesOn", '3',
     [](FramedSim& s) { s.faults.unanswered["{250,rec,rec5}"] = 2; }, nullptr, 15'000, true},
    {"LoggerStallsMidRecords", 'F', [](FramedSim& s) { s.faults.silent_from = "{102,rec,rec4}"; },
     kNoAnswer, 15'000, true},
    {"ClampStallsMidRecords", '3', [](FramedSim& s) { s.faults.silent_from = "{250,rec,rec5}"; },
     kNoAnswer, 15'000, true},
    {"LoggerDirectoryAnnouncesAnImpossibleSize", 'F',
     [](FramedSim& s) {
         auto& logger = static_cast<Sim6290&>(s);
         logger.record_type = 7;
         logger.records = 0xFFFFFFFFu;
     },
     "The logger's directory announces %1 bytes, more than its memory can hold. Nothing was "
     "downloaded.",
     10'000, false},
    {"LoggerBlockAlwaysFailsItsCheck", 'F',
     [](FramedSim& s) { s.faults.bad_crc["{102,rec,rec4}"] = FramedFaults::kAlways; },
     "The line is too noisy: a block kept failing its check. Nothing was downloaded.", 45'000,
     true},
};

// The case's name in test reports.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class FramedDownloadFaultTest : public DownloadFixture,
                                public ::testing::WithParamInterface<FaultCase> {
protected:
    FramedDownloadFaultTest() : DownloadFixture(kCom) {}
};

TEST_P(FramedDownloadFaultTest, EndsWithTheDataOrAMessageInBoundedTime) {
    const FaultCase& c = GetParam();
    const bool clamp = c.instrument == instrument::kClamp718;
    const std::vector<std::uint8_t> image = clamp ? ClampImage() : LoggerImage();
    Sim718 clamp_sim;
    Sim6290 logger_sim;
    FramedSim& sim = clamp ? static_cast<FramedSim&>(clamp_sim) : logger_sim;
    if (clamp)
        clamp_sim.ServeImage(image);
    else
        logger_sim.ServeImage(image);
    c.fault(sim);

    std::vector<QByteArray> handed;
    Connect(&sim, clamp ? "Zarbo 718 cable" : "USB serial",
            [&](std::vector<std::uint8_t> bytes, double offset, Configuration header) {
                handed.emplace_back(reinterpret_cast<const char*>(bytes.data()),
                                    qsizetype(bytes.size()));
                window_->RawDownload = std::move(bytes);
                window_->ClockOffset = offset;
                return window_->OpenDownloadedData(std::move(header));
            });
    if (!clamp)
        dialog_->InstrumentType = "6290";
    // What the user is told: the failure, or on success nothing but, for the 718, that its
    // vendor library (for the screens) is missing, as it is outside its own tests.
    QStringList told;
    if (const QString message = c.message; message.contains("%1"))
        told << message.arg(QLocale().toString(qulonglong(kImpossibleBytes)));
    else if (c.message != nullptr)
        told << message;
    else if (clamp)
        told << "DLL718 ERROR: Unable to open Zarbo_718.dll"
             << "DLL718 ERROR: Unable to get function address from Zarbo_718.dll";
    for (qsizetype i = 0; i < told.size(); ++i)
        prompts_.ExpectMessage(PromptButton::Ok);
    bool retrying_shown = false;
    Download();
    ASSERT_TRUE(RunEventsUntil(
        [&] {
            retrying_shown = retrying_shown || dialog_->Mensa->text().contains("retrying");
            return dialog_->isHidden();
        },
        c.limit_ms))
        << Log().toStdString();

    EXPECT_FALSE(dialog_->VaComm1->IsOpen());
    EXPECT_EQ(retrying_shown, c.retries);
    EXPECT_EQ(Messages(), told);
    TVen1* data = window_->ActiveDataWindow();
    if (c.message != nullptr) {
        EXPECT_TRUE(handed.empty());
        EXPECT_EQ(data, nullptr);
        return;
    }
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], clamp ? clamp_sim.ExpectedImage() : logger_sim.ExpectedImage());
    ASSERT_NE(data, nullptr);
    // The records of the image the instrument holds (the 718 decoder tells its two lines again).
    for (qsizetype i = 0; i < told.size(); ++i)
        prompts_.ExpectMessage(PromptButton::Ok);
    DataSet expected;
    expected.Header.Tipo = c.instrument;
    DecodeInstrumentImage(expected, image);
    EXPECT_GE(expected.Records.size(), std::size_t(kRecords));
    EXPECT_EQ(data->Records.size(), expected.Records.size());
}

INSTANTIATE_TEST_SUITE_P(LineFaults, FramedDownloadFaultTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace senvora::sim
