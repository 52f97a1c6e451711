// The widget in a Wayland session whose compositor offers the layer shell: its picture is a
// layer surface at the stored place, the pointer drags it and opens the menu by it, and its level
// puts it under or over the windows.

#include "pictureDetail.h"
#include "swaySession.h"

namespace {

constexpr QRgb kDesktop = 0xFF3F3F3F;

// Where the tests look for the picture: the seat's cursor waits outside, at the bottom right.
const QRect kSearched(0, 0, 1200, 720);

// The rectangle of the screenshot that differs from the desktop's colour.
QRect painted(const QImage& shot, QRect within)
{
    QRect found;
    within = within & shot.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (shot.pixel(x, y) != kDesktop) found |= QRect(x, y, 1, 1);
    return found;
}

// The planet, drawn at the design size of 570 at the stored zoom, sits this far inside its form.
bool planetNear(const QImage& shot, QPoint form, QRect searched = kSearched)
{
    if (shot.isNull()) return false;
    const QRect planet = painted(shot, searched);
    return !planet.isEmpty() && qAbs(planet.left() - form.x() - 7) <= 4 &&
           qAbs(planet.top() - form.y() - 10) <= 4 && planet.width() < 200;
}

// The height of an entry of the right-click menu, in pixels.
constexpr int kMenuEntry = 22;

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

TEST_F(SwaySession, TurningTheOutputToPortraitHidesOrPlacesThePictureAsSet)
{
    const struct {
        const char* settings;
        // Where the planet's form stands in portrait; none: hidden there.
        std::optional<QPoint> portraitPlace;
    } cases[] = {
        {"aspectHidden=1\r\n", std::nullopt},
        {"widgetPortrait=1\r\nportraitHoffset=100\r\nportraitYoffset=600\r\n", QPoint(100, 600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        ASSERT_TRUE(swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-1"),
                             QStringLiteral("transform"), QStringLiteral("normal")}));
        writeSettings(kSettings + c.settings);
        startWidget();
        const QImage landscape = screenshotUntil(
            QStringLiteral("wayland-landscape.png"),
            [](const QImage& image) { return planetNear(image, QPoint(300, 100)); }, 30000);
        ASSERT_TRUE(planetNear(landscape, QPoint(300, 100)));
        ASSERT_TRUE(swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-1"),
                             QStringLiteral("transform"), QStringLiteral("90")}));
        // The widget looks at the screen's shape every few seconds.
        const auto settled = [&](const QImage& image) {
            if (image.width() >= image.height()) return false;
            return c.portraitPlace ? planetNear(image, *c.portraitPlace)
                                   : painted(image, kSearched).isEmpty();
        };
        const QImage shot = screenshotUntil(QStringLiteral("wayland-portrait.png"), settled, 10000);
        EXPECT_TRUE(settled(shot))
            << "found " << painted(shot, kSearched).x() << "," << painted(shot, kSearched).y()
            << " in a " << shot.width() << "x" << shot.height() << " shot";
        mWidget.terminate();
        mWidget.waitForFinished(10000);
    }
}

TEST_F(SwaySession, HiddenForMinutesAndShownAgainByASecondCopy)
{
    writeSettings(kSettings + "hidingTime=2\r\n");
    startWidget();
    screenshotUntil(
        QStringLiteral("wayland-before-hiding.png"),
        [](const QImage& image) { return planetNear(image, QPoint(300, 100)); }, 30000);
    cursorAt(370, 170);
    pointer("press 273");
    pointer("release 273");
    // The menu's entries run down from the pointer; "Hide Widget for ..." is the last but one.
    const auto menuOpen = [](const QImage& image) { return qGray(image.pixel(420, 190)) > 200; };
    const QImage menu = screenshotUntil(QStringLiteral("wayland-hide-menu.png"), menuOpen, 15000);
    ASSERT_TRUE(menuOpen(menu));
    int bottom = 190;
    // Down the strip between the check boxes and the captions, light to the menu's frame.
    while (bottom + 1 < menu.height() && qGray(menu.pixel(395, bottom + 1)) > 150) ++bottom;
    // Two entries of the same height close the menu, under a separator.
    cursorAt(420, bottom - kMenuEntry - kMenuEntry / 2);
    pointer("press 272");
    pointer("release 272");
    ASSERT_TRUE(waitFor([&] { return stored("widgetHidden") == QByteArray("1"); }, 10000))
        << "the menu's bottom was found at " << bottom;
    // The cursor out of the way, as it shows in the screenshots.
    cursorAt(1270, 790);
    const QImage hidden = screenshotUntil(
        QStringLiteral("wayland-hidden.png"),
        [](const QImage& image) { return painted(image, kSearched).isEmpty(); }, 10000);
    EXPECT_TRUE(painted(hidden, kSearched).isEmpty());

    // A second copy asked to unhide tells the first through the settings and leaves at once.
    QProcess unhide;
    unhide.setProcessEnvironment(mEnvironment);
    unhide.start(QStringLiteral(ZAVOZI_EXECUTABLE), {QStringLiteral("unhide")});
    ASSERT_TRUE(unhide.waitForFinished(20000));
    EXPECT_EQ(unhide.exitCode(), 0);
    const QImage shown = screenshotUntil(
        QStringLiteral("wayland-unhidden.png"),
        [](const QImage& image) { return planetNear(image, QPoint(300, 100)); }, 10000);
    EXPECT_TRUE(planetNear(shown, QPoint(300, 100)));
}

