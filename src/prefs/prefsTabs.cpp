/*
 * Builds the preferences window's tab bar from an eight-row design table and switches between its
 * panels. buildTabBar creates each tab's button frame, two icon pictures, caption and panel,
 * placed in twips, and also stores them in the named member pointers. Everything that uses those
 * pointers needs it to run first. A release on an icon reaches picButtonMouseUpEvent, which shows
 * that tab's panel alone, writes it as lastSelectedTab, moves Save, Cancel and Help below it and,
 * in fixed sizing, refits the window's height. prefsDynamicSizing chooses between fixed panel
 * heights from the table and every panel sized like About, with holdCornerShape keeping the
 * corner.
 */
#include "prefs/planetPrefs.h"
#include "prefs/prefsLayout.h"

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

void planetPrefs::buildTabBar()
{
    // One row per tab holds the object names, the caption texts and the sizes in twips; height is
    // the panel's fixed height.
    struct Design {
        const char* key;
        const char* stem;
        const char* frame;
        const char* icon;
        const char* iconClicked;
        const char* captionName;
        const char* caption;
        const char* panel;
        const char* panelCaption;
        const char* inner;
        qint32 left, width, iconLeft, iconTop, clickedTop, captionTop, height;
    };
    // clang-format off
    static const Design design[] = {
        {"general", "general", "fraGeneralButton", "imgGeneral", "imgGeneralClicked", "lblGeneral(0)",
         "General", "fraGeneral", "General", "fraGeneralInner", 240, 930, 165, 210, 225, 855, 3422},
        {"config", "config", "fraConfigButton", "imgConfig", "imgConfigClicked", "lblConfig(0)",
         "Config.", "fraConfig", "Configuration", "fraConfigInner", 1215, 930, 165, 210, 210, 855, 4852},
        {"fonts", "font", "fraFontsButton", "imgFonts", "imgFontsClicked", "lblFonts", "Fonts",
         "fraFonts", "Fonts", "fraFontsInner", 2280, 930, 165, 195, 195, 855, 3615},
        {"sounds", "sounds", "fraSoundsButton", "imgSounds", "imgSoundsClicked", "lblSounds",
         "Sounds", "fraSounds", "Sounds", "fraSoundsInner", 3315, 930, 165, 210, 210, 870, 1965},
        {"position", "position", "fraPositionButton", "imgPosition", "imgPositionClicked",
         "lblPosition(0)", "Position", "fraPosition", "Position", "fraPositionInner", 4410, 930, 165,
         210, 210, 855, 7440},
        {"development", "development", "fraDevelopmentButton", "imgDevelopment",
         "imgDevelopmentClicked", "lblDevelopment", "Development", "fraDevelopment", "Development",
         "fraDevelopmentInner", 5490, 1065, 232, 210, 210, 855, 6663},
        {"window", "windows", "fraWindowButton", "imgWindow", "imgWindowClicked", "lblWindow",
         "Window", "fraWindow", "Window", "fraWindowInner", 6615, 975, 180, 210, 210, 855, 6300},
        {"about", "about", "fraAboutButton", "imgAbout", "imgAboutClicked", "lblAbout", "About",
         "fraAbout", "About", nullptr, 7695, 975, 180, 225, 225, 855, 8580},
    };
    // clang-format on
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // Rows are read by tabs' index, so tabs must not hold more entries than design has rows.
        const Design& d = design[i];
        PrefsTab& tab = tabs[i];
        tab.key = QString::fromLatin1(d.key);
        tab.iconStem = QString::fromLatin1(d.stem);
        tab.fixedHeight = d.height;
        tab.button = named(new QFrame(this), d.frame);
        tab.button->setFrameShape(QFrame::NoFrame);
        placeTwips(tab.button, d.left, -15, d.width, 1140);
        tab.icon = named(new PictureBox(tab.button), d.icon);
        placeTwips(tab.icon, d.iconLeft, d.iconTop, 600, 600);
        tab.iconClicked = named(new PictureBox(tab.button), d.iconClicked);
        placeTwips(tab.iconClicked, d.iconLeft, d.clickedTop, 600, 600);
        // The pressed picture stays hidden until a press on the icon shows it.
        tab.iconClicked->hide();
        tab.caption = label(tab.button, d.captionName, QString::fromLatin1(d.caption));
        tab.caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont small = tab.caption->font();
        // Captions are drawn at 90% of the inherited point size, so 9 pt becomes 8.1 pt.
        small.setPointSizeF(small.pointSizeF() * 0.9);
        tab.caption->setFont(small);
        placeTwips(tab.caption, 0, d.captionTop, d.width, 240);

        tab.panel = named(new QGroupBox(QString::fromLatin1(d.panelCaption), this), d.panel);
        // Every panel starts at left 240, top 1150 and 8430 wide; positionPrefsFramesButtons later
        // widens it to the tab bar's edge.
        placeTwips(tab.panel, 240, 1150, 8430, d.height);
        tab.panel->setMouseTracking(true);
        if (d.inner) {
            tab.inner = named(new QFrame(tab.panel), d.inner);
            tab.inner->setFrameShape(QFrame::NoFrame);
            tab.inner->setMouseTracking(true);
            // The inner frame is inset 120 and 300 twips and is 420 shorter than its panel, so
            // General's 3422 gives 3002.
            placeTwips(tab.inner, 120, 300, 8190, d.height - 420);
        }
    }
    // Each tab's parts under the names the rest of the window uses.
    struct Names {
        QFrame** button;
        PictureBox** icon;
        PictureBox** iconClicked;
        QGroupBox** panel;
        QFrame** inner;
    };
    const Names names[] = {
        {&fraGeneralButton, &imgGeneral, &imgGeneralClicked, &fraGeneral, &fraGeneralInner},
        {&fraConfigButton, &imgConfig, &imgConfigClicked, &fraConfig, &fraConfigInner},
        {&fraFontsButton, &imgFonts, &imgFontsClicked, &fraFonts, &fraFontsInner},
        {&fraSoundsButton, &imgSounds, &imgSoundsClicked, &fraSounds, &fraSoundsInner},
        {&fraPositionButton, &imgPosition, &imgPositionClicked, &fraPosition, &fraPositionInner},
        {&fraDevelopmentButton, &imgDevelopment, &imgDevelopmentClicked, &fraDevelopment,
         &fraDevelopmentInner},
        {&fraWindowButton, &imgWindow, &imgWindowClicked, &fraWindow, &fraWindowInner},
        {&fraAboutButton, &imgAbout, &imgAboutClicked, &fraAbout, nullptr},
    };
    // names follows the same order as design, so names[i] and tabs[i] are the same tab. About's
    // null inner pointer is skipped.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        *names[i].button = tabs[i].button;
        *names[i].icon = tabs[i].icon;
        *names[i].iconClicked = tabs[i].iconClicked;
        *names[i].panel = tabs[i].panel;
        if (names[i].inner) *names[i].inner = tabs[i].inner;
    }
}

