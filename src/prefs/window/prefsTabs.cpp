#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsTabButton.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "display/twips.h"
#include "platform/platform.h"
#include "prefs/binding/storedPreferences.h"
#include "prefs/rules/resizeRules.h"
#include "settings/settingsFile.h"

#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The About panel ends this far below its lowest control, as designed.
constexpr double kAboutBottomMargin = 270;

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

// A panel grid's minimum width (across < 0) or its height at that width, in pixels.
int gridMeasure(const PrefsTab& tab, int across)
{
    // Measuring a panel's grid lays out every wrapped note in it, the most of what building the
    // window costs. The answer depends only on the panel's texts (fixed), which of its controls
    // show, their fonts, the screen's dots per inch and the width, so each answer is kept for the
    // next build of the window.
    static QHash<QString, int> known;
    QString key = tab.key + QLatin1Char('@') + QString::number(across) + QLatin1Char('@') +
                  QString::number(tab.inner->logicalDpiY());
    // A font's key is slow to spell out and most controls share one: a control in the same font
    // as the one before it adds only its mark.
    QFont previous;
    bool first = true;
    for (const QWidget* control : tab.inner->findChildren<QWidget*>()) {
        key += QLatin1Char(control->isVisibleTo(tab.inner) ? '|' : '-');
        if (first || control->font() != previous) {
            previous = control->font();
            key += previous.key();
            first = false;
        }
    }
    auto found = known.constFind(key);
    if (found == known.constEnd()) {
        const QLayout* layout = tab.inner->layout();
        const int measured = across < 0                    ? layout->totalMinimumSize().width()
                             : layout->hasHeightForWidth() ? layout->totalHeightForWidth(across)
                                                           : layout->totalSizeHint().height();
        found = known.insert(key, measured);
    }
    return *found;
}

