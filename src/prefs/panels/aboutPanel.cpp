// The About panel: the version, the about text, the four buttons, and the window's menu entries
// that lead to the same pages as the widget's menu.

#include "prefs/panels/aboutPanel.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsBuildSteps.h"

#include "core/errorReport.h"
#include "display/cwAbout.h"
#include "display/twips.h"
#include "menu/links.h"
#include "platform/platform.h"
#include "prefs/controls/eventHook.h"
#include "prefs/controls/loadFileToTB.h"
#include "prefs/window/prefsAccessibility.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QtMath>

#include <algorithm>

namespace {

// The cover is wider than the scroll bar it hides: the text keeps clear of the rest of it, on
// every side alike, so nothing of it is ever under the cover.
void keepTextClearOfCover(QPlainTextEdit* box, const QWidget* cover)
{
    constexpr int kUsualMargin = 4;
    const int pageRight =
        box->geometry().right() - box->frameWidth() - box->verticalScrollBar()->sizeHint().width();
    const int underCover = pageRight - cover->geometry().left() + 1;
    box->document()->setDocumentMargin(kUsualMargin + std::max(0, underCover));
}

// Where the version's second dot is drawn in the dots' label (pixels from its left).
constexpr const char* kSecondDotProperty = "secondDot";

// Draws the dots' label as its two dots, the second where placeVersion put it; the blanks of its
// text between them take whatever room the font gives them, which is never the minor number's.
bool drawDots(QLabel* dots, QEvent* event)
{
    if (event->type() != QEvent::Paint || !dots->property(kSecondDotProperty).isValid())
        return false;
    QPainter painter(dots);
    const QRect room = dots->contentsRect();
    const int second = dots->property(kSecondDotProperty).toInt();
    for (const int left : {0, second})
        dots->style()->drawItemText(&painter, room.adjusted(left, 0, 0, 0), int(dots->alignment()),
                                    dots->palette(), dots->isEnabled(), QStringLiteral("."),
                                    dots->foregroundRole());
    return true;
}

// A button just wide enough for its caption reads as a caption in a box: half a line's height
// is kept clear on either side of it and a sixth above and below. Returns the twips it grew.
double padCaption(QPushButton* button)
{
    const int line = button->fontMetrics().height();
    const int wanted = button->fontMetrics().horizontalAdvance(shownText(button->text())) + line;
    const int wantedHeight = line + line / 3;
    const double wider = pixelsToTwipsX(std::max(0, wanted - button->width()));
    const double taller = pixelsToTwipsY(std::max(0, wantedHeight - button->height()));
    if (wider > 0 || taller > 0)
        placeTwips(button, twipsOf(button, "twipsLeft"), twipsOf(button, "twipsTop"),
                   twipsOf(button, "twipsWidth") + wider, twipsOf(button, "twipsHeight") + taller);
    return wider;
}

} // namespace

void AboutPanel::build(QWidget* panel)
{
    auto at = [](QWidget* control, double left, double top, double width, double height) {
        placeTwips(control, left, top, width, height);
        return control;
    };
    at(label(panel, "Label74", QStringLiteral("Version")), 300, 400, 2000, 285);
    lblMajorVersion = label(panel, "lblMajorVersion", QStringLiteral("0"));
    at(lblMajorVersion, 2400, 400, 300, 285);
    lblDotDot = label(panel, "lblDotDot", QStringLiteral(".        ."));
    at(lblDotDot, 2700, 400, 700, 285);
    lblMinorVersion = label(panel, "lblMinorVersion", QStringLiteral("0"));
    at(lblMinorVersion, 2950, 400, 300, 285);
    lblRevisionNum = label(panel, "lblRevisionNum", QStringLiteral("0"));
    at(lblRevisionNum, 3400, 400, 600, 285);
    EventHook::install(lblDotDot,
                       [dots = lblDotDot](QEvent* event) { return drawDots(dots, event); });
    // The caption reads the version whole; its pieces are not read one by one.
    for (QLabel* piece : {lblMajorVersion, lblDotDot, lblMinorVersion, lblRevisionNum})
        readAsPartOfAnother(piece);
    at(label(panel, "Label65", QStringLiteral("Originator")), 300, 760, 2000, 285);
    at(label(panel, "Label61", QString::fromUtf8(ZAVOZI_ORIGINATOR)), 2400, 760, 5500, 285);
    at(label(panel, "Label63", QStringLiteral("Current Developer")), 300, 1120, 2000, 285);
    at(label(panel, "Label60", QString::fromUtf8(ZAVOZI_DEVELOPER)), 2400, 1120, 5500, 285);
    at(label(panel, "Label10", QStringLiteral("Target")), 300, 1480, 2000, 285);
    // The design's doubled ampersand shows as one.
    at(label(panel, "Label17", QStringLiteral("Windows XP, Vista, 7, 8, 10  & 11 + ReactOS")), 2400,
       1480, 5500, 285);
    at(label(panel, "Label20", QStringLiteral("(32bit WoW64)")), 2400, 1800, 5500, 285);
    txtAboutText = named(new QPlainTextEdit(panel), "txtAboutText");
    txtAboutText->setReadOnly(true);
    txtAboutText->setAccessibleName(QStringLiteral("About text"));
    // Shown only when the about text cannot be read from the program's folder.
    txtAboutText->setPlainText(QStringLiteral(
        "Zavozi shows one picture on your desktop.\n\nThe rest of this text is read from "
        "resources/txt/about.txt in the program's folder, which could not be found."));
    txtAboutText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAboutText->setMouseTracking(true);
    txtAboutText->viewport()->setMouseTracking(true);
    at(txtAboutText, 150, 2250, 8250, 5500);
    fraScrollbarCover = named(new QFrame(panel), "fraScrollbarCover");
    fraScrollbarCover->setFrameShape(QFrame::NoFrame);
    fraScrollbarCover->setAutoFillBackground(true);
    fraScrollbarCover->setMouseTracking(true);
    at(fraScrollbarCover, 7980, 2250, 420, 5500);
    btnDonate = named(new QPushButton(QStringLiteral("&Donate"), panel), "btnDonate");
    at(btnDonate, 150, 7950, 1320, 360);
    btnUpdate = named(new QPushButton(QStringLiteral("&Update"), panel), "btnUpdate");
    at(btnUpdate, 1590, 7950, 1320, 360);
    btnFacebook = named(new QPushButton(QStringLiteral("&Facebook"), panel), "btnFacebook");
    at(btnFacebook, 3030, 7950, 1320, 360);
    btnAboutDebugInfo =
        named(new QPushButton(QStringLiteral("Debug &Info."), panel), "btnAboutDebugInfo");
    at(btnAboutDebugInfo, 4470, 7950, 1320, 360);
}

