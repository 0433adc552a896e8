#pragma once
// Opening a large data file takes seconds. The reading runs on a worker thread while the
// program stays painted, and once opening has taken half a second a dialog says which file is
// being opened, until the data window shows it.

#include "platform/widgets/wait_cursor.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QProgressDialog;
class QWidget;

namespace senvora {

class OpenProgress {
public:
    OpenProgress(QWidget* parent, const QString& fileName);
    ~OpenProgress();
    OpenProgress(const OpenProgress&) = delete;
    OpenProgress& operator=(const OpenProgress&) = delete;

    // Runs `read` on a worker thread and returns once it has ended (an exception it throws is
    // thrown here). `read` must touch no widget and show no message. Meanwhile the UI thread
    // paints and runs its timers but takes no input, so no command can start halfway.
    void Read(const std::function<void()>& read);

    // Takes the dialog and the busy cursor down, before a message about the file (else the
    // destructor does, once the data window shows the data).
    void Finish();

    // The dialog, while it is up (tests).
    const QProgressDialog* Dialog() const { return dialog_.get(); }

private:
    void Show();

    QWidget* parent_;
    QString fileName_;
    QElapsedTimer clock_;
    std::optional<WaitCursor> busy_;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace senvora
