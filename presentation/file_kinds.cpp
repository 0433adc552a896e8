#include "presentation/file_kinds.h"

namespace senvora {

namespace {
QString LastThreeUpper(const QString& fileName) {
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

bool IsDataFileName(const QString& fileName) {
    return LastThreeUpper(fileName) == QLatin1String("QRN");
}

} // namespace senvora
