#pragma once
// Which reader or writer a chosen file name asks for. Only the last three letters of the name
// count, in any case; there need not be a dot before them.

#include <QString>

namespace senvora {

enum class FileKind {
    Unknown,
    DataFile, // our own *.qrn
    Log91x,   // the 91x analyser's *.DAT log
};

// Open reads a data file or a 91x log; any other name opens nothing.
FileKind OpenKindOf(const QString& fileName);
// Save As and the close prompt write only data files.
bool IsDataFileName(const QString& fileName);

// The filters and names of the file dialogs.
inline constexpr const char* kOpenFilter = "Senvora Data files (*.qrn)";
inline constexpr const char* kSaveFilter = "Senvora data files (*.qrn)";
inline constexpr const char* kSaveDefaultSuffix = "qrn";
inline constexpr const char* kSaveInitialName = "Untitled.qrn";

} // namespace senvora
