#pragma once
// Drives a file dialog that the code under test runs modally, as a user would: each step is
// polled on the dialog every 10 ms until it reports itself done. A step waits on what it can
// read on the dialog; news the dialog gives only once (a folder read) is recorded from the first
// sight of the dialog, before any step can have caused it. A dialog that blocks its thread
// cannot be driven out of a hang, so the test also keeps a watchdog that ends the test program
// with a message when the test has not finished in time.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace senvora {

// Ends the test program (so the test fails) unless it goes out of scope within `limit`.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, const char* what)
        : thread_([this, limit, what] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "Still waiting after %lld s: %s\n",
                               static_cast<long long>(limit.count()), what);
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

using DialogStep = std::function<bool(QFileDialog&)>;

// The model behind the dialog's list and its name completion.
inline QFileSystemModel& DialogModel(QFileDialog& dialog) {
    return *dialog.findChild<QFileSystemModel*>();
}

inline constexpr const char* kLoadedFolders = "testLoadedFolders";

// From now on the dialog keeps the folders its model reports read (once each, as it reads
// them), so that a step can look them up whenever it runs.
inline void RecordLoadedFolders(QFileDialog& dialog) {
    if (dialog.property(kLoadedFolders).isValid())
        return;
    dialog.setProperty(kLoadedFolders, QStringList());
    QObject::connect(&DialogModel(dialog), &QFileSystemModel::directoryLoaded, &dialog,
                     [d = &dialog](const QString& path) {
                         d->setProperty(kLoadedFolders, d->property(kLoadedFolders).toStringList()
                                                            << path);
                     });
}

// Runs the steps in order on the shown modal file dialog. A step still not done after half a
// minute fails the test and rejects the dialog.
inline void DriveFileDialog(std::vector<DialogStep> steps) {
    auto* timer = new QTimer(QCoreApplication::instance());
    auto polls = std::make_shared<int>(0);
    auto next = std::make_shared<std::size_t>(0);
    auto all = std::make_shared<std::vector<DialogStep>>(std::move(steps));
    QObject::connect(timer, &QTimer::timeout, [timer, polls, next, all] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr)
            RecordLoadedFolders(*dialog);
        if (*next < all->size() && dialog != nullptr && dialog->isVisible() &&
            (*all)[*next](*dialog)) {
            *polls = 0;
            if (++*next < all->size())
                return;
        }
        if (*next >= all->size() || ++*polls > 3000) {
            timer->stop();
            timer->deleteLater();
            if (*next < all->size()) {
                ADD_FAILURE() << "Step " << *next << " of the file dialog never ended";
                if (dialog != nullptr)
                    dialog->reject();
            }
        }
    });
    timer->start(10);
}

// The names the dialog lists in `folder` (its name filter applied), once it has read them.
inline QStringList ListedNames(QFileDialog& dialog, const QString& folder) {
    QFileSystemModel& model = DialogModel(dialog);
    const QModelIndex parent = model.index(folder);
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    names.sort();
    return names;
}

// Done once the dialog lists `names` in `folder`, then passes it to `check`.
inline DialogStep WhenListed(const QString& folder, const QStringList& names,
                             std::function<void(QFileDialog&)> check = {}) {
    return [=](QFileDialog& dialog) {
        if (ListedNames(dialog, folder) != names)
            return false;
        if (check)
            check(dialog);
        return true;
    };
}

// Types into the file name box, key by key.
inline DialogStep TypeName(const QString& text) {
    return [=](QFileDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit == nullptr)
            return false;
        edit->setFocus();
        QTest::keyClicks(edit, text);
        return true;
    };
}

// Done once the dialog's model has read `folder` as the name completion asks it to, also when
// it did so before this step first ran.
inline DialogStep WhenLoaded(const QString& folder) {
    return [=](QFileDialog& dialog) {
        return dialog.property(kLoadedFolders).toStringList().contains(folder);
    };
}

// Presses Escape where the keyboard is (the completion's list first, then the dialog) until
// the dialog has gone.
inline DialogStep PressEscapeUntilClosed() {
    return [](QFileDialog& dialog) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &dialog, Qt::Key_Escape);
        return !dialog.isVisible();
    };
}

// A folder of a named pipe, a file whose content and name disagree, and a data file.
class SpecialFolder {
public:
    SpecialFolder() {
        EXPECT_EQ(mkfifo(QFile::encodeName(dir_.filePath("pipe")).constData(), 0600), 0);
        // A reader of the content would call it a PDF document; its name says nothing.
        QFile report(dir_.filePath("report"));
        EXPECT_TRUE(report.open(QIODevice::WriteOnly));
        report.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n");
        report.close();
        QFile data(dir_.filePath("site.qrn"));
        EXPECT_TRUE(data.open(QIODevice::WriteOnly));
    }
    QString Path() const { return QFileInfo(dir_.path()).canonicalFilePath(); }

    // The type a file gets whose name names none.
    static std::string UnnamedType() {
        return QMimeDatabase().mimeTypeForName("application/octet-stream").comment().toStdString();
    }

    // Lists the folder (noting the type shown for "report"), has "/proc/" completed as it is
    // typed, and leaves with Escape. /proc/kmsg blocks a reader as long as the kernel has
    // nothing new to say, and Qt's own listing read it.
    std::vector<DialogStep> ListTypeAndLeave(std::string& reportType) const {
        const QString folder = Path();
        return {
            // Qt's dialog lists no special file, but takes in each entry of the folder.
            WhenListed(folder, {"report", "site.qrn"},
                       [folder, &reportType](QFileDialog& dialog) {
                           QFileSystemModel& model = DialogModel(dialog);
                           reportType = model.type(model.index(folder + "/report")).toStdString();
                       }),
            TypeName("/proc/"),
            WhenLoaded("/proc"),
            PressEscapeUntilClosed(),
        };
    }

private:
    QTemporaryDir dir_;
};

} // namespace senvora
