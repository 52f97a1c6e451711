#include "prefs/rules/contrastRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// How far apart, in one component, greyed text stays from the enabled text.
constexpr int kApart = 51;

double linear(double component)
{
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

namespace {

double ratioOfLuminances(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    return ratioOfLuminances(relativeLuminance(first), relativeLuminance(second));
}

QColor greyedTextOn(std::span<const QColor> backgrounds, const QColor& enabledText, double ratio)
{
    const QColor enabled = enabledText.toRgb();
    auto apart = [&enabled](int level) {
        return std::abs(level - enabled.red()) >= kApart ||
               std::abs(level - enabled.green()) >= kApart ||
               std::abs(level - enabled.blue()) >= kApart;
    };
    // The nearest readable grey apart from the enabled text, the nearest readable one at all,
    // and the one that reads best on the worst ground.
    // Every grey is tried against every ground, so their luminances are worked out once.
    static const std::array<double, 256> greys = [] {
        std::array<double, 256> luminances{};
        for (int level = 0; level < 256; ++level)
            luminances[level] = relativeLuminance(QColor(level, level, level));
        return luminances;
    }();
    std::vector<double> grounds;
    grounds.reserve(backgrounds.size());
    for (const QColor& background : backgrounds) grounds.push_back(relativeLuminance(background));
    int nearestApart = -1, nearest = -1, bestWorst = 0;
    double nearestApartStrongest = 0, nearestStrongest = 0, bestWorstRatio = 0;
    for (int level = 0; level < 256; ++level) {
        double worst = 1e9, strongest = 0;
        for (const double ground : grounds) {
            const double contrast = ratioOfLuminances(greys[level], ground);
            worst = std::min(worst, contrast);
            strongest = std::max(strongest, contrast);
        }
        if (worst > bestWorstRatio) {
            bestWorst = level;
            bestWorstRatio = worst;
        }
        if (worst < ratio) continue;
        if (nearest < 0 || strongest < nearestStrongest) {
            nearest = level;
            nearestStrongest = strongest;
        }
        if (apart(level) && (nearestApart < 0 || strongest < nearestApartStrongest)) {
            nearestApart = level;
            nearestApartStrongest = strongest;
        }
    }
    const int level = nearestApart >= 0 ? nearestApart : nearest >= 0 ? nearest : bestWorst;
    return QColor(level, level, level);
}

QColor readableOn(const QColor& colour, const QColor& background, double ratio)
{
    const QColor rgb = colour.toRgb();
    if (contrastRatio(rgb, background) >= ratio) return rgb;
    const QColor extreme =
        contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
            ? QColor(Qt::black)
            : QColor(Qt::white);
    // The contrast grows steadily on the way to the extreme, so the first step that reads is
    // the nearest colour that does.
    constexpr int kSteps = 64;
    for (int step = 1; step < kSteps; ++step) {
        const QColor candidate = mixed(rgb, extreme, double(step) / kSteps);
        if (contrastRatio(candidate, background) >= ratio) return candidate;
    }
    return extreme;
}
