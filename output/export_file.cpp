#include "output/export_file.h"

#include "platform/i18n.h"
#include "platform/prompts.h"

#include <QFileInfo>
#include <QSaveFile>

namespace senvora {

namespace {

// The system's reason, when the file has one, on a line of its own, as a failed save gives it.
QString Reason(const QFileDevice& file) {
    return file.error() != QFileDevice::NoError ? file.errorString() : QString();
}

void ReportFailure(const QString& text, const QString& reason, const Words& words) {
    CurrentPrompts().Message(reason.isEmpty() ? text : text + u'\n' + reason,
                             words.CadenaExportData, PromptIcon::Error, {PromptButton::Ok});
}

} // namespace

ExportFileStatus SaveExport(const QString& path, const Words& words,
                            const std::function<ExportWrite(QIODevice&)>& write) {
    const bool earlier = QFileInfo::exists(path);
    if (earlier) {
        const PromptButton answer =
            CurrentPrompts().Message(path + words.CadenaMessageBoxExportar, words.CadenaExportData,
                                     PromptIcon::Warning, {PromptButton::Yes, PromptButton::No});
        if (answer != PromptButton::Yes)
            return ExportFileStatus::Declined;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportFailure(Translate("Cannot open output file %1.").arg(path), Reason(file), words);
        return ExportFileStatus::CannotCreate;
    }
    const ExportWrite written = write(file);
    if (written == ExportWrite::Cancelled) {
        file.cancelWriting();
        // The user who agreed to replace a file needs to hear that it is still there.
        const QString text =
            earlier ? Translate("The export was cancelled: %1 was not written; the earlier file "
                                "of that name was kept unchanged.")
                    : Translate("The export was cancelled: %1 was not written.");
        CurrentPrompts().Message(text.arg(path), words.CadenaExportData, PromptIcon::Information,
                                 {PromptButton::Ok});
        return ExportFileStatus::Cancelled;
    }
    // Flushed before the commit, which would drop the reason of a failed last write.
    if (written != ExportWrite::Done || !file.flush() || !file.commit()) {
        const QString reason = Reason(file);
        file.cancelWriting();
        ReportFailure(Translate("Cannot write output file %1.").arg(path), reason, words);
        return ExportFileStatus::CannotWrite;
    }
    return ExportFileStatus::Written;
}

} // namespace senvora
