// The preferences window fits the screen's work area on every screen from 1024x768 up, in every
// font the window offers: the window is on the work area, Help, Save and Close stand inside it
// where a click reaches them, and a panel too tall for the screen scrolls, so that each of its
// controls can still be brought into view. Where the window fits, nothing of this shows.

#include "prefsFixture.h"

#include "display/twips.h"
#include "prefs/controls/panelScroller.h"

#include <QScrollBar>

#include <cctype>
#include <string>
#include <vector>

namespace {

struct Screen {
    const char* name;
    QSize size;
    QRect work; // null: the whole screen
};

const Screen kScreens[] = {
    {"1024x768 panel below", {1024, 768}, QRect(0, 0, 1024, 740)},
    {"1280x720", {1280, 720}, QRect()},
    {"1366x768 panel above", {1366, 768}, QRect(0, 32, 1366, 736)},
    {"1920x1080", {1920, 1080}, QRect()},
};

struct Font {
    const char* name;
    const char* face;
    int points;
    bool italic;
};

const Font kFonts[] = {
    {"sans 8", "DejaVu Sans", 8, false},
    {"sans 10", "DejaVu Sans", 10, false},
    {"sans 12", "DejaVu Sans", 12, false},
    {"serif italic 12", "DejaVu Serif", 12, true},
};

struct FitCase {
    const Screen* screen;
    const Font* font;
};

std::vector<FitCase> allCases()
{
    std::vector<FitCase> cases;
    for (const Screen& screen : kScreens)
        for (const Font& font : kFonts) cases.push_back({&screen, &font});
    return cases;
}

std::string fitCaseName(const ::testing::TestParamInfo<FitCase>& info)
{
    std::string name = std::string(info.param.screen->name) + " " + info.param.font->name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

QRect workOf(const Screen& screen)
{
    return screen.work.isNull() ? QRect(QPoint(), screen.size) : screen.work;
}

// Where a click at the control's middle lands: on the control itself, not on something over it.
bool clickable(planetPrefs& window, QWidget* control)
{
    if (!control->isVisible()) return false;
    const QPoint middle = control->mapTo(&window, control->rect().center());
    if (!window.rect().contains(middle)) return false;
    const QWidget* hit = window.childAt(middle);
    return hit == control || control->isAncestorOf(hit);
}

class ScreenFit : public Prefs, public ::testing::WithParamInterface<FitCase> {
protected:
    planetPrefs& openOn(const FitCase& c, const char* tab)
    {
        fake().screen = c.screen->size;
        fake().work = c.screen->work;
        startWith(QByteArray("lastSelectedTab=") + tab + "\r\nprefsFont=" + c.font->face +
                  "\r\nprefsFontSize=" + QByteArray::number(c.font->points) +
                  "\r\nprefsFontItalics=" + (c.font->italic ? "true" : "false") + "\r\n");
        return opened();
    }
};

} // namespace

TEST_P(ScreenFit, TheWindowAndItsButtonsAreOnTheWorkAreaAndEveryControlCanBeReached)
{
    const FitCase& c = GetParam();
    planetPrefs& window = openOn(c, "general");
    const QRect work = workOf(*c.screen);
    for (const PrefsTab& tab : window.tabs) {
        window.chooseTab(tab, Qt::TabFocusReason);
        settle();
        const std::string key = tab.key.toStdString();
        EXPECT_TRUE(work.contains(window.frameGeometry()))
            << key << ": window " << window.frameGeometry().top() << ".."
            << window.frameGeometry().bottom() << " on " << work.top() << ".." << work.bottom();
        for (QPushButton* button : {window.btnHelp, window.btnSave, window.btnCancel}) {
            EXPECT_TRUE(window.rect().contains(button->geometry()))
                << key << ": " << button->objectName().toStdString();
            EXPECT_TRUE(clickable(window, button))
                << key << ": " << button->objectName().toStdString();
        }
        EXPECT_GT(window.btnSave->geometry().top(), tab.panel->geometry().bottom()) << key;

        // Every control of the panel that takes the focus is scrolled into view by it.
        for (QWidget* control : tab.panel->findChildren<QWidget*>()) {
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(&window) ||
                qobject_cast<PanelScroller*>(control))
                continue;
            control->setFocus(Qt::TabFocusReason);
            settle();
            const QRect shown(control->mapTo(tab.panel, QPoint()), control->size());
            const QWidget* room = tab.scroller ? tab.scroller->viewport() : tab.panel;
            const QRect inside(room->mapTo(tab.panel, QPoint()), room->size());
            EXPECT_TRUE(inside.contains(shown))
                << key << ": " << control->objectName().toStdString();
            EXPECT_TRUE(clickable(window, control))
                << key << ": " << control->objectName().toStdString();
        }
        if (c.font->points == 12 || c.screen->size.height() <= 720)
            saveSnapshot(window.grab().toImage(),
                         QStringLiteral("prefs-fit-%1-%2.png")
                             .arg(QString::fromStdString(fitCaseName({GetParam(), 0})), tab.key));
    }
}

INSTANTIATE_TEST_SUITE_P(Prefs, ScreenFit, ::testing::ValuesIn(allCases()), fitCaseName);

TEST_F(Prefs, WhereTheWindowFitsNoPanelScrollsAndTheAboutTextKeepsItsHeight)
{
    fake().screen = QSize(1920, 1080);
    startWith("lastSelectedTab=general\r\nprefsFont=DejaVu Sans\r\nprefsFontSize=12\r\n");
    planetPrefs& window = opened();
    for (const PrefsTab& tab : window.tabs) {
        window.chooseTab(tab, Qt::TabFocusReason);
        settle();
        if (!tab.scroller) continue;
        EXPECT_FALSE(tab.scroller->verticalScrollBar()->isVisible()) << tab.key.toStdString();
        EXPECT_EQ(tab.inner->geometry(), tab.scroller->viewport()->rect()) << tab.key.toStdString();
    }
    EXPECT_DOUBLE_EQ(twipsOf(window.aboutPanel.txtAboutText, "twipsHeight"), 5500);
}

TEST_F(Prefs, OnASmallScreenThePanelScrollsAndTheWindowGrowsBackOnALargerOne)
{
    // 12 pt on a 720-line screen: the Position panel needs more than the screen has.
    fake().screen = QSize(1280, 720);
    startWith("lastSelectedTab=position\r\nprefsFont=DejaVu Sans\r\nprefsFontSize=12\r\n");
    planetPrefs& window = opened();
    const PrefsTab& position = *window.tabFor(QStringLiteral("position"));
    EXPECT_TRUE(position.scroller->verticalScrollBar()->isVisible());
    EXPECT_LE(window.frameGeometry().height(), 720);
    // The controls keep their full height inside the panel and reach its end by scrolling.
    EXPECT_GT(position.inner->height(), position.scroller->viewport()->height());
    QScrollBar* bar = position.scroller->verticalScrollBar();
    bar->setValue(bar->maximum());
    const PrefsCheckBox* last = window.positionPanel.chkPreventDragging;
    EXPECT_TRUE(
        QRect(QPoint(), position.scroller->viewport()->size())
            .contains(QRect(last->mapTo(position.scroller->viewport(), QPoint()), last->size())));

    // The screen grows (another monitor, a panel gone): the window takes the room again.
    fake().screen = QSize(1920, 1080);
    window.move(window.pos() + QPoint(1, 0));
    settle();
    EXPECT_FALSE(position.scroller->verticalScrollBar()->isVisible());
    EXPECT_GT(window.frameGeometry().height(), 720);
}
