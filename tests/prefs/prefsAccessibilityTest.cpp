/*
 * Checks what the preferences window offers a screen reader through QAccessible. shownTree walks
 * the accessible tree from the window depth first, recording each visible node with its name and
 * skipping invisible nodes along with everything under them. The tests open the window with given
 * settings, switch tabs where needed, and compare roles, names, descriptions, values, buddies and
 * states against fixed expectations.
 */
#include "prefsFixture.h"

#include "menu/helpForm.h"
#include "prefs/window/prefsAccessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>

namespace {

// What a screen reader finds on the window as it is shown: every object not hidden, depth first.
struct Found {
    QAccessibleInterface* node;
    QString name;
};

// A null or invisible child is skipped with all its children, so controls on a hidden panel are
// never listed.
void walk(QAccessibleInterface* node, QList<Found>& found)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible) continue;
        found << Found{child, child->text(QAccessible::Name)};
        walk(child, found);
    }
}

QList<Found> shownTree(QWidget& window)
{
    QList<Found> found;
    // The window's own node is not in the list, only what lies under it.
    walk(QAccessible::queryAccessibleInterface(&window), found);
    return found;
}

QAccessibleInterface* describedAs(QObject* control)
{
    return QAccessible::queryAccessibleInterface(control);
}

} // namespace

TEST_F(Prefs, EveryPanelNamesEachControlTheKeyboardReachesAndNoListByItsValue)
{
    startWith("");
    planetPrefs& window = opened();
    int reached = 0;
    for (const PrefsTab& tab : window.tabs) {
        // Each tab is shown in turn, so the walk reaches that tab's panel.
        window.chooseTab(tab, Qt::OtherFocusReason);
        for (const Found& found : shownTree(window)) {
            if (!found.node->state().focusable) continue;
            ++reached;
            const std::string where =
                tab.key.toStdString() + ": " + found.node->object()->objectName().toStdString();
            EXPECT_FALSE(found.name.trimmed().isEmpty()) << where;
            EXPECT_NE(found.name, QStringLiteral("...")) << where;
            // A combo box named by its current value would change name with every choice, so its
            // name must differ from its value.
            if (found.node->role() == QAccessible::ComboBox) {
                EXPECT_NE(found.name, found.node->text(QAccessible::Value)) << where;
            }
        }
    }
    // More than 40 focusable controls in all, so the checks above really ran.
    EXPECT_GT(reached, 40);
}

TEST_F(Prefs, ControlsAreNamedByTheCaptionBesideThemAndDescribedByTheirTooltip)
{
    // Tooltips off: a screen reader still reads what they say.
    startWith("enableTooltips=0\r\nopacity=80\r\n");
    // Tooltips are off and opacity is 80, so the slider's value reads 80%.
    planetPrefs& window = opened();
    struct Named {
        const char* control;
        const char* caption; // its buddy; nullptr: none
        const char* name;
    };
    // clang-format off
    const Named named[] = {
        {"cmbWidgetLandscape", "lblPosition(13)", "Widget Locked in Landscape"},
        {"cmbAspectHidden", "lblPosition(3)", "Aspect Ratio Hidden Mode"},
        {"txtLandscapeHoffset", "lblPosition(14)", "Landscape Left X pos"},
        {"txtPortraitYoffset", "lblPosition(17)", "Portrait Top Y pos"},
        {"sliGaugeSize", "lblConfiguration(1)", "Gauge Size (%)"},
        {"sliOpacity", "lblOpacityLabel", "Opacity (%)"},
        {"txtPrefsFont", "lblFontsTab(2)", "Config Window Font"},
        {"txtDblClickCommand", "lblDebug(1)", "DblClick Command"},
        {"cmbHidingTime", nullptr, "Hiding time"},
        {"btnOpenFile", nullptr, "Choose the file to open"},
        {"btnDefaultEditor", nullptr, "Choose the default editor"},
        // A check box keeps its own text as its name; the caption beside it is its buddy.
        {"chkGenStartup", "lblGeneral(11)", "Run this widget at Windows Startup *"},
        {"btnSave", nullptr, "Save"},
    };
    // clang-format on
    for (const Named& row : named) {
        // Each row gives the control by object name, its accessible name and, where present, the
        // label whose buddy it must be.
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(row.control));
        ASSERT_NE(control, nullptr) << row.control;
        EXPECT_EQ(describedAs(control)->text(QAccessible::Name), QString::fromUtf8(row.name))
            << row.control;
        if (row.caption) {
            auto* caption = window.findChild<QLabel*>(QString::fromLatin1(row.caption));
            ASSERT_NE(caption, nullptr) << row.caption;
            EXPECT_EQ(caption->buddy(), control) << row.caption;
        }
    }
    // The name drops the caption's colon while the label keeps it: "Widget Locked in Landscape:"
    // names the combo box "Widget Locked in Landscape".
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblPosition(13)"))->text(),
              QStringLiteral("Widget Locked in Landscape:"))
        << "the caption's words stay as they are";
    // With tooltips off the slider has no tooltip, yet its description still starts with the
    // tooltip's words.
    EXPECT_TRUE(window.windowPanel.sliOpacity->toolTip().isEmpty());
    EXPECT_TRUE(describedAs(window.windowPanel.sliOpacity)
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Set the transparency of the program.")));
    EXPECT_EQ(describedAs(window.windowPanel.sliOpacity)->text(QAccessible::Value),
              QStringLiteral("80%"));
    // A combo box's value is its current text.
    EXPECT_EQ(describedAs(window.windowPanel.cmbWindowLevel)->text(QAccessible::Value),
              window.windowPanel.cmbWindowLevel->currentText());
}

