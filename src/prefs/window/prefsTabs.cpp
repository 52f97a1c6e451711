#include "prefs/controls/panelScroller.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsBuildSteps.h"
#include "prefs/window/prefsTabButton.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "platform/platform.h"
#include "prefs/binding/storedPreferences.h"
#include "prefs/rules/resizeRules.h"
#include "settings/settingsFile.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

// Order in which a stored tab is looked for.
const char* const kRestoreOrder[] = {"general", "config", "position", "development",
                                     "fonts",   "sounds", "window",   "about"};

// The tab chosen is the one the window opens at next.
void storeSelectedTab(const QString& key)
{
    gblLastSelectedTab = key;
    sPutINISetting(gblSettingsSection, QStringLiteral("lastSelectedTab"), gblLastSelectedTab,
                   gblSettingsFile);
}

// Every panel hidden and every tab button without its frame.
void clearBorderStyle(const std::array<PrefsTab, 8>& tabs)
{
    for (const PrefsTab& tab : tabs) {
        tab.panel->hide();
        tab.button->setFrameShape(QFrame::NoFrame);
    }
}

// A screen reader is told which tab is selected.
void markSelectedTab(const std::array<PrefsTab, 8>& tabs)
{
    for (const PrefsTab& tab : tabs) tab.button->tellSelectionChanged();
}

// The tab bar's icons in the shade at the size given. The set on show is named in `shown` (shade
// and size; empty before the first): each step of a corner drag and each tick of the automatic
// theme comes here, and the pictures already on show are the right ones then.
void showIconSet(const std::array<PrefsTab, 8>& tabs, const QString& shade, qint32 size,
                 QString& shown)
{
    if (shown == shade + QLatin1Char('-') + QString::number(size)) return;
    const QString folder = platform().programFolder() + QStringLiteral("\\resources\\images\\");
    for (const PrefsTab& tab : tabs) {
        const QString file = folder + tab.iconStem + QStringLiteral("-icon-") + shade +
                             QLatin1Char('-') + QString::number(size) + QStringLiteral(".jpg");
        if (fFExists(file)) tab.icon->loadPicture(file);
    }
    for (const PrefsTab& tab : tabs) {
        const QString file = folder + tab.iconStem + QStringLiteral("-icon-") + shade +
                             QStringLiteral("-600-clicked.jpg");
        if (fFExists(file)) tab.iconClicked->loadPicture(file);
    }
    shown = shade + QLatin1Char('-') + QString::number(size);
}

} // namespace

void buildTabBar(planetPrefs& window)
{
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
    // A row per tab, in the tab bar's order, which PrefsPanel names.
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
    for (std::size_t i = 0; i < window.tabs.size(); ++i) {
        const Design& d = design[i];
        PrefsTab& tab = window.tabs[i];
        tab.key = QString::fromLatin1(d.key);
        tab.iconStem = QString::fromLatin1(d.stem);
        tab.fixedHeight = d.height;
        tab.button = named(new PrefsTabButton(&window), d.frame);
        placeTwips(tab.button, d.left, -15, d.width, 1140);
        tab.icon = named(new PictureBox(tab.button), d.icon);
        placeTwips(tab.icon, d.iconLeft, d.iconTop, 600, 600);
        tab.iconClicked = named(new PictureBox(tab.button), d.iconClicked);
        placeTwips(tab.iconClicked, d.iconLeft, d.clickedTop, 600, 600);
        tab.iconClicked->hide();
        tab.caption = label(tab.button, d.captionName, QString::fromLatin1(d.caption));
        tab.caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont small = tab.caption->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        tab.caption->setFont(small);
        placeTwips(tab.caption, 0, d.captionTop, d.width, 240);

        tab.panel = named(new QGroupBox(QString::fromLatin1(d.panelCaption), &window), d.panel);
        placeTwips(tab.panel, 240, 1150, 8430, d.height);
        tab.panel->setMouseTracking(true);
        if (d.inner) {
            tab.inner = named(new QFrame(tab.panel), d.inner);
            tab.inner->setFrameShape(QFrame::NoFrame);
            tab.inner->setMouseTracking(true);
            tab.scroller = new PanelScroller(tab.inner, tab.panel);
            tab.scroller->setObjectName(QString::fromLatin1(d.inner) + QStringLiteral("Scroll"));
            placeTwips(tab.scroller, 120, 300, 8190, d.height - 420);
            placeTwips(tab.inner, 0, 0, 8190, d.height - 420);
        }
        tab.button->setCaption(tab.caption);
        tab.button->setPanel(tab.panel);
    }
}

void connectTabBar(planetPrefs& window)
{
    for (const PrefsTab& tab : window.tabs) {
        const PrefsTab* row = &tab;
        // The icon makes way for its pressed picture, but keeps the pointer until the release.
        QObject::connect(tab.icon, &PictureBox::mouseDown, &window, [row] {
            row->icon->setVeiled(true);
            row->iconClicked->show();
        });
        // The release reaches the picture that took the press, which is the plain icon.
        QObject::connect(tab.icon, &PictureBox::mouseUp, &window,
                         [&window, row] { window.chooseTab(*row, Qt::MouseFocusReason); });
        QObject::connect(tab.iconClicked, &PictureBox::mouseUp, &window,
                         [&window, row] { window.chooseTab(*row, Qt::MouseFocusReason); });
    }
    // Only the General icon keeps its pressed look after a click.
    // The release, and so the click, lands on whichever of its two pictures is under the pointer.
    const PrefsTab* general = &window.tabOf(PrefsPanel::General);
    for (PictureBox* picture : {general->icon, general->iconClicked})
        QObject::connect(picture, &PictureBox::clicked, &window, [general] {
            general->icon->hide();
            general->iconClicked->show();
        });
}

