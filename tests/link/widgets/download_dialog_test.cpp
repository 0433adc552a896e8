/*
 * Checks what the download dialog does with its stored choices when it is built. A callback given
 * to the constructor receives the settings and whether they came from storage; without a callback
 * the dialog still falls back to its defaults and writes the instrument type back to the settings.
 * Every test starts from cleared settings.
 */
#include "link/widgets/download_dialog.h"

#include "platform/settings.h"
#include "tests/support/scripted_prompts.h"

#include <gtest/gtest.h>
#include <optional>

namespace senvora {
namespace {

// What the callback last received; stored tells stored choices apart from the defaults of a first
// run.
struct Handed {
    DownloadSettings settings;
    bool stored = false;
};

class DownloadDialogTest : public ::testing::Test {
protected:
    // Clearing first keeps one test's stored choices from reaching the next.
    void SetUp() override { OpenSettings()->clear(); }
    // Each call overwrites handed; if the dialog never calls back, handed stays empty and the
    // ASSERT_TRUE checks fail.
    TDialDescarga::SettingsRestored Recorder() {
        return [this](const DownloadSettings& settings, bool stored) {
            handed = Handed{settings, stored};
        };
    }
    ScriptedPrompts prompts;
    std::optional<Handed> handed;
};

TEST_F(DownloadDialogTest, HandsTheDefaultsOfAFirstRunOverAsNotStored) {
    TDialDescarga dialog(Recorder());
    ASSERT_TRUE(handed.has_value());
    EXPECT_FALSE(handed->stored);
    EXPECT_EQ(handed->settings.portIndex, 0);
    EXPECT_EQ(handed->settings.saveFolder, "");
    EXPECT_EQ(handed->settings.instrumentType, "91x");
}

TEST_F(DownloadDialogTest, HandsTheStoredChoicesOver) {
    auto settings = OpenSettings();
    settings->setValue("2.7.1/Puerto Serie", 3);
    settings->setValue("2.7.1/Directorio para grabar", "/home/user/data");
    settings->setValue("2.7.1/Tipo de Instrumento", "6290");
    // Synced before the dialog is built, so it reads the values written here.
    settings->sync();
    TDialDescarga dialog(Recorder());
    ASSERT_TRUE(handed.has_value());
    EXPECT_TRUE(handed->stored);
    EXPECT_EQ(handed->settings.portIndex, 3);
    EXPECT_EQ(handed->settings.saveFolder, "/home/user/data");
    EXPECT_EQ(dialog.InstrumentType, "6290");
}

TEST_F(DownloadDialogTest, WorksWithoutAReceiver) {
    TDialDescarga dialog;
    EXPECT_EQ(dialog.InstrumentType, "91x");
    EXPECT_EQ(OpenSettings()->value("2.7.1/Tipo de Instrumento").toString(), "91x");
}

} // namespace
} // namespace senvora