void connectAboutHandlers(planetPrefs& window)
{
    const AboutPanel& panel = window.aboutPanel;
    QObject::connect(panel.btnDonate, &QPushButton::clicked, &window,
                     &planetPrefs::btnDonate_Click);
    QObject::connect(panel.btnUpdate, &QPushButton::clicked, &window,
                     &planetPrefs::btnUpdate_Click);
    QObject::connect(panel.btnFacebook, &QPushButton::clicked, &window,
                     &planetPrefs::btnFacebook_Click);
    QObject::connect(panel.btnAboutDebugInfo, &QPushButton::clicked, &window,
                     &planetPrefs::btnAboutDebugInfo_Click);
    QObject::connect(window.menu.mnuAbout, &QAction::triggered, &window,
                     &planetPrefs::mnuAbout_Click);
    QObject::connect(window.menu.mnuCoffee, &QAction::triggered, &window,
                     &planetPrefs::mnuCoffee_Click);
    QObject::connect(window.menu.mnuSupport, &QAction::triggered, &window,
                     &planetPrefs::mnuSupport_Click);

    for (QWidget* placed : {static_cast<QWidget*>(panel.txtAboutText),
                            static_cast<QWidget*>(panel.fraScrollbarCover)})
        EventHook::install(placed, [&window](QEvent* event) {
            const AboutPanel& about = window.aboutPanel;
            if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
                keepTextClearOfCover(about.txtAboutText, about.fraScrollbarCover);
            return false;
        });

    // The window's menu, never the text box's own edit menu.
    panel.txtAboutText->setContextMenuPolicy(Qt::PreventContextMenu);
    EventHook::install(panel.txtAboutText->viewport(), [&window](QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* press = static_cast<QMouseEvent*>(event);
        window.txtAboutText_MouseDown(press->button(), press->globalPosition().toPoint());
        return press->button() == Qt::RightButton;
    });
}

void planetPrefs::loadPrefsAboutText()
{
    attempt(kPrefsUnit.site("loadPrefsAboutText"), [this] {
        aboutPanel.lblMajorVersion->setText(QString::number(ZAVOZI_VERSION_MAJOR));
        aboutPanel.lblMinorVersion->setText(QString::number(ZAVOZI_VERSION_MINOR));
        aboutPanel.lblRevisionNum->setText(QString::number(ZAVOZI_VERSION_PATCH));
        if (auto* caption =
                tabOf(PrefsPanel::About).panel->findChild<QLabel*>(QStringLiteral("Label74")))
            caption->setAccessibleName(caption->text() + QLatin1Char(' ') +
                                       aboutPanel.lblMajorVersion->text() + QLatin1Char('.') +
                                       aboutPanel.lblMinorVersion->text() + QLatin1Char('.') +
                                       aboutPanel.lblRevisionNum->text());
        LoadFileToTB(aboutPanel.txtAboutText,
                     platform().programFolder() + QStringLiteral("\\resources\\txt\\about.txt"),
                     false);
    });
}

void planetPrefs::txtAboutText_MouseDown(Qt::MouseButton button, const QPoint& globalPosition)
{
    attempt(kPrefsUnit.site("txtAboutText_MouseDown"), [&] {
        if (button == Qt::RightButton) menu.prefsMnuPopmenu->popup(globalPosition);
    });
}

void planetPrefs::btnDonate_Click()
{
    attempt(kPrefsUnit.site("btnDonate_Click"), [] { mnuCoffee_ClickEvent(); });
}

