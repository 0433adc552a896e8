/*
 * Turns a data file read status into the message the user sees and into whether the window shows
 * records. Both functions switch over the same four statuses, and Damaged is the one status that
 * both warns and shows data.
 */
#include "presentation/data_file_messages.h"

#include "platform/i18n.h"

namespace senvora {

QString DataFileStatusMessage(DataFileStatus status, const QString& fileName) {
    switch (status) {
    case DataFileStatus::Opened:
        return {};
    case DataFileStatus::CannotOpen:
        return Translate("Cannot open file ") + fileName;
    case DataFileStatus::NotADataFile:
        return fileName + Translate(" is not a Senvora data file.");
    case DataFileStatus::Damaged:
        return fileName + Translate(" is damaged. Only the data before the damage is shown.");
    }
    // Reached only for a status value outside the four named ones, which yields no message.
    return {};
}

bool DataFileHasData(DataFileStatus status) {
    return status == DataFileStatus::Opened || status == DataFileStatus::Damaged;
}

} // namespace senvora
