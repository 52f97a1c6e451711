// Draws the program's icon, a ringed planet, as a scalable SVG and as the PNG sizes desktops look
// for. Both come from the same numbers below, so they show the same picture.
//
//   makeIcon <icon theme folder> <application id>
// writes <folder>/scalable/apps/<id>.svg and <folder>/<n>x<n>/apps/<id>.png.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cstdio>

namespace {

// The design square and its parts.
constexpr double kSize = 256;
// All shapes are placed from this centre. Tilted by 20 degrees, the ring reaches about 111 units
// sideways, plus 6 units of half stroke, so it spans roughly 10.6 to 245.4 and stays inside the
// square.
constexpr double kCentre = 128;
constexpr double kPlanetRadius = 78;
constexpr double kRingRadiusX = 118;
constexpr double kRingRadiusY = 32;
constexpr double kRingWidth = 12;
constexpr double kTilt = -20; // degrees
constexpr const char* kLight = "#8fc1ff";
constexpr const char* kDark = "#1b3a86";
constexpr const char* kRing = "#e9c27a";
// Each size gets its own <n>x<n>/apps folder and is painted afresh, not scaled down from a larger
// image.
constexpr const int kPngSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Each .arg fills the lowest placeholder still open. The four calls here fill %1 to %4, leaving
// the sweep flag %5 and the end x %6 for each half to fill below.
QString svgText()
{
    // The ring's far half goes behind the planet, its near half in front.
    const QString arc = QStringLiteral("M %1 %2 A %3 %4 0 0 %5 %6 %2")
                            .arg(kCentre - kRingRadiusX)
                            .arg(kCentre)
                            .arg(kRingRadiusX)
                            .arg(kRingRadiusY);
    QString text;
    QTextStream out(&text);
    // Later SVG elements cover earlier ones. Sweep flag 1 draws the upper, far arc before the
    // planet, and sweep flag 0 draws the lower, near arc after it, so the planet hides the middle
    // of the far half.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize << "\" height=\"" << kSize
        << "\" viewBox=\"0 0 " << kSize << ' ' << kSize << "\">\n"
        << "  <defs>\n"
        << "    <radialGradient id=\"surface\" cx=\"" << kCentre - 28 << "\" cy=\"" << kCentre - 28
        << "\" r=\"" << kPlanetRadius * 1.5 << "\" gradientUnits=\"userSpaceOnUse\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << kLight << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << kDark << "\"/>\n"
        << "    </radialGradient>\n"
        << "  </defs>\n"
        << "  <g transform=\"rotate(" << kTilt << ' ' << kCentre << ' ' << kCentre
        << ")\" fill=\"none\" stroke=\"" << kRing << "\" stroke-width=\"" << kRingWidth
        << "\" stroke-linecap=\"round\">\n"
        << "    <path d=\"" << arc.arg(1).arg(kCentre + kRingRadiusX) << "\"/>\n"
        << "  </g>\n"
        << "  <circle cx=\"" << kCentre << "\" cy=\"" << kCentre << "\" r=\"" << kPlanetRadius
        << "\" fill=\"url(#surface)\"/>\n"
        << "  <g transform=\"rotate(" << kTilt << ' ' << kCentre << ' ' << kCentre
        << ")\" fill=\"none\" stroke=\"" << kRing << "\" stroke-width=\"" << kRingWidth
        << "\" stroke-linecap=\"round\">\n"
        << "    <path d=\"" << arc.arg(0).arg(kCentre + kRingRadiusX) << "\"/>\n"
        << "  </g>\n"
        << "</svg>\n";
    return text;
}

QImage png(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in the 256-unit design square; this scale maps it to the requested
    // size, so at 16 pixels the 12-unit ring stroke comes out 0.75 pixels wide.
    painter.scale(size / kSize, size / kSize);

    QPen ringPen{QColor(QLatin1String(kRing)), kRingWidth, Qt::SolidLine, Qt::RoundCap};
    const QRectF ring(kCentre - kRingRadiusX, kCentre - kRingRadiusY, 2 * kRingRadiusX, 2 * kRingRadiusY);
    // The transform turns the arc about the centre: translate there, rotate, translate back. save
    // and restore keep the tilt off the planet that is drawn after it.
    auto drawRingHalf = [&](int startDegrees) {
        painter.save();
        painter.translate(kCentre, kCentre);
        painter.rotate(kTilt);
        painter.translate(-kCentre, -kCentre);
        painter.setPen(ringPen);
        painter.setBrush(Qt::NoBrush);
        // Qt measures angles in sixteenths of a degree, counterclockwise from three o'clock. A
        // start of 0 spans the upper half and a start of 180 the lower, which matches the SVG's
        // two arcs.
        painter.drawArc(ring, startDegrees * 16, 180 * 16);
        painter.restore();
    };

    drawRingHalf(0); // the far half, above the centre line
    // The gradient uses the same numbers as the SVG: its centre is 28 units up and to the left,
    // and its radius is 117.
    QRadialGradient surface(QPointF(kCentre - 28, kCentre - 28), kPlanetRadius * 1.5);
    surface.setColorAt(0, QColor(QLatin1String(kLight)));
    surface.setColorAt(1, QColor(QLatin1String(kDark)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(surface);
    painter.drawEllipse(QPointF(kCentre, kCentre), kPlanetRadius, kPlanetRadius);
    drawRingHalf(180); // the near half
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Shapes and gradients only: painting on an image needs no application object.
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeIcon <icon theme folder> <application id>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString id = QString::fromLocal8Bit(argv[2]);

    const QString scalable = root + QStringLiteral("/scalable/apps");
    // mkpath's result is not checked. A folder that cannot be made shows up as the open or save
    // failing, and the program returns 1.
    QDir().mkpath(scalable);
    QFile svg(scalable + QLatin1Char('/') + id + QStringLiteral(".svg"));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(svgText().toUtf8()) < 0) return 1;

    for (const int size : kPngSizes) {
        // One .arg fills both %1 placeholders, so 48 gives "/48x48/apps".
        const QString folder = root + QStringLiteral("/%1x%1/apps").arg(size);
        QDir().mkpath(folder);
        if (!png(size).save(folder + QLatin1Char('/') + id + QStringLiteral(".png"))) return 1;
    }
    return 0;
}
