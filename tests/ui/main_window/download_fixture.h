#pragma once
// The main window and the download dialog over a simulated instrument behind a pseudo-terminal,
// as the download tests drive them: the instrument is listed under a device name, selected in
// the port selector, and Download is pressed as a user would.

#include "link/serial_ports.h"
#include "link/widgets/download_dialog.h"
#include "platform/settings.h"
#include "tests/sim/pty_instrument.h"
#include "tests/support/port_notifications.h"
#include "tests/support/scripted_prompts.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace senvora::sim {

class DownloadFixture : public ::testing::Test {
protected:
    explicit DownloadFixture(int com) : com_(com) {}

    void SetUp() override { OpenSettings()->clear(); }
    void TearDown() override {
        DialDescarga = nullptr;
        OpenSettings()->clear();
    }

    // The instrument on COM<com>, listed under device_name and selected in the main window; the
    // dialog hands its downloads to hand_over.
    void Connect(SimInstrument* instrument, const QString& device_name,
                 decltype(TDialDescarga::HandOver) hand_over) {
        pty_ = std::make_unique<PtyInstrument>(instrument, com_);
        ASSERT_TRUE(pty_->IsReady());
        pty_->SetDeviceName(device_name);
        window_ = std::make_unique<TVP>(SystemDeviceEnumerator(), [](int) {});
        dialog_ = std::make_unique<TDialDescarga>();
        dialog_->Selection = [this] { return window_->CurrentDownloadSelection(); };
        DialDescarga = dialog_.get();
        dialog_->HandOver = std::move(hand_over);
        const int at = window_->PortList.indexOf(QStringLiteral("COM%1").arg(com_));
        ASSERT_GE(at, 0);
        window_->SelectorPserie->setCurrentIndex(at);
    }
    void Download() { window_->BotonDownload2->click(); }
    bool Ended(int limit_ms = 20000) {
        return RunEventsUntil([this] { return dialog_->isHidden(); }, limit_ms);
    }
    QString Log() const { return dialog_->Memo1->toPlainText(); }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& p : prompts_.prompts)
            texts << p.text;
        return texts;
    }

    // A stale errno before every read of the port, whatever the process did before.
    PortNotifications notifications_;
    ScriptedPrompts prompts_;
    std::unique_ptr<PtyInstrument> pty_;
    std::unique_ptr<TVP> window_;
    std::unique_ptr<TDialDescarga> dialog_;

private:
    int com_;
};

} // namespace senvora::sim
