#pragma once
// The program's message catalogs as the build makes them: msgfmt with its checks, then our
// reader. For tests that look at the program in every language.

#include "platform/i18n.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace senvora {

inline const char* const kCatalogLanguages[] = {"cs", "de", "es", "fr", "it", "pl",
                                                "pt", "ro", "ru", "tr", "zh"};

inline std::optional<MessageCatalog> CompileCatalog(const QByteArray& po) {
    QTemporaryDir dir;
    QFile source(dir.filePath("default.po"));
    if (!source.open(QIODevice::WriteOnly))
        return std::nullopt;
    source.write(po);
    source.close();
    QProcess msgfmt;
    msgfmt.start("msgfmt",
                 {"--check", "-o", dir.filePath("default.mo"), dir.filePath("default.po")});
    if (!msgfmt.waitForFinished() || msgfmt.exitStatus() != QProcess::NormalExit ||
        msgfmt.exitCode() != 0)
        return std::nullopt;
    QFile compiled(dir.filePath("default.mo"));
    if (!compiled.open(QIODevice::ReadOnly))
        return std::nullopt;
    return MessageCatalog::FromMo(compiled.readAll());
}

inline bool InstallCompiledCatalog(const QByteArray& po) {
    auto catalog = CompileCatalog(po);
    if (!catalog)
        return false;
    InstallCatalog(std::move(*catalog));
    return true;
}

// The program's own catalog of the language ("de", ...), compiled and installed.
inline bool InstallProgramCatalog(const QString& language) {
    QFile po(QString(SENVORA_SOURCE_DIR) + "/locale/" + language + "/LC_MESSAGES/default.po");
    return po.open(QIODevice::ReadOnly) && InstallCompiledCatalog(po.readAll());
}

} // namespace senvora