// The height a panel of this width needs to show its controls unsqueezed.
double neededPanelHeight(const PrefsTab& tab, double width)
{
    if (!tab.inner) {
        // A panel placed control by control ends as far below its lowest control as designed.
        double lowest = 0;
        for (const QWidget* control : tab.panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (placedInTwips(control))
                lowest = std::max(lowest,
                                  twipsOf(control, "twipsTop") + twipsOf(control, "twipsHeight"));
        return lowest + kAboutBottomMargin;
    }
    if (!tab.inner->layout()) return 0;
    return 300 + pixelsToTwipsY(gridMeasure(tab, twipsToPixelsX(width - 240))) + 120;
}

void placePanel(const PrefsTab& tab, double width, double height)
{
    placeTwips(tab.panel, twipsOf(tab.panel, "twipsLeft"), twipsOf(tab.panel, "twipsTop"), width,
               height);
    // The grid fills its panel inside the design's margins, so a taller panel gives the notes
    // the room to wrap into.
    if (tab.inner) placeTwips(tab.inner, 120, 300, width - 240, height - 420);
}

// Each panel at its design height, or taller where its grid needs it.
void fitPanelHeights(const std::array<PrefsTab, 8>& tabs)
{
    for (const PrefsTab& tab : tabs) {
        const double width = twipsOf(tab.panel, "twipsWidth");
        placePanel(tab, width, std::max<double>(tab.fixedHeight, neededPanelHeight(tab, width)));
    }
}

// Save, Close, Help and the note beside them below the tab's panel.
void placeFormButtons(const planetPrefs& window, const PrefsTab& tab)
{
    const double top = twipsOf(tab.panel, "twipsTop") + twipsOf(tab.panel, "twipsHeight") + 150;
    for (QWidget* control :
         {static_cast<QWidget*>(window.btnSave), static_cast<QWidget*>(window.btnCancel),
          static_cast<QWidget*>(window.btnHelp)}) {
        moveTwipsTop(control, top);
        control->show();
    }
    if (window.prefsDynamicSizing) {
        // Scaled with the window; only the tab decides how far down they stand.
        moveTwipsTop(window.lblAsterix, top);
        moveTwipsTop(window.chkEnableResizing, top);
        return;
    }
    // The note and the check box fill the room between Help and Save, and take more lines
    // where their text wraps; the window grows below them by as much.
    const double left =
        twipsOf(window.btnHelp, "twipsLeft") + twipsOf(window.btnHelp, "twipsWidth") + 120;
    const double width = twipsOf(window.btnSave, "twipsLeft") - 100 - left;
    for (QWidget* note : {static_cast<QWidget*>(window.lblAsterix),
                          static_cast<QWidget*>(window.chkEnableResizing)}) {
        const double height = designTwipsOf(note, "twipsHeight");
        placeTwips(note, left, top, width, height);
        const int more = textShortfall(note).height();
        if (more > 0) placeTwips(note, left, top, width, height + pixelsToTwipsY(more));
    }
}

// The lowest of the buttons and the note beside them, in the client area.
double formButtonsBottom(const planetPrefs& window)
{
    // The note beside the buttons reaches below them by design; the window grows by as much as
    // the note has grown.
    const double top = twipsOf(window.btnHelp, "twipsTop");
    double grown = 0;
    for (QWidget* note : {static_cast<QWidget*>(window.lblAsterix),
                          static_cast<QWidget*>(window.chkEnableResizing)})
        grown = std::max(grown, twipsOf(note, "twipsHeight") - designTwipsOf(note, "twipsHeight"));
    return std::max(top + twipsOf(window.btnHelp, "twipsHeight"),
                    top + designTwipsOf(window.btnHelp, "twipsHeight") + grown);
}

// Moves the window back where a taller panel or a wider tab bar has pushed it off the screen.
void keepOnScreen(planetPrefs& window)
{
    // A taller panel grows the window downwards, a larger font also to the right. Where that
    // would put Save and Close beyond the screen's edge, the window moves back as far as it
    // must, never past the screen's top or left.
    if (!window.isVisible() || !window.isNormalState()) return;
    const QScreen* shownOn = window.screen();
    if (!shownOn) return;
    const QRect area = shownOn->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (frame.bottom() <= area.bottom() && frame.right() <= area.right()) return;
    const int left = frame.right() <= area.right()
                         ? frame.left()
                         : std::max(area.left(), area.right() + 1 - frame.width());
    const int top = frame.bottom() <= area.bottom()
                        ? frame.top()
                        : std::max(area.top(), area.bottom() + 1 - frame.height());
    window.move(left, top);
}

// Every panel hidden and every tab button without its frame.
void clearBorderStyle(const std::array<PrefsTab, 8>& tabs)
{
    for (const PrefsTab& tab : tabs) {
        tab.panel->hide();
        tab.button->setFrameShape(QFrame::NoFrame);
    }
}

} // namespace

void planetPrefs::buildTabBar()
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
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const Design& d = design[i];
        PrefsTab& tab = tabs[i];
        tab.key = QString::fromLatin1(d.key);
        tab.iconStem = QString::fromLatin1(d.stem);
        tab.fixedHeight = d.height;
        tab.button = named(new PrefsTabButton(this), d.frame);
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

        tab.panel = named(new QGroupBox(QString::fromLatin1(d.panelCaption), this), d.panel);
        placeTwips(tab.panel, 240, 1150, 8430, d.height);
        tab.panel->setMouseTracking(true);
        if (d.inner) {
            tab.inner = named(new QFrame(tab.panel), d.inner);
            tab.inner->setFrameShape(QFrame::NoFrame);
            tab.inner->setMouseTracking(true);
            placeTwips(tab.inner, 120, 300, 8190, d.height - 420);
        }
        tab.button->setCaption(tab.caption);
        tab.button->setPanel(tab.panel);
    }
}

