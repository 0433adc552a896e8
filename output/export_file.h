#pragma once
// Writing an export to the file the user chose: the question before an existing file is
// replaced, the write through a temporary file that only replaces the target once complete,
// and the messages when that fails (with the system's reason) or the user cancelled it. Every
// question and message goes through the prompts.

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
    Cancelled,    // the user stopped the writing; an existing file is left as it was
};

// What putting the export on the device came to.
enum class ExportWrite { Done, Failed, Cancelled };

ExportFileStatus SaveExport(const QString& path, const Words& words,
                            const std::function<ExportWrite(QIODevice&)>& write);

} // namespace senvora
