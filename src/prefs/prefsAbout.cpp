// The About panel: the version, the about text, the four buttons, and the window's menu entries
// that lead to the same pages as the widget's menu.

#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "display/cwAbout.h"
#include "menu/links.h"
#include "platform/platform.h"
#include "prefs/eventHook.h"
#include "prefs/loadFileToTB.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// The cover is wider than the scroll bar it hides: the text keeps clear of the rest of it, on
// every side alike, so nothing of it is ever under the cover.
void keepTextClearOfCover(QPlainTextEdit* box, const QWidget* cover)
{
    // Margin the text keeps when nothing of the page lies under the cover.
    constexpr int kUsualMargin = 4;
    // The right edge of the page area: inside the box's frame and left of the scroll bar's usual
    // width.
    const int pageRight = box->geometry().right() - box->frameWidth() - box->verticalScrollBar()->sizeHint().width();
    // How many pixels of the page the cover overlaps; right() is inclusive, hence the +1. With
    // pageRight at 300 and the cover's left at 290 this is 11, so the margin becomes 15.
    const int underCover = pageRight - cover->geometry().left() + 1;
    // A document margin applies on all four sides, which is why the text keeps the same distance
    // from every edge; a negative overlap adds nothing.
    box->document()->setDocumentMargin(kUsualMargin + std::max(0, underCover));
}

} // namespace

void planetPrefs::connectAboutHandlers()
{
    connect(btnDonate, &QPushButton::clicked, this, &planetPrefs::btnDonate_Click);
    connect(btnUpdate, &QPushButton::clicked, this, &planetPrefs::btnUpdate_Click);
    connect(btnFacebook, &QPushButton::clicked, this, &planetPrefs::btnFacebook_Click);
    connect(btnAboutDebugInfo, &QPushButton::clicked, this, &planetPrefs::btnAboutDebugInfo_Click);
    connect(mnuAbout, &QAction::triggered, this, &planetPrefs::mnuAbout_Click);
    connect(mnuCoffee, &QAction::triggered, this, &planetPrefs::mnuCoffee_Click);
    connect(mnuSupport, &QAction::triggered, this, &planetPrefs::mnuSupport_Click);

    // Moving or resizing either the box or its cover changes the overlap, so both recompute the
    // margin.
    for (QWidget* placed : {static_cast<QWidget*>(txtAboutText), static_cast<QWidget*>(fraScrollbarCover)})
        EventHook::install(placed, [this](QEvent* event) {
            if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
                keepTextClearOfCover(txtAboutText, fraScrollbarCover);
            // The event still reaches the widget; the hook only watches.
            return false;
        });

    // The window's menu, never the text box's own edit menu.
    txtAboutText->setContextMenuPolicy(Qt::PreventContextMenu);
    // Mouse presses on a plain text box arrive at its viewport, not the box itself, so the hook
    // sits there.
    EventHook::install(txtAboutText->viewport(), [this](QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* press = static_cast<QMouseEvent*>(event);
        txtAboutText_MouseDown(press->button(), press->globalPosition().toPoint());
        // A right press is swallowed so the box does not also act on it; other presses go on to
        // place the cursor as usual.
        return press->button() == Qt::RightButton;
    });
}

void planetPrefs::loadPrefsAboutText()
{
    // Any failure is reported under this routine's name rather than escaping the window.
    attempt(prefsSite("loadPrefsAboutText"), [this] {
        lblMajorVersion->setText(QString::number(ZAVOZI_VERSION_MAJOR));
        lblMinorVersion->setText(QString::number(ZAVOZI_VERSION_MINOR));
        lblRevisionNum->setText(QString::number(ZAVOZI_VERSION_PATCH));
        LoadFileToTB(txtAboutText, platform().programFolder() + QStringLiteral("\\resources\\txt\\about.txt"),
                     false);
    });
}

void planetPrefs::txtAboutText_MouseDown(Qt::MouseButton button, const QPoint& globalPosition)
{
    attempt(prefsSite("txtAboutText_MouseDown"), [&] {
        // Only the right button opens the window's menu; other buttons do nothing here.
        if (button == Qt::RightButton) prefsMnuPopmenu->popup(globalPosition);
    });
}

void planetPrefs::btnDonate_Click()
{
    // The Donate button and the menu's coffee entry run the same routine.
    attempt(prefsSite("btnDonate_Click"), [] { mnuCoffee_ClickEvent(); });
}

void planetPrefs::btnUpdate_Click()
{
    attempt(prefsSite("btnUpdate_Click"), [] { mnuLatest_Click(); });
}

void planetPrefs::btnFacebook_Click()
{
    attempt(prefsSite("btnFacebook_Click"), [] { mnuFacebook_Click(); });
}

void planetPrefs::btnAboutDebugInfo_Click()
{
    attempt(prefsSite("btnAboutDebugInfo_Click"),
            [] { platform().inform(QStringLiteral("The debug mode is not yet enabled."), kProgramTitle); });
}

void planetPrefs::mnuAbout_Click()
{
    attempt(prefsSite("mnuAbout_Click"), [] { aboutClickEvent(); });
}

void planetPrefs::mnuCoffee_Click()
{
    attempt(prefsSite("mnuCoffee_Click"), [] { mnuCoffee_ClickEvent(); });
}

void planetPrefs::mnuSupport_Click()
{
    attempt(prefsSite("mnuSupport_Click"), [] { mnuSupport_ClickEvent(); });
}
