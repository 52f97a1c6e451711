/*
 * Builds the whole preferences window in code and constructs it. buildControls sets up the window,
 * then a row of eight tab buttons, each over a group-box panel, then each panel's controls, the
 * form buttons, the popup menu and two timers. buildTabBar must run first, because the panel
 * builders read the inner frames it stores. Helpers in the anonymous namespace make named controls
 * and lay each inner frame out as a two-column grid that grows downward row by row and ends with a
 * stretch row. The full constructor then connects handlers, installs tooltips and calls Form_Load;
 * the ControlsOnly constructor stops after building.
 */
#include "prefs/planetPrefs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

FormSlot<planetPrefs> gblPrefsForm;

namespace {

// Every control made here gets its object name from the design, so names such as lblGeneral(0)
// stay exactly as given. wrapped turns on word wrap; note passes true, plain captions keep false.
QLabel* label(QWidget* parent, const char* name, const QString& caption, bool wrapped = false)
{
    auto* control = new QLabel(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setWordWrap(wrapped);
    // Only the images of the tab bar answer the mouse; labels let presses through to their frame.
    control->setAttribute(Qt::WA_TransparentForMouseEvents);
    return control;
}

// A description under its control: wrapped and a shade smaller in weight of place.
QLabel* note(QWidget* parent, const char* name, const QString& caption)
{
    // Top-left alignment keeps the first line of a multi-line description level with the top of
    // its grid cell.
    QLabel* control = label(parent, name, caption, true);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

// Sets the object name and returns the same pointer with its own type, so creating, naming and
// storing a control fit in one expression.
template <class Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Lists are not editable, so the user can only pick an entry; no entries are added here.
QComboBox* list(QWidget* parent, const char* name)
{
    auto* control = named(new QComboBox(parent), name);
    control->setEditable(false);
    return control;
}

// The optional text becomes the box's starting content, as for the font name and font size boxes
// below.
QLineEdit* textBox(QWidget* parent, const char* name, const QString& text = QString())
{
    return named(new QLineEdit(text, parent), name);
}

// Every slider starts at 100 inside its range: for the gauge size slider, 5 to 220, that lies
// inside; for the opacity slider, 20 to 100, it is the top.
QSlider* slider(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* control = named(new QSlider(Qt::Horizontal, parent), name);
    control->setRange(minimum, maximum);
    control->setValue(100);
    control->setTickPosition(QSlider::TicksBelow);
    return control;
}

// The grid of an inner frame: captions in the first column, controls and their descriptions in
// the second.
QGridLayout* grid(QWidget* inner)
{
    // Margins are 8 left and right and 4 top and bottom, with 12 between the columns and 4 between
    // rows.
    auto* layout = new QGridLayout(inner);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    // Only column 1 stretches, so captions keep their natural width and controls take the rest.
    layout->setColumnStretch(1, 1);
    return layout;
}

// A description spans both columns, so long texts take fewer lines.
void describe(QGridLayout* layout, QLabel* text)
{
    // rowCount() is the next free row, so each call appends below everything added so far.
    layout->addWidget(text, layout->rowCount(), 0, 1, 2);
}

void row(QGridLayout* layout, QWidget* caption, QWidget* control)
{
    // Caption and control share the next free row. Either may be null, which leaves that cell
    // empty, as for check boxes that carry their own text.
    const int at = layout->rowCount();
    if (caption) layout->addWidget(caption, at, 0, Qt::AlignRight | Qt::AlignVCenter);
    if (control) layout->addWidget(control, at, 1);
}

void finish(QGridLayout* layout)
{
    // A stretch on the row after the last keeps all rows packed at the top when the frame is
    // taller than its contents.
    layout->setRowStretch(layout->rowCount(), 1);
}

// A slider with its scale labels spread under it.
QWidget* scaled(QWidget* parent, QSlider* control, const QList<QLabel*>& marks)
{
    // The slider and its marks are moved into one holder, so the whole block fills a single grid
    // cell.
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    control->setParent(holder);
    column->addWidget(control);
    auto* scale = new QHBoxLayout;
    // A stretch goes before every mark but the first, so the first mark sits at the left edge and
    // the last at the right, with the rest spread between. Six marks get five equal stretches; two
    // marks get one.
    for (int i = 0; i < marks.size(); ++i) {
        marks[i]->setParent(holder);
        if (i > 0) scale->addStretch(1);
        scale->addWidget(marks[i]);
    }
    column->addLayout(scale);
    return holder;
}

} // namespace

// Building runs first, so every control exists before handlers are connected and tooltips
// installed; Form_Load comes last, once the window is complete.
planetPrefs::planetPrefs()
{
    buildControls();
    connectHandlers();
    installTooltips();
    Form_Load();
}

// Builds only the controls: no handlers, tooltips or Form_Load, so nothing the window does on
// loading runs.
planetPrefs::planetPrefs(ControlsOnly)
{
    buildControls();
}

void planetPrefs::buildControls()
{
    setObjectName(QStringLiteral("planetPrefs"));
    setWindowTitle(QStringLiteral("Zavozi Preferences"));
    // Qt::Window makes it a top-level window of its own. Mouse tracking delivers mouse moves even
    // with no button pressed.
    setWindowFlags(Qt::Window);
    setMouseTracking(true);

    // The tab bar comes first because it stores fraGeneralInner and the other frames the panel
    // builders fill, and fraAbout, which buildAbout places into.
    buildTabBar();
    buildGeneral();
    buildConfig();
    buildPosition();
    buildFonts();
    buildSounds();
    buildWindow();
    buildDevelopment();
    buildAbout();
    buildFormButtons();
    buildMenu();

    // Both timers get an interval of 10000 ms, ten seconds; neither is started here.
    positionTimer.setObjectName(QStringLiteral("positionTimer"));
    positionTimer.setInterval(10000);
    themeTimer.setObjectName(QStringLiteral("themeTimer"));
    themeTimer.setInterval(10000);
}

void planetPrefs::buildTabBar()
{
    // One row of the tab bar design. It holds the object names and captions, the left and width of
    // the tab button, where its two pictures and caption sit inside it, and the height of the
    // tab's panel.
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
    // Rows run in the order the tabs are indexed below: 0 general, 1 config, 2 fonts, 3 sounds, 4
    // position, 5 development, 6 window, 7 about. Button lefts rise from 240 to 7695, so the
    // buttons stand left to right. Only the About row has no inner frame.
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
    // Tab i takes design row i, so the tabs and the table must stay in the same order.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const Design& d = design[i];
        PrefsTab& tab = tabs[i];
        tab.key = QString::fromLatin1(d.key);
        tab.iconStem = QString::fromLatin1(d.stem);
        tab.fixedHeight = d.height;
        // Each button is a plain frame, with its pictures and caption as its children.
        tab.button = named(new QFrame(this), d.frame);
        tab.button->setFrameShape(QFrame::NoFrame);
        // Every button is 1140 high starting at -15, so its top edge tucks just above the
        // window's; the panels below start at 1150.
        placeTwips(tab.button, d.left, -15, d.width, 1140);
        tab.icon = named(new PictureBox(tab.button), d.icon);
        // Both pictures are 600 square at the same left. The clicked one may sit lower: for
        // General it starts at 225 against 210.
        placeTwips(tab.icon, d.iconLeft, d.iconTop, 600, 600);
        tab.iconClicked = named(new PictureBox(tab.button), d.iconClicked);
        placeTwips(tab.iconClicked, d.iconLeft, d.clickedTop, 600, 600);
        // Only the plain picture shows at first.
        tab.iconClicked->hide();
        tab.caption = label(tab.button, d.captionName, QString::fromLatin1(d.caption));
        tab.caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont small = tab.caption->font();
        // The caption is drawn at 90 percent of its inherited size, so 9 pt becomes 8.1 pt.
        small.setPointSizeF(small.pointSizeF() * 0.9);
        tab.caption->setFont(small);
        // The caption spans the button's full width and is centred by its alignment.
        placeTwips(tab.caption, 0, d.captionTop, d.width, 240);

        // The panel is a group box titled with the longer caption, such as Configuration for the
        // Config. button.
        tab.panel = named(new QGroupBox(QString::fromLatin1(d.panelCaption), this), d.panel);
        // Every panel sits at left 240, is 8430 wide and lies below the button row; only its
        // height differs per tab.
        placeTwips(tab.panel, 240, 1150, 8430, d.height);
        tab.panel->setMouseTracking(true);
        // The inner frame is inset by 120 and 300 and is 420 shorter than its panel; for General
        // that is 3422 - 420 = 3002. The About panel gets no inner frame and holds its controls
        // directly.
        if (d.inner) {
            tab.inner = named(new QFrame(tab.panel), d.inner);
            tab.inner->setFrameShape(QFrame::NoFrame);
            tab.inner->setMouseTracking(true);
            placeTwips(tab.inner, 120, 300, 8190, d.height - 420);
        }
    }
    // The fixed member names alias the tab entries, using the indexes of the design table.
    fraGeneralButton = tabs[0].button, imgGeneral = tabs[0].icon, imgGeneralClicked = tabs[0].iconClicked;
    fraConfigButton = tabs[1].button, imgConfig = tabs[1].icon, imgConfigClicked = tabs[1].iconClicked;
    fraFontsButton = tabs[2].button, imgFonts = tabs[2].icon, imgFontsClicked = tabs[2].iconClicked;
    fraSoundsButton = tabs[3].button, imgSounds = tabs[3].icon, imgSoundsClicked = tabs[3].iconClicked;
    fraPositionButton = tabs[4].button, imgPosition = tabs[4].icon,
    imgPositionClicked = tabs[4].iconClicked;
    fraDevelopmentButton = tabs[5].button, imgDevelopment = tabs[5].icon,
    imgDevelopmentClicked = tabs[5].iconClicked;
    fraWindowButton = tabs[6].button, imgWindow = tabs[6].icon, imgWindowClicked = tabs[6].iconClicked;
    fraAboutButton = tabs[7].button, imgAbout = tabs[7].icon, imgAboutClicked = tabs[7].iconClicked;
    fraGeneral = tabs[0].panel, fraGeneralInner = tabs[0].inner;
    fraConfig = tabs[1].panel, fraConfigInner = tabs[1].inner;
    fraFonts = tabs[2].panel, fraFontsInner = tabs[2].inner;
    fraSounds = tabs[3].panel, fraSoundsInner = tabs[3].inner;
    fraPosition = tabs[4].panel, fraPositionInner = tabs[4].inner;
    fraDevelopment = tabs[5].panel, fraDevelopmentInner = tabs[5].inner;
    fraWindow = tabs[6].panel, fraWindowInner = tabs[6].inner;
    // The About tab has no inner frame to alias.
    fraAbout = tabs[7].panel;
}

void planetPrefs::buildFormButtons()
{
    // Save starts disabled; the handlers turn it on through enableSave when a setting changes.
    btnSave = named(new QPushButton(QStringLiteral("&Save"), this), "btnSave");
    placeTwips(btnSave, 5980, 9000, 1320, 360);
    btnSave->setEnabled(false);
    btnCancel = named(new QPushButton(QStringLiteral("&Close"), this), "btnCancel");
    // Close's right edge, 7350 + 1320 = 8670, meets the panels' right edge, 240 + 8430, and Help
    // starts at their left edge, 240.
    placeTwips(btnCancel, 7350, 9000, 1320, 360);
    btnHelp = named(new QPushButton(QStringLiteral("Help"), this), "btnHelp");
    placeTwips(btnHelp, 240, 9000, 1320, 360);
    lblAsterix = label(this, "lblAsterix",
                       QStringLiteral("All controls marked with a * take effect immediately."));
    placeTwips(lblAsterix, 1680, 9000, 4200, 480);
    lblAsterix->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAsterix->setWordWrap(true);
    chkEnableResizing =
        named(new QCheckBox(QStringLiteral("Enable Corner Resize"), this), "chkEnableResizing");
    // The resize check box shares the asterisk note's place and starts hidden.
    placeTwips(chkEnableResizing, 1680, 9000, 4200, 360);
    chkEnableResizing->hide();
}

void planetPrefs::buildGeneral()
{
    // fraGeneralInner comes from buildTabBar, which must already have run.
    QWidget* inner = fraGeneralInner;
    QGridLayout* layout = grid(inner);
    chkGenStartup = named(new PrefsCheckBox(QStringLiteral("Run this widget at Windows Startup *"), inner),
                          "chkGenStartup");
    row(layout, label(inner, "lblGeneral(11)", QStringLiteral("Auto Start :")), chkGenStartup);
    chkGaugeFunctions =
        named(new PrefsCheckBox(QStringLiteral("Double Click Enabled *"), inner), "chkGaugeFunctions");
    row(layout, label(inner, "lblGeneral(6)", QStringLiteral("Stamp Functions :")), chkGaugeFunctions);
    describe(layout, note(inner, "lblGeneral(2)",
             QStringLiteral("When checked this box enables the double click functionality. That's it! *")));
    finish(layout);
}

void planetPrefs::buildConfig()
{
    QWidget* inner = fraConfigInner;
    QGridLayout* layout = grid(inner);
    // The gauge size slider spans 5 to 220 percent and starts at 100, as set by slider().
    sliGaugeSize = slider(inner, "sliGaugeSize", 5, 220);
    const char* gaugeMarks[] = {"5", "50", "90", "130", "180", "220 (%)"};
    QList<QLabel*> marks;
    // The marks are named lblGaugeSize(0) to lblGaugeSize(5). The temporary Latin-1 bytes live
    // until label() has copied them into the object name.
    for (int i = 0; i < 6; ++i)
        marks << label(inner, QStringLiteral("lblGaugeSize(%1)").arg(i).toLatin1().constData(),
                       QString::fromLatin1(gaugeMarks[i]));
    row(layout, label(inner, "lblConfiguration(1)", QStringLiteral("Gauge Size :")),
        scaled(inner, sliGaugeSize, marks));
    describe(layout, note(inner, "lblConfiguration(2)",
             QStringLiteral("Adjust to a percentage of the original size. You can also use "
                            "Ctrl+Mousewheel. Immediate. *")));
    cmbScrollWheelDirection = list(inner, "cmbScrollWheelDirection");
    row(layout, label(inner, "lblConfiguration(3)", QStringLiteral("Mouse Wheel Resize :")),
        cmbScrollWheelDirection);
    describe(layout, note(inner, "lblConfiguration(6)",
             QStringLiteral("The scroll-wheel resizing direction can be determined here. The "
                            "direction chosen causes the image to grow. *")));
    chkEnableTooltips = named(new PrefsCheckBox(QStringLiteral("Enable Tooltips on all Controls"), inner),
                              "chkEnableTooltips");
    row(layout, nullptr, chkEnableTooltips);
    chkEnableBalloonTooltips =
        named(new PrefsCheckBox(QStringLiteral("Enable Balloon Tooltips on all Controls *"), inner),
              "chkEnableBalloonTooltips");
    row(layout, nullptr, chkEnableBalloonTooltips);
    chkShowTaskbar =
        named(new PrefsCheckBox(QStringLiteral("Show Widget in Taskbar"), inner), "chkShowTaskbar");
    row(layout, nullptr, chkShowTaskbar);
    // This group box gets a label child but no place in the grid, and is then hidden.
    fraAllowShutdowns = named(new QGroupBox(inner), "fraAllowShutdowns");
    fraAllowShutdowns->setFlat(true);
    label(fraAllowShutdowns, "lblConfigurationTab(8)", QString());
    // An empty decoration: it holds nothing to show.
    fraAllowShutdowns->hide();
    finish(layout);
}

void planetPrefs::buildPosition()
{
    QWidget* inner = fraPositionInner;
    QGridLayout* layout = grid(inner);
    cmbAspectHidden = list(inner, "cmbAspectHidden");
    row(layout, label(inner, "lblPosition(3)", QStringLiteral("Aspect Ratio Hidden Mode :")),
        cmbAspectHidden);
    describe(layout, note(inner, "lblPosition(6)",
             QStringLiteral(
                 "Tablets only. Don't fiddle with this unless you really know what you are doing. "
                 "Here you can choose whether this widget is hidden by default in either landscape "
                 "or portrait mode or not at all. This option allows you to have certain widgets "
                 "that do not obscure the screen in either landscape or portrait. If you "
                 "accidentally set it so you can't find your widget on screen then change the "
                 "setting here to NONE.")));
    cmbWidgetPosition = list(inner, "cmbWidgetPosition");
    row(layout, label(inner, "lblPosition(8)", QStringLiteral("Widget Position by Percent:")),
        cmbWidgetPosition);
    describe(layout, note(inner, "lblPosition(10)",
             QStringLiteral("Tablets only. The widget can be positioned proportionally when "
                            "switching between portrait/landscape. If you want to enable this, "
                            "disable the options below.")));

    // A position box with its unit beside it.
    auto withUnit = [inner](QLineEdit* box, QLabel* unit) {
        // The holder lets a box and its optional unit share one grid cell. Boxes are capped at 120
        // wide, and the trailing stretch keeps them at the left.
        auto* holder = new QWidget(inner);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        box->setParent(holder);
        box->setMaximumWidth(120);
        line->addWidget(box);
        if (unit) {
            unit->setParent(holder);
            line->addWidget(unit);
        }
        line->addStretch(1);
        return holder;
    };
    cmbWidgetLandscape = list(inner, "cmbWidgetLandscape");
    row(layout, label(inner, "lblPosition(13)", QStringLiteral("Widget Locked in Landscape:")),
        cmbWidgetLandscape);
    txtLandscapeHoffset = textBox(inner, "txtLandscapeHoffset");
    row(layout, label(inner, "lblPosition(14)", QStringLiteral("Landscape Left X pos :")),
        withUnit(txtLandscapeHoffset, label(inner, "Label1", QStringLiteral("(px)"))));
    txtLandscapeVoffset = textBox(inner, "txtLandscapeVoffset");
    row(layout, label(inner, "lblPosition(15)", QStringLiteral("Landscape Top Y pos :")),
        withUnit(txtLandscapeVoffset, nullptr));
    cmbWidgetPortrait = list(inner, "cmbWidgetPortrait");
    row(layout, label(inner, "lblPosition(11)", QStringLiteral("Widget Locked in Portrait:")),
        cmbWidgetPortrait);
    txtPortraitHoffset = textBox(inner, "txtPortraitHoffset");
    row(layout, label(inner, "lblPosition(16)", QStringLiteral("Portrait Left X pos :")),
        withUnit(txtPortraitHoffset, label(inner, "Label2", QStringLiteral("(px)"))));
    txtPortraitYoffset = textBox(inner, "txtPortraitYoffset");
    row(layout, label(inner, "lblPosition(17)", QStringLiteral("Portrait Top Y pos :")),
        withUnit(txtPortraitYoffset, nullptr));
    // This description comes after both orientations' rows and before the lock box it speaks of.
    describe(layout, note(inner, "lblPosition(12)",
             QStringLiteral(
                 "Checking this box turns off the ability to drag the program with the mouse. The "
                 "widget can be locked into a certain position in either landscape/portrait mode, "
                 "it ensures that the widget always appears exactly where you want it to. Using "
                 "the fields adjacent, you can assign a default x/y position for both Landscape "
                 "or Portrait mode. When the widget is locked in place (using the Widget Position "
                 "Locked option in the Window Tab), this value is set automatically.")));
    chkPreventDragging =
        named(new PrefsCheckBox(QStringLiteral("Widget Position Locked. *"), inner), "chkPreventDragging");
    // The caption column holds only an asterisk here.
    row(layout, label(inner, "lblPosition(1)", QStringLiteral("*")), chkPreventDragging);
    finish(layout);
}

void planetPrefs::buildFonts()
{
    QWidget* inner = fraFontsInner;
    QGridLayout* layout = grid(inner);
    auto* fontLine = new QWidget(inner);
    // The font name and its button share one grid cell: the box takes the stretch, and the button
    // keeps its own width.
    auto* line = new QHBoxLayout(fontLine);
    line->setContentsMargins(0, 0, 0, 0);
    txtPrefsFont = textBox(fontLine, "txtPrefsFont", QStringLiteral("Times New Roman"));
    // The font name cannot be typed into; it starts as Times New Roman.
    txtPrefsFont->setReadOnly(true);
    btnPrefsFont = named(new QPushButton(QStringLiteral("Font"), fontLine), "btnPrefsFont");
    line->addWidget(txtPrefsFont, 1);
    line->addWidget(btnPrefsFont);
    row(layout, label(inner, "lblFontsTab(2)", QStringLiteral("Config Window Font:")), fontLine);
    describe(layout, note(inner, "lblFontsTab(6)",
             QStringLiteral("Choose a font to be used for the text in this preferences window alone. *")));
    // The size box starts at 8, is read-only and is capped at 80 wide.
    txtPrefsFontSize = textBox(inner, "txtPrefsFontSize", QStringLiteral("8"));
    txtPrefsFontSize->setReadOnly(true);
    txtPrefsFontSize->setMaximumWidth(80);
    row(layout, label(inner, "lblFontsTab(3)", QStringLiteral("Font Size :")), txtPrefsFontSize);
    // Unlike describe, this note sits only in the control column, under the size box.
    row(layout, nullptr, note(inner, "lblFontsTab(7)", QStringLiteral("The chosen font size *")));
    lblCurrentFontsTab = label(inner, "lblCurrentFontsTab", QStringLiteral("Current font"));
    txtPrefsFontCurrentSize = textBox(inner, "txtPrefsFontCurrentSize");
    txtPrefsFontCurrentSize->setReadOnly(true);
    txtPrefsFontCurrentSize->setMaximumWidth(80);
    row(layout, lblCurrentFontsTab, txtPrefsFontCurrentSize);
    // Shown only while the window is resized by its corner.
    lblCurrentFontsTab->hide();
    txtPrefsFontCurrentSize->hide();
    describe(layout, note(inner, "lblFontsTab(0)",
             QStringLiteral("At the moment the font changes will only affect the preferences "
                            "screen (that you are now using) as the main program has no visual "
                            "text elements that can be adapted to a specific font.")));
    describe(layout, note(inner, "lblFontsTab(1)",
             QStringLiteral("My preferred font for this utility is Centurion Light SF at 8pt size.")));
    finish(layout);
}

void planetPrefs::buildSounds()
{
    QWidget* inner = fraSoundsInner;
    QGridLayout* layout = grid(inner);
    // The Sounds panel holds one check box and its description.
    chkEnableSounds = named(new PrefsCheckBox(QStringLiteral("Enable Sounds for the Animations "), inner),
                            "chkEnableSounds");
    row(layout, label(inner, "lblDebug(3)", QStringLiteral("Audio :")), chkEnableSounds);
    describe(layout, note(inner, "lblSoundsTab(4)",
             QStringLiteral("When checked, this box enables all the sounds used during any "
                            "animation/interaction with the main program.")));
    finish(layout);
}

void planetPrefs::buildWindow()
{
    QWidget* inner = fraWindowInner;
    QGridLayout* layout = grid(inner);
    cmbWindowLevel = list(inner, "cmbWindowLevel");
    row(layout, label(inner, "lblWindowLevel(0)", QStringLiteral("Window Level :")), cmbWindowLevel);
    describe(layout, note(inner, "Label3",
             QStringLiteral("This setting controls the relative layering of this widget. You may "
                            "use it to place it on top of other windows or underneath. ")));
    chkIgnoreMouse = named(new PrefsCheckBox(QStringLiteral("Ignore Mouse *"), inner), "chkIgnoreMouse");
    row(layout, nullptr, chkIgnoreMouse);
    describe(layout, note(inner, "lblIgnoreMouseText",
             QStringLiteral("Checking this box causes the program to ignore all mouse events "
                            "except right click menu interactions.")));
    // Opacity runs from 20 to 100, matching the 20% and 100% marks under it; slider() starts it at
    // 100.
    sliOpacity = slider(inner, "sliOpacity", 20, 100);
    auto* opacityText = label(inner, "lblOpacityText", QStringLiteral("Opacity"));
    // The Opacity text label is made and hidden, and never put in the grid.
    opacityText->hide();
    row(layout, label(inner, "lblOpacityLabel", QStringLiteral("Opacity:")),
        scaled(inner, sliOpacity,
               {label(inner, "lblOpacity20", QStringLiteral("20%")),
                label(inner, "lblOpacityLabel100", QStringLiteral("100%"))}));
    describe(layout, note(inner, "lblOpacityLabelDesc", QStringLiteral("Set the program transparency level. *")));

    // The hiding controls get their own flat group with an inner grid, which is added to the outer
    // grid as one widget spanning both columns.
    fraHiding = named(new QGroupBox(inner), "fraHiding");
    fraHiding->setFlat(true);
    QGridLayout* hiding = grid(fraHiding);
    // Zero margins line the group's rows up with the outer rows instead of indenting them twice.
    hiding->setContentsMargins(0, 0, 0, 0);
    chkWidgetHidden = named(new PrefsCheckBox(QStringLiteral("Hiding Widget *"), fraHiding), "chkWidgetHidden");
    row(hiding, label(fraHiding, "lblWindowLevel(2)", QStringLiteral("Hiding :")), chkWidgetHidden);
    describe(hiding, note(fraHiding, "lblWindowLevel(1)",
             QStringLiteral("Can also be hidden using the widget's right click menu. Note: if set "
                            "from the menu it will re-appear automatically within the number of "
                            "minutes selected below.")));
    cmbHidingTime = list(fraHiding, "cmbHidingTime");
    row(hiding, nullptr, cmbHidingTime);
    layout->addWidget(fraHiding, layout->rowCount(), 0, 1, 2);
    finish(layout);
}

void planetPrefs::buildDevelopment()
{
    QWidget* inner = fraDevelopmentInner;
    QGridLayout* layout = grid(inner);
    cmbDebug = list(inner, "cmbDebug");
    row(layout, label(inner, "lblDebug(0)", QStringLiteral("Debug :")), cmbDebug);
    describe(layout, note(inner, "lblDebug(2)",
             QStringLiteral("Turning on the debugging will provide extra information in the debug window.  *")));
    txtDblClickCommand = textBox(inner, "txtDblClickCommand");
    row(layout, label(inner, "lblDebug(1)", QStringLiteral("DblClick Command :")), txtDblClickCommand);
    describe(layout, note(inner, "lblDebug(5)",
             QStringLiteral("Default command to run when the stamp receives a double-click eg "
                            "%SystemRoot%/system32/ncpa.cpl")));

    // A path box with its browse button.
    auto browse = [](QWidget* parent, QLineEdit* box, QPushButton* button) {
        // The box and its button share one cell; the box takes the stretch.
        auto* holder = new QWidget(parent);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        box->setParent(holder);
        button->setParent(holder);
        line->addWidget(box, 1);
        line->addWidget(button);
        return holder;
    };
    txtOpenFile = textBox(inner, "txtOpenFile");
    btnOpenFile = named(new QPushButton(QStringLiteral("..."), inner), "btnOpenFile");
    row(layout, label(inner, "lblDebug(4)", QStringLiteral("Open File :")),
        browse(inner, txtOpenFile, btnOpenFile));
    describe(layout, note(inner, "lblConfigurationTab(6)",
             QStringLiteral("Shift+double-clicking on the widget image will open this file. ")));

    fraDefaultEditor = named(new QGroupBox(inner), "fraDefaultEditor");
    fraDefaultEditor->setFlat(true);
    fraDefaultEditor->setMouseTracking(true);
    QGridLayout* editor = grid(fraDefaultEditor);
    editor->setContentsMargins(0, 0, 0, 0);
    txtDefaultEditor = textBox(fraDefaultEditor, "txtDefaultEditor");
    // The placeholder shows kExampleEditorPath while the box is empty.
    txtDefaultEditor->setPlaceholderText(kExampleEditorPath);
    btnDefaultEditor = named(new QPushButton(QStringLiteral("..."), fraDefaultEditor), "btnDefaultEditor");
    lblDebug7 = label(fraDefaultEditor, "lblDebug(7)", QStringLiteral("Default Editor :"));
    // lblDebug7 and lblDebug9 are kept as members, unlike most captions here.
    row(editor, lblDebug7, browse(fraDefaultEditor, txtDefaultEditor, btnDefaultEditor));
    lblDebug9 = note(fraDefaultEditor, "lblDebug(9)",
                     QStringLiteral("Development ONLY: Enter the path here to the project file of "
                                    "this widget's source code. The function works only when the "
                                    "source code is unpacked locally and DEBUG is ON."));
    describe(editor, lblDebug9);
    // The editor group spans both columns of the outer grid on the next free row.
    layout->addWidget(fraDefaultEditor, layout->rowCount(), 0, 1, 2);

    lblGitHub = note(inner, "lblGitHub",
                     QStringLiteral("You can find the code for Zavozi Widget on github, visit by "
                                    "double-clicking this link: ") +
                         QStringLiteral(ZAVOZI_URL_SOURCE));
    // label() made every label ignore the mouse; this one takes mouse events back so a
    // double-click can reach it.
    lblGitHub->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    describe(layout, lblGitHub);
    finish(layout);
}

void planetPrefs::buildAbout()
{
    QWidget* panel = fraAbout;
    // at() places a control and returns it, so creating and placing share one statement.
    auto at = [](QWidget* control, double left, double top, double width, double height) {
        placeTwips(control, left, top, width, height);
        return control;
    };
    at(label(panel, "Label74", QStringLiteral("Version")), 300, 400, 2000, 285);
    lblMajorVersion = label(panel, "lblMajorVersion", QStringLiteral("0"));
    at(lblMajorVersion, 2400, 400, 300, 285);
    lblDotDot = label(panel, "lblDotDot", QStringLiteral(".        ."));
    // The dots label spans 2700 to 3400, so the minor number at 2950 sits between its two dots and
    // the revision at 3400 follows the second.
    at(lblDotDot, 2700, 400, 700, 285);
    lblMinorVersion = label(panel, "lblMinorVersion", QStringLiteral("0"));
    at(lblMinorVersion, 2950, 400, 300, 285);
    lblRevisionNum = label(panel, "lblRevisionNum", QStringLiteral("0"));
    at(lblRevisionNum, 3400, 400, 600, 285);
    at(label(panel, "Label65", QStringLiteral("Originator")), 300, 760, 2000, 285);
    at(label(panel, "Label61", QString::fromUtf8(ZAVOZI_ORIGINATOR)), 2400, 760, 5500, 285);
    at(label(panel, "Label63", QStringLiteral("Current Developer")), 300, 1120, 2000, 285);
    at(label(panel, "Label60", QString::fromUtf8(ZAVOZI_DEVELOPER)), 2400, 1120, 5500, 285);
    at(label(panel, "Label10", QStringLiteral("Target")), 300, 1480, 2000, 285);
    // The design's doubled ampersand shows as one.
    at(label(panel, "Label17", QStringLiteral("Windows XP, Vista, 7, 8, 10  & 11 + ReactOS")), 2400,
       1480, 5500, 285);
    at(label(panel, "Label20", QStringLiteral("(32bit WoW64)")), 2400, 1800, 5500, 285);
    // The about box is read-only with its vertical scroll bar always on; the text set here is only
    // its starting content.
    txtAboutText = named(new QPlainTextEdit(panel), "txtAboutText");
    txtAboutText->setReadOnly(true);
    // Shown only when the about text cannot be read from the program's folder.
    txtAboutText->setPlainText(
        QStringLiteral("Zavozi shows one picture on your desktop.\n\nThe rest of this text is read from "
                       "resources/txt/about.txt in the program's folder, which could not be found."));
    txtAboutText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAboutText->setMouseTracking(true);
    txtAboutText->viewport()->setMouseTracking(true);
    at(txtAboutText, 150, 2250, 8250, 5500);
    fraScrollbarCover = named(new QFrame(panel), "fraScrollbarCover");
    fraScrollbarCover->setFrameShape(QFrame::NoFrame);
    fraScrollbarCover->setAutoFillBackground(true);
    fraScrollbarCover->setMouseTracking(true);
    // The cover spans 7980 to 8400, the rightmost 420 of the about box (150 + 8250 = 8400). It
    // fills its own background over that strip, where the always-on scroll bar is drawn.
    at(fraScrollbarCover, 7980, 2250, 420, 5500);
    btnDonate = named(new QPushButton(QStringLiteral("&Donate"), panel), "btnDonate");
    // The four buttons step 1440 apart: each is 1320 wide with 120 between them.
    at(btnDonate, 150, 7950, 1320, 360);
    btnUpdate = named(new QPushButton(QStringLiteral("&Update"), panel), "btnUpdate");
    at(btnUpdate, 1590, 7950, 1320, 360);
    btnFacebook = named(new QPushButton(QStringLiteral("&Facebook"), panel), "btnFacebook");
    at(btnFacebook, 3030, 7950, 1320, 360);
    btnAboutDebugInfo = named(new QPushButton(QStringLiteral("Debug &Info."), panel), "btnAboutDebugInfo");
    at(btnAboutDebugInfo, 4470, 7950, 1320, 360);
}

void planetPrefs::buildMenu()
{
    prefsMnuPopmenu = named(new QMenu(QStringLiteral("The main menu"), this), "prefsMnuPopmenu");
    // entry adds an action with its caption, gives it an object name and returns it.
    auto entry = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    mnuAbout = entry(prefsMnuPopmenu, "mnuAbout", QStringLiteral("About Zavozi Cairo widget"));
    // Separators get object names too.
    prefsMnuPopmenu->addSeparator()->setObjectName(QStringLiteral("blank"));
    mnuCoffee = entry(prefsMnuPopmenu, "mnuCoffee", QStringLiteral("Donate a coffee with KoFi"));
    mnuSupport = entry(prefsMnuPopmenu, "mnuSupport", QStringLiteral("Contact Support"));
    prefsMnuPopmenu->addSeparator()->setObjectName(QStringLiteral("blank3"));
    mnuButton = prefsMnuPopmenu->addMenu(QStringLiteral("Theme Colours"));
    mnuButton->setObjectName(QStringLiteral("mnuButton"));
    // The submenu and the action that opens it both carry the name mnuButton.
    mnuButton->menuAction()->setObjectName(QStringLiteral("mnuButton"));
    mnuLight = entry(mnuButton, "mnuLight", QStringLiteral("Light Theme Enable"));
    mnuDark = entry(mnuButton, "mnuDark", QStringLiteral("High Contrast Theme Enable"));
    mnuAuto = entry(mnuButton, "mnuAuto", QStringLiteral("Auto Theme Selection"));
    // The three theme entries are checkable; which one is checked is not set here.
    for (QAction* shade : {mnuLight, mnuDark, mnuAuto}) shade->setCheckable(true);
    // Close Preferences is added to the main menu after the submenu, so it comes last.
    mnuClosePreferences = entry(prefsMnuPopmenu, "mnuClosePreferences", QStringLiteral("Close Preferences"));
}