void planetPrefs::connectTabBar()
{
    for (const PrefsTab& tab : tabs) {
        const PrefsTab* row = &tab;
        // The icon makes way for its pressed picture, but keeps the pointer until the release.
        connect(tab.icon, &PictureBox::mouseDown, this, [row] {
            row->icon->setVeiled(true);
            row->iconClicked->show();
        });
        // The release reaches the picture that took the press, which is the plain icon.
        connect(tab.icon, &PictureBox::mouseUp, this,
                [this, row] { chooseTab(*row, Qt::MouseFocusReason); });
        connect(tab.iconClicked, &PictureBox::mouseUp, this,
                [this, row] { chooseTab(*row, Qt::MouseFocusReason); });
    }
    // Only the General icon keeps its pressed look after a click.
    // The release, and so the click, lands on whichever of its two pictures is under the pointer.
    const PrefsTab* general = &tabOf(PrefsPanel::General);
    for (PictureBox* picture : {general->icon, general->iconClicked})
        connect(picture, &PictureBox::clicked, this, [general] {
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
        layOutFrame();
        for (const PrefsTab& tab : tabs) {
            tab.panel->setVisible(tab.key == QLatin1String("general"));
            tab.button->setFrameShape(QFrame::NoFrame);
        }
        tabOf(PrefsPanel::General).button->setFrameShape(QFrame::Box);
        markSelectedTab();
    });
}

void planetPrefs::layOutFrame()
{
    refreshGrids(this);
    const double right = layOutTabBar();
    moveTwipsLeft(aboutPanel.fraScrollbarCover, right - 690);
    mOuterWidthTwips = right + 240 + 75;
    mFixedWidthTwips = std::max(kFixedFormWidth, mOuterWidthTwips);
    fitFrame();
    for (const PrefsTab& tab : tabs)
        placeTwips(tab.panel, 240, mPanelTopTwips, right - 240, twipsOf(tab.panel, "twipsHeight"));
    aboutPanel.fitToText(tabOf(PrefsPanel::About).panel);
    if (!prefsDynamicSizing) fitPanelHeights(tabs);
    for (QPushButton* button : {btnSave, btnCancel, btnHelp}) placeToText(button);
    const QGroupBox* window = tabOf(PrefsPanel::Window).panel;
    const double cancelLeft = twipsOf(window, "twipsLeft") + twipsOf(window, "twipsWidth") -
                              twipsOf(btnCancel, "twipsWidth");
    moveTwipsLeft(btnCancel, cancelLeft);
    moveTwipsLeft(btnSave, cancelLeft - twipsOf(btnSave, "twipsWidth") - 50);
    moveTwipsLeft(btnHelp, 240);
}

double planetPrefs::layOutTabBar()
{
    // A caption keeps this much clear of its button's frame on either side (pixels).
    constexpr int kCaptionPadding = 3;
    // A button wider than designed pushes the ones after it along, so the design's gaps stay;
    // a taller one pushes the panels down.
    double along = 0, lowest = 0;
    for (const PrefsTab& tab : tabs) {
        const double designWidth = designTwipsOf(tab.button, "twipsWidth");
        const double designCaption = designTwipsOf(tab.caption, "twipsHeight");
        const QFontMetrics metrics(tab.caption->font());
        const double width =
            std::max(designWidth, pixelsToTwipsX(metrics.horizontalAdvance(tab.caption->text()) +
                                                 2 * kCaptionPadding));
        const double caption = std::max(designCaption, pixelsToTwipsY(metrics.height()));
        const double height = designTwipsOf(tab.button, "twipsHeight") + caption - designCaption;
        placeTwips(tab.button, designTwipsOf(tab.button, "twipsLeft") + along, -15, width, height);
        placeTwips(tab.caption, 0, designTwipsOf(tab.caption, "twipsTop"), width, caption);
        // The pictures stay in the middle of a wider button.
        for (PictureBox* picture : {tab.icon, tab.iconClicked})
            moveTwipsLeft(picture, designTwipsOf(picture, "twipsLeft") + (width - designWidth) / 2);
        along += width - designWidth;
        lowest = std::max(lowest, -15 + height);
    }
    mPanelTopTwips = 1150 + std::max(0.0, lowest - 1125);

    const PrefsTabButton* last = tabOf(PrefsPanel::About).button;
    double right = std::round(twipsOf(last, "twipsLeft") + twipsOf(last, "twipsWidth"));
    // A panel's grid narrower than its captions and controls need would cut them at its right.
    for (const PrefsTab& tab : tabs)
        if (tab.inner && tab.inner->layout())
            right = std::max(right, 240 + 240 + pixelsToTwipsX(gridMeasure(tab, -1)));
    return right;
}