TEST_F(SwaySession, ScaledOutputShowsThePictureCrispAtItsPlace)
{
    writeSettings(kSettings);
    startWidget();
    const QImage plain = screenshotUntil(
        QStringLiteral("wayland-scale-1.png"),
        [](const QImage& image) { return planetNear(image, QPoint(300, 100)); }, 30000);
    ASSERT_TRUE(planetNear(plain, QPoint(300, 100)));
    const QRect planet = painted(plain, kSearched);

    for (const double scale : {2.0, 1.5}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-1"),
                             QStringLiteral("scale"), QString::number(scale)}));
        // The cursor follows the layout's change: out of the picture's way again.
        cursorAt(1270, 790);
        // The output keeps its pixels; the layout's points are `scale` pixels each.
        const QRect expected(QPoint(qRound(planet.left() * scale), qRound(planet.top() * scale)),
                             planet.size() * scale);
        const auto placed = [&](const QImage& image) {
            const QRect found = painted(image, kSearched);
            return qAbs(found.left() - expected.left()) <= 4 &&
                   qAbs(found.top() - expected.top()) <= 4 &&
                   qAbs(found.width() - expected.width()) <= 4 &&
                   qAbs(found.height() - expected.height()) <= 4;
        };
        const QImage shot =
            screenshotUntil(QStringLiteral("wayland-scale-%1.png").arg(scale), placed, 10000);
        const QRect found = painted(shot, kSearched);
        ASSERT_TRUE(placed(shot)) << "found " << found.x() << "," << found.y() << " "
                                  << found.width() << "x" << found.height() << ", expected "
                                  << expected.x() << "," << expected.y() << " " << expected.width()
                                  << "x" << expected.height();
        // Drawn for the output's pixels, not the scale-1 picture stretched.
        const QImage stretched = plain.copy(planet).scaled(found.size(), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation);
        const double crisp = fineDetail(shot.copy(found));
        const double blurred = fineDetail(stretched);
        EXPECT_GT(crisp, blurred * 1.5) << "fine detail " << crisp << " against " << blurred;
    }
}

TEST_F(SwaySession, OpacityAndTheAboutOverlayShowOnTheLayerSurface)
{
    writeSettings(kSettings + "opacity=50\r\n");
    startWidget();
    const QImage half = screenshotUntil(
        QStringLiteral("wayland-opacity.png"),
        [](const QImage& image) { return planetNear(image, QPoint(300, 100)); }, 30000);
    ASSERT_TRUE(planetNear(half, QPoint(300, 100)));
    // Half the desktop's grey under every pixel: even the white clouds come out mid-grey.
    int lightest = 0;
    const QRect planet = painted(half, kSearched);
    for (int y = planet.top(); y <= planet.bottom(); ++y)
        for (int x = planet.left(); x <= planet.right(); ++x)
            lightest = qMax(lightest, qGray(half.pixel(x, y)));
    EXPECT_GT(lightest, 90);
    EXPECT_LT(lightest, 165);

    // The first entry of the menu shows the About overlay beside the planet.
    cursorAt(370, 170);
    pointer("press 273");
    pointer("release 273");
    const auto menuOpen = [](const QImage& image) { return qGray(image.pixel(420, 190)) > 200; };
    ASSERT_TRUE(
        menuOpen(screenshotUntil(QStringLiteral("wayland-about-menu.png"), menuOpen, 15000)));
    cursorAt(420, 170 + kMenuEntry / 2);
    pointer("press 272");
    pointer("release 272");
    cursorAt(1270, 790);
    const auto aboutShown = [&](const QImage& image) {
        const QRect now = painted(image, kSearched);
        return now.width() * now.height() > 4 * planet.width() * planet.height();
    };
    const QImage about = screenshotUntil(QStringLiteral("wayland-about.png"), aboutShown, 10000);
    EXPECT_TRUE(aboutShown(about));
}

