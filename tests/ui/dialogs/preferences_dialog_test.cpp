/*
 * Tests the colour preferences dialog against two things: the settings store under "2.7.1/Color/"
 * and the main window's TraceColours table. The first dialog built on an empty store writes the
 * defaults. Later dialogs read the stored values into both the window table and the swatches. Only
 * the OK handler copies swatch colours back into the window and the store. Colour choosers are
 * answered by ScriptedPrompts in the order the tests queue them, and the prompts it records show
 * which colour each chooser opened on.
 */
#include "ui/dialogs/preferences_dialog.h"

#include "platform/settings.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/main_window/translated_window_fixture.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace senvora {
namespace {

class PreferencesTest : public TranslatedWindowTest {
protected:
    // Reads one colour key as unsigned; a key that is absent reads as 0, because toUInt of an
    // invalid QVariant gives 0.
    std::uint32_t Stored(const char* name) {
        return OpenSettings()->value(QString("2.7.1/Color/") + name).toUInt();
    }

    // Held for the whole test, so expectations queued with ExpectColour stay in place until the
    // swatch clicks use them up, one per click.
    ScriptedPrompts prompts;
};

// On the first run the rows keep the dialog's own captions, such as "RMS Voltage" and the
// blank-padded crest factor label, while later runs take the main window's words instead.
TEST_F(PreferencesTest, FirstRunStoresTheDefaultsAndKeepsTheDialogsOwnCaptions) {
    TDialPreferences dialog(&window);
    auto settings = OpenSettings();
    // More keys are stored than there are swatches (87 against 75 below), so some keys, such as
    // ColorPst1, hold a default of 0 with no swatch behind them.
    EXPECT_EQ(settings->allKeys().filter("2.7.1/Color/").size(), 87);
    EXPECT_EQ(window.TraceColours, DefaultTraceColours());
    // The key suffix is the column index: suffix 1 is kTraceMax (255 both here and in the max
    // swatch), 0 is kTraceMin (the object name "BColorTension0"), and 2 is kTraceAvg
    // (ColorUnbAneg2 in the next test).
    EXPECT_EQ(Stored("ColorTension1"), 255u);
    EXPECT_EQ(Stored("ColorPst1"), 0u) << "no swatch, no default";
    EXPECT_EQ(dialog.Swatch(kColourTension, kTraceAvg)->Colour(), 0u);
    EXPECT_EQ(dialog.Swatch(kColourTension, kTraceMax)->Colour(), 255u);
    EXPECT_EQ(dialog.Swatch(kColourPst, kTraceMax), nullptr);
    EXPECT_EQ(dialog.findChild<ColourSwatch*>("BColorTension0"),
              dialog.Swatch(kColourTension, kTraceMin));
    EXPECT_EQ(dialog.findChildren<ColourSwatch*>().size(), 75);
    EXPECT_EQ(dialog.RowLabel(kColourTension)->text(), "RMS Voltage");
    EXPECT_EQ(dialog.RowLabel(kColourFrecuencia)->text(), "Frecuencia");
    EXPECT_EQ(dialog.RowLabel(kColourFCresta)->text(), "Crest Factor     ");
}

TEST_F(PreferencesTest, LaterRunsLoadTheColoursAndTakeTheMainWindowsWords) {
    { TDialPreferences first(&window); }
    auto settings = OpenSettings();
    settings->setValue("2.7.1/Color/ColorUnbAneg2", 0x123456);
    settings->remove("2.7.1/Color/ColorPAct0");
    settings->sync();

    // Clearing the table proves that the values checked below come from loading the store and were
    // not left over from the first dialog.
    window.TraceColours = {};
    TDialPreferences dialog(&window);
    EXPECT_EQ(window.TraceColours[kColourUnbAneg][kTraceAvg], 0x123456u);
    EXPECT_EQ(dialog.Swatch(kColourUnbAneg, kTraceAvg)->Colour(), 0x123456u);
    // A removed key loads as 0, the same default that Stored gives.
    EXPECT_EQ(window.TraceColours[kColourPAct][kTraceMin], 0u) << "a deleted value loads black";
    EXPECT_EQ(dialog.RowLabel(kColourTension)->text(), "Voltage");
    EXPECT_EQ(dialog.RowLabel(kColourFrecuencia)->text(), "Frequency");
    EXPECT_EQ(dialog.RowLabel(kColourDesequilibrioVn)->text(), "Unbalance Vn");
    EXPECT_EQ(dialog.RowLabel(kColourMS1V3s)->text(), "Mains Signaling 1V3s");
    EXPECT_EQ(dialog.RowLabel(kColourMS2)->text(), "Mains Signaling 2%");
    EXPECT_EQ(dialog.RowLabel(kColourEventProf)->text(), "Voltage");
    EXPECT_EQ(dialog.RowLabel(kColourFCresta)->text(), "Crest Factor     ");

    // The deleted value is written back by the next OK.
    dialog.BotonColorOKClick();
    // OK writes the whole table, so the key removed above is present again.
    EXPECT_TRUE(OpenSettings()->contains("2.7.1/Color/ColorPAct0"));
    EXPECT_EQ(Stored("ColorUnbAneg2"), 0x123456u);
}

TEST_F(PreferencesTest, DefaultThenCancelChangesNothingStored) {
    { TDialPreferences first(&window); }
    OpenSettings()->setValue("2.7.1/Color/ColorTension0", 0xABCDEF);
    TDialPreferences dialog(&window);
    // This precondition shows that the stored value was loaded, so the equalities after Cancel are
    // not met by chance.
    ASSERT_EQ(window.TraceColours[kColourTension][kTraceMin], 0xABCDEFu);

    // Default changes only the swatches; the Cancel after it leaves both the window table and the
    // store as they were.
    dialog.BotonColorDefaultClick();
    dialog.BotonColorCancelClick();
    EXPECT_EQ(window.TraceColours[kColourTension][kTraceMin], 0xABCDEFu);
    EXPECT_EQ(Stored("ColorTension0"), 0xABCDEFu);
    // The swatches keep what was chosen for the next opening.
    EXPECT_EQ(dialog.Swatch(kColourTension, kTraceMin)->Colour(),
              DefaultTraceColours()[kColourTension][kTraceMin]);
}

TEST_F(PreferencesTest, SwatchTakesTheChosenColourOnlyWhenConfirmed) {
    TDialPreferences dialog(&window);
    ColourSwatch* swatch = dialog.Swatch(kColourPF, kTraceMax);
    const std::uint32_t before = swatch->Colour();

    // std::nullopt answers the chooser as cancelled, so the swatch keeps its colour.
    prompts.ExpectColour(std::nullopt);
    swatch->click();
    EXPECT_EQ(swatch->Colour(), before);

    prompts.ExpectColour(0x00FF8800);
    swatch->click();
    EXPECT_EQ(swatch->Colour(), 0x00FF8800u);

    // The colour dialog opens on its last choice, not on the swatch's colour.
    prompts.ExpectColour(std::nullopt);
    dialog.Swatch(kColourTension, kTraceMin)->click();
    ASSERT_EQ(prompts.prompts.size(), 3u);
    // The first chooser opened on 0 and the third on the colour chosen by the second, 0x00FF8800,
    // whatever colour the third swatch itself held.
    EXPECT_EQ(prompts.prompts[0].colour, 0u);
    EXPECT_EQ(prompts.prompts[2].colour, 0x00FF8800u);

    // A confirmed pick changes only the swatch until OK copies it into the window table.
    EXPECT_NE(window.TraceColours[kColourPF][kTraceMax], 0x00FF8800u);
    dialog.BotonColorOKClick();
    EXPECT_EQ(window.TraceColours[kColourPF][kTraceMax], 0x00FF8800u);
    // The PF max swatch is stored under suffix 1.
    EXPECT_EQ(Stored("ColorPF1"), 0x00FF8800u);
}

// The swatch reached with Tab, as a user reaches it, shows that it has the keyboard on every
// colour, the selection colour's too; Enter then chooses the colour of that swatch.
TEST_F(PreferencesTest, TheSwatchWithTheKeyboardShowsItOnEveryColour) {
    TDialPreferences dialog(&window);
    dialog.show();
    // Qt grants keyboard focus only to widgets in the active window, so the dialog is made active
    // before the Tab is sent.
    QApplication::setActiveWindow(&dialog);
    ColourSwatch* first = dialog.Swatch(kColourTension, kTraceMin);
    first->setFocus(Qt::TabFocusReason);
    // The test works with whichever swatch the tab order reaches after the first one; it checks
    // only that this is a different swatch.
    QTest::keyClick(first, Qt::Key_Tab);
    auto* swatch = qobject_cast<ColourSwatch*>(QApplication::focusWidget());
    ASSERT_NE(swatch, nullptr);
    ASSERT_NE(swatch, first);
    // The palette's selection colour is tested too, because a focus mark drawn in that colour
    // would not show on a swatch of the same colour.
    const QColor highlight = swatch->palette().color(QPalette::Highlight);
    for (const QColor& colour : {QColor(Qt::black), QColor(Qt::white), highlight}) {
        SCOPED_TRACE(colour.name().toStdString());
        // Colours are packed as red + 256 × green + 65536 × blue; for example, pure blue (0, 0,
        // 255) packs to 16711680.
        swatch->SetColour(static_cast<std::uint32_t>(colour.red() + 256 * colour.green() +
                                                     65536 * colour.blue()));
        const QImage focused = swatch->grab().toImage();
        // Focus moves away only to grab the same swatch unfocused, and the next line gives it back
        // for the next colour and for the Enter below.
        first->setFocus(Qt::TabFocusReason);
        const QImage unfocused = swatch->grab().toImage();
        swatch->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused.size(), unfocused.size());
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                changed += focused.pixel(x, y) != unfocused.pixel(x, y);
        // At least a ring around the swatch's inside.
        EXPECT_GE(changed, 4 * (swatch->width() - 6));
    }
    prompts.ExpectColour(0x0000FF00);
    // Enter on the swatch that has the keyboard opens the chooser the same way a click does.
    QTest::keyClick(swatch, Qt::Key_Return);
    EXPECT_EQ(swatch->Colour(), 0x0000FF00u);
}

} // namespace
} // namespace senvora
