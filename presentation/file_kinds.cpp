/*
 * Maps a file name to the reader or writer it asks for by its last three letters, upper-cased.
 * Also builds the translated filter strings of the file dialogs, whose entries alternate a
 * description and its pattern, separated by '|'.
 */
#include "presentation/file_kinds.h"

#include "platform/i18n.h"

namespace senvora {

namespace {
QString LastThreeUpper(const QString& fileName) {
    // A name shorter than three characters is returned whole, so it never matches.
    return fileName.right(3).toUpper();
}
} // namespace

FileKind OpenKindOf(const QString& fileName) {
    const QString ending = LastThreeUpper(fileName);
    if (ending == QLatin1String("QRN"))
        return FileKind::DataFile;
    if (ending == QLatin1String("DAT"))
        return FileKind::Log91x;
    return FileKind::Unknown;
}

FileKind CommandLineKindOf(const QString& fileName) {
    return OpenKindOf(fileName) == FileKind::Log91x ? FileKind::Log91x : FileKind::DataFile;
}

bool IsDataFileName(const QString& fileName) {
    return OpenKindOf(fileName) == FileKind::DataFile;
}

QString DataFileFilter() {
    return Translate("Senvora Data files") + QStringLiteral("|*.qrn");
}

QString OpenDialogFilter() {
    // The dialog matches the patterns in any case, as OpenKindOf reads the names.
    return DataFileFilter() + QStringLiteral("|") + Translate("91x log files") +
           QStringLiteral("|*.dat");
}

} // namespace senvora