TEST_F(SwaySession, DragsEndWhereThePointerIsReleasedWhateverTheDeviceAndOutput)
{
    // A second output to the right of the first, as a laptop's external screen.
    ASSERT_TRUE(swaymsg({QStringLiteral("create_output")}));
    ASSERT_TRUE(swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-2"),
                         QStringLiteral("mode"), QStringLiteral("1280x800"),
                         QStringLiteral("position"), QStringLiteral("1280"), QStringLiteral("0")}));
    const QRect layout(0, 0, 2560, 800);
    // Each drag grabs the picture at the same point inside it and ends `by` further on.
    const struct {
        const char* name;
        // Relative motion (a mouse) or absolute places (a tablet, a touch screen, a virtual
        // machine's pointer); wlroots sends relative motion with absolute motion too, which
        // must not count twice.
        bool absolute;
        QPoint by;
    } cases[] = {
        {"a mouse on its output", false, {200, 150}},
        {"an absolute pointer on its output", true, {200, 150}},
        {"a mouse onto the second output", false, {1200, 50}},
        {"an absolute pointer onto the second output", true, {1200, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(kSettings);
        startWidget();
        ASSERT_TRUE(planetNear(
            screenshotUntil(
                QStringLiteral("wayland-drag-start.png"),
                [](const QImage& image) { return planetNear(image, QPoint(300, 100)); }, 30000),
            QPoint(300, 100)));
        const QPoint grab(375, 180);
        cursorAt(grab.x(), grab.y());
        pointer("press 272");
        constexpr int kSteps = 8;
        for (int step = 1; step <= kSteps; ++step) {
            const QPoint to = grab + c.by * step / kSteps;
            const QPoint from = grab + c.by * (step - 1) / kSteps;
            if (c.absolute)
                pointer(QStringLiteral("at %1 %2 %3 %4")
                            .arg(to.x())
                            .arg(to.y())
                            .arg(layout.width())
                            .arg(layout.height())
                            .toLatin1());
            else
                pointer(QStringLiteral("move %1 %2")
                            .arg(to.x() - from.x())
                            .arg(to.y() - from.y())
                            .toLatin1());
        }
        pointer("release 272");
        const QPoint place = QPoint(300, 100) + c.by;
        EXPECT_TRUE(waitFor(
            [&] { return stored("maximiseFormX") == QByteArray::number(place.x()); }, 10000))
            << "stored " << stored("maximiseFormX").value_or("(none)").toStdString();
        EXPECT_EQ(stored("maximiseFormY"), QByteArray::number(place.y()));
        // Shown there, on whichever output holds the place.
        cursorAt(2550, 790);
        const QRect searched(0, 0, 2540, 780);
        const QImage shot = screenshotUntil(
            QStringLiteral("wayland-dragged-%1.png").arg(int(&c - cases)),
            [&](const QImage& image) { return planetNear(image, place, searched); }, 10000);
        const QRect found = painted(shot, searched);
        EXPECT_TRUE(planetNear(shot, place, searched))
            << "found " << found.x() << "," << found.y() << " " << found.width() << "x"
            << found.height();
        mWidget.terminate();
        mWidget.waitForFinished(10000);
    }
}

TEST_F(SwaySession, LostCompositorConnectionEndsTheProgramWithAMessage)
{
    // The program's X11 side on a display of its own, so only the Wayland connection is lost
    // when the compositor goes (its XWayland would go with it).
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb.waitForReadyRead(20000)) << "Xvfb did not start";
    mEnvironment.insert(QStringLiteral("DISPLAY"),
                        QLatin1Char(':') +
                            QString::fromLatin1(xvfb.readAllStandardOutput()).trimmed());
    writeSettings(kSettings);
    mWidget.setProcessEnvironment(mEnvironment);
    mWidget.start(QStringLiteral(ZAVOZI_EXECUTABLE), QStringList());
    ASSERT_TRUE(mWidget.waitForStarted(10000));
    ASSERT_TRUE(planetNear(
        screenshotUntil(
            QStringLiteral("wayland-before-loss.png"),
            [](const QImage& image) { return planetNear(image, QPoint(300, 100)); }, 30000),
        QPoint(300, 100)));

    mSway.terminate();
    ASSERT_TRUE(mSway.waitForFinished(10000));
    ASSERT_TRUE(mWidget.waitForFinished(10000)) << "the widget lives on without its compositor";
    EXPECT_EQ(mWidget.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(mWidget.exitCode(), 1);
    const QByteArray errors = mWidget.readAllStandardError();
    EXPECT_TRUE(errors.contains("lost its connection to the Wayland compositor"))
        << errors.toStdString();
    xvfb.terminate();
    xvfb.waitForFinished(5000);
}

} // namespace
