#include "output/widgets/print_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace senvora {

PrintFile::PrintFile(QPagedPaintDevice& device) {
    auto* printer = dynamic_cast<QPrinter*>(&device);
    if (printer == nullptr || printer->outputFileName().isEmpty())
        return;
    const QFileInfo target(printer->outputFileName());
    // A hidden name with the target's suffix, which tells the printer the file's format.
    QString pattern = QStringLiteral(".%1.XXXXXX").arg(target.fileName());
    if (!target.suffix().isEmpty())
        pattern += u'.' + target.suffix();
    QTemporaryFile file(target.dir().filePath(pattern));
    file.setAutoRemove(false);
    // A folder that takes no file: the printer meets the same refusal with the target itself.
    if (!file.open())
        return;
    temporary_ = file.fileName();
    file.close();
    // What a new file would get; a file replaced keeps its own permissions.
    QFile::setPermissions(temporary_, target.exists() ? QFile::permissions(target.filePath())
                                                      : QFile::ReadOwner | QFile::WriteOwner |
                                                            QFile::ReadGroup | QFile::ReadOther);
    printer_ = printer;
    target_ = target.filePath();
    printer_->setOutputFileName(temporary_);
}

PrintFile::~PrintFile() {
    if (printer_ == nullptr)
        return;
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
    printer_->setOutputFileName(target_);
}

bool PrintFile::Commit() {
    if (printer_ == nullptr)
        return true;
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary_).toStdString(),
                            QFile::encodeName(target_).toStdString(), error);
    if (error)
        return false;
    temporary_.clear();
    return true;
}

} // namespace senvora
