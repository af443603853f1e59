/*
 * Checks that testing a text for a number and converting it follow the same rule, and that doubles
 * turn into text with the right digits and separator. One table holds the expected value of each
 * text under a decimal comma and under a decimal point. Each test runs once per locale, with that
 * locale installed as Qt's default.
 */
#include "base/runtime_error.h"
#include "runtime/numbers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

namespace {

// What a text reads as under a locale with the decimal comma (Italian) and under those with the decimal point
// (C, English), whose group separators are the point and the comma.
struct NumberCase {
    const char* text;
    // An empty optional means not a number: IsNumeric must say false and CDbl must throw.
    std::optional<double> comma;
    std::optional<double> point;
};

// The same text can differ by locale: "1,000" is 1.0 with the decimal comma, where the zeros are
// decimals, and no number with the point, where the comma would group.
const NumberCase numberCases[] = {
    {"0,5", 0.5, std::nullopt},
    {"0.5", std::nullopt, 0.5},
    {"20", 20.0, 20.0},
    {"-15", -15.0, -15.0},
    {" 3 ", 3.0, 3.0},
    {"1e5", 1e5, 1e5},
    {",5", 0.5, std::nullopt},
    {"1,", 1.0, std::nullopt},
    {"1.", std::nullopt, 1.0},
    {"1,0e5", 1e5, std::nullopt},
    {"1.0e5", std::nullopt, 1e5},
    // A group separator makes the text not a number, wherever it stands.
    {"0.500", std::nullopt, 0.5},
    {"1.000", std::nullopt, 1.0},
    {"1.000,5", std::nullopt, std::nullopt},
    {"-2.500", std::nullopt, -2.5},
    {"12.345.678", std::nullopt, std::nullopt},
    {"1,000", 1.0, std::nullopt},
    {"1,000.5", std::nullopt, std::nullopt},
    {"0,000.5", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {"1,2,3", std::nullopt, std::nullopt},
    {"1e400", std::nullopt, std::nullopt},
    {"-1e400", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
};

class Numbers : public testing::TestWithParam<QLocale> {
protected:
    // The default locale is shared by the whole process, so TearDown puts the C locale back for
    // the tests that follow.
    void SetUp() override { QLocale::setDefault(GetParam()); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // False stands for both C and English, which share the `point` column.
    bool comma() const { return GetParam().decimalPoint() == ","; }
};

TEST_P(Numbers, TestAndConversionFollowOneRule) {
    for (const NumberCase& n : numberCases) {
        SCOPED_TRACE(n.text);
        const std::optional<double> expected = comma() ? n.comma : n.point;
        EXPECT_EQ(rt::IsNumeric(n.text), expected.has_value());
        if (expected)
            EXPECT_EQ(rt::CDbl(n.text), *expected);
        else
            EXPECT_THROW(rt::CDbl(n.text), rt::RuntimeError);
    }
}

TEST_P(Numbers, DoubleToTextHasFifteenSignificantDigitsAndTheLocalesSeparator) {
    const QString sep = comma() ? "," : ".";
    EXPECT_EQ(rt::Str(0.51), "0" + sep + "51");
    // The final 1 is the sixteenth significant digit, so rounding to fifteen drops it and the
    // trailing zeros go too.
    EXPECT_EQ(rt::Str(0.5700000000000001), "0" + sep + "57");
    EXPECT_EQ(rt::Str(1.11), "1" + sep + "11");
    EXPECT_EQ(rt::Str(123456789.0), "123456789");
    EXPECT_EQ(rt::Str(1.0 / 3.0), "0" + sep + "333333333333333");
}

INSTANTIATE_TEST_SUITE_P(Locales, Numbers,
                         testing::Values(QLocale(QLocale::Italian, QLocale::Italy), QLocale::c(),
                                         QLocale(QLocale::English, QLocale::UnitedStates)),
                         [](const auto& info) { return info.param.name().toStdString(); });

} // namespace
