#pragma once
// Test data sets built record by record.

#include "model/records.h"
#include "platform/datetime.h"

#include <memory>
#include <utility>

namespace senvora::test {

// A new record of type T at `time`, appended to the list.
template <typename T> T& AddRecord(RecordList& records, DateTime time) {
    auto record = std::make_unique<T>();
    record->Time = time;
    T& ref = *record;
    records.push_back(std::move(record));
    return ref;
}

} // namespace senvora::test
