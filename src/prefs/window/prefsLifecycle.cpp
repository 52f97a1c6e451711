#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsWindowState.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/mainWindow.h"
#include "display/twips.h"
#include "graphics/shapedForm.h"
#include "platform/platform.h"
#include "prefs/binding/storedPreferences.h"
#include "settings/settingsFile.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// Whether any part of the rectangle (pixels) lies on a screen: every monitor the desktop has, and
// the primary screen as the program measured it.
bool onSomeScreen(const QRect& window)
{
    if (window.intersects(QRect(0, 0, gblScreenWidthPixels, gblScreenHeightPixels))) return true;
    for (const QScreen* screen : QGuiApplication::screens())
        if (window.intersects(screen->geometry())) return true;
    return false;
}

// The primary screen's work area (the screen less the desktop's panels and docks), in twips.
QRectF primaryWorkAreaTwips()
{
    QRect area = platform().workArea(QPoint(gblScreenWidthPixels / 2, gblScreenHeightPixels / 2));
    if (area.isEmpty()) area = QRect(0, 0, gblScreenWidthPixels, gblScreenHeightPixels);
    return {area.x() * twipsPerPixelX(), area.y() * twipsPerPixelY(),
            area.width() * twipsPerPixelX(), area.height() * twipsPerPixelY()};
}

// Where the window's outer edges stand when it is centred on the screen's work area, at its
// present size.
double centredLeftTwips(const planetPrefs& window)
{
    const QRectF area = primaryWorkAreaTwips();
    return area.center().x() - window.widthTwips() / 2.0;
}

double centredTopTwips(const planetPrefs& window)
{
    const QRectF area = primaryWorkAreaTwips();
    return area.center().y() - window.heightTwips() / 2.0;
}

// Loaded, and open on the screen neither minimised nor maximised.
bool openOnScreen(const planetPrefs& window)
{
    if (!window.prefsLoaded) return false;
    if (!window.isNormalState()) return false;
    return window.isVisible();
}

} // namespace

planetPrefs::~planetPrefs() = default;

double planetPrefs::leftTwips() const
{
    return pos().x() * twipsPerPixelX();
}

double planetPrefs::topTwips() const
{
    return pos().y() * twipsPerPixelY();
}

double planetPrefs::widthTwips() const
{
    return frameGeometry().width() * twipsPerPixelX();
}

double planetPrefs::heightTwips() const
{
    return frameGeometry().height() * twipsPerPixelY();
}

void planetPrefs::moveTwips(double left, double top)
{
    // Held to the coordinate range: the stored place may be any number at all.
    move(windowCoordinate(left / twipsPerPixelX()), windowCoordinate(top / twipsPerPixelY()));
}

