// The adapter pulled during identification or the transfer, for each instrument the download
// dialog reaches over a serial port: the dialog ends at once with the message it gives for an
// instrument that stopped answering, keeps nothing, reads the dead line no more, and the next
// download in the same run works. errno is set before every read notification of the port, so
// the outcome does not hang on what the process left there.
#include "link/protocolo.h"
#include "link/widgets/download_dialog.h"
#include "platform/serial/serial_port.h"
#include "platform/settings.h"
#include "tests/sim/framed_instruments.h"
#include "tests/sim/pty_instrument.h"
#include "tests/sim/pulled_line.h"
#include "tests/sim/recorder6480.h"
#include "tests/support/hang_up_on_hearing.h"
#include "tests/support/port_notifications.h"
#include "tests/support/scripted_prompts.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace senvora::sim {
namespace {

constexpr int kCom = 3;
constexpr const char* kNoAnswer = "The instrument stopped answering. Nothing was downloaded.";

enum class Kind { Recorder, Clamp, Logger };
enum class Moment { Identification, Transfer };

// One instrument with something in its memory, and what a whole download of it hands over.
struct Instrument {
    Recorder6480 recorder{'1'};
    Sim718 clamp;
    Sim6290 logger;
    Kind kind;

    explicit Instrument(Kind k) : kind(k) {
        recorder.memory = QByteArray(7200, 'r');
        for (int i = 0; i < recorder.memory.size(); ++i)
            recorder.memory[i] = static_cast<char>(i * 13);
        clamp.areas[0] = 1;
        clamp.SetRecords(60, 0);
        logger.records = 60;
    }
    SimInstrument& Sim() {
        return kind == Kind::Recorder ? static_cast<SimInstrument&>(recorder)
               : kind == Kind::Clamp  ? static_cast<SimInstrument&>(clamp)
                                      : logger;
    }
    QByteArray Expected() const {
        return kind == Kind::Recorder ? recorder.memory
               : kind == Kind::Clamp  ? clamp.ExpectedImage()
                                      : logger.ExpectedImage();
    }
    // True before the byte that is the first of the moment's: the cable goes then.
    bool Reached(Moment moment, char byte) const {
        if (moment == Moment::Identification)
            return kind != Kind::Recorder || byte == '?';
        // Some records have come and the next request is going out.
        const auto requested = [](const std::vector<QByteArray>& lines, const char* prefix) {
            return !lines.empty() && lines.back().startsWith(prefix);
        };
        switch (kind) {
        case Kind::Recorder:
            return recorder.starts > 0 && byte == 0x06; // an ACK: packets are coming
        case Kind::Clamp:
            return requested(clamp.lines, "{250,rec,");
        case Kind::Logger:
            return requested(logger.lines, "{102,rec,");
        }
        return false;
    }
};

struct PullCase {
    const char* name;
    Kind kind;
    Moment moment;
};

void PrintTo(const PullCase& c, std::ostream* os) {
    *os << c.name;
}

const PullCase kCases[] = {
    {"RecorderIdentification", Kind::Recorder, Moment::Identification},
    {"RecorderTransfer", Kind::Recorder, Moment::Transfer},
    {"ClampIdentification", Kind::Clamp, Moment::Identification},
    {"ClampTransfer", Kind::Clamp, Moment::Transfer},
    {"LoggerIdentification", Kind::Logger, Moment::Identification},
    {"LoggerTransfer", Kind::Logger, Moment::Transfer},
};

class PulledCableTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        dialog_.HandOver = [this](std::vector<std::uint8_t> image, double, Configuration) {
            kept_ =
                QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
            return true;
        };
    }
    void TearDown() override {
        QLocale::setDefault(locale_);
        OpenSettings()->clear();
    }

    // Starts a download from the instrument on a new line, as the user picks it.
    void Start(Instrument& instrument, SimInstrument& line) {
        // The old line goes first: it takes its COM number with it.
        pty_.reset();
        pty_ = std::make_unique<PtyInstrument>(&line, kCom);
        ASSERT_TRUE(pty_->IsReady());
        StartOnCom(instrument.kind);
    }
    // Starts a download of an instrument of the kind on whatever line COM3 leads to now.
    void StartOnCom(Kind kind) {
        const QString port = QStringLiteral("COM%1").arg(kCom);
        const QString entry = kind == Kind::Recorder ? "ZARBO KQ6480"
                              : kind == Kind::Clamp  ? "ZARBO 718"
                                                     : port;
        dialog_.Selection = [entry, port] { return DownloadSelection{0, entry, port, {}}; };
        dialog_.InstrumentType = kind == Kind::Logger ? "6290" : "Zarbo 718";
        kept_.reset();
        dialog_.show();
        dialog_.IdentificaEquipo();
    }
    // The pulled download has ended as one whose instrument stopped answering.
    void ExpectEndedWithNothing() {
        EXPECT_TRUE(Log().contains("Port lost")) << Log().toStdString();
        EXPECT_FALSE(Log().contains("Retrying")) << Log().toStdString();
        ASSERT_EQ(prompts_.prompts.size(), 1u);
        EXPECT_EQ(prompts_.prompts[0].text.toStdString(), kNoAnswer);
        EXPECT_FALSE(kept_.has_value());
        EXPECT_FALSE(dialog_.VaComm1->IsOpen());
    }
    void ExpectTheNextDownloadWorks(Kind kind) {
        prompts_.prompts.clear();
        Instrument next(kind);
        ASSERT_NO_FATAL_FAILURE(Start(next, next.Sim()));
        if (kind == Kind::Recorder) {
            ASSERT_TRUE(RunEventsUntil(
                [&] { return dialog_.isHidden() || dialog_.NoMedir->y() == 64; }, 30000))
                << Log().toStdString();
            dialog_.NoMedir->click();
        }
        ASSERT_TRUE(RunEventsUntil([&] { return dialog_.isHidden(); }, 30000))
            << Log().toStdString();
        EXPECT_TRUE(prompts_.prompts.empty());
        ASSERT_TRUE(kept_.has_value()) << Log().toStdString();
        EXPECT_EQ(*kept_, next.Expected());
    }
    QString Log() const { return dialog_.Memo1->toPlainText(); }

    ScriptedPrompts prompts_;
    TDialDescarga dialog_;
    std::unique_ptr<PtyInstrument> pty_;
    std::optional<QByteArray> kept_;

