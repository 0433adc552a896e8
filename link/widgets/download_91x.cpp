// The 91x analyser's route: its maker's library opens the port itself and exports the log
// store and the screen into two files, which the main window then opens. The export blocks,
// so it runs on a worker while the dialog polls the library's byte counters.

#include "link/protocolo.h"
#include "link/widgets/download_dialog.h"
#include "link/widgets/thread_download.h"
#include "platform/i18n.h"
#include "platform/prompts.h"
#include "platform/serial/serial_port.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace senvora {

namespace {

using InitFunction = std::int32_t (*)(std::int32_t port, std::int32_t baud, char* message);
using CountFunction = std::uint32_t (*)();
using DisconnectFunction = void (*)();

// The baud rate handed to both the library's init call and its connect call.
constexpr std::int32_t kBaud91x = 19200;
constexpr int kPollMs = 500;
// The export file names inside ExportFolder91x; Download91x opens this pair, and Download91xLog
// deletes it before each export.
constexpr const char* kDataFile = "Data1.dat";
constexpr const char* kScreenFile = "91xscreen.bmp";

// Gives nullptr when the library was not loaded or does not export the name, so every caller
// checks the result before calling it.
template <typename F> F Resolve(QLibrary* library, const char* name) {
    return library != nullptr ? reinterpret_cast<F>(library->resolve(name)) : nullptr;
}

} // namespace

// Codes 0 to 15 index the library's texts directly; any other code, such as -3 or 16, comes back
// as its plain number.
QString Error91xText(std::int32_t code) {
    static const char* const kTexts[] = {
        "NO ERROR",
        "ILLEGAL COMPORT",
        "COMPORT ALREADY_OPEN",
        "NO VALID BAUDRATE",
        "INSTRUMENT IN GPS MODE",
        "INCOMPATIBLE INSTRUMENT",
        "COMPORT NOT OPEN",
        "INSTRUMENT NOT IN LOGGING",
        "INSTRUMENT NOT IN HOLD",
        "ILLEGAL FILENAME",
        "NO WRITE ACCESS",
        "COMMUNICATION ERROR",
        "INCOMPATIBLE DLL FORMAT",
        "NO INPUT FILE AVAILABLE",
        "NO VALID INPUT FILE",
        "ERRORS IN INPUT FILE",
    };
    if (code < 0 || code > 15)
        return QString::number(code);
    return QString::fromLatin1(kTexts[code]);
}

// The thread is started while the object is being built and runs Execute at once, so Execute reads
// the other members as construction has left them.
ThreadDownload::ThreadDownload(Export91xFunction get_log_store, Export91xFunction query_bmp,
                               QByteArray folder, std::atomic<bool>& done)
    : get_log_store_(get_log_store), query_bmp_(query_bmp), folder_(std::move(folder)), done_(done),
      thread_([this] { Execute(); }) {}

// Joining here keeps the thread from outliving the object; Wait checks joinable, so calling it
// again after an explicit Wait is harmless.
ThreadDownload::~ThreadDownload() {
    Wait();
}

void ThreadDownload::Wait() {
    if (thread_.joinable())
        thread_.join();
}

// Runs on the worker thread. Result is written before the release store to done_, so the dialog's
// acquire load that sees true also sees Result.
void ThreadDownload::Execute() {
    std::int32_t result = get_log_store_(folder_.constData(), kDataFile);
    // The screen only after the log store has arrived.
    if (result == 0)
        result = query_bmp_(folder_.constData(), kScreenFile);
    Result = result;
    done_.store(true, std::memory_order_release);
}

