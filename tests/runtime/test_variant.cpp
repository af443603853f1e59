#include "runtime/qbcolor.h"
#include "runtime/variant.h"

#include <gtest/gtest.h>

#include <cstdint>

using rt::Variant;
using Kind = rt::Variant::Kind;

namespace {

const Variant empty;
const Variant integer = std::int16_t{3};
const Variant single = 0.1f;
const Variant dbl = 0.1;
const Variant text = "";

TEST(VariantArithmetic, ResultTakesTheWiderOperandsPrecision) {
    struct Case {
        const char* name;
        Variant result;
        Kind kind;
        double value;
    };
    const Case cases[] = {
        {"integer times single is single", integer * single, Kind::Single, double(3 * 0.1f)},
        {"single times integer is single", single * integer, Kind::Single, double(0.1f * 3)},
        {"single plus double is double", single + dbl, Kind::Double, double(0.1f) + 0.1},
        {"integer minus double is double", integer - dbl, Kind::Double, 3 - 0.1},
        {"empty counts as integer zero", empty + integer, Kind::Integer, 3},
        {"integer over integer is double", integer / Variant(std::int16_t{2}), Kind::Double, 1.5},
        {"single over integer stays single", single / integer, Kind::Single, double(0.1f / 3.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.kind(), c.kind);
        EXPECT_EQ(c.result.toDouble(), c.value);
    }
}

TEST(VariantArithmetic, SingleProductIsRoundedToSingleNotDouble) {
    const Variant p1 = 3.1415927f / 180.0f;
    const Variant theta = Variant(std::int16_t{90}) * p1;
    EXPECT_EQ(theta.single(), 1.5707964f);
    EXPECT_NE(theta.toDouble(), 90.0 * double(3.1415927f / 180.0f));
}

TEST(VariantArithmetic, ImpossibleOperationsAreRuntimeErrors) {
    EXPECT_THROW(text * integer, rt::RuntimeError);
    EXPECT_THROW(dbl + Variant("1"), rt::RuntimeError);
    EXPECT_THROW(Variant(std::int16_t{32767}) + Variant(std::int16_t{1}), rt::RuntimeError);
    EXPECT_THROW(dbl / empty, rt::RuntimeError);
    EXPECT_THROW(Variant(1e308) * Variant(10.0), rt::RuntimeError);
}

TEST(VariantComparison, EmptyCountsAsZeroAgainstNumbers) {
    EXPECT_TRUE(empty == Variant(std::int16_t{0}));
    EXPECT_FALSE(empty == Variant(std::int16_t{1}));
    EXPECT_TRUE(Variant(std::int16_t{1}) == Variant(1.0));
    EXPECT_TRUE(Variant(0.55) > 0.53);
    EXPECT_FALSE(Variant(0.02 + 0.51) > 0.53);
    EXPECT_TRUE(empty < Variant(0.5));
}

TEST(VariantComparison, TextComparisonNeverMatchesANumber) {
    EXPECT_TRUE(Variant("") == "");
    EXPECT_TRUE(empty == "");
    EXPECT_FALSE(Variant(0.0) == "");
    EXPECT_FALSE(Variant(std::int16_t{0}) == "");
    EXPECT_FALSE(Variant("x") == "");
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
    const rt::Color expected[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(rt::QBColor(n), expected[n]) << n;
    EXPECT_THROW(rt::QBColor(16), rt::RuntimeError);
    EXPECT_THROW(rt::QBColor(-1), rt::RuntimeError);
}

} // namespace
