/*
 * Opens a file with the read on a worker thread while the UI thread runs a local event loop that
 * drops user input. A single-shot timer, counted from construction, raises a busy dialog once the
 * quiet period has passed. Finish, or the destructor, takes the dialog and the wait cursor down.
 */
#include "ui/main_window/open_progress.h"

#include "platform/i18n.h"
#include "ui/main_window/work_progress.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>

namespace senvora {

OpenProgress::OpenProgress(QWidget* parent, const QString& fileName)
    : parent_(parent), fileName_(fileName) {
    busy_.emplace();
    clock_.start();
}

void OpenProgress::Finish() {
    dialog_.reset();
    busy_.reset();
}

OpenProgress::~OpenProgress() = default;

void OpenProgress::Show() {
    if (dialog_)
        return;
    dialog_ = std::make_unique<QProgressDialog>(parent_);
    dialog_->setObjectName("OpenProgressDialog");
    dialog_->setWindowTitle(QStringLiteral("Senvora"));
    dialog_->setLabelText(Translate("Opening %1...").arg(QFileInfo(fileName_).fileName()));
    dialog_->setCancelButton(nullptr);
    dialog_->setRange(0, 0); // how far the reading has come is not known: a busy bar
    dialog_->setMinimumDuration(0);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->show();
}

void OpenProgress::Read(const std::function<void()>& read) {
    std::exception_ptr failure;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&read, &failure] {
        try {
            read();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // Queued, so quit runs on the UI thread; a worker that ends before exec starts leaves the quit
    // waiting in the queue, and the loop still ends.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, &loop, [this] { Show(); });
    // The wait counts from construction: built 200 ms before Read, the dialog shows 300 ms in;
    // past 500 ms the timer fires at once.
    later.start(static_cast<int>(std::max<qint64>(0, kQuietMilliseconds - clock_.elapsed())));
    worker->start();
    // The user's clicks and keys wait, as they would behind a busy window, until the data is in.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Joins the thread before failure is read.
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace senvora
