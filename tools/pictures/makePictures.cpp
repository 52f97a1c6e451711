// Draws the widget's two pictures and writes them as RGBA PNG files:
//   resources/images/Zavozi.png  the planet, 1140 x 1140, transparent outside the disc and its glow
//   resources/images/about.png   the About panel, 350 x 675, transparent outside the rounded panel
//   resources/images/about@2x.png   the same panel drawn for screens of twice the density, 700 x
//   1350
// The planet is ray-cast pixel by pixel from seeded gradient noise, so every run draws the same
// world. Each file is read back and checked, and its decode time measured, before we report
// success: the program decodes both at start-up, so their size is a start-up cost.
//
// Usage: makePictures CONTENT_FOLDER

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Small maths

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator*(Vec3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 normalised(Vec3 a)
{
    return a * (1.0 / std::sqrt(dot(a, a)));
}

// Colours are mixed in linear light and only turned into sRGB bytes at the very end, so the
// terminator and the glow fall off the way light does instead of turning muddy.
struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb operator*(Rgb a, double s)
{
    return {a.r * s, a.g * s, a.b * s};
}
Rgb operator*(Rgb a, Rgb b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
Rgb mix(Rgb a, Rgb b, double t)
{
    return a * (1.0 - t) + b * t;
}

double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}
double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}
double smoothstep(double e0, double e1, double v)
{
    const double t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

double toLinear(double c)
{
    return std::pow(c, 2.2);
}
// sRGB-ish hex colour in, linear light out.
Rgb hex(std::uint32_t rgb)
{
    return {toLinear(((rgb >> 16) & 0xff) / 255.0), toLinear(((rgb >> 8) & 0xff) / 255.0),
            toLinear((rgb & 0xff) / 255.0)};
}
int toByte(double linear)
{
    return static_cast<int>(std::lround(255.0 * std::pow(clamp01(linear), 1.0 / 2.2)));
}

// The planet's channels are kept to every third level (85 of them, white still included).
// A smooth 8-bit gradient leaves the PNG filters a residue of +-1 noise on every pixel, which is
// most of the file; coarser levels save about a third of it while the surface texture hides the
// steps. Checked with the contrast tripled: no visible contours.
constexpr int planetLevelStep = 3;
int toPlanetByte(double linear)
{
    return static_cast<int>(std::lround(toByte(linear) / static_cast<double>(planetLevelStep))) *
           planetLevelStep;
}

// ---------------------------------------------------------------------------------------------
// Noise

// Our own generator rather than <random>'s distributions, whose output differs between standard
// libraries; the picture must not change when someone rebuilds with another compiler.
std::uint64_t splitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Improved Perlin gradient noise over 3-D space. Sampling it on the unit sphere gives a surface
// with no seam at the date line and no pinching at the poles, which a 2-D map wrapped round a
// ball would have.
class GradientNoise {
public:
    explicit GradientNoise(std::uint64_t seed)
    {
        std::array<int, 256> p{};
        std::iota(p.begin(), p.end(), 0);
        for (int i = 255; i > 0; --i)
            std::swap(p[i], p[splitMix(seed) % static_cast<std::uint64_t>(i + 1)]);
        for (int i = 0; i < 512; ++i) perm_[i] = p[i & 255];
    }

    // Roughly -1 .. 1.
    double at(Vec3 v) const
    {
        const double fx = std::floor(v.x), fy = std::floor(v.y), fz = std::floor(v.z);
        const int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255,
                  Z = static_cast<int>(fz) & 255;
        const double x = v.x - fx, y = v.y - fy, z = v.z - fz;
        const double u = fade(x), w = fade(y), s = fade(z);
        const int A = perm_[X] + Y, AA = perm_[A] + Z, AB = perm_[A + 1] + Z;
        const int B = perm_[X + 1] + Y, BA = perm_[B] + Z, BB = perm_[B + 1] + Z;
        return mix(
            mix(mix(grad(perm_[AA], x, y, z), grad(perm_[BA], x - 1, y, z), u),
                mix(grad(perm_[AB], x, y - 1, z), grad(perm_[BB], x - 1, y - 1, z), u), w),
            mix(mix(grad(perm_[AA + 1], x, y, z - 1), grad(perm_[BA + 1], x - 1, y, z - 1), u),
                mix(grad(perm_[AB + 1], x, y - 1, z - 1), grad(perm_[BB + 1], x - 1, y - 1, z - 1),
                    u),
                w),
            s);
    }

    // Fractal sum. Each octave is shifted so the octaves do not all vanish at the same lattice
    // points. The gain is kept low enough that the finest octaves add texture, not pixel noise:
    // pixel noise is what makes a PNG large.
    double fbm(Vec3 v, int octaves, double gain = 0.5) const
    {
        double sum = 0, amplitude = 1, norm = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += amplitude * at(v + Vec3{17.3 * i, -9.1 * i, 5.7 * i});
            norm += amplitude;
            amplitude *= gain;
            v = v * 2.03;
        }
        return sum / norm;
    }

private:
    static double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static double grad(int hash, double x, double y, double z)
    {
        const int h = hash & 15;
        const double u = h < 8 ? x : y;
        const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
        return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
    }

    std::array<int, 512> perm_{};
};

