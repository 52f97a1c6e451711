#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "display/twips.h"
#include "platform/platform.h"
#include "settings/settingsFile.h"

#include <QCursor>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Order in which a stored tab is looked for.
const char* const kRestoreOrder[] = {"general", "config", "position", "development",
                                     "fonts",   "sounds", "window",   "about"};

} // namespace

const PrefsTab* planetPrefs::tabFor(const QString& key) const
{
    for (const PrefsTab& tab : tabs)
        if (tab.key == key) return &tab;
    return nullptr;
}

void planetPrefs::positionPrefsFramesButtons()
{
    attempt(prefsSite("positionPrefsFramesButtons"), [this] {
        const double right =
            std::round(twipsOf(fraAboutButton, "twipsLeft") + twipsOf(fraAboutButton, "twipsWidth"));
        moveTwipsLeft(fraScrollbarCover, right - 690);
        mOuterWidthTwips = right + 240 + 75;
        fitFrame();
        for (const PrefsTab& tab : tabs) {
            moveTwipsTop(tab.button, -15);
            placeTwips(tab.panel, 240, 1150, right - 240, twipsOf(tab.panel, "twipsHeight"));
            tab.panel->setVisible(tab.key == QLatin1String("general"));
            tab.button->setFrameShape(QFrame::NoFrame);
        }
        fraGeneralButton->setFrameShape(QFrame::Box);
        const double cancelLeft = twipsOf(fraWindow, "twipsLeft") + twipsOf(fraWindow, "twipsWidth") -
                                  twipsOf(btnCancel, "twipsWidth");
        moveTwipsLeft(btnCancel, cancelLeft);
        moveTwipsLeft(btnSave, cancelLeft - twipsOf(btnSave, "twipsWidth") - 50);
        moveTwipsLeft(btnHelp, 240);
    });
}

void planetPrefs::setframeHeights()
{
    attempt(prefsSite("setframeHeights"), [this] {
        if (!prefsDynamicSizing) {
            for (const PrefsTab& tab : tabs)
                placeTwips(tab.panel, twipsOf(tab.panel, "twipsLeft"), twipsOf(tab.panel, "twipsTop"),
                           twipsOf(tab.panel, "twipsWidth"), tab.fixedHeight);
        } else {
            // Every panel the size of About, so the layout recorded fits whichever tab is shown.
            const double width = twipsOf(fraAbout, "twipsWidth"), height = twipsOf(fraAbout, "twipsHeight");
            for (const PrefsTab& tab : tabs)
                if (tab.panel != fraAbout)
                    placeTwips(tab.panel, twipsOf(tab.panel, "twipsLeft"), twipsOf(tab.panel, "twipsTop"),
                               width, height);
            SaveSizes();
        }
    });
}

void planetPrefs::clearBorderStyle()
{
    for (const PrefsTab& tab : tabs) {
        tab.panel->hide();
        tab.button->setFrameShape(QFrame::NoFrame);
    }
}

void planetPrefs::picButtonMouseUpEvent(const PrefsTab& tab)
{
    attempt(prefsSite("picButtonMouseUpEvent"), [this, &tab] {
        tab.iconClicked->hide();
        tab.icon->setVeiled(false);
        tab.icon->show();
        btnSave->hide();
        btnCancel->hide();
        btnHelp->hide();
        clearBorderStyle();
        gblLastSelectedTab = tab.key;
        sPutINISetting(gblSettingsSection, QStringLiteral("lastSelectedTab"), gblLastSelectedTab,
                       gblSettingsFile);
        tab.panel->show();
        tab.button->setFrameShape(QFrame::Box);

        const double buttonsTop = twipsOf(tab.panel, "twipsTop") + twipsOf(tab.panel, "twipsHeight") + 150;
        for (QWidget* control : {static_cast<QWidget*>(btnSave), static_cast<QWidget*>(btnCancel),
                                 static_cast<QWidget*>(btnHelp)}) {
            moveTwipsTop(control, buttonsTop);
            control->show();
        }
        moveTwipsTop(lblAsterix, buttonsTop);
        moveTwipsTop(chkEnableResizing, buttonsTop);

        if (!prefsDynamicSizing) {
            // The client area ends 200 twips below the buttons; the frame adds its caption and
            // borders around it.
            const int border = (frameGeometry().width() - width()) / 2;
            const int caption = frameGeometry().height() - height() - border;
            const double tpp = gblTwipsPerPixelY > 0 ? gblTwipsPerPixelY : 15;
            prefsFormHeight = qint32(std::lround(twipsOf(btnHelp, "twipsTop") + twipsOf(btnHelp, "twipsHeight") +
                                                 (caption + border) * tpp + 200));
            fitFrame();
            keepBottomOnScreen();
        }

        const bool about = tab.key == QLatin1String("about");
        lblAsterix->setVisible(!about);
        chkEnableResizing->setVisible(about);
    });
}

