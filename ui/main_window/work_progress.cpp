/*
 * Reports steps of UI-thread work. The step closure calls Advance, which lets events run at most
 * every 50 ms, raises a cancellable dialog once the quiet period has passed, and answers false
 * once Cancel has been pressed.
 */
#include "ui/main_window/work_progress.h"

#include "platform/i18n.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>

namespace senvora {

namespace {

// The program is painted again at most this often; steps in between cost a clock reading.
constexpr int kEventsMilliseconds = 50;
// The bar runs from 0 to 1000, so 3 of 12 done shows 250.
constexpr int kScale = 1000;

int g_quiet = kQuietMilliseconds;

} // namespace

void WorkProgress::SetQuietPeriodForTests(int milliseconds) {
    g_quiet = milliseconds < 0 ? kQuietMilliseconds : milliseconds;
}

WorkProgress::WorkProgress(QWidget* parent, const QString& label) : parent_(parent), label_(label) {
    clock_.start();
    since_events_.start();
}

WorkProgress::~WorkProgress() = default;

ProgressStep WorkProgress::Step() {
    return [this](std::int64_t done, std::int64_t total) { return Advance(done, total); };
}

void WorkProgress::Show() {
    dialog_ = std::make_unique<QProgressDialog>(label_, Translate("Cancel"), 0, kScale, parent_);
    dialog_->setObjectName("WorkProgressDialog");
    dialog_->setWindowTitle(QStringLiteral("Senvora"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    // The dialog goes when the work ends, not when its bar is full.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, [this] { cancelled_ = true; });
    dialog_->show();
}

bool WorkProgress::Advance(std::int64_t done, std::int64_t total) {
    if (cancelled_)
        return false;
    // With a zero quiet period the throttle is off and every step runs events.
    if (g_quiet != 0 && since_events_.elapsed() < kEventsMilliseconds)
        return true;
    since_events_.restart();
    if (!dialog_ && clock_.elapsed() >= g_quiet)
        Show();
    if (dialog_) {
        // A total of 0 or less shows an empty bar.
        const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0;
        dialog_->setValue(static_cast<int>(std::clamp(share, 0.0, 1.0) * kScale));
        QCoreApplication::processEvents();
    } else {
        // Before the dialog is up, input waits; once it is up, input flows so that Cancel can be
        // clicked.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // A cancel clicked during processEvents is answered in this same step.
    return !cancelled_;
}

} // namespace senvora
