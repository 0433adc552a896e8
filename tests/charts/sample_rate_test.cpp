// The transient sample rate judged from the last frequency before the transient.
#include "charts/sample_rate.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(SampleRate, LastFrequencyAtOrBeforeTheIndex) {
    RecordList records;
    auto add_frequency = [&](float hz) {
        auto f = std::make_unique<Frecuencia>();
        f->Avg = hz;
        records.push_back(std::move(f));
    };
    records.push_back(std::make_unique<Medida>());
    add_frequency(59.9f);
    records.push_back(std::make_unique<Transitorio>());
    add_frequency(50.1f);
    EXPECT_DOUBLE_EQ(FindLastFrequency(records, 0), 50.0); // none before
    EXPECT_FLOAT_EQ(FindLastFrequency(records, 2), 59.9f);
    EXPECT_FLOAT_EQ(FindLastFrequency(records, 3), 50.1f);
    EXPECT_DOUBLE_EQ(FindLastFrequency(records, 4), 50.0); // outside the list
    EXPECT_DOUBLE_EQ(FindLastFrequency(records, -1), 50.0);
}

TEST(SampleRate, NearerToSixtyByWholeHertz) {
    EXPECT_EQ(ChooseSampleRate(60.0), 38400);
    EXPECT_EQ(ChooseSampleRate(59.9), 38400);
    EXPECT_EQ(ChooseSampleRate(50.0), 32000);
    EXPECT_EQ(ChooseSampleRate(55.0), 32000); // as near to both
    EXPECT_EQ(ChooseSampleRate(55.5), 38400); // differences 4.5 and 5.5 count as 4 and 5
    EXPECT_EQ(ChooseSampleRate(54.9), 32000); // 5.1 and 4.9 count as 5 and 4
}

} // namespace
} // namespace senvora
