#include "output/export_file.h"

#include "platform/i18n.h"
#include "platform/prompts.h"

#include <QFileInfo>
#include <QSaveFile>

namespace senvora {

namespace {

void ReportFailure(const QString& text, const Words& words) {
    CurrentPrompts().Message(text, words.CadenaExportData, PromptIcon::Error, {PromptButton::Ok});
}

} // namespace

ExportFileStatus SaveExport(const QString& path, const Words& words,
                            const std::function<bool(QIODevice&)>& write) {
    if (QFileInfo::exists(path)) {
        const PromptButton answer =
            CurrentPrompts().Message(path + words.CadenaMessageBoxExportar, words.CadenaExportData,
                                     PromptIcon::Warning, {PromptButton::Yes, PromptButton::No});
        if (answer != PromptButton::Yes)
            return ExportFileStatus::Declined;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportFailure(Translate("Cannot open output file %1.").arg(path), words);
        return ExportFileStatus::CannotCreate;
    }
    if (!write(file) || !file.commit()) {
        file.cancelWriting();
        ReportFailure(Translate("Cannot write output file %1.").arg(path), words);
        return ExportFileStatus::CannotWrite;
    }
    return ExportFileStatus::Written;
}

} // namespace senvora