// ---------------------------------------------------------------------------------------------
// The planet

// Fixed seeds: changing one gives a different world.
const GradientNoise landNoise(0x5a61766f7a69ULL);
const GradientNoise warpNoise(0x6f72626974ULL);
const GradientNoise cloudNoise(0x636c6f756473ULL);
const GradientNoise tintNoise(0x74696e74ULL);

// Sunlight comes from the upper left, slightly in front, so about a third of the disc is night.
const Vec3 sunDirection = normalised({-0.62, 0.48, 0.62});
const Vec3 halfway = normalised(sunDirection + Vec3{0, 0, 1});

const Rgb sunColour = hex(0xfff6ea);
const Rgb airColour = hex(0x5f9cff);  // the atmosphere's scattered blue
const Rgb duskColour = hex(0xff9a5c); // a warm edge where the sun is on the horizon

// What the ground and the sky above it are like at one point of the globe.
struct Surface {
    Rgb albedo;
    double relief = 0;  // height above the sea, 0 on water; its slopes are shaded later
    double water = 0;   // 1 on open sea: only water gets the sun's glint
    double cloud = 0;   // cloud cover above the ground, 0 .. 1
    double density = 0; // cloud thickness; its slopes give the clouds their lit and shaded sides
};

// The globe's own frame for a view-space normal: a tilted axis and a turned globe show a more
// interesting face than the one at the noise's origin.
Vec3 globePoint(Vec3 n)
{
    constexpr double tilt = 0.1, spin = 5.6;
    const double cs = std::cos(spin), ss = std::sin(spin), ct = std::cos(tilt), st = std::sin(tilt);
    const Vec3 t{n.x, n.y * ct - n.z * st, n.y * st + n.z * ct};
    return {t.x * cs + t.z * ss, t.y, -t.x * ss + t.z * cs};
}

// The surface at a point of the unit sphere, in the globe's frame (y = axis).
Surface surfaceAt(Vec3 p)
{
    const double latitude = p.y; // the sine of it is all we need

    // Continents: warped fractal noise gives coasts with bays and peninsulas rather than blobs.
    const Vec3 warp{warpNoise.fbm(p * 1.4, 4), warpNoise.fbm(p * 1.4 + Vec3{5.2, 1.3, 2.8}, 4),
                    warpNoise.fbm(p * 1.4 + Vec3{9.7, 4.4, 7.1}, 4)};
    const double height = landNoise.fbm(p * 1.7 + warp * 0.55, 7, 0.47);
    const double seaLevel = 0.04;

    Surface s;
    const double land = smoothstep(seaLevel - 0.004, seaLevel + 0.004, height);
    s.relief = std::max(0.0, height - seaLevel);

    // Sea: deep in the open ocean, turquoise on the shelves round the coasts.
    const double shelf = smoothstep(seaLevel - 0.16, seaLevel, height);
    const Rgb sea = mix(mix(hex(0x0a2350), hex(0x0f3f78), smoothstep(-0.5, -0.05, height)),
                        hex(0x1f7f9f), shelf * shelf);

    // Land: green where it is wet, sand where it is dry, bare rock and snow up high.
    const double moisture = tintNoise.fbm(p * 2.3, 4) + 0.35 * std::abs(latitude) - 0.05;
    const double elevation = clamp01((height - seaLevel) / 0.42);
    const double lush = smoothstep(-0.1, 0.3, tintNoise.fbm(p * 4.0 + Vec3{7, 1, 4}, 3));
    const Rgb green = mix(hex(0x5a8a3c), hex(0x2f6230), lush);
    const Rgb lowland = mix(green, hex(0xc7a066), smoothstep(0.02, -0.14, moisture));
    Rgb ground = mix(lowland, hex(0x7a6852), smoothstep(0.25, 0.7, elevation));
    ground = mix(ground, hex(0xe4e2de), smoothstep(0.78, 0.9, elevation)); // snowy peaks

    s.albedo = mix(sea, ground, land);
    s.water = 1.0 - land;

    // Polar ice with a ragged edge.
    const double iceEdge = 0.93 + 0.08 * tintNoise.fbm(p * 4.3 + Vec3{3, 3, 3}, 5);
    const double ice = smoothstep(iceEdge, iceEdge + 0.012, std::abs(latitude));
    s.albedo = mix(s.albedo, hex(0xf2f6fa), ice);
    s.water *= 1.0 - ice;

    // Clouds: stretched along the parallels the way the winds would drag them, with swirls from
    // a second warp, and thinned out over the equator.
    const Vec3 cp{p.x, p.y * 1.7, p.z};
    const Vec3 swirl{cloudNoise.fbm(cp * 1.3 + Vec3{11, 0, 0}, 3),
                     cloudNoise.fbm(cp * 1.3 + Vec3{0, 13, 0}, 3),
                     cloudNoise.fbm(cp * 1.3 + Vec3{0, 0, 17}, 3)};
    const double c = cloudNoise.fbm(cp * 2.1 + swirl * 0.55, 6, 0.55);
    const double belt = 0.05 * std::cos(latitude * 7.0);
    s.cloud = 0.95 * smoothstep(0.11 + belt, 0.21 + belt, c);
    s.density = std::max(0.0, c - 0.10 - belt);
    return s;
}

