// No text of the preferences window is cut, whatever font the user picks: every caption, tab
// caption, note and button text fits the rectangle its control draws it in, and no panel or
// window cuts a control off.

#include "prefsFixture.h"

#include "display/twips.h"
#include "prefs/rules/fontRules.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <climits>
#include <string>
#include <vector>

namespace {

// Where the control draws its text, and whether the text needs more room than that.
struct TextRoom {
    QRect room;
    QSize needed;
};

// The room is the contents rectangle shrunk by the label's margin on every side. Without word wrap
// the text needs its full one-line advance and one line's height. With wrap it is laid out at the
// room's width with unbounded height, so a long note needs more height, not more width.
TextRoom labelRoom(const QLabel* label)
{
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    const QFontMetrics metrics(label->font());
    if (!label->wordWrap())
        return {room, {metrics.horizontalAdvance(label->text()), metrics.height()}};
    // Laid out as the label lays out plain wrapped text.
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX),
                             int(label->alignment()) | Qt::TextWordWrap, label->text());
    return {room, wrapped.size()};
}

// The style's contents sub-rectangle is the room: the check-box contents area for a QCheckBox, the
// push-button contents area for every other button. The needed width is measured on what shownText
// returns for the button text, and the needed height is one line.
TextRoom buttonRoom(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool box = qobject_cast<const QCheckBox*>(button);
    const QRect room = button->style()->subElementRect(
        box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    return {room, {metrics.horizontalAdvance(shownText(button->text())), metrics.height()}};
}

// Every visible control of the window whose text is cut: by its own rectangle, or by a frame
// or the window around it.
std::vector<std::string> clippedTexts(const QWidget* window)
{
    std::vector<std::string> clipped;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // Hidden controls and PictureBox controls are never reported; hidden tabs are skipped
        // because only the visible panel counts.
        if (!control->isVisible() || qobject_cast<const PictureBox*>(control)) continue;
        TextRoom text;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // Controls with empty text cannot be cut, so they are skipped before any measuring.
            if (label->text().isEmpty()) continue;
            text = labelRoom(label);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (button->text().isEmpty()) continue;
            text = buttonRoom(button);
        } else {
            continue;
        }
        // The report names the control by object name plus at most the first 24 characters of its
        // "text" property.
        const std::string name = control->objectName().toStdString() + " \"" +
                                 control->property("text").toString().left(24).toStdString() + "\"";
        // Either dimension overflowing counts as cut; for example, 130x17 needed in a 120x20 room
        // is reported as "needs 130x17, has 120x20".
        if (text.needed.width() > text.room.width() || text.needed.height() > text.room.height())
            clipped.push_back(name + " needs " + std::to_string(text.needed.width()) + "x" +
                              std::to_string(text.needed.height()) + ", has " +
                              std::to_string(text.room.width()) + "x" +
                              std::to_string(text.room.height()));
        // The room is moved into window coordinates so it can be compared with each ancestor's
        // rectangle in the same space.
        const QRect shown(control->mapTo(window, text.room.topLeft()), text.room.size());
        // Ancestors are walked outward from the direct parent. Only the first one that does not
        // wholly contain the room is reported, so a control cut by several frames gives one line.
        for (const QWidget* around = control->parentWidget(); around;
             around = around->parentWidget()) {
            // An ancestor's frame is its full size placed at its own origin mapped into the
            // window.
            const QRect frame(around->mapTo(window, QPoint()), around->size());
            if (!frame.contains(shown)) {
                clipped.push_back(name + " cut by " + around->objectName().toStdString());
                break;
            }
            // The walk stops at the window itself, so widgets above it are never checked.
            if (around == window) break;
        }
    }
    return clipped;
}

