#pragma once
// Exports, prints and reports of a long recording take seconds. They run on the UI thread (the
// charts and the printer's painter belong to it) in steps, and at each step this helper keeps
// the program painted and, once the work has taken half a second, shows how far it has come in
// a dialog with a Cancel button. The work learns of a cancel from its next step's answer.
//
// Until the dialog is up the user's clicks and keys wait, as they would behind a busy window;
// the dialog itself is application-modal, so nothing but its Cancel button takes input while
// the work runs and no command can start halfway.

#include "output/progress_step.h"
#include "platform/widgets/wait_cursor.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace senvora {

// How long work runs before anything shows that it is running.
inline constexpr int kQuietMilliseconds = 500;

class WorkProgress {
public:
    // `label`: what the dialog says is being done ("Printing the report...").
    WorkProgress(QWidget* parent, const QString& label);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // The step to hand the work. It stays valid as long as this helper.
    ProgressStep Step();
    bool Cancelled() const { return cancelled_; }

    // The dialog, while it is up (tests).
    QProgressDialog* Dialog() const { return dialog_.get(); }

    // How long work runs before the dialog shows, for every helper made from now on; a
    // negative value restores the half second. With 0 (tests) the dialog shows at the first
    // step and the program runs at every step, so that what a user does in the dialog is
    // answered at the next step, however quick the work.
    static void SetQuietPeriodForTests(int milliseconds);

private:
    bool Advance(std::int64_t done, std::int64_t total);
    void Show();

    QWidget* parent_;
    QString label_;
    QElapsedTimer clock_;
    QElapsedTimer since_events_;
    WaitCursor busy_;
    std::unique_ptr<QProgressDialog> dialog_;
    bool cancelled_ = false;
};

} // namespace senvora