// The slope of a field across the picture, in units of the planet's radius, along the sun's
// direction on the screen: positive where the ground faces the sun. Shading from this screen
// slope is cheap and looks right, because the foreshortening towards the limb is what the
// viewer sees anyway.
double slopeToSun(const std::vector<float>& field, int size, int x, int y, double radius)
{
    auto at = [&](int px, int py) {
        return static_cast<double>(
            field[static_cast<std::size_t>(std::clamp(py, 0, size - 1)) * size +
                  std::clamp(px, 0, size - 1)]);
    };
    const double gx = (at(x + 1, y) - at(x - 1, y)) * 0.5 * radius;
    const double gy = (at(x, y - 1) - at(x, y + 1)) * 0.5 * radius; // y up
    return gx * sunDirection.x + gy * sunDirection.y;
}

// Two passes of a separable box blur, close to a Gaussian. Taking slopes from a softened field
// keeps the hills but drops the pixel-sized grain, which the eye hardly notices at the size the
// planet is shown and which the PNG would pay for dearly.
void soften(std::vector<float>& field, int size, int radius)
{
    std::vector<float> tmp(field.size());
    auto pass = [&](const std::vector<float>& from, std::vector<float>& to, int step, int across) {
        for (int line = 0; line < size; ++line) {
            for (int k = 0; k < size; ++k) {
                double sum = 0;
                for (int o = -radius; o <= radius; ++o) {
                    const int j = std::clamp(k + o, 0, size - 1);
                    sum += from[static_cast<std::size_t>(line) * across +
                                static_cast<std::size_t>(j) * step];
                }
                to[static_cast<std::size_t>(line) * across + static_cast<std::size_t>(k) * step] =
                    static_cast<float>(sum / (2 * radius + 1));
            }
        }
    };
    for (int round = 0; round < 2; ++round) {
        pass(field, tmp, 1, size); // along the rows
        pass(tmp, field, size, 1); // down the columns
    }
}

struct PlanetShape {
    double centre = 0; // in pixels, both axes
    double radius = 0; // of the solid disc
    double glow = 0;   // width of the halo outside it
};