const PrefsTab* planetPrefs::tabFor(const QString& key) const
{
    for (const PrefsTab& tab : tabs)
        if (tab.key == key) return &tab;
    return nullptr;
}

void planetPrefs::positionPrefsFramesButtons()
{
    attempt(kPrefsUnit.site("positionPrefsFramesButtons"), [this] {
        mFrame.layOut();
        for (const PrefsTab& tab : tabs) {
            tab.panel->setVisible(tab.key == QLatin1String("general"));
            tab.button->setFrameShape(QFrame::NoFrame);
        }
        tabOf(PrefsPanel::General).button->setFrameShape(QFrame::Box);
        markSelectedTab(tabs);
    });
}

void planetPrefs::setframeHeights()
{
    attempt(kPrefsUnit.site("setframeHeights"), [this] { mFrame.fitPanels(); });
}

void planetPrefs::fitToText()
{
    attempt(kPrefsUnit.site("fitToText"), [this] { mFrame.fitToText(); });
}

void planetPrefs::picButtonMouseUpEvent(const PrefsTab& tab)
{
    attempt(kPrefsUnit.site("picButtonMouseUpEvent"), [this, &tab] {
        // Every tab shows its plain icon again, so a pressed look left on another (General's
        // stays after its click) goes once a different tab is chosen.
        for (const PrefsTab& each : tabs) {
            each.iconClicked->hide();
            each.icon->setVeiled(false);
            each.icon->show();
        }
        btnSave->hide();
        btnCancel->hide();
        btnHelp->hide();
        clearBorderStyle(tabs);
        storeSelectedTab(tab.key);
        tab.panel->show();
        tab.button->setFrameShape(QFrame::Box);
        markSelectedTab(tabs);
        mFrame.placeButtonsBelow(tab);
        if (!prefsDynamicSizing) mFrame.fitHeightToButtons();

        const bool about = tab.key == QLatin1String("about");
        lblAsterix->setVisible(!about);
        chkEnableResizing->setVisible(about);
    });
}

void planetPrefs::showLastTab()
{
    for (const char* key : kRestoreOrder) {
        if (gblLastSelectedTab != QLatin1String(key)) continue;
        if (const PrefsTab* tab = tabFor(QString::fromLatin1(key)))
            chooseTab(*tab, Qt::OtherFocusReason);
    }
}

void settleSelectedTab()
{
    // The window opens at the stored tab, which it stores as it chooses it.
    for (const char* key : kRestoreOrder) {
        if (gblLastSelectedTab != QLatin1String(key)) continue;
        attempt(kPrefsUnit.site("picButtonMouseUpEvent"),
                [key] { storeSelectedTab(QString::fromLatin1(key)); });
    }
}

void planetPrefs::setIconImagesDark()
{
    attempt(kPrefsUnit.site("setIconImagesDark"),
            [this] { showIconSet(tabs, QStringLiteral("dark"), prefsIconSize, mIconSetLoaded); });
}

void planetPrefs::setIconImagesLight()
{
    attempt(kPrefsUnit.site("setIconImagesLight"),
            [this] { showIconSet(tabs, QStringLiteral("light"), prefsIconSize, mIconSetLoaded); });
}

void planetPrefs::loadHigherResImages()
{
    attempt(kPrefsUnit.site("loadHigherResImages"), [this] {
        if (isMinimized() || !prefsDynamicSizing) return;
        prefsIconSize = fIconSizeFor(widthTwips());
        // Every step of a corner drag comes here; the pictures already on show are not loaded
        // again (showIconSet).
        if (menu.mnuDark->isChecked()) setIconImagesDark();
        else setIconImagesLight();
    });
}

void planetPrefs::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The window manager's frame arrives after the window is first shown (and again when it is
    // brought back from minimised): the outer width is held with the frame as it is now.
    if (isVisible()) mFrame.followFrame();
}

void planetPrefs::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The frame, and so the room the screen leaves for the panel, is known only once the window
    // is on the screen; a window manager can add it without moving the window, and it is looked
    // for again a moment later.
    mFrame.refit();
    QTimer::singleShot(300, this, [this] { mFrame.followFrame(); });
}

void planetPrefs::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        menu.prefsMnuPopmenu->popup(event->globalPosition().toPoint());
}

void planetPrefs::mouseMoveEvent(QMouseEvent*)
{
    aboutPanel.fraScrollbarCover->show();
}

bool planetPrefs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->property("offersMenu").toBool()) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            menu.prefsMnuPopmenu->popup(press->globalPosition().toPoint());
            return true;
        }
    }
    // The Position panel's own frame offers no menu; the press stops there.
    if (event->type() == QEvent::MouseButtonPress && watched == tabOf(PrefsPanel::Position).panel)
        return true;
    if (event->type() == QEvent::MouseMove) {
        QFrame* cover = aboutPanel.fraScrollbarCover;
        if (watched == tabOf(PrefsPanel::About).panel) cover->show();
        if (watched == cover || watched == aboutPanel.txtAboutText->viewport()) {
            cover->hide();
            // Handled here: passed on, it would reach the panel and bring the cover back.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
