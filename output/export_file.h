#pragma once
// Writing an export to the file the user chose: the question before an existing file is
// replaced, the write through a temporary file that only replaces the target once complete,
// and the messages when that fails. Every question and message goes through the prompts.

#include "output/export_input.h"

#include <QString>
#include <functional>

class QIODevice;

namespace senvora {

enum class ExportFileStatus {
    Written,
    Declined,     // the file exists and the user kept it
    CannotCreate, // the file (or its temporary twin) cannot be created
    CannotWrite,  // writing or completing it failed; an existing file is left as it was
};

// `write` puts the export on the device and returns false when a write failed.
ExportFileStatus SaveExport(const QString& path, const Words& words,
                            const std::function<bool(QIODevice&)>& write);

} // namespace senvora
