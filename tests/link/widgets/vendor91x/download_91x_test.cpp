/*
 * Drives the 91x download of TDialDescarga against libZarbo_91x.so, loaded from the test binary's
 * folder. That library's extra entry points script each step's return code, count the calls and
 * can hold a log export halfway. SetUp resets the settings and the script, builds the dialog with
 * its port choice and file opener replaced, and records every progress-bar change. Each test then
 * calls Download91x and checks the prompts, the opened files, the bar and the call counts.
 */
#include "link/widgets/download_dialog.h"
#include "platform/settings.h"
#include "tests/support/scripted_prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>

namespace senvora {
namespace {

using ScriptFunction = void (*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::uint32_t, std::int32_t, bool);
using CallsFunction = void (*)(int*);
using HoldFunction = void (*)(bool);
using HalfwayFunction = bool (*)();

// One call of OpenFilePair; the data file's bytes are read at that moment, because the same folder
// is reused by later downloads.
struct Opened {
    QString data, screen, caption;
    QByteArray data_bytes;
};

class Download91xTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test process exports into its own cache; ctest runs them side by side.
        ASSERT_TRUE(cache_.isValid());
        qputenv("XDG_CACHE_HOME", cache_.path().toLocal8Bit());
        OpenSettings()->clear();
        library_.setFileName(
            QDir(QCoreApplication::applicationDirPath()).filePath("libZarbo_91x.so"));
        // The load error text is streamed so a failed load says why.
        ASSERT_TRUE(library_.load()) << library_.errorString().toStdString();
        script_ = reinterpret_cast<ScriptFunction>(library_.resolve("StandIn91x_Script"));
        calls_ = reinterpret_cast<CallsFunction>(library_.resolve("StandIn91x_Calls"));
        hold_ = reinterpret_cast<HoldFunction>(library_.resolve("StandIn91x_Hold"));
        halfway_ = reinterpret_cast<HalfwayFunction>(library_.resolve("StandIn91x_Halfway"));
        ASSERT_NE(script_, nullptr);
        ASSERT_NE(hold_, nullptr);
        ASSERT_NE(halfway_, nullptr);
        // Resets the library before the dialog exists: every step succeeds, with 1000 bytes
        // exported over 1200 ms, the hold off and all counters zero.
        Script();
        dialog_ = std::make_unique<TDialDescarga>();
        ASSERT_NE(dialog_->VendorLibrary, nullptr);
        Port("COM3");
        // Records the opened pair instead of opening it, and reads the data file immediately.
        dialog_->OpenFilePair = [this](const QString& data, const QString& screen,
                                       const QString& caption) {
            QFile file(data);
            file.open(QIODevice::ReadOnly);
            opened_.push_back({data, screen, caption, file.readAll()});
        };
        // The bar is zeroed before the connection, so bar_values_ holds only the changes made
        // during a download.
        dialog_->BarraDescarga->setValue(0);
        connect_ = QObject::connect(dialog_->BarraDescarga, &QProgressBar::valueChanged,
                                    [this](int v) { bar_values_.push_back(v); });
    }
    void TearDown() override { OpenSettings()->clear(); }
    // A nonzero init, connect, log_store or bmp makes that library call return the code;
    // store_size and ms shape the export's byte count and duration.
    void Script(std::int32_t init = 0, std::int32_t connect = 0, std::int32_t log_store = 0,
                std::int32_t bmp = 0, std::uint32_t store_size = 1000, std::int32_t ms = 1200,
                bool fill_message = false) {
        script_(init, connect, log_store, bmp, store_size, ms, fill_message);
    }
    void Port(const QString& name) {
        // The port choice is fixed to the given name; "COM3" reaches the library as port 3
        // (checked via calls[5]).
        dialog_->Selection = [name] { return DownloadSelection{0, name, name, {}}; };
    }
    // Order: init, connect, log store and bmp counts, disconnect count, then the port of the last
    // init.
    std::array<int, 6> Calls() const {
        std::array<int, 6> c{};
        calls_(c.data());
        return c;
    }
    // Prompt texts in the order shown, used for comparison and failure output.
    QStringList Messages() const {
        QStringList texts;
        for (const auto& p : prompts_.prompts)
            texts << p.text;
        return texts;
    }

    QTemporaryDir cache_;
    QLibrary library_;
    ScriptFunction script_ = nullptr;
    CallsFunction calls_ = nullptr;
    HoldFunction hold_ = nullptr;
    HalfwayFunction halfway_ = nullptr;
    ScriptedPrompts prompts_;
    std::unique_ptr<TDialDescarga> dialog_;
    std::vector<Opened> opened_;
    std::vector<int> bar_values_;
    QMetaObject::Connection connect_;
};

