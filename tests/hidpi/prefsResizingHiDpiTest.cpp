// Corner resizing on a screen scaled by two: the same shape in twips, and tab icons that have at
// least as many pixels as the screen shows them with.

#include "../prefs/prefsFixture.h"

#include "display/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Set before the test main creates the application, which reads it once.
const bool kScaledScreen = qputenv("QT_SCALE_FACTOR", "2");

class PrefsHiDpi : public Prefs {};

TEST_F(PrefsHiDpi, CornerResizingKeepsItsShapeAndSharpIcons)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0)
        << "QT_SCALE_FACTOR=2 is not set";
    startWith("lastSelectedTab=about\r\n");
    planetPrefs& window = opened();
    window.chkEnableResizing->click();
    settle();
    const QSize frame = window.frameGeometry().size() - window.size();
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(twipsToPixelsX(9090) - frame.width(), twipsToPixelsY(14740) - frame.height());
    settle();

    EXPECT_NEAR(window.frameGeometry().width(), twipsToPixelsX(12120), 1);
    EXPECT_EQ(window.prefsIconSize, 834);
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.size(), window.size() * 2);
    saveSnapshot(shot, QStringLiteral("prefs-corner-14740-2x.png"));
    for (const PrefsTab& tab : window.tabs) {
        EXPECT_EQ(tab.icon->width(), tab.icon->height()) << tab.key.toStdString();
        EXPECT_GE(tab.icon->pixmap().width(), tab.icon->width() * 2) << tab.key.toStdString();
    }
}

} // namespace
