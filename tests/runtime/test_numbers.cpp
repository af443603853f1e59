#include "base/runtime_error.h"
#include "runtime/numbers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct NumberCase {
    const char* text;
    std::optional<double> italian;
    std::optional<double> c;
};

const NumberCase numberCases[] = {
    {"0,5", 0.5, std::nullopt},
    {"0.5", std::nullopt, 0.5},
    {"20", 20.0, 20.0},
    {"-15", -15.0, -15.0},
    {" 3 ", 3.0, 3.0},
    {"1e5", 1e5, 1e5},
    {"1.000,5", 1000.5, std::nullopt},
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
    void SetUp() override { QLocale::setDefault(GetParam()); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    bool italian() const { return GetParam().language() == QLocale::Italian; }
};

TEST_P(Numbers, TestAndConversionFollowOneRule) {
    for (const NumberCase& n : numberCases) {
        SCOPED_TRACE(n.text);
        const std::optional<double> expected = italian() ? n.italian : n.c;
        EXPECT_EQ(rt::IsNumeric(n.text), expected.has_value());
        if (expected)
            EXPECT_EQ(rt::CDbl(n.text), *expected);
        else
            EXPECT_THROW(rt::CDbl(n.text), rt::RuntimeError);
    }
}

TEST_P(Numbers, DoubleToTextHasFifteenSignificantDigitsAndTheLocalesSeparator) {
    const QString sep = italian() ? "," : ".";
    EXPECT_EQ(rt::Str(0.51), "0" + sep + "51");
    EXPECT_EQ(rt::Str(0.5700000000000001), "0" + sep + "57");
    EXPECT_EQ(rt::Str(1.11), "1" + sep + "11");
    EXPECT_EQ(rt::Str(123456789.0), "123456789");
    EXPECT_EQ(rt::Str(1.0 / 3.0), "0" + sep + "333333333333333");
}

INSTANTIATE_TEST_SUITE_P(Locales, Numbers,
                         testing::Values(QLocale(QLocale::Italian, QLocale::Italy), QLocale::c()),
                         [](const auto& info) {
                             return info.param.language() == QLocale::C ? "C" : "Italian";
                         });

} // namespace
