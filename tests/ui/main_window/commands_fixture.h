#pragma once
// A main window without serial ports and with scripted prompts, for the command tests.

#include "platform/settings.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/main_window/main_window_fixture.h"
#include "tools/decoder_fixtures/log_91x.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace senvora {

// A screen record holding a complete 320 x 240 BMP image of one colour.
inline std::unique_ptr<MapaDeBits> ScreenRecord(QColor colour, double time) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    auto screen = std::make_unique<MapaDeBits>();
    screen->Time = time;
    screen->Data.assign(bytes.begin(), bytes.end());
    return screen;
}

// A 91x log of three ten-minute interval records with volts on channel 0 and a dip after the
// first.
inline QString Write91xLog(const QTemporaryDir& dir, const QString& name) {
    fixtures::Log91x log;
    log.Header(4, 2007, 3, 15, 10, 20, 30, 500).Scale(266, 0, 0.1f).End();
    for (std::uint64_t minutes : {10, 20, 30})
        log.Interval(minutes * 60000).Value(266, 0, 2300, 2310, 2305).End();
    log.Events(700000).Event(261, 0, 180.0f, 40).End();
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(log.bytes().data()), static_cast<qint64>(log.size()));
    return path;
}

class CommandsTest : public ShownMainWindowTest {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        ShownMainWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        InstallCommandDialogs(nullptr);
        ShownMainWindowTest::TearDown();
    }

    int Windows() {
        // Closed windows go once their deferred deletion has run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return static_cast<int>(window.MdiArea->subWindowList().size());
    }

    TVen1* OpenSample() {
        prompts.ExpectOpenFile(sample);
        window.FileOpenClick();
        return window.ActiveDataWindow();
    }

    // The text of the last prompt.
    QString LastMessage() const {
        return prompts.prompts.empty() ? QString() : prompts.prompts.back().text;
    }

    ScriptedPrompts prompts;
    QTemporaryDir dir;
    const QString sample = QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn";
};

} // namespace senvora