private:
    const QLocale locale_;
};

class PulledCableDownloadTest : public PulledCableTest,
                                public ::testing::WithParamInterface<PullCase> {};

TEST_P(PulledCableDownloadTest, EndsAtOnceWithItsMessageAndTheNextDownloadWorks) {
    const PullCase& c = GetParam();
    PortNotifications notifications;
    Instrument pulled(c.kind);
    int reads_at_pull = -1;
    PulledLine line(pulled.Sim());
    line.Due = [&](char byte) { return pulled.Reached(c.moment, byte); };
    line.Pull = [&] {
        reads_at_pull = notifications.Count();
        pty_->Vanish();
    };
    prompts_.ExpectMessage(PromptButton::Ok);
    ASSERT_NO_FATAL_FAILURE(Start(pulled, line));
    ASSERT_TRUE(RunEventsUntil([&] { return reads_at_pull >= 0; }, 30000)) << Log().toStdString();
    // Within a second of the pull, ended by the loss itself rather than by a time-out.
    ASSERT_TRUE(RunEventsUntil([&] { return dialog_.isHidden(); }, 1000)) << Log().toStdString();
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWithNothing());
    // Nothing read the dead line after the read that found it hung up.
    RunEventsUntil([] { return false; }, 100);
    EXPECT_LE(notifications.Count() - reads_at_pull, 1);

    ExpectTheNextDownloadWorks(c.kind);
}

INSTANTIATE_TEST_SUITE_P(EachInstrumentAndMoment, PulledCableDownloadTest,
                         ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The recorder's wake-up is followed by a quiet time of one to two seconds in which the
// program's thread runs no events, so the instrument's end goes from a thread of its own, early
// in that time: a loss noticed only when the quiet time is over comes too late.
TEST_F(PulledCableTest, PulledInTheWakeUpsQuietTimeEndsWithinASecond) {
    PortNotifications notifications;
    prompts_.ExpectMessage(PromptButton::Ok);
    {
        HangUpOnHearing line(kCom, " . . ", std::chrono::milliseconds(100));
        ASSERT_TRUE(line.IsReady());
        StartOnCom(Kind::Recorder);
        ASSERT_TRUE(RunEventsUntil([&] { return dialog_.isHidden(); }, 30000))
            << Log().toStdString();
        const auto ended = HangUpOnHearing::Clock::now();
        const auto pulled = line.PulledAt();
        ASSERT_TRUE(pulled.has_value()) << Log().toStdString();
        EXPECT_LT(ended - *pulled, std::chrono::seconds(1)) << Log().toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWithNothing());
    // The probe was not sent again to a line known to be gone.
    EXPECT_FALSE(Log().contains("No response")) << Log().toStdString();

    ExpectTheNextDownloadWorks(Kind::Recorder);
}

} // namespace
} // namespace senvora::sim
