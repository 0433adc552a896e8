#pragma once
// A KQ6480 download through the download dialog, against the simulated recorder on a
// pseudo-terminal, run up to the keep-measuring question: the ways a transfer ends, and what
// the dialog handed over.

#include "link/widgets/download_dialog.h"
#include "platform/serial/serial_port.h"
#include "platform/settings.h"
#include "tests/sim/pty_instrument.h"
#include "tests/sim/recorder6480.h"
#include "tests/support/port_notifications.h"
#include "tests/support/scripted_prompts.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace senvora::sim {

// The ways a transfer ends, each with its own question.
enum class TransferEnd { Whole, EndedEarly, PastAnnouncedSize, ZeroPadding };

inline const char* EndName(TransferEnd end) {
    switch (end) {
    case TransferEnd::Whole:
        return "Whole";
    case TransferEnd::EndedEarly:
        return "EndedEarly";
    case TransferEnd::PastAnnouncedSize:
        return "PastAnnouncedSize";
    case TransferEnd::ZeroPadding:
        return "ZeroPadding";
    }
    return "?";
}

inline void PrintTo(TransferEnd end, std::ostream* os) {
    *os << EndName(end);
}

// 7200 bytes, eight packets.
inline QByteArray RecordedMemory() {
    QByteArray memory(7200, '\0');
    for (int i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<char>((i * 37) ^ (i >> 7));
    return memory;
}

// The memory followed by zeros up to its last whole packet: a recorder that fills the rest of
// that packet with 0x00 instead of the padding byte.
inline QByteArray ZeroFilled(const QByteArray& memory) {
    return memory + QByteArray((1024 - memory.size() % 1024) % 1024, '\0');
}

// Makes the recorder end its transfer that way; the bytes of its memory the program keeps.
inline int MakeEnd(Recorder6480& recorder, TransferEnd end) {
    switch (end) {
    case TransferEnd::Whole:
        break;
    case TransferEnd::EndedEarly:
        recorder.packet_delta = -2;
        return 6 * 1024;
    case TransferEnd::PastAnnouncedSize:
        recorder.announced_size = 4320;
        return 4320;
    case TransferEnd::ZeroPadding:
        recorder.announced_size = recorder.memory.size();
        recorder.memory = ZeroFilled(recorder.memory);
        break;
    }
    return int(recorder.announced_size < 0 ? recorder.memory.size() : recorder.announced_size);
}

// The keep-measuring question is up: its answers lie inside the dialog.
inline bool Asking(const TDialDescarga& dialog) {
    return dialog.rect().contains(dialog.Button4->geometry());
}

class KeepMeasuringTest {
protected:
    static constexpr int kCom = 9;

    KeepMeasuringTest() {
        OpenSettings()->clear();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~KeepMeasuringTest() {
        QLocale::setDefault(locale_);
        OpenSettings()->clear();
    }

    // The dialog; made on first use, so a test may install a language before.
    TDialDescarga& Dialog() {
        if (!dialog_) {
            dialog_ = std::make_unique<TDialDescarga>();
            dialog_->Selection = [] {
                return DownloadSelection{0, "ZARBO KQ6480", QStringLiteral("COM%1").arg(kCom), {}};
            };
            dialog_->HandOver = [this](std::vector<std::uint8_t> image, double, Configuration) {
                kept = QByteArray(reinterpret_cast<const char*>(image.data()),
                                  qsizetype(image.size()));
                erases_at_hand_over = recorder->erases;
                return true;
            };
        }
        return *dialog_;
    }

    // A new recorder ending its transfer that way, on a new line; the download runs up to the
    // question. False, with the test failed, when the question does not come.
    bool DownloadUpToTheQuestion(TransferEnd end) {
        pty.reset();
        recorder = std::make_unique<Recorder6480>('1');
        recorder->memory = RecordedMemory();
        const int kept_bytes = MakeEnd(*recorder, end);
        expected = recorder->memory.left(kept_bytes);
        kept.reset();
        erases_at_hand_over = -1;
        pty = std::make_unique<PtyInstrument>(recorder.get(), kCom);
        if (!pty->IsReady()) {
            ADD_FAILURE() << "no pseudo-terminal";
            return false;
        }
        TDialDescarga& dialog = Dialog();
        dialog.show();
        dialog.IdentificaEquipo();
        if (!RunEventsUntil([&] { return dialog.isHidden() || Asking(dialog); }, 60000) ||
            dialog.isHidden()) {
            ADD_FAILURE() << "no question after a transfer " << EndName(end) << ":\n"
                          << dialog.Memo1->toPlainText().toStdString();
            return false;
        }
        return true;
    }

    // Runs the events until the dialog has closed; false, with the test failed, when it has not
    // within limit_ms.
    bool UntilClosed(int limit_ms = 30000) {
        if (RunEventsUntil([&] { return Dialog().isHidden(); }, limit_ms))
            return true;
        ADD_FAILURE() << "the dialog stays:\n" << Dialog().Memo1->toPlainText().toStdString();
        return false;
    }

    // A stale errno before every read of the port, whatever the process did before.
    PortNotifications notifications;
    ScriptedPrompts prompts;
    std::unique_ptr<Recorder6480> recorder;
    std::unique_ptr<PtyInstrument> pty;
    // What the recorder's memory should give, and what the dialog handed over (nothing yet:
    // unset), with the number of erases the recorder had heard by then.
    QByteArray expected;
    std::optional<QByteArray> kept;
    int erases_at_hand_over = -1;

private:
    const QLocale locale_;
    std::unique_ptr<TDialDescarga> dialog_;
};

} // namespace senvora::sim
