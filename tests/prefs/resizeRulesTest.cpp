/*
 * Checks the pure sizing rules of the preferences window, with no window involved. fFixedFormWidth
 * keeps a width only inside a small band just under the fixed width and otherwise returns the
 * fixed width; a second argument moves that width and band. fCornerFormWidth derives width from
 * height at a fixed shape, and fIconSizeFor steps icon size by width.
 */
#include "prefs/rules/resizeRules.h"

#include "testSupport.h"

namespace {

struct WidthCase {
    const char* name;
    double given;
    double expected;
};

// Failure output shows the rule as "given -> expected"; the row name becomes the test name.
void PrintTo(const WidthCase& c, std::ostream* out)
{
    *out << c.given << " -> " << c.expected;
}

// Kept band: 9085 to 9090 inclusive; 9084 is one below it, so it snaps to 9090.
const WidthCase kFixedWidths[] = {
    {"wider snaps back", 9200, 9090},         {"the fixed width", 9090, 9090},
    {"inside the tolerance", 9087, 9087},     {"at the tolerance", 9085, 9085},
    {"just below the tolerance", 9084, 9090}, {"narrower grows back", 8000, 9090},
};

class FixedWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(FixedWidth, WidthOutsideTheToleranceBecomesTheFixedWidth)
{
    EXPECT_DOUBLE_EQ(fFixedFormWidth(GetParam().given), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ResizeRules, FixedWidth, ::testing::ValuesIn(kFixedWidths),
                         caseName<WidthCase>);

TEST(ResizeRules, AWiderTabBarMovesTheFixedWidthAndItsToleranceWithIt)
{
    // With 9600 the band becomes 9595 to 9600, so the old design width 9090 now grows to 9600.
    const WidthCase cases[] = {
        {"wider snaps back", 9800, 9600},
        {"the grown width", 9600, 9600},
        {"inside the tolerance", 9596, 9596},
        {"the design width grows", 9090, 9600},
    };
    for (const WidthCase& c : cases)
        EXPECT_DOUBLE_EQ(fFixedFormWidth(c.given, 9600), c.expected) << c.name;
    // Resized by its corner, the grown window keeps the shape the wider tab bar gave it.
    EXPECT_DOUBLE_EQ(fCornerFormWidth(11055, 9600), 9600);
}

TEST(ResizeRules, CornerWidthFollowsTheHeightAtTheDesignShape)
{
    // Both pairs have the same ratio: 9090/11055 and 12120/14740 agree.
    EXPECT_DOUBLE_EQ(fCornerFormWidth(11055), 9090);
    EXPECT_DOUBLE_EQ(fCornerFormWidth(14740), 12120);
}

TEST(ResizeRules, IconSizeStepsWithTheWidth)
{
    const struct {
        double width;
        qint32 size;
    } cases[] = {{9090, 600},  {10499, 600},  {10500, 730}, {11999, 730},
                 {12000, 834}, {12120, 834},  {13499, 834}, {13500, 940},
                 {14999, 940}, {15000, 1010}, {30000, 1010}};
    for (const auto& c : cases) EXPECT_EQ(fIconSizeFor(c.width), c.size) << c.width;
}

} // namespace
