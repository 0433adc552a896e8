#pragma once
// Which reader or writer a chosen file name asks for. Only the last three letters of the name
// count, in any case; there need not be a dot before them. Every route that opens a file (the
// open dialog's list and a typed name, the command line) goes by the same letters.

#include <QString>

namespace senvora {

enum class FileKind {
    Unknown,
    DataFile, // our own *.qrn
    Log91x,   // the 91x analyser's *.DAT log
};

// Open reads a data file or a 91x log; any other name opens nothing.
FileKind OpenKindOf(const QString& fileName);
// The command line reads a 91x log as Open does, and any other name as a data file.
FileKind CommandLineKindOf(const QString& fileName);
// Save As and the close prompt write only data files.
bool IsDataFileName(const QString& fileName);

// The data files' entry in every file dialog that offers them (Open, Save As, the close
// prompt), translated, so that all of them name the type alike.
QString DataFileFilter();
// The open dialog's file types, translated: the data files, then the 91x logs.
QString OpenDialogFilter();

} // namespace senvora