// Colour of the planet (not yet alpha-blended) where the view ray meets the sphere at normal n,
// in view space: x right, y up, z towards the viewer.
Rgb shadeDisc(Vec3 n, const Surface& s, double groundSlope, double cloudSlope)
{
    const double sunHeight = dot(n, sunDirection);
    // Lambert, with the terminator softened a little as an atmosphere does.
    const double light = std::pow(smoothstep(-0.10, 1.0, sunHeight), 1.15);
    // The night side is one flat, faintly blue black: surface detail there would be too dark to
    // see on a screen, so it is not worth the bytes.
    const Rgb night = hex(0x060a14);

    // Hills: their sunward slopes brighter, the far ones darker.
    const double hills = 1.0 + 0.35 * std::tanh(0.9 * groundSlope);
    Rgb colour = s.albedo * sunColour * (light * hills);

    // Sun glint on open water, hidden under cloud.
    const double glint = std::pow(std::max(0.0, dot(n, halfway)), 300.0) * 0.3;
    colour =
        colour + sunColour * (glint * s.water * (1.0 - s.cloud) * smoothstep(0.0, 0.1, sunHeight));

    // Clouds are lit a little beyond the terminator, as they sit higher than the ground; thick
    // ones are whiter, and each has a lit and a shaded side.
    const double cloudLight = std::pow(smoothstep(-0.14, 1.0, sunHeight), 1.1) *
                              (1.0 + 0.18 * std::tanh(0.5 * cloudSlope));
    const Rgb cloudWhite = mix(hex(0xc9d0dc), hex(0xf6f7fa), smoothstep(0.0, 0.35, s.density));
    colour = mix(colour, cloudWhite * sunColour * cloudLight, s.cloud) + night;

    // The atmosphere: a thin haze over the whole face, thickening towards the limb on the lit
    // side, and a warm band along the terminator.
    const double rim = std::pow(1.0 - std::max(0.0, n.z), 2.6);
    const double airLight = smoothstep(-0.25, 0.55, sunHeight);
    colour = colour * (1.0 - 0.55 * rim * airLight) + airColour * ((0.035 + 0.85 * rim) * airLight);
    const double dusk = std::exp(-std::pow((sunHeight - 0.01) / 0.05, 2.0));
    colour = colour + duskColour * (0.03 * dusk * (0.2 + rim));
    return colour;
}

// Premultiplied halo colour and alpha at distance d (> radius) from the centre, direction (ux, uy)
// in view space.
void shadeGlow(const PlanetShape& shape, double d, double ux, double uy, Rgb& colour, double& alpha)
{
    const double t = (d - shape.radius) / shape.glow;
    if (t >= 1.0) {
        colour = {};
        alpha = 0;
        return;
    }
    const double limbSun = ux * sunDirection.x + uy * sunDirection.y;
    const double strength = 0.18 + 0.82 * smoothstep(-0.45, 0.55, limbSun);
    const double falloff = std::pow(1.0 - t, 2.4);
    alpha = 0.9 * strength * falloff;
    colour = airColour * (alpha * (0.7 + 0.5 * strength));
}

// Renders the planet as straight (non-premultiplied) ARGB. The disc edge is anti-aliased
// analytically from the pixel's distance to the rim; past the halo every pixel is 0,0,0,0, which
// costs nothing in the PNG.
QImage drawPlanet(int size)
{
    PlanetShape shape;
    shape.centre = size / 2.0;
    shape.radius = size * (536.0 / 1140.0);
    shape.glow = size * (26.0 / 1140.0);

    // View-space normal for a pixel; at the rim, the one just inside the edge.
    auto normalAt = [&](int x, int y) {
        const double dx = x + 0.5 - shape.centre, dy = shape.centre - (y + 0.5);
        const double d = std::hypot(dx, dy);
        const double scale = d > 0 ? std::min(d, shape.radius - 0.5) / d / shape.radius : 0;
        const double nx = dx * scale, ny = dy * scale;
        return Vec3{nx, ny, std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny))};
    };

    // First pass: the surface under every pixel of the disc, and a ring round it so the slopes
    // at the rim have neighbours.
    const auto count = static_cast<std::size_t>(size) * size;
    std::vector<Surface> surface(count);
    std::vector<float> relief(count, 0.0f), density(count, 0.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - shape.centre, y + 0.5 - shape.centre);
            if (d > shape.radius + 2) continue;
            const std::size_t i = static_cast<std::size_t>(y) * size + x;
            surface[i] = surfaceAt(globePoint(normalAt(x, y)));
            relief[i] = static_cast<float>(surface[i].relief);
            density[i] = static_cast<float>(surface[i].density);
        }
    }

    const int softening = std::max(1, static_cast<int>(std::lround(size / 570.0)));
    soften(relief, size, softening);
    soften(density, size, softening);

    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - shape.centre, dy = shape.centre - (y + 0.5);
            const double d = std::hypot(dx, dy);
            const double coverage = clamp01(shape.radius + 0.5 - d);

            Rgb colour;
            double alpha = 0;
            if (d > shape.radius - 0.5)
                shadeGlow(shape, std::max(d, shape.radius), dx / d, dy / d, colour, alpha);
            if (coverage > 0) {
                const std::size_t i = static_cast<std::size_t>(y) * size + x;
                const Rgb disc = shadeDisc(normalAt(x, y), surface[i],
                                           slopeToSun(relief, size, x, y, shape.radius),
                                           slopeToSun(density, size, x, y, shape.radius));
                colour = colour * (1.0 - coverage) + disc * coverage;
                alpha = alpha * (1.0 - coverage) + coverage;
            }

            const int a = static_cast<int>(std::lround(255.0 * clamp01(alpha)));
            if (a == 0) {
                line[x] = 0;
                continue;
            }
            const double un = 1.0 / clamp01(alpha); // back to straight alpha for the PNG
            line[x] = qRgba(toPlanetByte(colour.r * un), toPlanetByte(colour.g * un),
                            toPlanetByte(colour.b * un), a);
        }
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// The About panel

