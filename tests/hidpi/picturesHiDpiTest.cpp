// The help and About pictures on a screen scaled by two (the scale is set in hiDpiTest.cpp): each
// is drawn from its picture made for twice the density, not from the ordinary one stretched.

#include "core/globals.h"
#include "display/cfMain.h"
#include "display/cwAbout.h"
#include "graphics/shapedForm.h"
#include "menu/helpForm.h"
#include "pictureDetail.h"
#include "platform/systemPath.h"
#include "testSupport.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

class HiDpiPictures : public ZavoziTest {};

QImage programPicture(const char* name)
{
    return QImage(nativePath(QStringLiteral(ZAVOZI_PROGRAM_FOLDER) +
                             QStringLiteral("\\Resources\\images\\") + QString::fromLatin1(name)));
}

// The ordinary picture as a screen of twice the density would show it without its own.
QImage stretched(const QImage& picture)
{
    return picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

struct Sharpness {
    double drawn, stretched;
};

void expectSharp(const Sharpness& measured, const char* what)
{
    EXPECT_GT(measured.drawn, measured.stretched * 1.5)
        << what << ": fine detail " << measured.drawn << " against " << measured.stretched;
}

TEST_F(HiDpiPictures, HelpIsDrawnFromItsPictureForTwiceTheDensity)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    startWith("");
    mnuHelpSplash_Click();
    helpForm& help = gblHelpForm.get();
    ASSERT_TRUE(help.isVisible());
    EXPECT_EQ(help.size(), QSize(679, 518)) << "the window keeps its size in points";
    const QImage drawn = help.grab().toImage();
    ASSERT_EQ(drawn.size(), QSize(1358, 1036));
    saveSnapshot(drawn, QStringLiteral("help-2x.png"));
    const QImage ordinary = programPicture("help.jpg");
    ASSERT_FALSE(ordinary.isNull());
    expectSharp({fineDetail(drawn), fineDetail(stretched(ordinary))}, "help");
}

TEST_F(HiDpiPictures, AboutIsDrawnFromItsPictureForTwiceTheDensity)
{
    startWith("");
    aboutClickEvent();
    for (int tick = 0; tick < 20; ++tick) gblAboutWidget->tmrFadeIn_Timer();
    QImage shot = gblMainWindow->aboutForm->window()->grab().toImage();
    shot.setDevicePixelRatio(1); // compared pixel for pixel
    ASSERT_EQ(shot.size(), QSize(700, 1350));
    saveSnapshot(shot, QStringLiteral("about-2x.png"));
    const QImage ordinary = stretched(programPicture("about.png"));
    ASSERT_EQ(ordinary.size(), shot.size());
    // Below the version line, which is drawn sharp either way: the planet, the controls and
    // the closing line, on the desktop's black behind the window.
    const QRect below(0, 600, 700, 750);
    QImage onBlack(ordinary.size(), QImage::Format_RGB32);
    onBlack.fill(Qt::black);
    QPainter(&onBlack).drawImage(0, 0, ordinary);
    QImage drawn(shot.size(), QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter(&drawn).drawImage(0, 0, shot);
    expectSharp({fineDetail(drawn.copy(below)), fineDetail(onBlack.copy(below))}, "About");
}

} // namespace
