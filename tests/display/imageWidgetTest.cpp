#include "app/frmTimer.h"
#include "app/modMain.h"
#include "app/quitSignals.h"
#include "app/shutdown.h"
#include "core/globals.h"
#include "display/cfMain.h"
#include "display/cwPlanet.h"
#include "graphics/readyPicture.h"
#include "graphics/shapedForm.h"
#include "settings/settingsFile.h"
#include "testSupport.h"

#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <csignal>
#include <functional>

namespace {

class ImageWidget : public ZavoziTest {
protected:
    // The rectangle of the pixels that show, and the alpha at a point.
    static QRect shownArea(const QImage& image)
    {
        QRect area;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0) area |= QRect(x, y, 1, 1);
        return area;
    }
    void wheel(int notches, Qt::KeyboardModifiers modifiers,
               Qt::MouseButtons buttons = Qt::NoButton)
    {
        QWidget* window = planetWindow().window();
        const QPointF at(60, 60);
        QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), buttons,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &event);
    }
    // The key as the file on disk holds it now, read past the program (whose own reads give what
    // it waits to write).
    QString onDisk(const char* key) const
    {
        const QByteArray prefix = QByteArray(key) + '=';
        for (const QByteArray& line : readSettings().split('\n'))
            if (line.startsWith(prefix))
                return QString::fromLatin1(line.mid(prefix.size()).trimmed());
        return {};
    }
    // The wheel left alone, as a user leaves it: the program runs until it has stored the size.
    static bool rested()
    {
        return QTest::qWaitFor([] { return !settingsWritePending(); }, 5000);
    }
    // The same without the wait: what the write's timer does when it runs out.
    static bool restedAtOnce()
    {
        flushPendingSettings();
        return !settingsWritePending();
    }
};

TEST_F(ImageWidget, DrawsThePictureWhereTheZoomPutsIt)
{
    startWith("gaugeSize=25\r\n");
    const QImage image = renderForm(planetWindow());
    // At zoom 0.25 the picture is a 142.5 px square from (3.75, 6.75) of the form; the window
    // covers that square, from the whole pixel it starts in, and a pixel more.
    EXPECT_EQ(planetWindow().windowArea(), QRect(3, 6, 145, 145));
    ASSERT_EQ(image.size(), QSize(145, 145));
    const QRect area = shownArea(image).translated(3, 6);
    EXPECT_TRUE(QRect(3, 6, 144, 144).contains(area))
        << area.x() << "," << area.y() << " " << area.width();
    EXPECT_GT(area.width(), 120) << "the planet fills most of its square";
    EXPECT_EQ(qAlpha(image.pixel(75 - 3, 78 - 6)), 255) << "opaque at the centre";
    saveSnapshot(image, QStringLiteral("planet-quarter.png"));
}

TEST_F(ImageWidget, ThePictureAsDrawnIsKeptReadyInTheUsersCacheFolder)
{
    fake().cacheBase = scratch() + QStringLiteral("/cache");
    startWith("gaugeSize=25\r\n");
    renderForm(planetWindow());
    keepPlanetPictureReady();
    const std::optional<ReadyHeader> ready =
        readReadyHeader(scratch() + QStringLiteral("/cache/Zavozi/planet.ready"));
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ready->source.path.endsWith(QStringLiteral("/images/Zavozi.png")))
        << ready->source.path.toStdString();
    EXPECT_EQ(ready->pixels, QSize(143, 143)) << "the size drawn at zoom 0.25";
}

TEST_F(ImageWidget, OpacityAndHiddenChangeTheAlpha)
{
    startWith("gaugeSize=25\r\nopacity=40\r\n");
    // The centre of the picture, in its window.
    const QPoint centre = QPoint(75, 78) - planetWindow().windowArea().topLeft();
    EXPECT_NEAR(qAlpha(renderForm(planetWindow()).pixel(centre)), 102, 2);

    gblImageWidget->setHidden(true);
    EXPECT_TRUE(shownArea(renderForm(planetWindow())).isEmpty());
    EXPECT_TRUE(planetWindow().inputRegion().isEmpty())
        << "a hidden picture lets every click through";

    gblImageWidget->setHidden(false);
    EXPECT_NEAR(qAlpha(renderForm(planetWindow()).pixel(centre)), 102, 2);
}

TEST_F(ImageWidget, PointerIsLetInOnlyWhereThePictureShows)
{
    startWith("gaugeSize=50\r\n");
    renderForm(planetWindow());
    // In the form's coordinates; the window's input shape is in its own.
    const QRegion input =
        planetWindow().inputRegion().translated(planetWindow().windowArea().topLeft());
    EXPECT_TRUE(input.contains(QPoint(150, 163)));  // centre of the planet
    EXPECT_FALSE(input.contains(QPoint(2, 2)));     // before the picture's corner
    EXPECT_FALSE(input.contains(QPoint(600, 600))); // past the picture
    EXPECT_TRUE(QRect(7, 13, 286, 286).contains(input.boundingRect()));
}

TEST_F(ImageWidget, ZoomIsClampedAfterTheEqualityTest)
{
    startWith("");
    const struct {
        double written, stored;
    } cases[] = {{2.0, 1.2}, {0.01, 0.05}, {0.5, 0.5}, {1.5, 1.2}, {-1, 0.05}};
    for (const auto& c : cases) {
        gblImageWidget->setZoom(c.written);
        EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), c.stored) << c.written;
    }
}