void planetPrefs::setframeHeights()
{
    attempt(kPrefsUnit.site("setframeHeights"), [this] {
        if (!prefsDynamicSizing) {
            fitPanelHeights(tabs);
            return;
        }
        // Every panel the size of About, so the layout recorded fits whichever tab is shown;
        // taller where a panel's text needs more.
        const QGroupBox* about = tabOf(PrefsPanel::About).panel;
        const double across = twipsOf(about, "twipsWidth");
        double common = twipsOf(about, "twipsHeight");
        for (const PrefsTab& tab : tabs) common = std::max(common, neededPanelHeight(tab, across));
        const bool grown = common > twipsOf(about, "twipsHeight");
        for (const PrefsTab& tab : tabs)
            if (tab.panel != about || grown) placePanel(tab, across, common);
        if (grown) {
            // The buttons go below the taller panels, and the window holds them, before the
            // layout is recorded.
            for (const PrefsTab& tab : tabs)
                if (tab.panel->isVisible()) placeFormButtons(*this, tab);
            const int client = twipsToPixelsY(formButtonsBottom(*this) + 200);
            // The fixed height no longer holds; from here on the height is the user's.
            setMinimumHeight(0);
            setMaximumHeight(QWIDGETSIZE_MAX);
            if (client > height()) resize(width(), client);
        }
        SaveSizes();
    });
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
        markSelectedTab();
        placeFormButtons(*this, tab);
        if (!prefsDynamicSizing) fitHeightToButtons();

        const bool about = tab.key == QLatin1String("about");
        lblAsterix->setVisible(!about);
        chkEnableResizing->setVisible(about);
    });
}

void planetPrefs::fitHeightToButtons()
{
    // The client area ends 200 twips below the buttons. The frame adds its caption and borders
    // around it, and is known only once the window is on the screen, so the client area is what
    // is held.
    mClientHeightTwips = formButtonsBottom(*this) + 200;
    fitFrame();
    keepOnScreen(*this);
}

void planetPrefs::fitToText()
{
    attempt(kPrefsUnit.site("fitToText"), [this] {
        // While the window is resized by its corner, its size is the user's and the text
        // follows it.
        if (prefsDynamicSizing) return;
        layOutFrame();
        for (const PrefsTab& tab : tabs)
            if (tab.panel->isVisible()) {
                placeFormButtons(*this, tab);
                fitHeightToButtons();
            }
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

void planetPrefs::setIconImages(const QString& shade)
{
    // Each step of a corner drag and each tick of the automatic theme comes here; the pictures
    // already on show are the right ones then.
    if (mIconSetLoaded == shade + QLatin1Char('-') + QString::number(prefsIconSize)) return;
    const QString folder = platform().programFolder() + QStringLiteral("\\resources\\images\\");
    for (const PrefsTab& tab : tabs) {
        const QString file = folder + tab.iconStem + QStringLiteral("-icon-") + shade +
                             QLatin1Char('-') + QString::number(prefsIconSize) +
                             QStringLiteral(".jpg");
        if (fFExists(file)) tab.icon->loadPicture(file);
    }
    for (const PrefsTab& tab : tabs) {
        const QString file = folder + tab.iconStem + QStringLiteral("-icon-") + shade +
                             QStringLiteral("-600-clicked.jpg");
        if (fFExists(file)) tab.iconClicked->loadPicture(file);
    }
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
    mFittedFrame = QSize(frameWidth, frameHeight);
    setFixedWidth(twipsToPixelsX(fFixedFormWidth(mOuterWidthTwips, mFixedWidthTwips)) - frameWidth);
    if (mClientHeightTwips > 0) {
        setFixedHeight(twipsToPixelsY(mClientHeightTwips));
        prefsFormHeight = qint32(std::lround(mClientHeightTwips + frameHeight * twipsPerPixelY()));
    }
}

void planetPrefs::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The window manager's frame arrives after the window is first shown (and again when it is
    // brought back from minimised): the outer width is held with the frame as it is now.
    const QSize frame(frameGeometry().width() - width(), frameGeometry().height() - height());
    if (isVisible() && frame != mFittedFrame) fitFrame();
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
    if (event->button() == Qt::RightButton)
        prefsMnuPopmenu->popup(event->globalPosition().toPoint());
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
            prefsMnuPopmenu->popup(press->globalPosition().toPoint());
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