// Each entry goes on its own indented line. No entries give an empty string, so comparing with ""
// passes when nothing is cut and prints every fault when it fails.
std::string listed(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

// The dialog's answer when the user picks this face at this size.
FontChoice picked(const char* face, int points, bool italic)
{
    // Weight 400 is fixed, italic becomes 1 or 0, and the size is stored in tenths of a point, so
    // 12 points becomes 120.
    FontChoice choice;
    StringToByte(QString::fromLatin1(face), choice.font.faceName);
    choice.font.weight = 400;
    choice.font.italic = italic ? 1 : 0;
    choice.pointSizeTenths = points * 10;
    return choice;
}

struct FontCase {
    const char* name;
    const char* face;
    int points;
    bool italic;
    // Picked in the open window's font dialog rather than stored before it opened.
    bool chosen;
};

// Stored cases write the font into the settings before opening. Chosen cases open at DejaVu Sans 8
// and switch through the font button, so the window must re-lay itself out from a smaller font.
const FontCase kFontCases[] = {
    {"sans 8 stored", "DejaVu Sans", 8, false, false},
    {"sans 10 chosen", "DejaVu Sans", 10, false, true},
    {"sans 12 stored", "DejaVu Sans", 12, false, false},
    {"sans 12 chosen", "DejaVu Sans", 12, false, true},
    {"serif 12 stored", "DejaVu Serif", 12, false, false},
    {"serif italic 12 chosen", "DejaVu Serif", 12, true, true},
};

class Clipping : public Prefs, public ::testing::WithParamInterface<FontCase> {
protected:
    // The window in the case's font, opened on the tab stored.
    planetPrefs& inFont(const FontCase& c, const char* tab)
    {
        const QByteArray lastTab = QByteArray("lastSelectedTab=") + tab + "\r\n";
        if (c.chosen) {
            startWith(lastTab + "prefsFont=DejaVu Sans\r\nprefsFontSize=8\r\n");
            // The fake's font answer must be set before the click, because the click is what asks
            // for it.
            fake().fontAnswer = picked(c.face, c.points, c.italic);
            opened().fontsPanel.btnPrefsFont->click();
        } else {
            startWith(lastTab + "prefsFont=" + c.face +
                      "\r\nprefsFontSize=" + QByteArray::number(c.points) +
                      "\r\nprefsFontItalics=" + (c.italic ? "true" : "false") + "\r\n");
            opened();
        }
        settle();
        // lblAsterix carrying the case's point size shows that the font reached the window,
        // whichever path set it.
        EXPECT_EQ(prefs().lblAsterix->font().pointSize(), c.points);
        return prefs();
    }
};

} // namespace

TEST_P(Clipping, NoTextIsCutOnAnyTab)
{
    const FontCase& c = GetParam();
    // Chosen on the Fonts tab, as a user does; the other tabs are visited afterwards.
    planetPrefs& window = inFont(c, "fonts");
    for (const PrefsTab& tab : window.tabs) {
        window.picButtonMouseUpEvent(tab);
        settle();
        // Snapshots are saved only for the 12-point cases, one per case and tab, named with the
        // case's spaces turned into dashes.
        if (c.points == 12)
            saveSnapshot(
                window.grab().toImage(),
                QStringLiteral("prefs-%1-%2.png")
                    .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), '-'), tab.key));
        EXPECT_EQ(listed(clippedTexts(&window)), "") << tab.key.toStdString();
        // Save, Close and Help below the panel, inside the window.
        EXPECT_GT(window.btnSave->geometry().top(), tab.panel->geometry().bottom());
        EXPECT_TRUE(window.rect().contains(window.btnHelp->geometry().united(
            window.btnSave->geometry().united(window.btnCancel->geometry()))))
            << tab.key.toStdString();
        EXPECT_TRUE(window.rect().contains(window.lblAsterix->geometry())) << tab.key.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Prefs, Clipping, ::testing::ValuesIn(kFontCases), caseName<FontCase>);

