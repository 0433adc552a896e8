#pragma once
// One recorded data set as the data-file reader, the record-stream decoder and the instrument
// decoders deliver it: records in the order they were decoded, the saved screens, the header.

#include "model/configuration.h"
#include "model/records.h"

namespace senvora {

struct DataSet {
    RecordList Records;
    BitmapList Screens;
    Configuration Header;
};

} // namespace senvora