void planetPrefs::showLastTab()
{
    for (const char* key : kRestoreOrder) {
        if (gblLastSelectedTab != QLatin1String(key)) continue;
        if (const PrefsTab* tab = tabFor(QString::fromLatin1(key))) picButtonMouseUpEvent(*tab);
    }
}

void planetPrefs::setIconImages(const QString& shade)
{
    // Each step of a corner drag and each tick of the automatic theme comes here; the pictures
    // already on show are the right ones then.
    if (mIconSetLoaded == shade + QLatin1Char('-') + QString::number(prefsIconSize)) return;
    const QString folder = platform().programFolder() + QStringLiteral("\\resources\\images\\");
    for (const PrefsTab& tab : tabs) {
        const QString file = folder + tab.iconStem + QStringLiteral("-icon-") + shade + QLatin1Char('-') +
                             QString::number(prefsIconSize) + QStringLiteral(".jpg");
        if (fFExists(file)) tab.icon->loadPicture(file);
    }
    for (const PrefsTab& tab : tabs) {
        const QString file =
            folder + tab.iconStem + QStringLiteral("-icon-") + shade + QStringLiteral("-600-clicked.jpg");
        if (fFExists(file)) tab.iconClicked->loadPicture(file);
    }
    mIconSetLoaded = shade + QLatin1Char('-') + QString::number(prefsIconSize);
}

void planetPrefs::setIconImagesDark()
{
    attempt(prefsSite("setIconImagesDark"), [this] { setIconImages(QStringLiteral("dark")); });
}

void planetPrefs::setIconImagesLight()
{
    attempt(prefsSite("setIconImagesLight"), [this] { setIconImages(QStringLiteral("light")); });
}

void planetPrefs::loadHigherResImages()
{
    attempt(prefsSite("loadHigherResImages"), [this] {
        if (isMinimized() || !prefsDynamicSizing) return;
        prefsIconSize = fIconSizeFor(widthTwips());
        // Every step of a corner drag comes here; the pictures already on show are not loaded
        // again (setIconImages).
        if (mnuDark->isChecked()) setIconImagesDark();
        else setIconImagesLight();
    });
}

void planetPrefs::fitFrame()
{
    if (prefsDynamicSizing) {
        holdCornerShape();
        return;
    }
    const int frameWidth = frameGeometry().width() - width();
    const int frameHeight = frameGeometry().height() - height();
    setFixedWidth(twipsToPixelsX(fFixedFormWidth(mOuterWidthTwips)) - frameWidth);
    if (prefsFormHeight > 0) setFixedHeight(twipsToPixelsY(prefsFormHeight) - frameHeight);
}

void planetPrefs::keepBottomOnScreen()
{
    // A taller panel grows the window downwards. Where that would put Save and Close below the
    // screen's edge, the window moves up as far as it must, never above the screen's top.
    if (!isVisible() || !isNormalState()) return;
    const QScreen* shownOn = screen();
    if (!shownOn) return;
    const QRect area = shownOn->availableGeometry();
    const QRect frame = frameGeometry();
    if (frame.bottom() <= area.bottom()) return;
    move(frame.left(), std::max(area.top(), area.bottom() + 1 - frame.height()));
}

void planetPrefs::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The frame is known only once the window is on the screen.
    fitFrame();
}

void planetPrefs::offerMenuOn(QWidget* widget)
{
    widget->setProperty("offersMenu", true);
    if (widget != this) widget->installEventFilter(this);
}

void planetPrefs::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) prefsMnuPopmenu->popup(event->globalPosition().toPoint());
}

void planetPrefs::mouseMoveEvent(QMouseEvent*)
{
    fraScrollbarCover->show();
}

bool planetPrefs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->property("offersMenu").toBool()) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            prefsMnuPopmenu->popup(press->globalPosition().toPoint());
            return true;
        }
    }
    // The Position panel's own frame offers no menu; the press stops there.
    if (event->type() == QEvent::MouseButtonPress && watched == fraPosition) return true;
    if (event->type() == QEvent::MouseMove) {
        if (watched == fraAbout) fraScrollbarCover->show();
        if (watched == fraScrollbarCover || watched == txtAboutText->viewport()) {
            fraScrollbarCover->hide();
            // Handled here: passed on, it would reach the panel and bring the cover back.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
