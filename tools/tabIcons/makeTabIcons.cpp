// Draws the tab icons: a rounded tile in the shade's window colour with a line drawing that says
// what the tab holds. The pressed icon is the same drawing sunk into a darker tile.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

struct Shade {
    const char* name;
    QColor tile;   // the window colour the icon sits on
    QColor line;   // strokes
    QColor accent; // one highlighted part of each drawing
};

const Shade kShades[] = {
    {"dark", QColor(212, 208, 199), QColor(46, 46, 52), QColor(28, 96, 170)},
    {"light", QColor(240, 240, 240), QColor(70, 78, 90), QColor(38, 120, 210)},
};

const int kSizes[] = {600, 730, 834, 940, 1010};

// The colour of the tile being drawn on, for drawings that cover part of themselves.
QColor gTile;

// Every drawing works on a 100 x 100 square.
using Drawing = std::function<void(QPainter&, const QPen& line, const QPen& accent)>;

void config(QPainter& p, const QPen& line, const QPen& accent)
{
    // Three sliders with their knobs.
    const double ys[] = {28, 50, 72};
    const double knobs[] = {34, 64, 44};
    for (int i = 0; i < 3; ++i) {
        p.setPen(line);
        p.drawLine(QPointF(18, ys[i]), QPointF(82, ys[i]));
        p.setPen(i == 1 ? accent : line);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(knobs[i], ys[i]), 7, 7);
    }
}

void general(QPainter& p, const QPen& line, const QPen& accent)
{
    // A cog.
    p.setPen(line);
    QPainterPath cog;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = (i * M_PI) / teeth - M_PI / (teeth * 2.5);
        const double a1 = (i * M_PI) / teeth + M_PI / (teeth * 2.5);
        const double r = i % 2 == 0 ? 36 : 28;
        const QPointF from(50 + r * std::cos(a0), 50 + r * std::sin(a0));
        const QPointF to(50 + r * std::cos(a1), 50 + r * std::sin(a1));
        if (i == 0) cog.moveTo(from);
        else cog.lineTo(from);
        cog.lineTo(to);
    }
    cog.closeSubpath();
    p.drawPath(cog);
    p.setPen(accent);
    p.drawEllipse(QPointF(50, 50), 11, 11);
}

void position(QPainter& p, const QPen& line, const QPen& accent)
{
    // A crosshair over a screen corner.
    p.setPen(line);
    p.drawEllipse(QPointF(50, 50), 26, 26);
    p.drawLine(QPointF(50, 12), QPointF(50, 34));
    p.drawLine(QPointF(50, 66), QPointF(50, 88));
    p.drawLine(QPointF(12, 50), QPointF(34, 50));
    p.drawLine(QPointF(66, 50), QPointF(88, 50));
    p.setPen(accent);
    p.setBrush(accent.color());
    p.drawEllipse(QPointF(50, 50), 5, 5);
    p.setBrush(Qt::NoBrush);
}

void font(QPainter& p, const QPen& line, const QPen& accent)
{
    // A capital A and a small a.
    p.setPen(line);
    p.drawLine(QPointF(14, 80), QPointF(36, 20));
    p.drawLine(QPointF(36, 20), QPointF(58, 80));
    p.drawLine(QPointF(22, 60), QPointF(50, 60));
    p.setPen(accent);
    p.drawEllipse(QPointF(74, 68), 11, 12);
    p.drawLine(QPointF(85, 54), QPointF(85, 80));
}

void development(QPainter& p, const QPen& line, const QPen& accent)
{
    // Angle brackets around a slash.
    p.setPen(line);
    p.drawPolyline(QPolygonF({QPointF(34, 26), QPointF(12, 50), QPointF(34, 74)}));
    p.drawPolyline(QPolygonF({QPointF(66, 26), QPointF(88, 50), QPointF(66, 74)}));
    p.setPen(accent);
    p.drawLine(QPointF(58, 20), QPointF(42, 80));
}

void sounds(QPainter& p, const QPen& line, const QPen& accent)
{
    // A speaker with two waves.
    p.setPen(line);
    p.drawPolygon(QPolygonF({QPointF(14, 40), QPointF(28, 40), QPointF(46, 22), QPointF(46, 78),
                             QPointF(28, 60), QPointF(14, 60)}));
    p.setPen(accent);
    p.drawArc(QRectF(40, 34, 24, 32), -60 * 16, 120 * 16);
    p.drawArc(QRectF(38, 20, 44, 60), -60 * 16, 120 * 16);
}

void windows(QPainter& p, const QPen& line, const QPen& accent)
{
    // Two stacked windows, the front one with its title bar.
    p.setPen(line);
    p.drawRoundedRect(QRectF(14, 16, 52, 42), 5, 5);
    // The front window hides what lies behind it.
    p.setPen(accent);
    p.setBrush(gTile);
    p.drawRoundedRect(QRectF(34, 40, 52, 42), 5, 5);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(34, 52), QPointF(86, 52));
}

void about(QPainter& p, const QPen& line, const QPen& accent)
{
    // The letter i in a circle.
    p.setPen(line);
    p.drawEllipse(QPointF(50, 50), 36, 36);
    p.setPen(accent);
    p.drawLine(QPointF(50, 44), QPointF(50, 72));
    QPen dot = accent;
    dot.setWidthF(accent.widthF() * 1.4);
    p.setPen(dot);
    p.drawPoint(QPointF(50, 30));
}

QImage drawIcon(const Drawing& drawing, const Shade& shade, int pixels, bool pressed)
{
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(shade.tile);
    gTile = pressed ? shade.tile.darker(118) : shade.tile;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = pixels / 100.0;
    p.scale(scale, scale);
    if (pressed) {
        // Sunk: a darker tile with a shadow along its top and left inner edges, the drawing
        // nudged down and right.
        p.setPen(Qt::NoPen);
        p.setBrush(shade.tile.darker(118));
        p.drawRoundedRect(QRectF(3, 3, 94, 94), 12, 12);
        QPen shadow(shade.tile.darker(160), 3);
        p.setPen(shadow);
        p.setBrush(Qt::NoBrush);
        QPainterPath edge;
        edge.moveTo(5, 90);
        edge.lineTo(5, 16);
        edge.quadTo(5, 5, 16, 5);
        edge.lineTo(90, 5);
        p.drawPath(edge);
        p.translate(2.5, 2.5);
        p.translate(50, 50);
        p.scale(0.92, 0.92);
        p.translate(-50, -50);
    }
    const double width = 6.0;
    QPen line(shade.line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPen accent(shade.accent, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    drawing(p, line, accent);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeTabIcons <images folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const std::pair<const char*, Drawing> drawings[] = {
        {"config", config},           {"general", general}, {"position", position},
        {"font", font},               {"development", development},
        {"sounds", sounds},           {"windows", windows}, {"about", about},
    };
    for (const auto& [stem, drawing] : drawings) {
        for (const Shade& shade : kShades) {
            const QString base = QStringLiteral("%1-icon-%2-").arg(QLatin1String(stem), QLatin1String(shade.name));
            for (int size : kSizes) {
                const int pixels = int(std::ceil(size / 7.5));
                if (!drawIcon(drawing, shade, pixels, false)
                         .save(folder.filePath(base + QString::number(size) + QStringLiteral(".jpg")), "JPG", 95))
                    return 1;
            }
            if (!drawIcon(drawing, shade, 80, true)
                     .save(folder.filePath(base + QStringLiteral("600-clicked.jpg")), "JPG", 95))
                return 1;
        }
    }
    return 0;
}
