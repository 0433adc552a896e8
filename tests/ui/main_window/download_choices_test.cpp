/*
 * Checks how the download dialog restores the stored download choices (serial port index, save
 * folder, instrument type) into the main window through the callback it is given, and when the
 * window's 6480 settings button is enabled. Each test starts from cleared settings and fakes the
 * present devices with a DeviceEnumerator subclass. The choices reach the window while the dialog
 * is constructed, so the checks follow its construction directly.
 */
#include "link/widgets/download_dialog.h"
#include "platform/settings.h"
#include "tests/support/scripted_prompts.h"
#include "ui/main_window/main_window.h"

#include <QComboBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace senvora {
namespace {

// The one adapter sits on COM2, so its recorder entry stands at index 1 and index 0 is a plain
// port.
class Adapters : public DeviceEnumerator {
public:
    std::optional<std::vector<SetupDevice>> PresentDevices(std::string_view) override {
        return std::vector<SetupDevice>{{"ZARBO 6480 USB Serial (COM2)", ""}};
    }
};

class DownloadDialogTest : public ::testing::Test {
protected:
    void SetUp() override { OpenSettings()->clear(); }
    ScriptedPrompts prompts;
    Adapters devices;
    // The window is given devices, so devices must be declared above it, because members are built
    // in declaration order.
    TVP window{devices, [](int) {}};
    // The dialog hands its choices to the main window as the forms wire it.
    TDialDescarga::SettingsRestored ToWindow() {
        return [this](const DownloadSettings& settings, bool stored) {
            window.RestoreDownloadChoices(settings, stored);
        };
    }
};

// On a first run, index 0 is selected and the defaults are written back under the 2.7.1 keys.
TEST_F(DownloadDialogTest, FirstRunSelectsTheFirstEntryAndStoresTheDefaults) {
    TDialDescarga dialog(ToWindow());
    EXPECT_EQ(window.SelectorPserie->currentIndex(), 0);
    EXPECT_EQ(window.SaveDialog1.folder, "");
    EXPECT_EQ(dialog.InstrumentType, "91x");
    auto settings = OpenSettings();
    EXPECT_EQ(settings->value("2.7.1/Puerto Serie").toInt(), 0);
    EXPECT_EQ(settings->value("2.7.1/Directorio para grabar").toString(), "");
    EXPECT_EQ(settings->value("2.7.1/Tipo de Instrumento").toString(), "91x");
    EXPECT_FALSE(window.ButtonSettings6480->isEnabled()) << "COM1 is no recorder";
    EXPECT_EQ(dialog.VendorLibrary, nullptr) << "no vendor library exists for this system";
    EXPECT_FALSE(dialog.isVisible());
}

// Only index 1 holds the recorder entry, so only the first row enables the button. The third row's
// values are read up to their NUL, so "/srv" plus a NUL reads as "/srv".
TEST_F(DownloadDialogTest, RestoresTheStoredChoices) {
    const struct {
        int index;
        QString folder, type;
        bool settingsButton;
        QString expectedFolder, expectedType;
    } cases[] = {
        {1, "/home/user/data", "6480", true, "/home/user/data", "6480"},
        {4, "/tmp", "6290", false, "/tmp", "6290"},
        // Values once stored with their terminating NUL read the same.
        {0, QString("/srv") + QChar(0), QString("Zarbo 718") + QChar(0) + "junk", false, "/srv",
         "Zarbo 718"},
    };
    for (const auto& c : cases) {
        auto settings = OpenSettings();
        settings->setValue("2.7.1/Puerto Serie", c.index);
        settings->setValue("2.7.1/Directorio para grabar", c.folder);
        settings->setValue("2.7.1/Tipo de Instrumento", c.type);
        // Syncing writes the values out before the dialog reads them.
        settings->sync();
        TDialDescarga dialog(ToWindow());
        EXPECT_EQ(window.SelectorPserie->currentIndex(), c.index);
        EXPECT_EQ(window.SaveDialog1.folder, c.expectedFolder);
        EXPECT_EQ(dialog.InstrumentType, c.expectedType);
        EXPECT_EQ(window.ButtonSettings6480->isEnabled(), c.settingsButton) << c.index;
    }
}

// A port index that is no number falls back to index 0, and the type keeps its default "91x".
TEST_F(DownloadDialogTest, UnreadableValuesTakeTheirDefaults) {
    auto settings = OpenSettings();
    settings->setValue("2.7.1/Puerto Serie", "three");
    settings->sync();
    TDialDescarga dialog(ToWindow());
    EXPECT_EQ(window.SelectorPserie->currentIndex(), 0);
    EXPECT_EQ(dialog.InstrumentType, "91x");
}

// Index 40 lies beyond the port list, so the selector shows -1 and the button stays disabled.
TEST_F(DownloadDialogTest, AStoredIndexBeyondTheListSelectsNothing) {
    OpenSettings()->setValue("2.7.1/Puerto Serie", 40);
    TDialDescarga dialog(ToWindow());
    EXPECT_EQ(window.SelectorPserie->currentIndex(), -1);
    EXPECT_FALSE(window.ButtonSettings6480->isEnabled());
}

// The recorder's adapter on COM<n>: its entry "ZARBO KQ6480" stands at index n - 1.
class RecorderAdapterOn : public DeviceEnumerator {
public:
    explicit RecorderAdapterOn(int com) : com_(com) {}
    std::optional<std::vector<SetupDevice>> PresentDevices(std::string_view) override {
        return std::vector<SetupDevice>{
            {QStringLiteral("ZARBO 6480 USB Serial (COM%1)").arg(com_).toStdString(), ""}};
    }

private:
    int com_;
};

// With the adapter on COM2 and nothing stored, COM1 at index 0 is selected and the button stays
// off. With the adapter on COM1, its entry comes first and is selected. A stored index of 1
// selects the recorder's entry, and 4 selects a plain port.
TEST(SettingsButton, IsOfferedForTheRecorderEntryOnlyFromStartUpOn) {
    const struct {
        const char* name;
        int adapterCom;
        int storedIndex; // -1: a first run, nothing stored
        bool enabled;
    } cases[] = {
        {"first run, COM1 selected", 2, -1, false},
        {"first run, the recorder's entry first", 1, -1, true},
        {"the recorder's entry stored", 2, 1, true},
        {"a plain entry stored", 2, 4, false},
    };
    for (const auto& c : cases) {
        OpenSettings()->clear();
        if (c.storedIndex >= 0)
            OpenSettings()->setValue("2.7.1/Puerto Serie", c.storedIndex);
        ScriptedPrompts prompts;
        RecorderAdapterOn devices(c.adapterCom);
        TVP window{devices, [](int) {}};
        QToolButton* button = window.ButtonSettings6480;
        // The button starts disabled until the dialog restores a choice.
        EXPECT_FALSE(button->isEnabled()) << c.name << ": nothing is selected yet";
        TDialDescarga dialog([&window](const DownloadSettings& settings, bool stored) {
            window.RestoreDownloadChoices(settings, stored);
        });
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.name;
        // An enabled button shows only its icon, and a disabled one shows only its text.
        EXPECT_EQ(button->toolButtonStyle(),
                  c.enabled ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly)
            << c.name;
        // Then every choice of the user.
        QComboBox* selector = window.SelectorPserie;
        for (int index = 0; index < selector->count(); ++index) {
            selector->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, so the signal is emitted by hand to play a
            // user's choice.
            emit selector->activated(index);
            // The button is enabled exactly when the chosen entry reads "ZARBO KQ6480".
            EXPECT_EQ(button->isEnabled(), selector->itemText(index) == "ZARBO KQ6480")
                << c.name << ", then " << selector->itemText(index).toStdString();
        }
    }
    // The settings are cleared at the end so that a stored index does not carry into later tests.
    OpenSettings()->clear();
}

} // namespace
} // namespace senvora
