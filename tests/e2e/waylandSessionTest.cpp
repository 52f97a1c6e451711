// The widget in a Wayland session whose compositor offers the layer shell: its picture is a
// layer surface at the stored place, the pointer drags it and opens the menu by it, and its level
// puts it under or over the windows.

#include "swaySession.h"

namespace {

constexpr QRgb kDesktop = 0xFF3F3F3F;

// Where the tests look for the picture: the seat's cursor waits outside, at the bottom right.
const QRect kSearched(0, 0, 1200, 720);

// The rectangle of the screenshot that differs from the desktop's colour.
QRect painted(const QImage& shot, const QRect& within)
{
    QRect found;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (shot.pixel(x, y) != kDesktop) found |= QRect(x, y, 1, 1);
    return found;
}

// The planet, drawn at the design size of 570 at the stored zoom, sits this far inside its form.
bool planetNear(const QImage& shot, QPoint form)
{
    const QRect planet = painted(shot, kSearched);
    return !planet.isEmpty() && qAbs(planet.left() - form.x() - 7) <= 4 &&
           qAbs(planet.top() - form.y() - 10) <= 4 && planet.width() < 200;
}

const QByteArray kSettings = "[Software\\Zavozi]\r\nmaximiseFormX=300\r\nmaximiseFormY=100\r\n"
                             "firstTimeRun=false\r\ngaugeSize=25\r\n";

TEST_F(SwaySession, PictureIsALayerSurfaceAtItsPlaceAndMovesWithADrag)
{
    // --help names the layer the program would use here.
    QProcess help;
    help.setProcessEnvironment(mEnvironment);
    help.start(QStringLiteral(ZAVOZI_EXECUTABLE), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(20000));
    EXPECT_TRUE(help.readAllStandardOutput().contains("layer-shell")) << "--help";

    writeSettings(kSettings);
    startWidget();
    QImage shot = screenshotUntil(
        QStringLiteral("wayland-placed.png"),
        [](const QImage& image) { return planetNear(image, QPoint(300, 100)); }, 30000);
    EXPECT_TRUE(planetNear(shot, QPoint(300, 100)))
        << "found at " << painted(shot, kSearched).x() << "," << painted(shot, kSearched).y();
    // Transparent around the picture: the desktop shows right beside it.
    EXPECT_EQ(shot.pixel(300, 100), kDesktop);
    EXPECT_EQ(shot.pixel(700, 500), kDesktop);

    // A drag from inside the picture moves it by the pointer's way and stores the place on
    // release.
    cursorAt(375, 180);
    pointer("press 272");
    for (int step = 0; step < 5; ++step) pointer("move 40 30");
    pointer("release 272");
    ASSERT_TRUE(waitFor([&] { return stored("maximiseFormX") == QByteArray("500"); }, 10000))
        << stored("maximiseFormX").value_or("(none)").toStdString();
    EXPECT_EQ(stored("maximiseFormY"), QByteArray("250"));
    shot = screenshotUntil(
        QStringLiteral("wayland-dragged.png"),
        [](const QImage& image) { return planetNear(image, QPoint(500, 250)); }, 10000);
    EXPECT_TRUE(planetNear(shot, QPoint(500, 250)));

    // Outside the picture the pointer reaches the desktop: a press there moves nothing.
    cursorAt(900, 700);
    pointer("press 272");
    pointer("move 40 30");
    pointer("release 272");
    QThread::msleep(500);
    EXPECT_EQ(stored("maximiseFormX"), QByteArray("500"));
}

TEST_F(SwaySession, RightClickOpensTheMenuByThePointer)
{
    writeSettings(kSettings);
    startWidget();
    screenshotUntil(
        QStringLiteral("wayland-before-menu.png"),
        [](const QImage& image) { return planetNear(image, QPoint(300, 100)); }, 30000);
    cursorAt(370, 170);
    pointer("press 273");
    pointer("release 273");
    // The menu is a light panel whose corner is at the pointer.
    const auto menuOpen = [](const QImage& image) {
        return qGray(image.pixel(420, 190)) > 200 && qGray(image.pixel(360, 160)) < 200;
    };
    const QImage shot = screenshotUntil(QStringLiteral("wayland-menu.png"), menuOpen, 15000);
    EXPECT_TRUE(menuOpen(shot));
}

TEST_F(SwaySession, LevelsPutThePictureUnderOrOverWindows)
{
    const struct {
        const char* level;
        bool overWindows;
    } cases[] = {{"0", false}, {"1", false}, {"2", true}};
    for (const auto& c : cases) {
        writeSettings(kSettings + "windowLevel=" + c.level + "\r\n");
        startWidget();
        screenshotUntil(
            QStringLiteral("wayland-level.png"),
            [](const QImage& image) { return planetNear(image, QPoint(300, 100)); }, 30000);
        // A window that fills the workspace, as a tiling compositor makes every window.
        QProcess window;
        QProcessEnvironment x11 = mEnvironment;
        x11.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        window.setProcessEnvironment(x11);
        window.start(QStringLiteral(ZAVOZI_SCREEN_GRABBER), QStringList());
        ASSERT_TRUE(waitForLine(window, "ready"));
        // The window is the grabber's grey; the planet's middle shows over it or not.
        const auto settled = [&](const QImage& image) {
            constexpr QRgb kWindow = 0xFF808080;
            return image.pixel(650, 450) == kWindow &&
                   (image.pixel(375, 178) != kWindow) == c.overWindows;
        };
        const QImage shot = screenshotUntil(
            QStringLiteral("wayland-level-%1.png").arg(QLatin1String(c.level)), settled, 10000);
        EXPECT_TRUE(settled(shot)) << "windowLevel=" << c.level;
        window.terminate();
        window.waitForFinished(5000);
        mWidget.terminate();
        mWidget.waitForFinished(10000);
    }
}

} // namespace
