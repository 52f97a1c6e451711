// A layer surface of this process in the headless sway session, changed from one level to another
// while it is shown: each change shows at once, the picture stays where it was and still takes
// the pointer. (KWin 5.27 moves no mapped surface between layers, so the surface is made anew on
// every compositor; here that path runs where it can be watched.)

#include "graphics/graphicsRoot.h"
#include "graphics/layershell/waylandClient.h"
#include "graphics/paintContext.h"
#include "graphics/pictureCache.h"
#include "graphics/shapedForm.h"
#include "graphics/surface/desktopLayer.h"
#include "swaySession.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

constexpr QRgb kSquare = 0xFF2080C0;
constexpr QRgb kWindow = 0xFF808080;

// Where the square shows in a screenshot; empty where it does not.
QRect squareIn(const QImage& shot)
{
    QRect found;
    const QRect searched = QRect(0, 0, 1200, 720) & shot.rect();
    for (int y = searched.top(); y <= searched.bottom(); ++y)
        for (int x = searched.left(); x <= searched.right(); ++x)
            if (shot.pixel(x, y) == kSquare) found |= QRect(x, y, 1, 1);
    return found;
}

// A square picture that counts the presses that reach it.
class Square : public WidgetObject, public WidgetEvents {
public:
    Square() { mSurface.setEvents(this); }
    WidgetSurface& widget() override { return mSurface; }
    void W_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, float, float) override { ++presses; }
    void W_Paint(PaintContext& cc, float, float, float, float) override
    {
        cc.drawPicture(QStringLiteral("level square"), 0, 0, 0, 0, true, 1.0);
    }
    int presses = 0;

private:
    WidgetSurface mSurface;
};

class LayerLevels : public SwaySession {
protected:
    void TearDown() override
    {
        // The surface and the connection go before the compositor does.
        mForm.reset();
        adoptWaylandClient(nullptr);
        QCoreApplication::processEvents();
        SwaySession::TearDown();
    }

    // Screenshots, serving this process's surface in between, until one passes the check.
    QImage shotUntil(const QString& name, const std::function<bool(const QImage&)>& check)
    {
        QElapsedTimer waited;
        waited.start();
        QImage shot;
        do {
            for (int i = 0; i < 10; ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(20);
            }
            shot = screenshot(name);
        } while (!check(shot) && waited.elapsed() < 10000);
        return shot;
    }

    std::unique_ptr<ShapedForm> mForm;
};

TEST_F(LayerLevels, ALevelChangeShowsAtOnceAndKeepsPlaceAndPointer)
{
    if (IsSkipped()) return;
    qputenv("WAYLAND_DISPLAY", mWayland.toLocal8Bit());
    qunsetenv(kDesktopLayerVariable);
    ASSERT_EQ(chooseDesktopLayer(), DesktopLayer::LayerShell);

    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(kSquare);
    const QString path = mTemp.path() + QStringLiteral("/square.png");
    ASSERT_TRUE(picture.save(path));
    ASSERT_EQ(Cairo().pictures().add(QStringLiteral("level square"), path),
              PictureCache::AddResult::Added);
    mForm = Cairo().forms().createForm(QStringLiteral("levels"), 200, 200);
    const auto square = std::make_shared<Square>();
    mForm->widgets().add(square, QStringLiteral("square"), QRectF(0, 0, 100, 100));
    mForm->move(300, 100);
    mForm->setStacking(Stacking::Bottom);
    mForm->show();
    const auto shown = [](const QImage& image) { return squareIn(image).width() == 100; };
    const QRect place = squareIn(shotUntil(QStringLiteral("layer-level-first.png"), shown));
    ASSERT_EQ(place.size(), QSize(100, 100));

    // A window that fills the workspace, as a tiling compositor makes every window.
    QProcess window;
    QProcessEnvironment x11 = mEnvironment;
    x11.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    window.setProcessEnvironment(x11);
    window.start(QStringLiteral(ZAVOZI_SCREEN_GRABBER), QStringList());
    ASSERT_TRUE(waitForLine(window, "ready"));

    const struct {
        Stacking level;
        bool overWindows;
    } cases[] = {{Stacking::Top, true},
                 {Stacking::Normal, false},
                 {Stacking::Top, true},
                 {Stacking::Bottom, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.level));
        mForm->setStacking(c.level);
        const auto settled = [&](const QImage& image) {
            return image.pixel(900, 600) == kWindow && shown(image) == c.overWindows;
        };
        const QImage shot =
            shotUntil(QStringLiteral("layer-level-%1.png").arg(int(c.level)), settled);
        ASSERT_TRUE(settled(shot));
        if (!c.overWindows) continue;
        // Where it was, and the pointer reaches it.
        EXPECT_EQ(squareIn(shot), place);
        const int before = square->presses;
        cursorAt(place.center().x(), place.center().y());
        pointer("press 272");
        pointer("release 272");
        cursorAt(1270, 790);
        QElapsedTimer waited;
        waited.start();
        while (square->presses == before && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(square->presses, before + 1);
    }
    window.terminate();
    window.waitForFinished(5000);
}

} // namespace
