/*
 * Tests the number-text helpers and the error message text. It covers fVal reading the number at
 * the start of a text, singleText and doubleText formatting, and whole-number rounding with its
 * range errors. It also checks the layout of errorText's message.
 */
#include "core/errorReport.h"
#include "core/numberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NumberText, ValueAtTheStartOfTheText)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0},       {"abc", 0},     {"25", 25},      {"  25", 25}, {"12abc", 12},
                 {"-30", -30},  {"+4", 4},      {" 12.5", 12.5}, {".5", 0.5},  {"1.2.3", 1.2},
                 {"1e3", 1000}, {"1E-2", 0.01}, {"2e", 2},       {"2e+", 2},   {"0x10", 0},
                 {"inf", 0},    {"nan", 0},     {"-", 0},        {".", 0},     {"\t7", 7},
                 {"1 2", 1},    {"1d2", 100}};
    // fVal skips leading blanks and tabs and reads as much of a number as follows. "1.2.3" gives
    // 1.2, "2e" gives 2, "1 2" gives 1, and "1d2" takes d as an exponent, giving 100. Hex, "inf"
    // and "nan" give 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(fVal(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumberText, ValueTooLargeIsAnOverflow)
{
    try {
        // A number beyond the range of a double throws RuntimeError with Err::Overflow rather than
        // returning infinity.
        fVal(QStringLiteral("1e400"));
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), Err::Overflow);
    }
}

TEST(NumberText, SingleTextHasTheLeadingBlank)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {{123.f, " 123"},
                 {12.5f, " 12.5"},
                 {-30.f, "-30"},
                 {0.f, " 0"},
                 {0.5f, " .5"},
                 {-0.25f, "-.25"},
                 {1770.f, " 1770"},
                 {1234567.f, " 1234567"},
                 {12345678.f, " 1.234568E+07"},
                 {0.00001f, " 1E-05"},
                 {-0.f, " 0"}};
    // Non-negative values get a leading blank, a zero before the decimal point is dropped, and -0
    // shows as " 0". Past seven significant digits the text takes exponent form: 12345678 gives "
    // 1.234568E+07".
    for (const auto& c : cases)
        EXPECT_EQ(singleText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(NumberText, DoubleTextHasNoBlank)
{
    EXPECT_EQ(doubleText(0.27 * 100), "27");
    EXPECT_EQ(doubleText(120), "120");
    EXPECT_EQ(doubleText(0.05 * 100), "5");
    EXPECT_EQ(doubleText(-2.5), "-2.5");
    // Binary representation error is rounded away: 0.1 + 0.2 gives "0.3", and 0.27 * 100 gives
    // "27".
    EXPECT_EQ(doubleText(0.1 + 0.2), "0.3");
}

TEST(NumberText, WholeNumbersRoundHalfToEven)
{
    // Halves go to the even neighbour, so 7.5 gives 8 and 6.5 gives 6. Values outside the type's
    // range and NaN throw RuntimeError.
    EXPECT_EQ(toInt32(7.5), 8);
    EXPECT_EQ(toInt32(6.5), 6);
    EXPECT_EQ(toInt32(-2.5), -2);
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_THROW(toInt16(32768), RuntimeError);
    EXPECT_THROW(toInt32(3e9), RuntimeError);
    EXPECT_THROW(toInt32(NAN), RuntimeError);
}

TEST(ErrorReport, StandardText)
{
    EXPECT_EQ(errorText(53, QStringLiteral("File not found"), {"fFExists", "modSettings"}),
              "Error 53 (File not found) in procedure fFExists of Module modSettings");
    EXPECT_EQ(errorText(6, QStringLiteral("Overflow"), {"Zoom", "cwPlanet", UnitKind::ClassModule}),
              "Error 6 (Overflow) in procedure Zoom of Class Module cwPlanet");
    // A "%1" inside the description is written as it stands, not taken as a placeholder.
    EXPECT_EQ(errorText(5, QStringLiteral("50% %1 done"), {"W_Paint", "menuForm", UnitKind::Form}),
              "Error 5 (50% %1 done) in procedure W_Paint of Form menuForm");
}

} // namespace