void planetPrefs::btnUpdate_Click()
{
    attempt(kPrefsUnit.site("btnUpdate_Click"), [] { mnuLatest_Click(); });
}

void planetPrefs::btnFacebook_Click()
{
    attempt(kPrefsUnit.site("btnFacebook_Click"), [] { mnuFacebook_Click(); });
}

void planetPrefs::btnAboutDebugInfo_Click()
{
    attempt(kPrefsUnit.site("btnAboutDebugInfo_Click"), [] {
        platform().inform(QStringLiteral("The debug mode is not yet enabled."), kProgramTitle);
    });
}

void planetPrefs::mnuAbout_Click()
{
    attempt(kPrefsUnit.site("mnuAbout_Click"), [] { aboutClickEvent(); });
}

void planetPrefs::mnuCoffee_Click()
{
    attempt(kPrefsUnit.site("mnuCoffee_Click"), [] { mnuCoffee_ClickEvent(); });
}

void planetPrefs::mnuSupport_Click()
{
    attempt(kPrefsUnit.site("mnuSupport_Click"), [] { mnuSupport_ClickEvent(); });
}

void AboutPanel::placeVersion(double captions)
{
    const QList<QLabel*> version{lblMajorVersion, lblDotDot, lblMinorVersion, lblRevisionNum};
    for (QLabel* part : version) placeToText(part, captions);
    // The dots' label holds both dots with blanks between them, where the minor number stands.
    // However wide the blanks are in the font, its second dot is drawn right after that number
    // (drawDots), and each piece is set against the text before it, so the version reads
    // "1.0.0" in every font rather than "1 . 0 .0".
    const auto advance = [](const QLabel* part, const QString& text) {
        return qCeil(QFontMetricsF(part->font()).horizontalAdvance(text));
    };
    const int majorLeft = lblMajorVersion->x();
    const int dotsLeft = majorLeft + advance(lblMajorVersion, lblMajorVersion->text());
    const int dot = advance(lblDotDot, QStringLiteral("."));
    const int minorLeft = dotsLeft + dot;
    const int secondDot = dot + advance(lblMinorVersion, lblMinorVersion->text());
    lblDotDot->setProperty(kSecondDotProperty, secondDot);
    const int revisionLeft = dotsLeft + secondDot + dot;
    const int lefts[] = {majorLeft, dotsLeft, minorLeft, revisionLeft};
    for (int i = 0; i < version.size(); ++i) {
        QLabel* part = version[i];
        // A pixel to spare, so the text never meets its box's edge. The dots' box holds its
        // whole text, though it shows only the dots; the boxes are clear, so the last number
        // shows through it.
        const int text = advance(part, part->text());
        const int width = (part == lblDotDot ? std::max(text, secondDot + dot) : text) + 1;
        placeTwips(part, pixelsToTwipsX(lefts[i]), twipsOf(part, "twipsTop"), pixelsToTwipsX(width),
                   twipsOf(part, "twipsHeight"));
    }
}

void AboutPanel::fitToText(const QWidget* panel)
{
    // The captions' column widens to the longest caption, and the values move right with it.
    double captions = 0;
    for (const char* name : {"Label74", "Label65", "Label63", "Label10"})
        if (auto* caption = panel->findChild<QLabel*>(QString::fromLatin1(name)))
            captions = std::max(captions, placeToText(caption));
    for (const char* name : {"Label61", "Label60", "Label17", "Label20"})
        if (auto* value = panel->findChild<QLabel*>(QString::fromLatin1(name)))
            placeToText(value, captions);
    placeVersion(captions);
    // The text reaches the cover, wherever a wider window has put it.
    placeTwips(txtAboutText, twipsOf(txtAboutText, "twipsLeft"), twipsOf(txtAboutText, "twipsTop"),
               twipsOf(fraScrollbarCover, "twipsLeft") + twipsOf(fraScrollbarCover, "twipsWidth") -
                   twipsOf(txtAboutText, "twipsLeft"),
               twipsOf(txtAboutText, "twipsHeight"));
    double along = 0;
    for (QPushButton* button : {btnDonate, btnUpdate, btnFacebook, btnAboutDebugInfo}) {
        along += placeToText(button, along, -textShortenedBy);
        along += padCaption(button);
    }
}

double AboutPanel::shortenText(double less)
{
    constexpr double kLeastText = 1200;
    textShortenedBy = std::clamp(
        less, 0.0, std::max(0.0, designTwipsOf(txtAboutText, "twipsHeight") - kLeastText));
    less = textShortenedBy;
    for (QWidget* tall :
         {static_cast<QWidget*>(txtAboutText), static_cast<QWidget*>(fraScrollbarCover)})
        placeTwips(tall, twipsOf(tall, "twipsLeft"), twipsOf(tall, "twipsTop"),
                   twipsOf(tall, "twipsWidth"), designTwipsOf(tall, "twipsHeight") - less);
    for (QPushButton* button : {btnDonate, btnUpdate, btnFacebook, btnAboutDebugInfo})
        moveTwipsTop(button, designTwipsOf(button, "twipsTop") - less);
    return less;
}
