/*
 * Checks the font helpers: fMulDiv scales a·b/c with halves rounded to even, and fPointsFromTenths
 * turns tenths of a point into whole points. StringToByte and fByteToString carry text through
 * fixed 8-bit buffers ended by a zero byte. fTextToBoolean and fTextToLong parse stored text.
 * Failures are RuntimeError values whose number() is checked against Err codes.
 */
#include "core/errorReport.h"
#include "prefs/rules/fontRules.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace {

struct MulDivCase {
    const char* name;
    qint32 a, b, c;
    qint32 expected;
};

// For example, size 8 at 96 dpi gives 768 / 72 = 10.67, which rounds to 11; 5/2 = 2.5 goes down to
// 2 and 7/2 = 3.5 goes up to 4.
class MulDiv : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDiv, RoundsHalvesToEven)
{
    const MulDivCase& c = GetParam();
    // A zero divisor gives −1 instead of throwing, and 100000·100000 exceeds 32 bits yet divides
    // back to 10000, so the product is kept wider.
    EXPECT_EQ(fMulDiv(c.a, c.b, c.c), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FontRules, MulDiv,
    ::testing::Values(MulDivCase{"size 8 at 96 dpi", 8, 96, 72, 11}, // 10.67
                      MulDivCase{"size 9 at 96 dpi", 9, 96, 72, 12},
                      MulDivCase{"size 12 at 120 dpi", 12, 120, 72, 20},
                      MulDivCase{"size 10 at 144 dpi", 10, 144, 72, 20},
                      MulDivCase{"half down to even", 5, 1, 2, 2},
                      MulDivCase{"half up to even", 7, 1, 2, 4},
                      MulDivCase{"negative half to even", -5, 1, 2, -2},
                      MulDivCase{"negative half away to even", -7, 1, 2, -4},
                      MulDivCase{"negative divisor", 7, 1, -2, -4},
                      MulDivCase{"below half", 85, 1, 10, 8},
                      MulDivCase{"above half", 86, 1, 10, 9},
                      MulDivCase{"zero divisor", 8, 96, 0, -1},
                      MulDivCase{"product beyond 32 bits", 100000, 100000, 1000000, 10000}),
    caseName<MulDivCase>);
// clang-format on

TEST(FontRules, MulDivBeyondThirtyTwoBitsIsAnOverflow)
{
    try {
        // Here the quotient itself, about 8.6 billion, cannot fit in qint32.
        fMulDiv(std::numeric_limits<qint32>::max(), 4, 1);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), Err::Overflow);
    }
}

TEST(FontRules, TenthsOfAPointRoundHalvesToEven)
{
    // Half-way tenths go to the even point: 85 → 8, 95 → 10, 105 → 10, 115 → 12, 725 → 72.
    const std::pair<qint32, qint16> cases[] = {{85, 8},   {95, 10},  {80, 8}, {84, 8},  {86, 9},
                                               {105, 10}, {115, 12}, {0, 0},  {725, 72}};
    for (const auto& [tenths, points] : cases)
        EXPECT_EQ(fPointsFromTenths(tenths), points) << tenths;
}

TEST(FontRules, TextIntoBytesKeepsTheLastByteAsTerminator)
{
    struct Case {
        const char* text;
        std::size_t size;
        const char* expected; // the bytes' text read back
    } cases[] = {
        {"Centurion Light SF", 32, "Centurion Light SF"},
        {"abcdef", 4, "abc"},
        {"abc", 4, "abc"},
        {"", 4, ""},
        {"a", 1, ""},
    };
    for (const Case& c : cases) {
        std::vector<quint8> bytes(c.size, 0);
        StringToByte(QString::fromLatin1(c.text), bytes);
        // The last byte stays zero even when the text is longer: "abcdef" in 4 bytes keeps "abc",
        // and a 1-byte buffer holds only the terminator.
        EXPECT_EQ(bytes.back(), 0) << c.text;
        EXPECT_EQ(fByteToString(bytes), QString::fromLatin1(c.expected))
            << c.text << " in " << c.size;
    }
}

TEST(FontRules, TextIntoBytesUsesEightBitCodes)
{
    std::array<quint8, 8> bytes{};
    StringToByte(QStringLiteral("Bä\u20ACx"), bytes);
    EXPECT_EQ(bytes[0], quint8('B'));
    // 0xE4 is 'ä' in Latin-1; the euro sign has no such code and becomes '?'.
    EXPECT_EQ(bytes[1], quint8(0xE4));
    EXPECT_EQ(bytes[2], quint8('?')); // no 8-bit code
    EXPECT_EQ(bytes[3], quint8('x'));
    EXPECT_EQ(fByteToString(bytes), QStringLiteral("Bä?x"));
}

TEST(FontRules, BytesWithoutTerminatorAreReadToTheEnd)
{
    const std::array<quint8, 3> bytes{'a', 'b', 'c'};
    EXPECT_EQ(fByteToString(bytes), QStringLiteral("abc"));
    // The first zero ends the text, so 'c' and 'd' after it are ignored.
    const std::array<quint8, 5> early{'a', 0, 'c', 'd', 0};
    EXPECT_EQ(fByteToString(early), QStringLiteral("a"));
}

TEST(FontRules, StoredFlagsAndNumbers)
{
    // "true" and "false" are matched in any case, and any number counts as true unless it is zero,
    // even with surrounding spaces like " 2 ".
    const std::pair<const char*, bool> flags[] = {
        {"true", true}, {"TRUE", true}, {"False", false}, {"false", false},
        {"0", false},   {"1", true},    {"-1", true},     {" 2 ", true}};
    for (const auto& [text, value] : flags)
        EXPECT_EQ(fTextToBoolean(QString::fromLatin1(text)), value) << text;
    for (const char* text : {"yes", "", "tru"}) {
        try {
            fTextToBoolean(QString::fromLatin1(text));
            ADD_FAILURE() << text;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), Err::TypeMismatch) << text;
        }
    }
    EXPECT_EQ(fTextToLong(QStringLiteral("16711680")), 16711680);
    // Text with a fraction still parses; "2.5" gives 2.
    EXPECT_EQ(fTextToLong(QStringLiteral("2.5")), 2);
    for (const char* text : {"red", "", "12px"}) {
        try {
            fTextToLong(QString::fromLatin1(text));
            ADD_FAILURE() << text;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), Err::TypeMismatch) << text;
        }
    }
}

} // namespace
