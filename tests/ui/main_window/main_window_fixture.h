#pragma once
// A shown main window on a machine without serial ports, installed as the program's main window,
// for the tests of what lives in it: data windows, dialogs and commands.

#include "link/serial_ports.h"
#include "platform/settings.h"
#include "tests/support/no_serial_devices.h"
#include "tests/support/scripted_prompts.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace senvora {

class ShownMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        VP = &window;
        // One size whatever the screen, so that the data windows' layout is the same every run.
        window.resize(1100, 750);
        // Shown, so that a new data window becomes the active one as it does for the user.
        window.show();
    }
    void TearDown() override {
        // Unsaved changes would ask before their window closes; the test is over, they go.
        for (TVen1* data : window.DataWindows())
            data->Modified = 0;
        window.MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VP = nullptr;
    }

    NoSerialDevices devices;
    TVP window{devices, [](int) {}};
};

// The bundled sample opened from the command line into the shown main window, with default
// settings and scripted prompts.
class SampleShownTest : public ShownMainWindowTest {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        ShownMainWindowTest::SetUp();
        OpenCommandLineFile(&window, {QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn"});
        data = window.ActiveDataWindow();
        ASSERT_NE(data, nullptr);
    }

    // Turns to the page and lets it draw.
    void ShowPage(int page) {
        data->HojaPestanyas->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }

    // Where a picture of the window goes when someone wants to look at it.
    void Keep(const QString& name) {
        const QByteArray dir = qgetenv("SENVORA_PICTURES");
        if (!dir.isEmpty())
            window.grab().save(QString::fromLocal8Bit(dir) + "/" + name);
    }

    TVen1* data = nullptr;
    ScriptedPrompts prompts;
};

} // namespace senvora