constexpr int aboutWidth = 350;
constexpr int aboutHeight = 675;
// The program writes its version line here at run time, right-aligned, in a light colour; we
// keep the band plain and dark so it reads.
const QRectF versionBand(150, 250, 190, 30);

const QString fontFamily = QStringLiteral("DejaVu Sans");

QFont font(double pixelSize, int weight = QFont::Normal, bool italic = false)
{
    QFont f(fontFamily);
    f.setPixelSize(static_cast<int>(pixelSize));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(italic);
    f.setHintingPreference(
        QFont::PreferNoHinting); // the same shapes whatever the machine's hinting
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The limb of a big dark world rising out of the bottom of the panel.
const QPointF horizonCentre(aboutWidth * 0.5 + 60, 1330);
constexpr double horizonRadius = 720;

// A faint, sparse star field; none in the version band, behind the text or below the horizon.
void drawStars(QPainter& p, const QPainterPath& panel)
{
    std::uint64_t state = 0x7374617273ULL;
    auto unit = [&] { return static_cast<double>(splitMix(state) >> 11) / 9007199254740992.0; };
    for (int i = 0; i < 70; ++i) {
        const QPointF at(14 + unit() * (aboutWidth - 28), 14 + unit() * (aboutHeight - 28));
        const double size = 0.5 + std::pow(unit(), 3.0) * 1.1;
        const double brightness = 0.25 + 0.55 * unit();
        if (!panel.contains(at) || versionBand.adjusted(-12, -12, 12, 12).contains(at)) continue;
        if (at.y() > 330 && at.y() < 600) continue; // the controls and the closing line
        if (QLineF(at, horizonCentre).length() < horizonRadius + 14) continue;
        if (at.y() > 190 && at.y() < 320 && at.x() > 140) continue; // the name and the tag line
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0.85f, 0.9f, 1.0f, static_cast<float>(brightness)));
        p.drawEllipse(at, size, size);
    }
}

void drawKeyCap(QPainter& p, const QRectF& box, const QString& text)
{
    p.setPen(QPen(QColor(120, 150, 220, 110), 1.0));
    p.setBrush(QColor(40, 58, 110, 150));
    p.drawRoundedRect(box, 5, 5);
    p.setPen(QColor(225, 232, 250));
    p.setFont(font(12.5, QFont::DemiBold));
    p.drawText(box, Qt::AlignCenter, text);
}