// Creates the folder senvora/91x under the generic cache location and restricts it to the owner.
// The trailing separator lets file names be appended directly.
QString TDialDescarga::ExportFolder91x() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString folder = QDir(base).filePath(QStringLiteral("senvora/91x"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + QLatin1Char('/');
}

// Returns false only when the export could not start (no disconnect function, or init or connect
// failed), which sends StartDownload on to the framed probe; every other outcome returns true.
bool TDialDescarga::Download91x() {
    ShowCancel(false);
    const auto disconnect = Resolve<DisconnectFunction>(VendorLibrary, "Zarbo91x_Disconnect");
    if (disconnect == nullptr) {
        ShowMessage(Translate("Unable to get address for Zarbo91x_Disconnect function"));
        return false;
    }
    // The library opens the port itself, so the dialog's own port must be released first.
    VaComm1->Close();
    VendorMessage[0] = '\0';
    if (!Init91xCommunication()) {
        disconnect();
        return false;
    }
    Mensa->setText(QString::fromLatin1(VendorMessage));
    if (!Connect91x()) {
        disconnect();
        return false;
    }
    const QString folder = ExportFolder91x();
    // A nonzero received-byte count means the export succeeded and both files can be opened; 0
    // means it failed.
    if (Download91xLog() != 0) {
        if (OpenFilePair)
            OpenFilePair(folder + kDataFile, folder + kScreenFile, QStringLiteral("Data1.DAT"));
    } else {
        ShowMessage(Translate("Error downloading data from 91x"));
    }
    // Runs after every attempt that got past init, whether the export succeeded or failed.
    disconnect();
    // An export that ran ends the download either way: the dialog has closed.
    return true;
}

bool TDialDescarga::Init91xCommunication() {
    const QString port = Selection ? Selection().portName : QString();
    // Turns "COM3" into 3 and "COM12" into 12, which the range check then refuses. A name without
    // the prefix, such as "ttyUSB0", gives 0.
    Port91x = port.startsWith(QLatin1String("COM")) ? port.mid(3).toInt() : 0;
    // The library addresses its port by a single digit.
    if (Port91x < 1 || Port91x > 9) {
        LogDownloadLine("91x library serves COM1 to COM9 only");
        return false;
    }
    const auto disconnect = Resolve<DisconnectFunction>(VendorLibrary, "Zarbo91x_Disconnect");
    const auto init = Resolve<InitFunction>(VendorLibrary, "Zarbo91x_InitCommunication");
    if (disconnect == nullptr || init == nullptr) {
        ShowMessage(Translate("DLL: unable to get address for InitCommunication"));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The call blocks, so the wait cursor is shown around it. The library writes into
    // VendorMessage, and the forced last NUL keeps it a terminated string for the label text.
    const std::int32_t r = init(Port91x, kBaud91x, VendorMessage);
    VendorMessage[sizeof VendorMessage - 1] = '\0';
    QApplication::restoreOverrideCursor();
    // A failed init releases the library's port here; Download91x calls disconnect again
    // afterwards.
    if (r != 0) {
        disconnect();
        return false;
    }
    return true;
}

bool TDialDescarga::Connect91x() {
    const auto connect91x = Resolve<InitFunction>(VendorLibrary, "Zarbo91x_Connect");
    if (connect91x == nullptr) {
        ShowMessage(Translate("Unable to get address for functions from dll"));
        return false;
    }
    // Connect uses the same signature as init and reuses the port and baud checked there.
    const std::int32_t r = connect91x(Port91x, kBaud91x, VendorMessage);
    VendorMessage[sizeof VendorMessage - 1] = '\0';
    if (r == 0)
        return true;
    ShowMessage(QStringLiteral("DLL ERROR: ") + Error91xText(r));
    return false;
}

std::uint32_t TDialDescarga::Download91xLog() {
    // All four functions are resolved before anything is started, so a library that lacks one
    // fails before any files are touched.
    const auto store_size = Resolve<CountFunction>(VendorLibrary, "Zarbo91x_QueryStoreSize");
    const auto received = Resolve<CountFunction>(VendorLibrary, "Zarbo91x_QueryBytesReceived");
    const auto query_bmp = Resolve<Export91xFunction>(VendorLibrary, "Zarbo91x_QueryBMP");
    const auto log_store = Resolve<Export91xFunction>(VendorLibrary, "Zarbo91x_GetLogStore");
    if (store_size == nullptr || received == nullptr || query_bmp == nullptr ||
        log_store == nullptr) {
        ShowMessage(Translate("Unable to get address for functions from dll"));
        return 0;
    }
    // Must be reset before the worker starts; otherwise a true value left from the previous export
    // would end the polling loop at once.
    DownloadDone.store(false);
    const QString folder = ExportFolder91x();
    // A failed export must never leave earlier files to be opened.
    QFile::remove(folder + kDataFile);
    QFile::remove(folder + kScreenFile);
    worker_ = std::make_unique<ThreadDownload>(log_store, query_bmp, QFile::encodeName(folder),
                                               DownloadDone);
    // Each pass runs a nested event loop for 500 ms so the dialog stays responsive while the
    // export blocks the worker.
    while (!DownloadDone.load(std::memory_order_acquire)) {
        QEventLoop wait;
        QTimer::singleShot(kPollMs, &wait, &QEventLoop::quit);
        wait.exec();
        // The +1 is taken in 64 bits, so it cannot wrap at the 32-bit maximum, and it keeps the
        // size above zero when the library reports an empty store.
        const std::uint64_t size = std::uint64_t(store_size()) + 1;
        BarraDescarga->setValue(PercentOf(received(), size));
    }
    // Joins the finished thread before Result is read. The reset that follows makes Exporting, and
    // so IsBusy, false again.
    worker_->Wait();
    const std::int32_t result = worker_->Result;
    worker_.reset();
    VendorMessage[0] = '\0';
    Mensa->setText(QString());
    if (result != 0) {
        ShowMessage(QStringLiteral("DLL ERROR: ") + Error91xText(result));
        close();
        return 0;
    }
    // Set only on success, so that FormClose stores 91x as the last instrument type.
    InstrumentType = QStringLiteral("91x");
    close();
    // Counts the bytes through the library's counter again after the export has finished.
    return received();
}

} // namespace senvora
