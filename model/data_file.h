#pragma once
// The program's own data file (*.qrn): the recording header, the record list and the screen
// list. Version 2.0 is written; versions 2.0 and 1.0 are read.

#include <cstddef>
#include <cstdint>
#include <string>

#include <QString>

#include "model/configuration.h"
#include "model/data_set.h"
#include "model/records.h"

namespace senvora {

class DataFileReader;
class DataFileWriter;

enum class DataFileStatus {
    Opened,       // the whole file was read
    CannotOpen,   // nothing was touched
    NotADataFile, // wrong magic or version; nothing was read
    Damaged,      // the file ends early or holds an impossible value; what came before is kept
};

enum class SaveStatus { Saved, Failed };

// Writes the data set through a temporary file that replaces the target only once every byte
// is written, so a failed save leaves an existing file as it was. On failure `reason`, when
// given, receives the system's own words for it ("Permission denied").
SaveStatus WriteRecording(const QString& path, const RecordList& records, const BitmapList& screens,
                          const Configuration& header, QString* reason = nullptr);

// Appends the file's records and screens to the data set and fills its header from it.
DataFileStatus ReadRecording(const QString& path, DataSet& data);

// The version 2.0 bytes of a data set, without touching a file.
void EncodeRecording(DataFileWriter& file, const RecordList& records, const BitmapList& screens,
                     const Configuration& header);
std::string EncodeRecording(const RecordList& records, const BitmapList& screens,
                            const Configuration& header);

// ReadRecording over bytes already in memory, or over any reader.
DataFileStatus DecodeRecording(const std::uint8_t* bytes, std::size_t size, DataSet& data);
DataFileStatus DecodeRecording(DataFileReader& file, DataSet& data);

} // namespace senvora
