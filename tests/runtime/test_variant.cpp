/*
 * Pins down how a Variant compares and converts according to the kind it holds, with refusals
 * reported as rt::RuntimeError, and which colour each QBColor index gives.
 */
#include "base/qbcolor.h"
#include "base/runtime_error.h"
#include "base/variant.h"

#include <gtest/gtest.h>

#include <cstdint>

using rt::Variant;
using Kind = rt::Variant::Kind;

namespace {

const Variant empty;
const Variant single = 0.1f;
const Variant dbl = 0.1;
const Variant text = "";

TEST(VariantComparison, EmptyCountsAsZeroAgainstNumbers) {
    EXPECT_TRUE(empty == Variant(std::int16_t{0}));
    EXPECT_FALSE(empty == Variant(std::int16_t{1}));
    EXPECT_TRUE(Variant(std::int16_t{1}) == Variant(1.0));
    EXPECT_TRUE(Variant(0.55) > 0.53);
    EXPECT_FALSE(Variant(0.02 + 0.51) > 0.53);
    EXPECT_TRUE(empty < Variant(0.5));
}

// Equality is not transitive here: an empty Variant equals both 0 and "", yet 0 does not equal "".
TEST(VariantComparison, TextComparisonNeverMatchesANumber) {
    EXPECT_TRUE(Variant("") == "");
    EXPECT_TRUE(empty == "");
    EXPECT_FALSE(Variant(0.0) == "");
    EXPECT_FALSE(Variant(std::int16_t{0}) == "");
    EXPECT_FALSE(Variant("x") == "");
    // Equality between text and a number answers false, but ordering them throws.
    EXPECT_THROW((void)(text < Variant(1.0)), rt::RuntimeError);
}

TEST(VariantAccess, WrongKindIsATypeMismatch) {
    EXPECT_THROW(dbl.single(), rt::RuntimeError);
    EXPECT_THROW(single.dbl(), rt::RuntimeError);
    EXPECT_THROW(empty.text(), rt::RuntimeError);
    EXPECT_THROW(text.toDouble(), rt::RuntimeError);
    EXPECT_EQ(empty.toDouble(), 0.0);
}

TEST(QBColor, ClassicPaletteWithRedInTheLowByte) {
    // Entry 4, 0x000080, is therefore dark red, and entry 1, 0x800000, dark blue.
    const rt::Color expected[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(rt::QBColor(n), expected[n]) << n;
    EXPECT_THROW(rt::QBColor(16), rt::RuntimeError);
    EXPECT_THROW(rt::QBColor(-1), rt::RuntimeError);
}

} // namespace
