// Records come from the record pool: a deleted record's room serves the next record of its
// size, every class is released with its own size, and threads may allocate at once.
#include "model/record_pool.h"
#include "model/records.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace senvora {

namespace {

TEST(RecordPool, DeletedRoomServesTheNextRecordOfItsSize) {
    for (const char tag : kStoredTags) {
        std::unique_ptr<BaseEvent> first = CreateRecord(tag);
        const void* room = first.get();
        first.reset(); // through the base: the class's own size goes back
        std::unique_ptr<BaseEvent> second = CreateRecord(tag);
        EXPECT_EQ(second.get(), room) << tag;
        EXPECT_EQ(second->Tag, tag);
    }
}

TEST(RecordPool, LiveRecordsNeverShareRoom) {
    std::vector<std::unique_ptr<BaseEvent>> records;
    std::set<const void*> rooms;
    for (int round = 0; round < 1000; ++round) {
        for (const char tag : kStoredTags) {
            records.push_back(CreateRecord(tag));
            EXPECT_TRUE(rooms.insert(records.back().get()).second);
        }
    }
    // Each record's fields are its own: writing them all leaves the others as they were.
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i]->Time = static_cast<double>(i);
    for (std::size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(records[i]->Time, static_cast<double>(i));
}

TEST(RecordPool, BlocksWhoseRecordsAreAllGoneAreGivenBackAndTheRestStays) {
    std::vector<std::unique_ptr<BaseEvent>> kept;
    std::vector<std::unique_ptr<BaseEvent>> gone;
    for (int i = 0; i < 40000; ++i) {
        auto& list = i < 100 || i % 5000 == 0 ? kept : gone;
        list.push_back(CreateRecord(tag::kMedida));
        list.back()->Time = i;
    }
    gone.clear();
    // Megabytes of records went; the blocks that still hold one of the kept ones stay.
    EXPECT_GE(ReleaseIdleRecordRoom(), std::size_t{2} << 20);
    for (const auto& r : kept)
        EXPECT_EQ(r->Tag, tag::kMedida);
    EXPECT_EQ(kept[50]->Time, 50);
    EXPECT_EQ(kept.back()->Time, 35000);
    // New records take the free room left in those blocks, never a kept record's room.
    std::set<const void*> rooms;
    for (const auto& r : kept)
        rooms.insert(r.get());
    std::vector<std::unique_ptr<BaseEvent>> fresh;
    for (int i = 0; i < 10000; ++i) {
        fresh.push_back(CreateRecord(tag::kMedida));
        EXPECT_TRUE(rooms.insert(fresh.back().get()).second);
    }
}

TEST(RecordPool, ThreadsAllocateAndReleaseAtOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            RecordList records;
            for (int i = 0; i < 20000; ++i) {
                records.push_back(CreateRecord(kStoredTags[(i + t) % kStoredTags.size()]));
                records.back()->Time = i;
                if (i % 3 == 0) // releases one record and takes room for another
                    records[records.size() / 2] = CreateRecord(kStoredTags[i % 7]);
            }
            for (const auto& record : records)
                if (record->Time < 0)
                    std::abort();
        });
    }
    for (auto& thread : threads)
        thread.join();
}

#if defined(__SANITIZE_ADDRESS__)
TEST(RecordPoolDeathTest, RecordUsedAfterItsDeleteIsCaught) {
    EXPECT_DEATH(
        {
            auto* dip = new Dip;
            delete dip;
            volatile float value = dip->Value;
            (void)value;
        },
        "use-after-poison");
}
#endif

} // namespace
} // namespace senvora
