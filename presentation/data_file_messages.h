#pragma once
// What the user is told when a data file does not read cleanly.

#include "model/data_file.h"

#include <QString>

namespace senvora {

// The message for a read that did not succeed completely; empty for DataFileStatus::Opened.
QString DataFileStatusMessage(DataFileStatus status, const QString& fileName);

// Whether a window should show what was read: the whole file, or what came before the damage.
bool DataFileHasData(DataFileStatus status);

} // namespace senvora