void planetPrefs::connectTabBar()
{
    for (const PrefsTab& tab : tabs) {
        // Each lambda keeps this address into tabs, so the entries must stay in place while the
        // connections live.
        const PrefsTab* row = &tab;
        // The icon makes way for its pressed picture, but keeps the pointer until the release.
        connect(tab.icon, &PictureBox::mouseDown, this, [row] {
            row->icon->setVeiled(true);
            row->iconClicked->show();
        });
        // The release reaches the picture that took the press, which is the plain icon.
        connect(tab.icon, &PictureBox::mouseUp, this, [this, row] { picButtonMouseUpEvent(*row); });
        connect(tab.iconClicked, &PictureBox::mouseUp, this,
                [this, row] { picButtonMouseUpEvent(*row); });
    }
    // Only the General icon keeps its pressed look after a click.
    // The release, and so the click, lands on whichever of its two pictures is under the pointer.
    for (PictureBox* picture : {imgGeneral, imgGeneralClicked})
        connect(picture, &PictureBox::clicked, this, [this] {
            imgGeneral->hide();
            imgGeneralClicked->show();
        });
}

// A linear search by key that returns nullptr when no tab has the key.
const PrefsTab* planetPrefs::tabFor(const QString& key) const
{
    for (const PrefsTab& tab : tabs)
        if (tab.key == key) return &tab;
    return nullptr;
}

