/*
 * Tests CreateForms, which builds the seven global forms in order, each from what the earlier ones
 * left. The test gives it a fake list of two adapters, a stored selector index and a sample file
 * to open. It then checks what each form set up, and checks that DestroyForms resets the global
 * pointers to null.
 */
#include "ui/forms.h"

#include "charts/widgets/scale_dialog.h"
#include "link/widgets/download_dialog.h"
#include "link/widgets/settings6480_dialog.h"
#include "platform/settings.h"
#include "tests/support/scripted_prompts.h"
#include "ui/dialogs/preferences_dialog.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/dialogs/splash_screen.h"
#include "ui/main_window/main_window.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace senvora {
namespace {

class TwoPorts : public DeviceEnumerator {
public:
    std::optional<std::vector<SetupDevice>> PresentDevices(std::string_view) override {
        return std::vector<SetupDevice>{{"USB Serial Port (COM3)", ""},
                                        {"ZARBO 6480 USB Serial (COM5)", ""}};
    }
};

TEST(StartUp, CreatesTheSevenFormsEachOnWhatTheEarlierOnesMade) {
    OpenSettings()->clear();
    OpenSettings()->setValue("2.7.1/Puerto Serie", 4);
    ScriptedPrompts prompts;
    TwoPorts devices;
    const QString sample = QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn";
    // The callback fails the test if it is ever called, since both listed adapters are at COM9 or
    // below.
    CreateForms(devices, [](int) { FAIL() << "no adapter is above COM9"; }, {sample});

    ASSERT_NE(VP, nullptr);
    ASSERT_NE(SplashScreen, nullptr);
    ASSERT_NE(DialDescarga, nullptr);
    ASSERT_NE(DialogoGraficos, nullptr);
    ASSERT_NE(DialPreferences, nullptr);
    ASSERT_NE(DlgSettings6480, nullptr);
    ASSERT_NE(DlgInforme, nullptr);
    EXPECT_TRUE(SplashScreen->isVisible());
    EXPECT_FALSE(DialDescarga->isVisible());
    // The download dialog found the listed ports and restored the stored entry.
    EXPECT_EQ(VP->SelectorPserie->currentText(), "ZARBO KQ6480");
    EXPECT_EQ(DialDescarga->InstrumentType, "91x");
    // The preferences filled the colours of the first run.
    EXPECT_EQ(VP->TraceColours, DefaultTraceColours());
    // The report dialog came last and opened the file.
    ASSERT_EQ(VP->MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(VP->MdiArea->subWindowList()[0]->widget()->windowTitle(), sample);

    DestroyForms();
    EXPECT_EQ(VP, nullptr);
    EXPECT_EQ(SplashScreen, nullptr);
    EXPECT_EQ(DlgInforme, nullptr);
    // Start-up asked the user nothing.
    EXPECT_TRUE(prompts.prompts.empty());
}

} // namespace
} // namespace senvora