TEST_F(Prefs, TheTabsArePageTabsNamedByTheirCaptionsAndTheShownOneIsSelected)
{
    startWith("lastSelectedTab=fonts\r\n");
    planetPrefs& window = opened();
    const char* captions[] = {"General",  "Config.",     "Fonts",  "Sounds",
                              "Position", "Development", "Window", "About"};
    // captions lists the tab captions in the order of window.tabs.
    for (std::size_t i = 0; i < window.tabs.size(); ++i) {
        const PrefsTab& tab = window.tabs[i];
        QAccessibleInterface* described = describedAs(tab.button);
        EXPECT_EQ(described->role(), QAccessible::PageTab) << captions[i];
        EXPECT_EQ(described->text(QAccessible::Name), QString::fromLatin1(captions[i]));
        EXPECT_TRUE(described->state().focusable) << captions[i];
        // Only the fonts tab, chosen by lastSelectedTab, is selected.
        EXPECT_EQ(described->state().selected, tab.key == QLatin1String("fonts")) << captions[i];
        // The pictures and the caption are the tab, not objects of their own.
        EXPECT_EQ(described->childCount(), 0) << captions[i];
    }
    EXPECT_EQ(describedAs(window.tabs[0].button)->text(QAccessible::Description),
              QStringLiteral("Opens the general tab"));
    // Pressed by a screen reader, a tab shows its panel.
    QAccessibleInterface* about = describedAs(window.findChild<QFrame*>("fraAboutButton"));
    about->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(window.findChild<QGroupBox*>("fraAbout")->isVisible());
    EXPECT_TRUE(about->state().selected);
}

TEST_F(Prefs, TheWindowsAreDialogsOrFramesAndTheVersionReadsAsOneText)
{
    startWith("lastSelectedTab=about\r\n");
    planetPrefs& window = opened();
    // The preferences window is a dialog with the program's title, and the help form a plain
    // window.
    EXPECT_EQ(describedAs(&window)->role(), QAccessible::Dialog);
    EXPECT_EQ(describedAs(&window)->text(QAccessible::Name), QStringLiteral("Zavozi Preferences"));
    EXPECT_EQ(describedAs(&gblHelpForm.get())->role(), QAccessible::Window);

    // The version labels are read together: major 1, minor 2 and patch 3 would read "Version
    // 1.2.3".
    const QString version = QStringLiteral("Version %1.%2.%3")
                                .arg(ZAVOZI_VERSION_MAJOR)
                                .arg(ZAVOZI_VERSION_MINOR)
                                .arg(ZAVOZI_VERSION_PATCH);
    QStringList texts;
    for (const Found& found : shownTree(window))
        if (found.node->role() == QAccessible::StaticText) texts << found.name;
    EXPECT_TRUE(texts.contains(version)) << texts.join(QLatin1Char('|')).toStdString();
    // Neither the run of dots nor a lone 0 may appear as a text of its own.
    for (const QString& piece : {QStringLiteral(".        ."), QStringLiteral("0")})
        EXPECT_FALSE(texts.contains(piece)) << piece.toStdString();
    // Nor is a piece found under the pointer, where a screen reader reads what the mouse is on.
    const AboutPanel& about = window.aboutPanel;
    QAccessibleInterface* panel = describedAs(about.lblMajorVersion->parentWidget());
    for (QLabel* piece :
         {about.lblMajorVersion, about.lblDotDot, about.lblMinorVersion, about.lblRevisionNum}) {
        // Each label's centre in screen coordinates; childAt there may find the panel or nothing,
        // but never the label.
        const QPoint middle = piece->mapToGlobal(piece->rect().center());
        QAccessibleInterface* found = panel->childAt(middle.x(), middle.y());
        EXPECT_TRUE(!found || found->object() != piece) << piece->objectName().toStdString();
    }
}

TEST_F(Prefs, EveryDescriptionIsWordsOrNothing)
{
    startWith("enableTooltips=1\r\n");
    planetPrefs& window = opened();
    int described = 0;
    // Every widget of the window is asked, not only those in the shown tree.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QString description = describedAs(control)->text(QAccessible::Description);
        if (description.isEmpty()) continue;
        ++described;
        // A description must hold at least one letter and have no blanks at either end.
        EXPECT_TRUE(std::any_of(description.begin(), description.end(),
                                [](QChar c) { return c.isLetter(); }))
            << control->objectName().toStdString() << ": \"" << description.toStdString() << '"';
        EXPECT_EQ(description, description.trimmed()) << control->objectName().toStdString();
    }
    // More than 30 described, so the loop checked real descriptions.
    EXPECT_GT(described, 30);
    // The hiding time's tooltip is a lone full stop: shown as it is, never read out as "dot".
    EXPECT_EQ(window.windowPanel.cmbHidingTime->toolTip(), QStringLiteral("."));
    // Here the description is a sentence of its own, not the tooltip's text.
    EXPECT_EQ(describedAs(window.windowPanel.cmbHidingTime)->text(QAccessible::Description),
              QStringLiteral("How long the widget stays hidden before it shows itself again."));
}