TEST_F(Download91xTest, ExportRunsOnTheWorkerAndOpensBothFilesFromAPrivateFolder) {
    const QString folder = TDialDescarga::ExportFolder91x();
    // Files of an earlier download are gone before the export starts.
    QFile stale(folder + "Data1.dat");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    // The export waits halfway until the dialog has shown that half on its bar; then the
    // dialog's state is read and the export goes on.
    hold_(true);
    bool busy_during_export = false;
    int bar_halfway = -1;
    QElapsedTimer limit;
    limit.start();
    QTimer watch;
    // The timer can only fire while Download91x runs the event loop, so this reads the dialog in
    // mid-export.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!halfway_())
            return;
        // The bar catches up with the held half at the dialog's next poll, which may come after
        // the export stopped; a bar that never shows it is let go at the limit and fails below.
        const bool shown = !bar_values_.empty() && bar_values_.back() == 49;
        if (!shown && limit.elapsed() < 30000)
            return;
        bar_halfway = bar_values_.empty() ? -1 : bar_values_.back();
        // Read while the export is still held, so both must be true at this moment.
        busy_during_export = dialog_->IsBusy() && dialog_->Exporting();
        // Stopping the timer before releasing the hold keeps this block from running a second
        // time.
        watch.stop();
        hold_(false);
    });
    watch.start(10);

    EXPECT_TRUE(dialog_->Download91x());
    EXPECT_TRUE(prompts_.prompts.empty()) << Messages().join("|").toStdString();
    EXPECT_TRUE(busy_during_export);
    EXPECT_EQ(bar_halfway, 49); // 500 of 1000 bytes
    EXPECT_FALSE(dialog_->Exporting());
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].data, folder + "Data1.dat");
    EXPECT_EQ(opened_[0].screen, folder + "91xscreen.bmp");
    EXPECT_EQ(opened_[0].caption, "Data1.DAT");
    EXPECT_EQ(opened_[0].data_bytes, QByteArray(1000, 'L'));
    EXPECT_NE(QDir(folder).canonicalPath(), QDir::current().canonicalPath());
    // chopped(1) drops the trailing separator the folder ends with, since names are appended
    // directly. No group or other read bit may be set on the folder.
    EXPECT_EQ(QFile::permissions(folder.chopped(1)) & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    // 1000 of 1000 bytes: 1000 / 1001 of the bar.
    ASSERT_FALSE(bar_values_.empty());
    EXPECT_EQ(bar_values_.back(), 99);
    EXPECT_EQ(dialog_->InstrumentType, "91x");
    const auto calls = Calls();
    EXPECT_EQ(calls[5], 3); // the port number
    // The screen bitmap is fetched once, and the library is disconnected at least once.
    EXPECT_EQ(calls[3], 1);
    EXPECT_GE(calls[4], 1);
}

// connect, log_store and bmp are the scripted codes. messages are the expected prompts in order.
// bmp_calls is the expected bitmap query count.
struct FailureCase {
    const char* name;
    std::int32_t connect, log_store, bmp;
    QStringList messages;
    bool ran; // the route ran (the download ends) rather than handing on to the framed probe
    int bmp_calls;
};

TEST_F(Download91xTest, FailuresShowTheirCodeAndOpenNothing) {
    // A connect failure shows one message and returns false. Later failures add a general error
    // and return true. Code 16 has no text, so its number is shown.
    const FailureCase cases[] = {
        {"connect 8", 8, 0, 0, {"DLL ERROR: INSTRUMENT NOT IN HOLD"}, false, 0},
        {"log store 13",
         0,
         13,
         0,
         {"DLL ERROR: NO INPUT FILE AVAILABLE", "Error downloading data from 91x"},
         true,
         0},
        {"bmp 11",
         0,
         0,
         11,
         {"DLL ERROR: COMMUNICATION ERROR", "Error downloading data from 91x"},
         true,
         1},
        {"code 16", 0, 16, 0, {"DLL ERROR: 16", "Error downloading data from 91x"}, true, 0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        prompts_.prompts.clear();
        opened_.clear();
        // A 500-byte export over 200 ms keeps each case short; Script also zeroes the counters, so
        // Calls() reflects this case alone.
        Script(0, c.connect, c.log_store, c.bmp, 500, 200);
        // One Ok answer is queued per expected message, so each prompt is dismissed.
        for (int i = 0; i < c.messages.size(); ++i)
            prompts_.ExpectMessage(PromptButton::Ok);
        const QString folder = TDialDescarga::ExportFolder91x();
        EXPECT_EQ(dialog_->Download91x(), c.ran);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_TRUE(opened_.empty());
        // After a failed log store, no Data1.dat may be left in the folder, neither new nor from
        // an earlier case.
        EXPECT_FALSE(QFile::exists(folder + "Data1.dat") && c.log_store != 0);
        EXPECT_EQ(Calls()[3], c.bmp_calls);
        EXPECT_GE(Calls()[4], 1); // disconnected
    }
}

TEST_F(Download91xTest, PortsAboveNineAreNotHandedToTheLibrary) {
    Port("COM12");
    // "COM12" is refused before the library's init is ever called.
    EXPECT_FALSE(dialog_->Download91x());
    EXPECT_EQ(Calls()[0], 0);
    EXPECT_TRUE(opened_.empty());
}

} // namespace
} // namespace senvora
