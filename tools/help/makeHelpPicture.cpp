// Draws the one-page help picture that the widget's "One-Page Help" command shows: a 679 x 518
// JPEG with the mouse actions on the left and the right-click menu on the right, the same picture
// drawn for screens of twice the density (1358 x 1036), and the picture's words as plain text for
// screen readers.
//
// Usage: makeHelpPicture CONTENT_FOLDER
//   writes resources/images/help.jpg, resources/images/help@2x.jpg and resources/txt/help.txt
//
// Everything is drawn here, in DejaVu Sans, so the picture can be rebuilt after any change to
// the commands. Rebuilding stops with an error if a piece of text no longer fits its place, so a
// longer explanation is caught here rather than by someone squinting at a clipped picture. The
// text is made from the very lines the picture shows, so the two never tell different things.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <tuple>

namespace {

constexpr int pictureWidth = 679;
constexpr int pictureHeight = 518;
constexpr int jpegQuality = 85;
const QString family = QStringLiteral("DejaVu Sans");

// The palette: a night-sky header and footer over a pale page.
const QColor page(0xF5, 0xF7, 0xFB);
const QColor ink(0x1E, 0x29, 0x40);
const QColor softInk(0x4E, 0x5A, 0x72);
const QColor accent(0x2A, 0x63, 0xA8);
const QColor rule(0xD5, 0xDC, 0xE8);
const QColor chipFill(0xE3, 0xEC, 0xF8);
const QColor stripe(0xEB, 0xEF, 0xF6);
const QColor skyTop(0x0B, 0x16, 0x33);
const QColor skyBottom(0x1F, 0x36, 0x66);

// Nothing on the page is smaller than this, so it reads at 100 % on any screen.
constexpr int smallestText = 12;

struct Action {
    QString gesture;
    QString effect;
};

// What the picture says, in the order it is read: drawn below, and written out as text.
const QString title = QStringLiteral("Zavozi — One-Page Help");
const QString subtitle =
    QStringLiteral("A planet for your desktop: what the mouse, the keys and the menu do.");
const QString actionsTitle = QStringLiteral("Mouse and keys");
const Action actions[] = {
    {QStringLiteral("Drag"), QStringLiteral("Moves the planet anywhere on the desktop.")},
    {QStringLiteral("Ctrl + mouse wheel"), QStringLiteral("Grows or shrinks the planet.")},
    {QStringLiteral("Double-click"),
     QStringLiteral("Runs your command, chosen in the Preferences.")},
    {QStringLiteral("Shift key, then double-click"),
     QStringLiteral("Opens your file instead of running the command.")},
    {QStringLiteral("Right click"), QStringLiteral("Opens the menu of commands.")},
    {QStringLiteral("F5"), QStringLiteral("Reloads the widget.")},
};
const QString commandsTitle = QStringLiteral("Right-click menu");
const Action commands[] = {
    {QStringLiteral("About"), QStringLiteral("Shows the version number.")},
    {QStringLiteral("Widget Preferences"), QStringLiteral("Every setting, in eight tabs.")},
    {QStringLiteral("One-Page Help"), QStringLiteral("Shows this picture.")},
    {QStringLiteral("Online Help"), QStringLiteral("Full help file, updates, support.")},
    {QStringLiteral("Reveal Widget"), QStringLiteral("Opens its folder in the file manager.")},
    {QStringLiteral("Reload Widget (F5)"), QStringLiteral("Starts the widget afresh.")},
    {QStringLiteral("Switch off my functions /\nTurn all functions ON"),
     QStringLiteral("Turns the double-click actions\noff, or back on.")},
    {QStringLiteral("Lock Widget"), QStringLiteral("Stops the planet being dragged.")},
    {QStringLiteral("Hide Widget"), QStringLiteral("Hides the planet for a while.")},
    {QStringLiteral("Close Widget"), QStringLiteral("Saves its position and quits.")},
};
const QString closingNote = QStringLiteral("The full help file: Online Help › Open Help CHM.\n"
                                           "Settings are kept in ~/.config/Zavozi/settings.ini.");
const QString footer = QStringLiteral("Click this picture to close it");

QFont font(int pixels, QFont::Weight weight = QFont::Normal, bool italic = false)
{
    if (pixels < smallestText) throw std::runtime_error("text below the smallest legible size");
    QFont f(family);
    f.setPixelSize(pixels);
    f.setWeight(weight);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Text wrapped into `width` from (x, y); returns the height used.
qreal drawWrapped(QPainter& p, qreal x, qreal y, qreal width, const QString& text, const QFont& f,
                  const QColor& colour)
{
    p.setFont(f);
    p.setPen(colour);
    const QRectF bounds =
        p.boundingRect(QRectF(x, y, width, 1000), Qt::TextWordWrap | Qt::AlignLeft, text);
    p.drawText(QRectF(x, y, width, bounds.height()), Qt::TextWordWrap | Qt::AlignLeft, text);
    return bounds.height();
}

void requireInside(const QRectF& used, const QRectF& area, const char* what)
{
    if (!area.contains(used)) {
        std::fprintf(stderr,
                     "%s does not fit: needs %.0f x %.0f at (%.0f, %.0f), has %.0f x %.0f\n", what,
                     used.width(), used.height(), used.x(), used.y(), area.width(), area.height());
        throw std::runtime_error("layout overflow");
    }
}

// A small ringed planet, lit from the upper left. The ring is drawn twice: its far half before
// the globe and its near half after, so the globe sits inside the ring.
void drawPlanet(QPainter& p, QPointF centre, qreal radius)
{
    p.save();
    p.translate(centre);
    p.rotate(-18);
    const QRectF ringBox(-radius * 1.85, -radius * 0.42, radius * 3.7, radius * 0.84);
    QPen ringPen(QColor(0xE9, 0xD9, 0xAE, 220), radius * 0.16);
    const QPen ringEdge(QColor(0xC9, 0xB2, 0x7C, 200), radius * 0.05);

    const auto drawRing = [&](bool nearHalf) {
        p.save();
        const QRectF half = nearHalf ? QRectF(-radius * 2, 0, radius * 4, radius)
                                     : QRectF(-radius * 2, -radius, radius * 4, radius);
        p.setClipRect(half);
        p.setBrush(Qt::NoBrush);
        p.setPen(ringPen);
        p.drawEllipse(ringBox);
        p.setPen(ringEdge);
        p.drawEllipse(
            ringBox.adjusted(radius * 0.14, radius * 0.05, -radius * 0.14, -radius * 0.05));
        p.restore();
    };

    drawRing(false);

    QRadialGradient body(QPointF(-radius * 0.35, -radius * 0.4), radius * 1.35);
    body.setColorAt(0.0, QColor(0xA8, 0xE0, 0xF4));
    body.setColorAt(0.45, QColor(0x3F, 0x8C, 0xCB));
    body.setColorAt(1.0, QColor(0x15, 0x2F, 0x62));
    QPainterPath globe;
    globe.addEllipse(QPointF(0, 0), radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(globe);

    // Cloud bands across the globe.
    p.save();
    p.setClipPath(globe);
    for (const auto& [offset, thickness, alpha] :
         {std::tuple{-0.45, 0.16, 70}, std::tuple{-0.08, 0.22, 55}, std::tuple{0.38, 0.14, 60}}) {
        p.setBrush(QColor(255, 255, 255, alpha));
        p.drawEllipse(QRectF(-radius * 1.3, radius * (offset - thickness / 2), radius * 2.6,
                             radius * thickness));
    }
    p.restore();

    drawRing(true);
    p.restore();
}

// `clear` is kept free of stars so the title reads cleanly.
void drawStars(QPainter& p, const QRectF& sky, const QRectF& clear)
{
    // A fixed pseudo-random field, so the picture is the same on every rebuild.
    unsigned state = 20240611u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const QPointF at(sky.left() + next() * sky.width(), sky.top() + next() * sky.height());
        const qreal size = 0.6 + next() * 1.1;
        const int alpha = 60 + static_cast<int>(next() * 150);
        if (clear.contains(at)) continue;
        p.setBrush(QColor(255, 255, 255, alpha));
        p.drawEllipse(at, size, size);
    }
}

void drawHeader(QPainter& p, const QRectF& band)
{
    QLinearGradient sky(band.topLeft(), band.bottomLeft());
    sky.setColorAt(0, skyTop);
    sky.setColorAt(1, skyBottom);
    p.fillRect(band, sky);

    const QFont titleFont = font(24, QFont::Bold);
    const QFont subtitleFont = font(12);
    const qreal textLeft = band.left() + 104;
    const qreal textWidth = std::max(QFontMetricsF(titleFont).horizontalAdvance(title),
                                     QFontMetricsF(subtitleFont).horizontalAdvance(subtitle));
    drawStars(p, band, QRectF(textLeft - 6, band.top() + 8, textWidth + 12, band.height() - 14));
    drawPlanet(p, QPointF(band.left() + 50, band.center().y()), 22);

    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QPointF(textLeft, band.top() + 34), title);
    p.setFont(subtitleFont);
    p.setPen(QColor(0xB8, 0xC9, 0xE6));
    p.drawText(QPointF(textLeft, band.top() + 55), subtitle);
}

void drawSectionTitle(QPainter& p, const QRectF& column, qreal y, const QString& title)
{
    p.setFont(font(15, QFont::Bold));
    p.setPen(accent);
    p.drawText(QPointF(column.left(), y + 15), title);
    p.setPen(QPen(rule, 1));
    p.drawLine(QPointF(column.left(), y + 23.5), QPointF(column.right(), y + 23.5));
}

// Left column: each gesture as a key cap, its effect beneath.
void drawMouseActions(QPainter& p, const QRectF& column)
{
    drawSectionTitle(p, column, column.top(), actionsTitle);

    const QFont capFont = font(12, QFont::Bold);
    const QFont effectFont = font(12);
    const qreal capHeight = 21;
    qreal y = column.top() + 36;
    for (const Action& action : actions) {
        const qreal capWidth = QFontMetricsF(capFont).horizontalAdvance(action.gesture) + 16;
        const QRectF cap(column.left(), y, capWidth, capHeight);
        p.setPen(QPen(accent.lighter(150), 1));
        p.setBrush(chipFill);
        p.drawRoundedRect(cap.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        p.setFont(capFont);
        p.setPen(accent.darker(120));
        p.drawText(cap, Qt::AlignCenter, action.gesture);
        requireInside(cap, column, "gesture");

        const qreal used = drawWrapped(p, column.left() + 2, y + capHeight + 4, column.width() - 2,
                                       action.effect, effectFont, ink);
        y += capHeight + 4 + used + 12;
    }
    requireInside(QRectF(column.left(), column.top(), column.width(), y - 12 - column.top()),
                  column, "mouse actions");
}

// Right column: the menu as a two-column table on alternating stripes.
void drawMenuCommands(QPainter& p, const QRectF& column)
{
    drawSectionTitle(p, column, column.top(), commandsTitle);

    const QFont nameFont = font(12, QFont::Bold);
    const QFont effectFont = font(12);
    const qreal nameWidth = 176;
    const qreal gap = 8;
    const qreal padding = 7;
    const qreal effectLeft = column.left() + padding + nameWidth + gap;
    const qreal effectWidth = column.right() - padding - effectLeft;
    const int flags = Qt::TextWordWrap | Qt::AlignLeft;

    qreal y = column.top() + 32;
    bool shaded = true;
    for (const Action& command : commands) {
        const QRectF nameBounds = QFontMetricsF(nameFont).boundingRect(
            QRectF(0, 0, nameWidth, 1000), flags, command.gesture);
        const QRectF effectBounds =
            QFontMetricsF(effectFont)
                .boundingRect(QRectF(0, 0, effectWidth, 1000), flags, command.effect);
        const qreal rowHeight = std::max(nameBounds.height(), effectBounds.height()) + 2 * padding;
        const QRectF row(column.left(), y, column.width(), rowHeight);
        if (shaded) p.fillRect(row, stripe);
        shaded = !shaded;

        p.setFont(nameFont);
        p.setPen(ink);
        p.drawText(QRectF(column.left() + padding, y + padding, nameWidth, nameBounds.height()),
                   flags, command.gesture);
        p.setFont(effectFont);
        p.setPen(softInk);
        p.drawText(QRectF(effectLeft, y + padding, effectWidth, effectBounds.height()), flags,
                   command.effect);
        y += rowHeight;
    }
    requireInside(QRectF(column.left(), column.top(), column.width(), y - column.top()), column,
                  "menu commands");

    // Where to go from here, at the foot of the column.
    const QString& more = closingNote;
    const QFont moreFont = font(12);
    const QRectF moreBounds =
        QFontMetricsF(moreFont).boundingRect(QRectF(0, 0, column.width() - 20, 1000), flags, more);
    const QRectF box(column.left(), column.bottom() - moreBounds.height() - 16, column.width(),
                     moreBounds.height() + 16);
    if (box.top() < y + 8) throw std::runtime_error("no room left for the closing note");
    p.setPen(QPen(accent.lighter(150), 1));
    p.setBrush(chipFill);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    drawWrapped(p, box.left() + 10, box.top() + 8, box.width() - 20, more, moreFont, ink);
}

void drawFooter(QPainter& p, const QRectF& band)
{
    QLinearGradient sky(band.topLeft(), band.bottomLeft());
    sky.setColorAt(0, skyBottom);
    sky.setColorAt(1, skyTop);
    p.fillRect(band, sky);
    p.setFont(font(13, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, footer);
}

// The picture drawn `scale` device pixels to each of its points, from the same layout at every
// scale, so the 2x picture is the 1x one with twice the detail.
QImage drawHelpPicture(int scale)
{
    QImage image(pictureWidth * scale, pictureHeight * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(page);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF header(0, 0, pictureWidth, 70);
    const QRectF footer(0, pictureHeight - 32, pictureWidth, 32);
    drawHeader(p, header);
    drawFooter(p, footer);

    const qreal top = header.bottom() + 14;
    const qreal bottom = footer.top() - 10;
    const QRectF left(16, top, 208, bottom - top);
    const QRectF right(246, top, pictureWidth - 246 - 14, bottom - top);
    p.setPen(QPen(rule, 1));
    p.drawLine(QPointF(235.5, top + 4), QPointF(235.5, bottom - 4));
    drawMouseActions(p, left);
    drawMenuCommands(p, right);
    p.end();
    image.setDevicePixelRatio(1);
    return image;
}

// One line for each piece, as a screen reader reads it: a gesture or command, then what it does.
QString helpText()
{
    const auto oneLine = [](const QString& text) {
        return text.split(QLatin1Char('\n')).join(QLatin1Char(' ')).simplified();
    };
    QStringList lines{title, subtitle, QString(), actionsTitle};
    for (const Action& action : actions)
        lines << oneLine(action.gesture) + QStringLiteral(": ") + oneLine(action.effect);
    lines << QString() << commandsTitle;
    for (const Action& command : commands)
        lines << oneLine(command.gesture) + QStringLiteral(": ") + oneLine(command.effect);
    lines << QString() << closingNote.split(QLatin1Char('\n')) << QString() << footer;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool writeJpeg(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(jpegQuality);
    writer.setOptimizedWrite(true);
    if (!writer.write(image)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%s: %d x %d, JPEG quality %d\n", qPrintable(path), image.width(), image.height(),
                jpegQuality);
    return true;
}

bool writeText(const QString& text, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 ||
        !file.flush()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    std::printf("%s: %lld bytes\n", qPrintable(path), static_cast<long long>(file.size()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text needs a GUI application but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_FOLDER\n", argv[0]);
        return 2;
    }
    // Without the font Qt would quietly substitute another, and the layout checks would be
    // measuring a picture nobody intended.
    if (!QFontDatabase::families().contains(family)) {
        std::fprintf(stderr, "font family \"%s\" is not installed (Debian: fonts-dejavu-core)\n",
                     qPrintable(family));
        return 1;
    }
    const QDir content(QString::fromLocal8Bit(argv[1]));
    const QString images = content.filePath(QStringLiteral("resources/images"));
    const QString texts = content.filePath(QStringLiteral("resources/txt"));
    if (!QDir().mkpath(images) || !QDir().mkpath(texts)) {
        std::fprintf(stderr, "cannot make the folders under %s\n", argv[1]);
        return 1;
    }
    try {
        if (!writeJpeg(drawHelpPicture(1), images + QStringLiteral("/help.jpg")) ||
            !writeJpeg(drawHelpPicture(2), images + QStringLiteral("/help@2x.jpg")) ||
            !writeText(helpText(), texts + QStringLiteral("/help.txt")))
            return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