void planetPrefs::positionPrefsFramesButtons()
{
    attempt(kPrefsUnit.site("positionPrefsFramesButtons"), [this] {
        // right is the right edge of About's button, the last one: 7695 + 975 gives 8670 twips
        // from the design.
        const double right = std::round(twipsOf(fraAboutButton, "twipsLeft") +
                                        twipsOf(fraAboutButton, "twipsWidth"));
        moveTwipsLeft(fraScrollbarCover, right - 690);
        // The outer width adds the 240 left margin plus 75, so 8670 gives 8985 twips.
        mOuterWidthTwips = right + 240 + 75;
        fitFrame();
        for (const PrefsTab& tab : tabs) {
            moveTwipsTop(tab.button, -15);
            // Each panel spans from 240 twips to the bar's edge and keeps its height. Only General
            // is left visible and boxed.
            placeTwips(tab.panel, 240, 1150, right - 240, twipsOf(tab.panel, "twipsHeight"));
            tab.panel->setVisible(tab.key == QLatin1String("general"));
            tab.button->setFrameShape(QFrame::NoFrame);
        }
        fraGeneralButton->setFrameShape(QFrame::Box);
        // Cancel's right edge lines up with the Window panel's right edge, and Save sits 50 twips
        // to the left of Cancel.
        const double cancelLeft = twipsOf(fraWindow, "twipsLeft") +
                                  twipsOf(fraWindow, "twipsWidth") -
                                  twipsOf(btnCancel, "twipsWidth");
        moveTwipsLeft(btnCancel, cancelLeft);
        moveTwipsLeft(btnSave, cancelLeft - twipsOf(btnSave, "twipsWidth") - 50);
        moveTwipsLeft(btnHelp, 240);
    });
}

void planetPrefs::setframeHeights()
{
    attempt(kPrefsUnit.site("setframeHeights"), [this] {
        // Fixed sizing gives each panel back its height from the table, keeping its place and
        // width.
        if (!prefsDynamicSizing) {
            for (const PrefsTab& tab : tabs)
                placeTwips(tab.panel, twipsOf(tab.panel, "twipsLeft"),
                           twipsOf(tab.panel, "twipsTop"), twipsOf(tab.panel, "twipsWidth"),
                           tab.fixedHeight);
        } else {
            // Every panel the size of About, so the layout recorded fits whichever tab is shown.
            const double width = twipsOf(fraAbout, "twipsWidth"),
                         height = twipsOf(fraAbout, "twipsHeight");
            for (const PrefsTab& tab : tabs)
                if (tab.panel != fraAbout)
                    placeTwips(tab.panel, twipsOf(tab.panel, "twipsLeft"),
                               twipsOf(tab.panel, "twipsTop"), width, height);
            SaveSizes();
        }
    });
}

void planetPrefs::clearBorderStyle()
{
    // This leaves no panel shown and no button boxed, ready for a single tab to be chosen.
    for (const PrefsTab& tab : tabs) {
        tab.panel->hide();
        tab.button->setFrameShape(QFrame::NoFrame);
    }
}

void planetPrefs::picButtonMouseUpEvent(const PrefsTab& tab)
{
    attempt(kPrefsUnit.site("picButtonMouseUpEvent"), [this, &tab] {
        // The press is undone: the pressed picture goes and the icon is unveiled.
        tab.iconClicked->hide();
        tab.icon->setVeiled(false);
        tab.icon->show();
        // The buttons are hidden while the panel changes and shown again at their new top.
        btnSave->hide();
        btnCancel->hide();
        btnHelp->hide();
        clearBorderStyle();
        gblLastSelectedTab = tab.key;
        // The choice is written to the settings file at once, not held until Save.
        sPutINISetting(gblSettingsSection, QStringLiteral("lastSelectedTab"), gblLastSelectedTab,
                       gblSettingsFile);
        tab.panel->show();
        tab.button->setFrameShape(QFrame::Box);

        // The buttons go 150 twips below the panel's bottom; General at top 1150 and height 3422
        // puts them at 4722.
        const double buttonsTop =
            twipsOf(tab.panel, "twipsTop") + twipsOf(tab.panel, "twipsHeight") + 150;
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
            // The target height is Help's bottom, plus the caption and one border turned from
            // pixels into twips, plus the 200-twip margin.
            prefsFormHeight =
                qint32(std::lround(twipsOf(btnHelp, "twipsTop") + twipsOf(btnHelp, "twipsHeight") +
                                   (caption + border) * twipsPerPixelY() + 200));
            fitFrame();
            keepBottomOnScreen();
        }

        // On the About tab the resizing box takes the place of the asterisk label.
        const bool about = tab.key == QLatin1String("about");
        lblAsterix->setVisible(!about);
        chkEnableResizing->setVisible(about);
    });
}

