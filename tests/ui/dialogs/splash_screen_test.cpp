/*
 * Tests the splash screen together with the global download dialog, which the fixture creates and
 * points DialDescarga at so that the splash's timer handler can read InstrumentType. The splash
 * shows itself when it is constructed. Timer1Timer hides it and stops the timer, and only one
 * exact instrument type gets a reminder message.
 */
#include "ui/dialogs/splash_screen.h"

#include "link/widgets/download_dialog.h"
#include "platform/settings.h"
#include "tests/support/scripted_prompts.h"
#include "ui/forms.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace senvora {
namespace {

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        download = std::make_unique<TDialDescarga>(nullptr);
        // The global is set before any splash is built; TearDown clears it before the member
        // unique_ptr destroys the dialog.
        DialDescarga = download.get();
    }
    void TearDown() override { DialDescarga = nullptr; }

    ScriptedPrompts prompts;
    std::unique_ptr<TDialDescarga> download;
};

TEST_F(SplashTest, ShowsItselfWithItsPictureAndTimer) {
    TSplashScreen splash;
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(460, 320));
    EXPECT_EQ(splash.Image1->pixmap().size(), QSize(460, 320));
    EXPECT_TRUE(splash.Timer1->isActive());
    EXPECT_EQ(splash.Timer1->interval(), 3000);
}

TEST_F(SplashTest, RemindsUsersOfTheLoggerOnceAfterClosing) {
    download->InstrumentType = "6290";
    TSplashScreen splash;
    prompts.ExpectMessage(PromptButton::Ok);
    // The handler is called directly instead of waiting the 3000 ms interval.
    splash.Timer1Timer();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1->isActive());
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text,
              "6290 Mirathon. Switch the instrument on BEFORE connecting the serial cable");
    // A later click on the picture closes nothing and reminds no one again.
    splash.Image1Click();
    EXPECT_EQ(prompts.prompts.size(), 1u);
}

TEST_F(SplashTest, OtherInstrumentsGetNoReminder) {
    // The type with a trailing blank and the empty type get no reminder, so the type must match
    // exactly.
    for (const char* type : {"91x", "6480", "Zarbo 718", "6290 ", ""}) {
        download->InstrumentType = type;
        TSplashScreen splash;
        splash.Timer1Timer();
        EXPECT_FALSE(splash.isVisible()) << type;
    }
    EXPECT_TRUE(prompts.prompts.empty());
}

TEST_F(SplashTest, ClickOnThePictureClosesAtOnce) {
    download->InstrumentType = "91x";
    TSplashScreen splash;
    // A real mouse click both hides the splash and stops its timer.
    QTest::mouseClick(splash.Image1, Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1->isActive()) << "the timer does not fire later";
}

} // namespace
} // namespace senvora