// The panel drawn `scale` device pixels to each of its points, from the same layout at every scale,
// so the 2x panel is the 1x one with twice the detail. `smallPlanet` is the planet at the size it
// takes on this panel, in device pixels.
QImage drawAbout(const QImage& smallPlanet, int scale)
{
    QImage image(aboutWidth * scale, aboutHeight * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRectF outer(0.5, 0.5, aboutWidth - 1.0, aboutHeight - 1.0);
    QPainterPath panel;
    panel.addRoundedRect(outer, 22, 22);

    // Background: deep navy, a touch lighter at the top where the planet glows.
    QLinearGradient sky(0, 0, 0, aboutHeight);
    sky.setColorAt(0.0, QColor(0x17, 0x22, 0x4a));
    sky.setColorAt(0.45, QColor(0x0d, 0x15, 0x33));
    sky.setColorAt(1.0, QColor(0x07, 0x0b, 0x1d));
    p.fillPath(panel, sky);

    p.save();
    p.setClipPath(panel);
    QRadialGradient halo(QPointF(112, 118), 190);
    halo.setColorAt(0.0, QColor(70, 120, 255, 60));
    halo.setColorAt(1.0, QColor(70, 120, 255, 0));
    p.fillRect(QRectF(0, 0, aboutWidth, aboutHeight), halo);
    drawStars(p, panel);
    p.restore();

    // The planet rises in the top left corner; the name and version line up on the right.
    p.drawImage(QRectF(22, 28, 180, 180), smallPlanet);

    const double right = versionBand.right();
    QLinearGradient titleFill(0, 205, 0, 245);
    titleFill.setColorAt(0.0, QColor(255, 255, 255));
    titleFill.setColorAt(1.0, QColor(170, 200, 255));
    QFont title = font(46, QFont::Bold);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(title);
    const QFontMetricsF titleMetrics(title);
    const QString name = QStringLiteral("Zavozi");
    const double titleBaseline = 242;
    QPainterPath titlePath;
    titlePath.addText(right - titleMetrics.horizontalAdvance(name), titleBaseline, title, name);
    p.fillPath(titlePath, titleFill);

    p.setFont(font(14, QFont::Normal, true));
    p.setPen(QColor(160, 180, 225));
    p.drawText(QRectF(20, 290, right - 20, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("A planet for your desktop"));

    // A hairline rule, fading out at both ends.
    QLinearGradient rule(30, 0, aboutWidth - 30, 0);
    rule.setColorAt(0.0, QColor(120, 150, 230, 0));
    rule.setColorAt(0.5, QColor(120, 150, 230, 150));
    rule.setColorAt(1.0, QColor(120, 150, 230, 0));
    p.fillRect(QRectF(30, 340, aboutWidth - 60, 1), rule);

    QFont heading = font(11, QFont::DemiBold);
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    p.setFont(heading);
    p.setPen(QColor(120, 150, 215));
    p.drawText(QRectF(30, 362, aboutWidth - 60, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("CONTROLS"));

    struct Row {
        QStringList keys;
        QString action;
    };
    const std::array rows{
        Row{{QStringLiteral("Ctrl"), QStringLiteral("Mouse wheel")}, QStringLiteral("Resize")},
        Row{{QStringLiteral("Right click")}, QStringLiteral("Menu")},
    };
    double y = 402;
    const QFontMetricsF keyMetrics(font(12.5, QFont::DemiBold));
    for (const Row& row : rows) {
        double x = 30;
        for (int k = 0; k < row.keys.size(); ++k) {
            if (k > 0) {
                p.setPen(QColor(150, 170, 215));
                p.setFont(font(13));
                p.drawText(QRectF(x, y, 18, 28), Qt::AlignCenter, QStringLiteral("+"));
                x += 18;
            }
            const double w = keyMetrics.horizontalAdvance(row.keys[k]) + 20;
            drawKeyCap(p, QRectF(x, y, w, 28), row.keys[k]);
            x += w;
        }
        p.setPen(QColor(205, 215, 240));
        p.setFont(font(14));
        p.drawText(QRectF(x + 10, y, aboutWidth - 30 - x - 10, 28),
                   Qt::AlignRight | Qt::AlignVCenter, row.action);
        y += 54;
    }

    p.setFont(font(12, QFont::Normal, true));
    p.setPen(QColor(135, 150, 190));
    p.drawText(QRectF(20, 560, aboutWidth - 40, 24), Qt::AlignCenter,
               QStringLiteral("Click this panel to close it"));

    // The horizon: night-dark ground under a thin rim of air, lit from the upper left like the
    // planet above.
    p.save();
    p.setClipPath(panel);
    QPainterPath world;
    world.addEllipse(horizonCentre, horizonRadius, horizonRadius);
    QLinearGradient ground(0, aboutHeight - 70, 0, aboutHeight);
    ground.setColorAt(0.0, QColor(0x0c, 0x16, 0x34));
    ground.setColorAt(1.0, QColor(0x04, 0x07, 0x12));
    p.fillPath(world, ground);
    QLinearGradient air(0, 0, aboutWidth, 0);
    air.setColorAt(0.0, QColor(120, 175, 255, 255));
    air.setColorAt(0.55, QColor(90, 140, 255, 150));
    air.setColorAt(1.0, QColor(70, 110, 230, 40));
    p.setBrush(Qt::NoBrush);
    for (const auto& [width, opacity] :
         {std::pair{9.0, 0.10}, std::pair{5.0, 0.18}, std::pair{2.5, 0.40}, std::pair{1.2, 1.0}}) {
        p.setOpacity(opacity);
        p.setPen(QPen(QBrush(air), width));
        p.drawEllipse(horizonCentre, horizonRadius, horizonRadius);
    }
    p.restore();

    // A thin lit border keeps the edge crisp on both light and dark desktops.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(130, 160, 235, 120), 1.0));
    p.drawPath(panel);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1.0));
    QPainterPath inner;
    inner.addRoundedRect(outer.adjusted(1, 1, -1, -1), 21, 21);
    p.drawPath(inner);
    p.end();
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------------------------
// Writing and checking

// The version line is drawn over this band at run time in a light colour; anything bright
// already there would fight with it.
bool versionBandIsPlain(const QImage& about, int scale)
{
    const QRect band(versionBand.topLeft().toPoint() * scale, versionBand.size().toSize() * scale);
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            const QRgb c = about.pixel(x, y);
            if (qAlpha(c) != 255 || qGray(c) > 60) {
                std::fprintf(stderr, "makePictures: the version band is not plain at %d,%d\n", x,
                             y);
                return false;
            }
        }
    }
    return true;
}