void planetPrefs::showLastTab()
{
    // A stored key that is not in kRestoreOrder, or that has no matching tab, opens no tab.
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
    // Pictures are looked for under the program folder's resources\images folder.
    const QString folder = platform().programFolder() + QStringLiteral("\\resources\\images\\");
    for (const PrefsTab& tab : tabs) {
        // Plain icons follow the icon size; at size 600 General's dark icon is
        // general-icon-dark-600.jpg. A missing file leaves the picture as it was.
        const QString file = folder + tab.iconStem + QStringLiteral("-icon-") + shade +
                             QLatin1Char('-') + QString::number(prefsIconSize) +
                             QStringLiteral(".jpg");
        if (fFExists(file)) tab.icon->loadPicture(file);
    }
    for (const PrefsTab& tab : tabs) {
        // Pressed pictures always use the 600 file, whatever the icon size.
        const QString file = folder + tab.iconStem + QStringLiteral("-icon-") + shade +
                             QStringLiteral("-600-clicked.jpg");
        if (fFExists(file)) tab.iconClicked->loadPicture(file);
    }
    // The key is recorded even when files were missing, so they are not looked for again until the
    // shade or the size changes.
    mIconSetLoaded = shade + QLatin1Char('-') + QString::number(prefsIconSize);
}

void planetPrefs::setIconImagesDark()
{
    attempt(kPrefsUnit.site("setIconImagesDark"),
            [this] { setIconImages(QStringLiteral("dark")); });
}

void planetPrefs::setIconImagesLight()
{
    attempt(kPrefsUnit.site("setIconImagesLight"),
            [this] { setIconImages(QStringLiteral("light")); });
}

void planetPrefs::loadHigherResImages()
{
    attempt(kPrefsUnit.site("loadHigherResImages"), [this] {
        // A minimised window, or fixed sizing, keeps the icons already on show.
        if (isMinimized() || !prefsDynamicSizing) return;
        // The icon size follows the window's width in twips.
        prefsIconSize = fIconSizeFor(widthTwips());
        // Every step of a corner drag comes here; the pictures already on show are not loaded
        // again (setIconImages).
        if (mnuDark->isChecked()) setIconImagesDark();
        else setIconImagesLight();
    });
}

void planetPrefs::fitFrame()
{
    // Dynamic sizing leaves the size to the user and only holds the corner shape.
    if (prefsDynamicSizing) {
        holdCornerShape();
        return;
    }
    // These are the frame's extra pixels outside the client area. The fixed size asked for is the
    // outer size in twips less these.
    const int frameWidth = frameGeometry().width() - width();
    const int frameHeight = frameGeometry().height() - height();
    setFixedWidth(twipsToPixelsX(fFixedFormWidth(mOuterWidthTwips)) - frameWidth);
    // A height of zero or less, before any tab has set one, leaves the height free.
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
    // With the available bottom at 1079 and a frame 800 high, the top becomes 280. A frame taller
    // than the available area is held at area.top().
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
    // A right press on the window itself opens the popup; other buttons do nothing here.
    if (event->button() == Qt::RightButton)
        prefsMnuPopmenu->popup(event->globalPosition().toPoint());
}

void planetPrefs::mouseMoveEvent(QMouseEvent*)
{
    // Any move over the window brings back the scrollbar cover that eventFilter hides over the
    // About text.
    fraScrollbarCover->show();
}

bool planetPrefs::eventFilter(QObject* watched, QEvent* event)
{
    // A right press on any widget marked offersMenu opens the popup and is consumed.
    if (event->type() == QEvent::MouseButtonPress && watched->property("offersMenu").toBool()) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            prefsMnuPopmenu->popup(press->globalPosition().toPoint());
            return true;
        }
    }
    // The Position panel's own frame offers no menu; the press stops there.
    if (event->type() == QEvent::MouseButtonPress && watched == fraPosition) return true;
    // Moving over the About panel shows the cover, and moving over the cover or the text hides it.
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
