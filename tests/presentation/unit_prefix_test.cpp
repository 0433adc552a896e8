/*
 * Checks that FormatUnitPrefix gives " k" for exponent 3 and " M" for 6, and a lone space for
 * every other exponent tried.
 */
#include "presentation/unit_prefix.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(UnitPrefix, OnlyThousandsAndMillionsHaveALetter) {
    const struct {
        int exponent;
        const char* prefix;
    } cases[] = {{0, " "}, {3, " k"}, {6, " M"}, {9, " "}, {-3, " "}, {1, " "}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatUnitPrefix(c.exponent).toStdString(), c.prefix) << c.exponent;
}

} // namespace
} // namespace senvora
