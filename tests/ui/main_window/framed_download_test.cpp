// 718 and 6290 downloads end to end: the main window's Download command, the dialog, the real
// download classes and a simulated instrument behind a pseudo-terminal.
#include "link/serial_ports.h"
#include "link/widgets/download_dialog.h"
#include "model/instrument_codes.h"
#include "platform/settings.h"
#include "tests/sim/framed_instruments.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/main_window/download_fixture.h"
#include "tools/image_builder_6290.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/instrument_decoding.h"
#include "ui/main_window/main_window.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

// The port number handed to DownloadFixture for every test in this file.
constexpr int kCom = 5;

// Wraps DownloadFixture::Connect with a hand-over that records what the dialog delivers, so each
// test can check the image, its instrument code and whether a data window opened.
class FramedDownloadTest : public DownloadFixture {
protected:
    FramedDownloadTest() : DownloadFixture(kCom) {}
    // real_hand_over: the main window opens the image as the program's own hand-over does.
    void Connect(SimInstrument* instrument, const QString& device_name, bool real_hand_over) {
        // Every hand-over is recorded before anything else happens. A test that expects exactly
        // one image, or none, therefore sees each call even when opening the data fails. Without
        // real_hand_over the callback returns true, so the dialog takes the image as accepted and
        // no data window opens.
        DownloadFixture::Connect(instrument, device_name,
                                 [this, real_hand_over](std::vector<std::uint8_t> image,
                                                        double offset, Configuration header) {
                                     handed_.push_back(
                                         QByteArray(reinterpret_cast<const char*>(image.data()),
                                                    qsizetype(image.size())));
                                     // Keeps the header's instrument code, so a test can see which
                                     // instrument the download was read as.
                                     tipo_ = header.Tipo;
                                     if (!real_hand_over)
                                         return true;
                                     // The image and the clock offset are set on the window before
                                     // OpenDownloadedData runs. Its result is what the dialog gets
                                     // back as the hand-over's answer.
                                     window_->RawDownload = std::move(image);
                                     window_->ClockOffset = offset;
                                     return window_->OpenDownloadedData(std::move(header));
                                 });
    }

    // The images in the order they were handed over; a failed download leaves it empty.
    std::vector<QByteArray> handed_;
    // Stays 0 until a hand-over happens.
    char tipo_ = 0;
};

// Areas 0 and 2 hold data, so only the first and third area buttons may show. One bad check on a
// screen block and pieces of 100 bytes must still end in the full image of the chosen area, with
// no prompt.
TEST_F(FramedDownloadTest, ClampWithSeveralAreasAsksAndHandsOverTheChosenAreasImage) {
    Sim718 clamp;
    clamp.areas[0] = 1;
    clamp.areas[2] = 1;
    clamp.SetRecords(12, 0);
    clamp.SetScreens(2);
    clamp.faults.bad_crc["{250,rec,scr1}"] = 1;
    clamp.faults.piece_bytes = 100;
    Connect(&clamp, "Zarbo 718 cable", false);
    Download();
    // The wait ends once Area1 stands at y 56, its place when the area choice is laid out. Only
    // then are the buttons' visibilities read.
    ASSERT_TRUE(RunEventsUntil([this] { return dialog_->Area1->y() == 56; }, 10000));
    EXPECT_TRUE(dialog_->Area1->isVisible());
    EXPECT_FALSE(dialog_->Area2->isVisible());
    EXPECT_TRUE(dialog_->Area3->isVisible());
    // The third button stands for areas[2], the second area that holds data.
    dialog_->Area3->click();
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(prompts_.prompts.empty()) << Messages().join("|").toStdString();
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0], clamp.ExpectedImage());
    EXPECT_EQ(tipo_, instrument::kClamp718);
    // Exactly one such header request, so the chosen area's header is read once and not again.
    EXPECT_TRUE(std::count(clamp.lines.begin(), clamp.lines.end(), "{250,hdr,rec3,hdr1}") == 1);
    EXPECT_TRUE(Log().contains("Download complete. Received Code=3"));
    EXPECT_EQ(dialog_->BarraDescarga->value(), 100);
}

// The clamp goes silent from the first record on. The download must end with one Ok message and
// hand nothing over.
TEST_F(FramedDownloadTest, ClampThatFallsSilentEndsWithTheStoppedAnsweringMessage) {
    Sim718 clamp;
    clamp.areas[0] = 1;
    clamp.SetRecords(3, 0);
    clamp.faults.silent_from = "{250,rec,rec1}";
    Connect(&clamp, "Zarbo 718 cable", false);
    prompts_.ExpectMessage(PromptButton::Ok);
    Download();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Messages(), QStringList{"The instrument stopped answering. Nothing was downloaded."});
    EXPECT_TRUE(handed_.empty());
}

// Five records, with one bad check on a record block that is answered again. The real hand-over
// must open a data window holding what a direct decode of the same image gives.
TEST_F(FramedDownloadTest, LoggerDownloadOpensADataWindowWithItsRecords) {
    image6290::Description d;
    for (int second = 0; second < 5; ++second) {
        image6290::Record r;
        r.stamp.second = second;
        r.Set(0, {23000, 23010, 23020});
        d.records.push_back(r);
    }
    const std::vector<std::uint8_t> image = image6290::Build(d);
    Sim6290 logger;
    logger.ServeImage(image);
    logger.faults.bad_crc["{102,rec,rec2}"] = 1;
    Connect(&logger, "USB serial", true);
    dialog_->InstrumentType = "6290";
    Download();
    ASSERT_TRUE(Ended());
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0], logger.ExpectedImage());
    // The handed image may be longer than the served one, but it must begin with it byte for byte.
    EXPECT_EQ(handed_[0].left(int(image.size())),
              QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size())));
    EXPECT_EQ(tipo_, instrument::kLogger6290);
    TVen1* data = window_->ActiveDataWindow();
    ASSERT_NE(data, nullptr) << Messages().join("|").toStdString();
    // The same records as the image the logger holds.
    DataSet expected;
    expected.Header.Tipo = instrument::kLogger6290;
    DecodeInstrumentImage(expected, image);
    // The decoder can yield more records than the image holds, so only a lower bound is checked
    // here, and the window's count is compared with it exactly.
    EXPECT_GE(expected.Records.size(), 5u);
    EXPECT_EQ(data->Records.size(), expected.Records.size());
}

// The busy answer is given once, to the second directory request. Identification still succeeds,
// and the download ends with a single message instead of data.
TEST_F(FramedDownloadTest, BusyLoggerAsksForHoldModeAndHandsNothingOver) {
    Sim6290 logger;
    // Identification hears the directory; the download's own request finds it busy.
    logger.faults.short_answer["{100,dir,}"] = {"{busy}", 1, 1};
    Connect(&logger, "USB serial", true);
    dialog_->InstrumentType = "6290";
    prompts_.ExpectMessage(PromptButton::Ok);
    Download();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Messages(), QStringList{"Please set the instrument to Hold mode"});
    EXPECT_TRUE(handed_.empty());
    EXPECT_EQ(window_->ActiveDataWindow(), nullptr);
}

} // namespace
} // namespace senvora::sim