bool planetPrefs::isNormalState() const
{
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

void planetPrefs::Form_Load()
{
    attempt(kPrefsUnit.site("Form_Load"), [this] {
        prefsDynamicSizing = false;
        prefsFormHeight = 0;
        prefsIconSize = 600;
        gblFormXPos.clear();
        gblFormYPos.clear();
        prefsLoaded = true;
        btnSave->setEnabled(false);
        setframeHeights();
        setPrefsTooltips();
        mBound.fillLists();
        adjustPrefsControls();
        adjustPrefsTheme();
        positionPrefsFramesButtons();
        showLastTab();
        // Placed once its size is known: centring a window of some other size puts it off
        // centre, and on a small screen its buttons below the screen's edge.
        readPrefsPosition();
        loadPrefsAboutText();
        positionTimer->start();
    });
}

void planetPrefs::readPrefsPosition()
{
    attempt(kPrefsUnit.site("readPrefsPosition"), [this] {
        readStoredPrefsPlace();
        const double left = !gblFormXPos.isEmpty() ? fVal(gblFormXPos) : centredLeftTwips(*this);
        const double top = !gblFormYPos.isEmpty() ? fVal(gblFormYPos) : centredTopTwips(*this);
        moveTwips(left, top);
    });
}

void readStoredPrefsPlace()
{
    gblFormXPos = fGetINISetting(gblSettingsSection, QStringLiteral("formXPos"), gblSettingsFile);
    gblFormYPos = fGetINISetting(gblSettingsSection, QStringLiteral("formYPos"), gblSettingsFile);
}

void planetPrefs::writePrefsPosition()
{
    attempt(kPrefsUnit.site("writePrefsPosition"), [this] {
        // A window nobody has seen stands where it was built, not where the user put it; and a
        // minimised or maximised one says nothing about the place it opens at.
        if (!isVisible() || !isNormalState()) return;
        gblFormXPos = singleText(float(leftTwips())).trimmed();
        gblFormYPos = singleText(float(topTwips())).trimmed();
        // Held every ten seconds whether or not the window moved: a place held, not a change,
        // which a file that could not be read must not get. While the file still holds it,
        // holding it again costs one stat.
        sHoldINISettings(gblSettingsSection,
                         {{QStringLiteral("formXPos"), gblFormXPos, true},
                          {QStringLiteral("formYPos"), gblFormYPos, true}},
                         gblSettingsFile);
    });
}

void planetPrefs::btnCancel_Click()
{
    btnSave->setEnabled(false);
    themeTimer->stop();
    unloadPreferences();
}

void planetPrefs::mnuClosePreferences_Click()
{
    btnCancel_Click();
}

void planetPrefs::closeEvent(QCloseEvent* event)
{
    // The window goes as a whole: the slot forgets it, and the next opening builds a fresh one.
    event->ignore();
    unloadPreferences();
}

void planetPrefs::Form_Unload()
{
    prefsLoaded = false;
    writePrefsPosition();
    DestroyToolTip();
    positionTimer->stop();
    themeTimer->stop();
}

bool preferencesWindowVisible()
{
    const planetPrefs* window = gblPrefsForm.peek();
    return window && openOnScreen(*window);
}

void loadPreferencesHidden()
{
    // Loading settles the stored preferences: it writes what it settles to the settings file,
    // reports the stored values it refuses and sets the globals the program goes on with. That
    // is done without the window: nothing on the screen needs it, and the first opening builds
    // one with the settings of that moment. So the controls' code, their fonts and their
    // pictures are not paged in until then. A window open already (a first run opens it before
    // this) has loaded them itself.
    if (gblPrefsForm.exists()) return;
    settleStoredPreferences();
}

void unloadPreferences()
{
    if (planetPrefs* window = gblPrefsForm.peek()) {
        window->Form_Unload();
        gblPrefsForm.unload();
    }
}

void makeProgramPreferencesAvailable()
{
    attempt(kPrefsUnit.site("makeProgramPreferencesAvailable"), [] {
        if (preferencesWindowVisible()) return;
        // A window loaded but never shown, or hidden, holds the settings of the moment it was
        // loaded; since then the widget may have been resized, unlocked or switched off. Each
        // opening shows the settings as they are, so a Save cannot put the old ones back.
        if (const planetPrefs* loaded = gblPrefsForm.peek();
            loaded && !loaded->isVisible() && !(loaded->windowState() & Qt::WindowMinimized))
            unloadPreferences();
        planetPrefs& window = gblPrefsForm.get();
        if (window.windowState() & Qt::WindowMinimized)
            window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        if (!window.isNormalState()) return;

        window.readPrefsPosition();
        double left = window.leftTwips();
        double top = window.topTwips();
        // Centred on the size the window has before it is shown, which lacks the frame.
        bool centreAcross = gblFormXPos.isEmpty() && left > 0;
        bool centreDown = gblFormYPos.isEmpty() && top > 0;
        if (left == 0) {
            // Beside the widget: to its right when the window fits there, else to its left.
            ShapedForm& widget = planetWindow();
            const double tpp = twipsPerPixelX();
            const double right = (widget.left() + widget.width()) * tpp + 200 + window.widthTwips();
            if (right > gblScreenWidthTwips)
                left = widget.left() * tpp - (window.widthTwips() + 200);
        }
        if (left < 0) left = 0;
        if (top < 0) top = 0;
        window.moveTwips(left, top);
        // A stored place on a monitor that has gone would open the window where nobody sees it.
        if (!onSomeScreen(window.frameGeometry())) {
            window.moveTwips(centredLeftTwips(window), centredTopTwips(window));
            centreAcross = centreDown = true;
        }
        window.show();
        // Shown, the window has its frame where the window system tells it at once: a centred
        // window is centred again on its whole size.
        if (centreAcross || centreDown) {
            window.moveTwips(
                centreAcross ? std::max(0.0, centredLeftTwips(window)) : window.leftTwips(),
                centreDown ? std::max(0.0, centredTopTwips(window)) : window.topTwips());
        }
        window.raise();
        window.activateWindow();
    });
}
