#include "core/globals.h"
#include "display/cfMain.h"
#include "display/cwAbout.h"
#include "graphics/shapedForm.h"
#include "testSupport.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

class About : public ZavoziTest {
protected:
    void SetUp() override
    {
        ZavoziTest::SetUp();
        startWith("");
    }
    ShapedForm& form() { return *gblMainWindow->aboutForm; }
};

TEST_F(About, OpensCentredAndFadesInOverTwentyTicks)
{
    aboutClickEvent();
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(form().left(), 1920 / 2 - 350 / 2);
    EXPECT_EQ(form().top(), 1080 / 2 - 675 / 2);
    EXPECT_TRUE(gblAboutWidget->show());
    EXPECT_TRUE(gblAboutWidget->fadeInTimer().isEnabled());
    EXPECT_EQ(gblAboutWidget->fadeInTimer().interval(), 20);

    for (int tick = 1; tick < 20; ++tick) gblAboutWidget->tmrFadeIn_Timer();
    EXPECT_TRUE(gblAboutWidget->fadeInTimer().isEnabled());
    EXPECT_LT(gblAboutWidget->opacity(), 1.0);
    gblAboutWidget->tmrFadeIn_Timer();
    EXPECT_EQ(gblAboutWidget->opacity(), 1.0);
    EXPECT_FALSE(gblAboutWidget->fadeInTimer().isEnabled());
}

TEST_F(About, AnyClickFadesItOutAndHidesIt)
{
    aboutClickEvent();
    for (int tick = 0; tick < 20; ++tick) gblAboutWidget->tmrFadeIn_Timer();

    QWidget* window = form().window();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100),
                      window->mapToGlobal(QPointF(100, 100)), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    EXPECT_TRUE(gblAboutWidget->fadeOutTimer().isEnabled());

    for (int tick = 1; tick < 20; ++tick) gblAboutWidget->tmrFadeOut_Timer();
    EXPECT_TRUE(form().isVisible());
    gblAboutWidget->tmrFadeOut_Timer(); // the twentieth tick passes zero and hides it
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(gblAboutWidget->opacity(), 0.0);
    EXPECT_FALSE(gblAboutWidget->fadeOutTimer().isEnabled());
}

TEST_F(About, DrawsThePanelAndTheVersionLine)
{
    aboutClickEvent();
    for (int tick = 0; tick < 20; ++tick) gblAboutWidget->tmrFadeIn_Timer();
    const QImage image = renderForm(form());
    EXPECT_EQ(image.size(), QSize(350, 675));
    EXPECT_EQ(qAlpha(image.pixel(175, 400)), 255);
    EXPECT_TRUE(cwAbout::versionLine().endsWith(QStringLiteral("version 1.0.0")));
    EXPECT_TRUE(cwAbout::versionLine().startsWith(QString(124, QLatin1Char(' '))));

    // The version line is written in the band near the bottom right of the box: white text.
    int light = 0;
    for (int y = 250; y < 280; ++y)
        for (int x = 200; x < 345; ++x)
            if (qGray(image.pixel(x, y)) > 200) ++light;
    EXPECT_GT(light, 30);
    saveSnapshot(image, QStringLiteral("about.png"));
}

} // namespace