bool writePng(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "png");
    writer.setQuality(0); // maximum zlib effort: the file is written once and decoded often
    if (!writer.write(image)) {
        std::fprintf(stderr, "makePictures: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

double medianDecodeMs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll(); // time the decoding, not the disk
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        QImage decoded;
        decoded.loadFromData(bytes, "png");
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return (times[9] + times[10]) / 2;
}

// Reads the file back and checks what the program relies on: size, an alpha channel, and
// transparent corners so only the picture itself sits on the desktop.
bool check(const QString& path, QSize expected)
{
    const QImage back(path);
    const bool ok = !back.isNull() && back.size() == expected && back.hasAlphaChannel() &&
                    qAlpha(back.pixel(0, 0)) == 0 &&
                    qAlpha(back.pixel(expected.width() - 1, expected.height() - 1)) == 0 &&
                    qAlpha(back.pixel(expected.width() / 2, expected.height() / 2)) == 255;
    if (!ok) {
        std::fprintf(stderr, "makePictures: %s did not read back as a %dx%d picture with alpha\n",
                     qPrintable(path), expected.width(), expected.height());
        return false;
    }
    std::printf("%-40s %7lld bytes, decodes in %.1f ms (median of 20)\n", qPrintable(path),
                static_cast<long long>(QFile(path).size()), medianDecodeMs(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: makePictures CONTENT_FOLDER\n");
        return 2;
    }
    // Text needs a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // A substituted font would change the About panel silently; refuse instead.
    if (!QFontDatabase::families().contains(fontFamily)) {
        std::fprintf(stderr, "makePictures: font \"%s\" is missing (Debian: fonts-dejavu-core)\n",
                     qPrintable(fontFamily));
        return 1;
    }

    const QDir images(
        QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("resources/images")));
    if (!QDir().mkpath(images.path())) {
        std::fprintf(stderr, "makePictures: cannot create %s\n", qPrintable(images.path()));
        return 1;
    }

    constexpr int planetSize = 1140;
    const QString planetPath = images.filePath(QStringLiteral("Zavozi.png"));

    // The small planet on the About panel is drawn large and scaled down, so its fine detail is
    // averaged rather than aliased.
    const QImage largePlanet = drawPlanet(540).convertToFormat(QImage::Format_ARGB32_Premultiplied);

    if (!writePng(drawPlanet(planetSize), planetPath) ||
        !check(planetPath, {planetSize, planetSize}))
        return 1;
    // The panel for ordinary screens, and for screens of twice the density.
    for (const int scale : {1, 2}) {
        const QString aboutPath = images.filePath(scale == 1 ? QStringLiteral("about.png")
                                                             : QStringLiteral("about@2x.png"));
        const QImage about =
            drawAbout(largePlanet.scaledToWidth(180 * scale, Qt::SmoothTransformation), scale);
        if (!versionBandIsPlain(about, scale) || !writePng(about, aboutPath) ||
            !check(aboutPath, {aboutWidth * scale, aboutHeight * scale}))
            return 1;
    }
    return 0;
}
