/*
 * Checks the colour rules: contrastRatio against reference values and in both argument orders,
 * greyedTextOn for the disabled-text grey, and readableOn for making a colour reach a required
 * ratio against a ground. The grey must be neutral, reach kTextContrast on every ground and differ
 * by at least 51 in some channel from enabled text. It must also be as faint as those rules allow,
 * which the test checks by showing that one step further fails. When no grey can reach the ratio
 * on every ground, the grey must give the best worst-case ratio.
 */
#include "prefs/rules/contrastRules.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct RatioCase {
    const char* name;
    QColor first, second;
    double expected;
};

class Ratio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(Ratio, FollowsTheGuidelinesFormulaEitherWayRound)
{
    const RatioCase& c = GetParam();
    EXPECT_NEAR(contrastRatio(c.first, c.second), c.expected, 0.005);
    // Comparing both orders shows that the ratio does not depend on which colour is lighter.
    EXPECT_DOUBLE_EQ(contrastRatio(c.first, c.second), contrastRatio(c.second, c.first));
}

// Reference values from the guidelines' own examples and worked by hand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(ContrastRules, Ratio, ::testing::Values(
    RatioCase{"black on white",            Qt::black,             Qt::white,             21.0},
    RatioCase{"the same colour",           QColor(212, 208, 199), QColor(212, 208, 199), 1.0},
    RatioCase{"mid grey on white",         QColor(118, 118, 118), Qt::white,             4.54},
    RatioCase{"the low, linear segment",   QColor(10, 10, 10),    Qt::black,             1.06},
    RatioCase{"system grey on dark shade", QColor(190, 190, 190), QColor(212, 208, 199), 1.21},
    RatioCase{"green weighs most",         QColor(0, 255, 0),     Qt::black,             15.3},
    RatioCase{"blue weighs least",         QColor(0, 0, 255),     Qt::black,             2.44}
), caseName<RatioCase>);
// clang-format on

struct GreyCase {
    const char* name;
    std::vector<QColor> grounds;
    QColor enabled;
};

// The largest difference in any one channel, so red against a grey counts as far apart even when
// its lightness is close.
int distance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

class Greyed : public ::testing::TestWithParam<GreyCase> {};

TEST_P(Greyed, ReadsOnEveryGroundStaysApartFromEnabledTextAndIsAsFadedAsThatAllows)
{
    const GreyCase& c = GetParam();
    const QColor grey = greyedTextOn(c.grounds, c.enabled);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    EXPECT_GE(distance(grey, c.enabled), 51) << grey.name().toStdString();
    // Only the first ground decides which way is paler; in the "darkest of several decides" case
    // that ground is white.
    const bool light = relativeLuminance(c.grounds.front()) > 0.18;
    // One step nearer the grounds no longer reads on one of them, or passes for enabled text.
    const int paler = grey.red() + (light ? 1 : -1);
    const QColor nearer(paler, paler, paler);
    // The step is still acceptable only if it stays 51 from enabled text and reaches the ratio on
    // every ground.
    bool nearerWouldDo = distance(nearer, c.enabled) >= 51;
    for (const QColor& ground : c.grounds) {
        EXPECT_GE(contrastRatio(grey, ground), kTextContrast) << ground.name().toStdString();
        nearerWouldDo &= contrastRatio(nearer, ground) >= kTextContrast;
    }
    // The grey is as faded as allowed only if the next step towards the ground breaks one of the
    // rules.
    EXPECT_FALSE(nearerWouldDo) << grey.name().toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ContrastRules, Greyed, ::testing::Values(
    GreyCase{"dark shade",                         {QColor(212, 208, 199)}, Qt::black},
    GreyCase{"light shade",                        {QColor(240, 240, 240)}, Qt::black},
    GreyCase{"light shade with white text boxes",  {QColor(240, 240, 240), Qt::white, QColor(239, 239, 239)}, Qt::black},
    GreyCase{"the darkest of several decides",     {Qt::white, QColor(212, 208, 199), QColor(239, 239, 239)}, Qt::black},
    GreyCase{"a dark ground takes a light grey",   {QColor(30, 30, 40)}, Qt::white},
    // Enabled text near the faded grey pushes the grey further from the ground...
    GreyCase{"enabled text in mid grey",           {QColor(240, 240, 240)}, QColor(120, 120, 120)},
    GreyCase{"enabled text in a dark grey",        {QColor(212, 208, 199)}, QColor(80, 80, 80)},
    // ...while a colour apart in one component leaves it alone.
    GreyCase{"enabled text in red",                {QColor(212, 208, 199)}, QColor(255, 0, 0)}
), caseName<GreyCase>);
// clang-format on

TEST(ContrastRules, GroundsNoGreyReadsOnGetTheGreyThatReadsBestOnTheWorst)
{
    // Black and a grey of 200 sit at opposite ends, so the test expects that no grey reaches
    // kTextContrast on both.
    const QColor grounds[] = {Qt::black, QColor(200, 200, 200)};
    auto worst = [&grounds](const QColor& grey) {
        return std::min(contrastRatio(grey, grounds[0]), contrastRatio(grey, grounds[1]));
    };
    const QColor grey = greyedTextOn(grounds, Qt::black);
    EXPECT_LT(worst(grey), kTextContrast);
    // A 3% step lighter or darker must not improve the worse of the two ratios, so the chosen grey
    // is a local best.
    EXPECT_GE(worst(grey), worst(grey.lighter(103)));
    EXPECT_GE(worst(grey), worst(grey.darker(103)));
    EXPECT_GT(worst(grey), 3.4);
}

struct ReadableCase {
    const char* name;
    QColor colour, ground;
    bool keptAsItIs;
};

class Readable : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(Readable, ReadsAtTheRatioKeepingItsHueAndGoingNoFurtherThanNeeded)
{
    const ReadableCase& c = GetParam();
    const QColor result = readableOn(c.colour, c.ground, kLineContrast);
    EXPECT_GE(contrastRatio(result, c.ground), kLineContrast) << result.name().toStdString();
    // A colour that already reaches the ratio must come back exactly as it was, not merely close.
    if (c.keptAsItIs) {
        EXPECT_EQ(result, c.colour);
        return;
    }
    // The result may exceed the ratio by less than 0.3, so it moves only as far as needed.
    EXPECT_LT(contrastRatio(result, c.ground), kLineContrast + 0.3) << "no further than needed";
    // Hue may drift by at most 4 degrees, so the adjustment changes lightness, not colour.
    EXPECT_NEAR(result.hsvHue(), c.colour.hsvHue(), 4) << "a blue ring stays blue";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ContrastRules, Readable, ::testing::Values(
    ReadableCase{"focus blue on the dark shade is deepened", QColor(48, 140, 198),  QColor(212, 208, 199), false},
    ReadableCase{"pale blue on the light shade is deepened", QColor(120, 180, 230), QColor(240, 240, 240), false},
    ReadableCase{"dark blue on black is lightened",          QColor(20, 40, 90),    Qt::black,             false},
    ReadableCase{"a colour that reads is kept",              QColor(0, 60, 120),    QColor(240, 240, 240), true}
), caseName<ReadableCase>);
// clang-format on

} // namespace