TEST_F(Prefs, ALargerFontGrowsTheWindowAndASmallerOneGivesTheRoomBack)
{
    startWith("lastSelectedTab=fonts\r\nprefsFont=DejaVu Sans\r\nprefsFontSize=7\r\n");
    planetPrefs& window = opened();
    settle();
    const QSize small = window.frameGeometry().size();
    // At 7 points the window keeps its design width of 9090 twips, converted to pixels.
    EXPECT_EQ(small.width(), twipsToPixelsX(9090));

    fake().fontAnswer = picked("DejaVu Serif", 12, false);
    window.fontsPanel.btnPrefsFont->click();
    settle();
    const QSize grown = window.frameGeometry().size();
    EXPECT_GT(grown.width(), small.width());
    EXPECT_GT(grown.height(), small.height());
    EXPECT_EQ(listed(clippedTexts(&window)), "");
    // The larger width is the one the window keeps.
    window.resize(window.width() - 40, window.height());
    settle();
    EXPECT_EQ(window.frameGeometry().width(), grown.width());

    fake().fontAnswer = picked("DejaVu Sans", 7, false);
    window.fontsPanel.btnPrefsFont->click();
    settle();
    // Returning to 7 points must restore the exact small width and a height below the grown one.
    EXPECT_EQ(window.frameGeometry().width(), small.width());
    EXPECT_LT(window.frameGeometry().height(), grown.height());
    for (const PrefsTab& tab : window.tabs) {
        // Tab buttons return to their design widths, and each panel top returns to 1150 twips.
        EXPECT_DOUBLE_EQ(twipsOf(tab.button, "twipsWidth"),
                         designTwipsOf(tab.button, "twipsWidth"));
        EXPECT_DOUBLE_EQ(twipsOf(tab.panel, "twipsTop"), 1150);
    }
    EXPECT_DOUBLE_EQ(twipsOf(window.findChild<QGroupBox*>("fraFonts"), "twipsHeight"), 3615);
    // Help sits below the 3615-twip fonts frame, the 1150-twip panel top and a 150-twip gap, which
    // gives 4915 twips.
    EXPECT_DOUBLE_EQ(twipsOf(window.btnHelp, "twipsTop"), 3615 + 1150 + 150);
}

TEST_F(Prefs, InCornerResizingTheNotesReflowAsTheWindowShrinksAndGrows)
{
    startWith("lastSelectedTab=about\r\nprefsFont=DejaVu Sans\r\nprefsFontSize=12\r\n");
    planetPrefs& window = opened();
    window.chkEnableResizing->click();
    settle();
    // The height after enabling resizing is kept in twips, so each scale is taken from the same
    // starting height.
    const double recorded = pixelsToTwipsY(window.frameGeometry().height());
    const QLabel* note = window.findChild<QLabel*>(QStringLiteral("lblPosition(12)"));
    ASSERT_NE(note, nullptr);
    for (double scale : {0.8, 0.65, 1.3}) {
        // The frame size is the difference between the decorated window and its client size. It is
        // subtracted so the whole decorated window ends up at the scaled height.
        const QSize frame = window.frameGeometry().size() - window.size();
        // Size limits are cleared so the resize is not clamped by them; otherwise 0.65 could leave
        // the height unchanged.
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.resize(window.width(), twipsToPixelsY(recorded * scale) - frame.height());
        settle();
        for (const PrefsTab& tab : window.tabs) {
            window.picButtonMouseUpEvent(tab);
            settle();
            // Only the smallest scale, 0.65, saves a snapshot, and only of the position tab.
            if (scale < 0.7 && tab.key == QLatin1String("position"))
                saveSnapshot(window.grab().toImage(), QStringLiteral("prefs-corner-small-12.png"));
            EXPECT_EQ(listed(clippedTexts(&window)), "")
                << tab.key.toStdString() << " at " << scale;
        }
        // The note's lines follow its width: as high as its text is at that width.
        window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("position")));
        settle();
        // The note's height must be at least what its text needs at its current width, so it gains
        // lines when narrowed instead of cutting them.
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << scale;
    }
}