TEST_F(ImageWidget, CtrlWheelResizesAndStoresTheSize)
{
    startWith("gaugeSize=50\r\nscrollWheelDirection=1\r\n");
    wheel(-2, Qt::ControlModifier); // towards the user: grows with "down"
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 0.54);
    EXPECT_EQ(gblGaugeSize, "54");
    ASSERT_TRUE(restedAtOnce());
    EXPECT_EQ(onDisk("gaugeSize"), "54");

    wheel(1, Qt::ControlModifier);
    ASSERT_TRUE(restedAtOnce());
    EXPECT_EQ(onDisk("gaugeSize"), "52");
}

// The form keeps its place through a zoom step, so the picture's corner stays 15 and 27 zoomed
// pixels from it; its window follows the picture's square.
TEST_F(ImageWidget, AZoomStepKeepsThePlaceAndFitsTheWindowToThePicture)
{
    startWith("maximiseFormX=1300\r\nmaximiseFormY=700\r\ngaugeSize=50\r\n"
              "scrollWheelDirection=1\r\nwidgetLandscape=0\r\n");
    QWidget* window = planetWindow().window();
    EXPECT_EQ(window->geometry(), QRect(1307, 713, 287, 287));
    const struct {
        const char* name;
        int notches;
        QRect geometry;
    } steps[] = {
        {"grown to 60 %", -5, {1309, 716, 342, 344}},
        {"back to 50 %", 5, {1307, 713, 287, 287}},
        {"shrunk to 20 %", 15, {1303, 705, 114, 116}},
    };
    for (const auto& step : steps) {
        wheel(step.notches, Qt::ControlModifier);
        EXPECT_EQ(planetWindow().left(), 1300) << step.name;
        EXPECT_EQ(planetWindow().top(), 700) << step.name;
        EXPECT_EQ(window->geometry(), step.geometry) << step.name;
    }
}

TEST_F(ImageWidget, ATurnOfSeveralNotchesIsStoredOnceTheWheelRests)
{
    startWith("gaugeSize=50\r\nscrollWheelDirection=1\r\n");
    const QByteArray before = readSettings();
    for (int notch = 0; notch < 3; ++notch) {
        wheel(-1, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 0.56);
    EXPECT_EQ(gblGaugeSize, "56");
    EXPECT_EQ(readSettings(), before) << "the wheel is still turning: nothing written yet";
    EXPECT_TRUE(settingsWritePending());
    ASSERT_TRUE(rested());
    EXPECT_EQ(onDisk("gaugeSize"), "56");
    // What the program reads is what it shows, whether written yet or not.
    wheel(1, Qt::ControlModifier);
    EXPECT_EQ(stored("gaugeSize"), "54");
    EXPECT_FALSE(settingsWritePending()) << "the read stored it first";
    EXPECT_EQ(onDisk("gaugeSize"), "54");
}

// Whatever comes before the wheel rests, the size it left waiting is neither lost nor read back
// old: the program ending, in each of its ways, stores it; a reload and the settings check keep it.
TEST_F(ImageWidget, ASizeTheWheelLeftWaitingOutlivesWhatComesNext)
{
    // As the program's main installs it: a logout, Ctrl+C or a closed terminal closes the widget.
    ASSERT_TRUE(closeOnQuitSignals([] { Form_Unload(); }));
    const struct {
        const char* name;
        std::function<void()> next;
        bool ends;
    } cases[] = {
        {"the Close command", [] { Form_Unload(); }, true},
        {"a quit signal",
         [this] {
             ::raise(SIGTERM);
             EXPECT_TRUE(QTest::qWaitFor([this] { return !fake().endRequests.isEmpty(); }, 5000));
         },
         true},
        // The event loop ending with the session, before anything else runs.
        {"the application quitting",
         [] {
             QTimer::singleShot(0, qApp, &QCoreApplication::quit);
             QCoreApplication::exec();
         },
         false},
        {"a reload", [] { inLoop([] { reloadWidget(); }); }, false},
        {"the settings check", [] { gblFrmTimer->settingsTimer_Timer(); }, false},
    };
    for (const auto& c : cases) {
        startWith("gaugeSize=50\r\nscrollWheelDirection=1\r\n");
        fake().endRequests.clear();
        wheel(-1, Qt::ControlModifier);
        c.next();
        EXPECT_EQ(fake().endRequests.size(), c.ends ? 1 : 0) << c.name;
        EXPECT_EQ(onDisk("gaugeSize"), "52") << c.name;
        if (!c.ends) {
            EXPECT_EQ(gblGaugeSize, "52") << c.name << ": not read back old";
            EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 0.52) << c.name;
        }
        flushPendingSettings();
        EXPECT_EQ(onDisk("gaugeSize"), "52") << c.name;
        unloadEverything();
    }
}

TEST_F(ImageWidget, WheelDirectionUpGrowsAwayFromTheUser)
{
    startWith("gaugeSize=50\r\nscrollWheelDirection=0\r\n");
    wheel(1, Qt::ControlModifier);
    ASSERT_TRUE(restedAtOnce());
    EXPECT_EQ(onDisk("gaugeSize"), "52");
}

TEST_F(ImageWidget, WheelIgnoredWithoutCtrlAloneOrWhenMouseIgnored)
{
    startWith("gaugeSize=50\r\n");
    wheel(-1, Qt::NoModifier);
    wheel(-1, Qt::ControlModifier | Qt::ShiftModifier);
    wheel(-1, Qt::ControlModifier, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 0.5);
    EXPECT_FALSE(settingsWritePending());
    EXPECT_EQ(stored("gaugeSize"), "50");

    gblIgnoreMouse = QStringLiteral("1");
    wheel(-1, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 0.5);
}

TEST_F(ImageWidget, WheelAtTheLargestSizeStillWritesIt)
{
    startWith("gaugeSize=120\r\n");
    wheel(-3, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 1.2);
    ASSERT_TRUE(restedAtOnce());
    EXPECT_EQ(onDisk("gaugeSize"), "120");
}

} // namespace
