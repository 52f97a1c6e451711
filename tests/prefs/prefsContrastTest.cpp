// Whether the window reads in both shades: greyed text, the keyboard focus ring, and what a
// chosen text colour may and may not colour. Measured on what is drawn wherever possible.

#include "prefsFixture.h"

#include "prefs/rules/contrastRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

const QColor kDark(212, 208, 199);
const QColor kLight(240, 240, 240);

QColor shadeOf(const char* shade)
{
    return QByteArray(shade) == "dark" ? kDark : kLight;
}

// What a control looks like where it sits in the window, with the window's own background.
QImage drawnAt(planetPrefs& window, QWidget* control, int margin = 0)
{
    const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
    return window.grab(place.adjusted(-margin, -margin, margin, margin)).toImage();
}

struct TextLook {
    QColor background; // the colour most of the area has
    QColor text;       // the drawn colour that stands out most from it: the strokes' cores
    double contrast() const { return contrastRatio(text, background); }
};

TextLook textIn(const QImage& image, int inset = 0)
{
    QHash<QRgb, int> counts;
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x) ++counts[image.pixel(x, y)];
    QRgb common = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) std::tie(common, most) = std::pair(it.key(), it.value());
    TextLook look{QColor(common), QColor(common)};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (contrastRatio(QColor(it.key()), look.background) > look.contrast())
            look.text = QColor(it.key());
    return look;
}

int channelDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Greyed text as drawn: the Default Editor group with debugging off, beside an enabled control
// of the same kind, with and without a chosen text colour.
struct GreyedCase {
    const char* name;
    const char* shade;
    const char* extraSettings;
    const char* greyed;  // a control greyed out by debugging being off
    const char* enabled; // an enabled control of the same kind, or none
    int inset;           // pixels of the control's own frame left out of the measure
};

std::ostream& operator<<(std::ostream& out, const GreyedCase& c)
{
    return out << c.name;
}

class GreyedText : public Prefs, public ::testing::WithParamInterface<GreyedCase> {};

TEST_P(GreyedText, ReadsOnTheShadeAndStillLooksGreyed)
{
    const GreyedCase& c = GetParam();
    startWith(QByteArray("debug=0\r\nlastSelectedTab=development\r\ndblClickCommand=xclock\r\n") +
              "skinTheme=" + c.shade + "\r\n" + c.extraSettings);
    planetPrefs& window = opened();
    window.show();
    settle();
    auto* greyed = control<QWidget>(c.greyed);
    ASSERT_FALSE(greyed->isEnabled());

    const TextLook look = textIn(drawnAt(window, greyed), c.inset);
    RecordProperty("contrast", QString::number(look.contrast(), 'f', 2).toStdString());
    EXPECT_GE(look.contrast(), kTextContrast) << "text " << look.text.name().toStdString() << " on "
                                              << look.background.name().toStdString();
    if (!c.enabled) return;
    const TextLook enabled = textIn(drawnAt(window, control<QWidget>(c.enabled)), c.inset);
    EXPECT_GE(channelDistance(enabled.text, look.text), 40)
        << "greyed " << look.text.name().toStdString() << " against enabled "
        << enabled.text.name().toStdString();
}

// clang-format off
const GreyedCase kGreyedCases[] = {
    {"dark caption",                  "dark",  "",                              "lblDebug(7)",      "lblDebug(1)",        0},
    {"light caption",                 "light", "",                              "lblDebug(7)",      "lblDebug(1)",        0},
    {"dark note",                     "dark",  "",                              "lblDebug(9)",      "lblDebug(5)",        0},
    {"light note",                    "light", "",                              "lblDebug(9)",      "lblDebug(5)",        0},
    {"dark path box",                 "dark",  "defaultEditor=C:\\src\\z.pro\r\n", "txtDefaultEditor", "txtDblClickCommand", 3},
    {"light path box",                "light", "defaultEditor=C:\\src\\z.pro\r\n", "txtDefaultEditor", "txtDblClickCommand", 3},
    {"dark hint in the empty box",    "dark",  "",                              "txtDefaultEditor", nullptr,              3},
    {"light hint in the empty box",   "light", "",                              "txtDefaultEditor", nullptr,              3},
    // A chosen text colour colours the enabled text; the greyed text keeps the shade's grey.
    {"dark caption in dark red",      "dark",  "prefsFontColour=128\r\n",       "lblDebug(7)",      "lblDebug(1)",        0},
    {"light caption in grey",         "light", "prefsFontColour=8421504\r\n",   "lblDebug(7)",      "lblDebug(1)",        0},
    {"light caption in white",        "light", "prefsFontColour=16777215\r\n",  "lblDebug(7)",      "lblDebug(1)",        0},
    {"dark path box in dark red",     "dark",  "prefsFontColour=128\r\ndefaultEditor=C:\\src\\z.pro\r\n",
                                                                                "txtDefaultEditor", "txtDblClickCommand", 3},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Prefs, GreyedText, ::testing::ValuesIn(kGreyedCases),
                         caseName<GreyedCase>);

// Every control of the window, whether greyed now or later: the colours its disabled state
// draws text in, against the ground that text lands on.
class DisabledColours : public Prefs, public ::testing::WithParamInterface<const char*> {};

TEST_P(DisabledColours, ReadOnTheirGroundOnEveryControl)
{
    startWith(QByteArray("skinTheme=") + GetParam() + "\r\nprefsFontColour=255\r\n");
    planetPrefs& window = opened();
    int checked = 0;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QPalette& p = control->palette();
        const std::string name = control->objectName().toStdString();
        auto expectReads = [&](QPalette::ColorRole text, QPalette::ColorRole ground) {
            const double contrast = contrastRatio(p.color(QPalette::Disabled, text),
                                                  p.color(QPalette::Disabled, ground));
            EXPECT_GE(contrast, kTextContrast) << name << " role " << text;
            ++checked;
        };
        if (qobject_cast<QPushButton*>(control) || qobject_cast<QComboBox*>(control)) {
            expectReads(QPalette::ButtonText, QPalette::Button);
        } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)) {
            expectReads(QPalette::Text, QPalette::Base);
            expectReads(QPalette::PlaceholderText, QPalette::Base);
        } else if (qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control) ||
                   qobject_cast<QGroupBox*>(control)) {
            expectReads(QPalette::WindowText, QPalette::Window);
        }
    }
    EXPECT_GT(checked, 50) << "the walk found the window's controls";
}

INSTANTIATE_TEST_SUITE_P(Prefs, DisabledColours, ::testing::Values("dark", "light"));

// The keyboard focus ring, told apart by drawing the control with and without the focus.
struct FocusCase {
    const char* name;
    const char* shade;
    const char* tab;
    const char* control;
};

std::ostream& operator<<(std::ostream& out, const FocusCase& c)
{
    return out << c.name;
}

class FocusRing : public Prefs, public ::testing::WithParamInterface<FocusCase> {};

// How well the outer edge of what the focus changes reads on the ground: for every row and
// column it crosses, the stronger of the two outermost changed pixels at each end, the weaker
// end counting. A ring reads where nearly every such line does (85 %); the anti-aliased rounded
// corners of a small button's ring may not.
struct RingLines {
    int lines = 0, readable = 0;
};

RingLines ringLines(const QImage& with, const QImage& without, const QColor& ground)
{
    auto changed = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < with.width() && y < with.height() &&
               with.pixel(x, y) != without.pixel(x, y);
    };
    // The edge pixel and the one inside it, as a line drawn between pixels smears over two.
    auto endReads = [&](int x, int y, int dx, int dy) {
        double best = 1;
        for (int step = 0; step < 2; ++step)
            if (changed(x + dx * step, y + dy * step))
                best = std::max(
                    best, contrastRatio(QColor(with.pixel(x + dx * step, y + dy * step)), ground));
        return best;
    };
    RingLines result;
    auto line = [&](int length, auto at, int dx, int dy) {
        int first = -1, last = -1;
        for (int i = 0; i < length; ++i)
            if (changed(at(i).x(), at(i).y())) {
                if (first < 0) first = i;
                last = i;
            }
        if (first < 0) return;
        ++result.lines;
        if (std::min(endReads(at(first).x(), at(first).y(), dx, dy),
                     endReads(at(last).x(), at(last).y(), -dx, -dy)) >= kLineContrast)
            ++result.readable;
    };
    for (int y = 0; y < with.height(); ++y)
        line(
            with.width(), [y](int x) { return QPoint(x, y); }, 1, 0);
    for (int x = 0; x < with.width(); ++x)
        line(
            with.height(), [x](int y) { return QPoint(x, y); }, 0, 1);
    return result;
}

TEST_P(FocusRing, ReadsOnTheShadeAllAround)
{
    const FocusCase& c = GetParam();
    startWith(QByteArray("skinTheme=") + c.shade + "\r\nlastSelectedTab=" + c.tab + "\r\n");
    planetPrefs& window = opened();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* focused = control<QWidget>(c.control);
    // Back and forth with the keyboard, as a keyboard user arrives at the control.
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    ASSERT_TRUE(focused->hasFocus());
    constexpr int kMargin = 4;
    const QImage with = drawnAt(window, focused, kMargin);
    QTest::keyClick(focused, Qt::Key_Tab);
    settle();
    ASSERT_FALSE(focused->hasFocus());
    const QImage without = drawnAt(window, focused, kMargin);

    const RingLines ring = ringLines(with, without, shadeOf(c.shade));
    ASSERT_GT(ring.lines, 20) << "the focus shows";
    RecordProperty("readable", ring.readable);
    RecordProperty("lines", ring.lines);
    EXPECT_GE(ring.readable * 20, ring.lines * 17)
        << ring.readable << " of " << ring.lines << " lines across the ring read at 3:1";
    saveSnapshot(
        with,
        QStringLiteral("prefs-focus-%1.png").arg(QString::fromLatin1(c.name).replace(' ', '-')));
}

// clang-format off
const FocusCase kFocusCases[] = {
    {"dark check box",    "dark",  "general",     "chkGaugeFunctions"},
    {"light check box",   "light", "general",     "chkGaugeFunctions"},
    {"dark list",         "dark",  "development", "cmbDebug"},
    {"light list",        "light", "development", "cmbDebug"},
    {"dark text box",     "dark",  "development", "txtDblClickCommand"},
    {"light text box",    "light", "development", "txtDblClickCommand"},
    {"dark button",       "dark",  "development", "btnOpenFile"},
    {"light button",      "light", "development", "btnOpenFile"},
    {"dark tab",          "dark",  "general",     "fraGeneralButton"},
    {"light tab",         "light", "general",     "fraGeneralButton"},
    {"dark slider",       "dark",  "config",      "sliGaugeSize"},
    {"light slider",      "light", "config",      "sliGaugeSize"},
    {"dark about text",   "dark",  "about",       "txtAboutText"},
    {"light about text",  "light", "about",       "txtAboutText"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Prefs, FocusRing, ::testing::ValuesIn(kFocusCases), caseName<FocusCase>);

TEST_F(Prefs, TheDevelopmentPanelWithDebuggingOffReadsInBothShades)
{
    startWith("debug=0\r\nlastSelectedTab=development\r\n");
    planetPrefs& window = opened();
    window.show();
    for (QAction* shade : {window.menu.mnuDark, window.menu.mnuLight}) {
        shade->trigger();
        settle();
        const QImage image = window.grab().toImage();
        saveSnapshot(image, QStringLiteral("prefs-development-greyed-%1.png").arg(gblSkinTheme));
        EXPECT_GE(textIn(drawnAt(window, window.developmentPanel.lblDebug9)).contrast(),
                  kTextContrast)
            << gblSkinTheme.toStdString();
    }
}

// A check box's box, unchecked and checked, on each shade: its edge, sampled at the middle of
// each side, stands out at 3:1 from the shade around it and from the white inside it.
struct BoxCase {
    const char* name;
    const char* shade;
    const char* settings;
    const char* control;
};

std::ostream& operator<<(std::ostream& out, const BoxCase& c)
{
    return out << c.name;
}

class CheckBoxEdge : public Prefs, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(CheckBoxEdge, StandsOutFromTheShadeAndTheInside)
{
    const BoxCase& c = GetParam();
    startWith(QByteArray("skinTheme=") + c.shade + "\r\nlastSelectedTab=general\r\n" + c.settings);
    planetPrefs& window = opened();
    window.show();
    settle();
    auto* box = control<QCheckBox>(c.control);
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    ASSERT_GE(indicator.width(), 8);
    const QImage image = drawnAt(window, box);
    saveSnapshot(image, QStringLiteral("prefs-check-box-%1.png")
                            .arg(QString::fromLatin1(c.name).replace(' ', '-')));
    const QColor ground = shadeOf(c.shade);
    const QColor inside = box->palette().color(QPalette::Base);
    const QPoint sides[] = {{indicator.left(), indicator.center().y()},
                            {indicator.right(), indicator.center().y()},
                            {indicator.center().x(), indicator.top()},
                            {indicator.center().x(), indicator.bottom()}};
    for (const QPoint& side : sides) {
        const QColor edge(image.pixel(side));
        EXPECT_GE(contrastRatio(edge, ground), kLineContrast)
            << edge.name().toStdString() << " at " << side.x() << "," << side.y();
        EXPECT_GE(contrastRatio(edge, inside), kLineContrast)
            << edge.name().toStdString() << " at " << side.x() << "," << side.y();
    }
}

// clang-format off
const BoxCase kBoxCases[] = {
    {"dark unchecked",  "dark",  "startup=0\r\n", "chkGenStartup"},
    {"light unchecked", "light", "startup=0\r\n", "chkGenStartup"},
    {"dark checked",    "dark",  "startup=1\r\n", "chkGenStartup"},
    {"light checked",   "light", "startup=1\r\n", "chkGenStartup"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Prefs, CheckBoxEdge, ::testing::ValuesIn(kBoxCases), caseName<BoxCase>);

// The link to the source in each state it has, on each shade: its text reads at 4.5:1, and a
// link pointed at looks different from one at rest.
struct LinkCase {
    const char* name;
    const char* shade;
    bool pointed; // the pointer moved over it
    bool left;    // and away again
    bool focused; // the keyboard's focus on it, where it takes the focus
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c)
{
    return out << c.name;
}

class LinkStates : public Prefs, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkStates, ReadOnTheShade)
{
    const LinkCase& c = GetParam();
    startWith(QByteArray("skinTheme=") + c.shade + "\r\nlastSelectedTab=development\r\n");
    planetPrefs& window = opened();
    window.show();
    settle();
    QLabel* link = window.developmentPanel.lblGitHub;
    const TextLook resting = textIn(drawnAt(window, link));
    if (c.focused) link->setFocus(Qt::TabFocusReason);
    if (c.pointed) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(link, &move);
    }
    if (c.left) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
    }
    settle();
    const QImage image = drawnAt(window, link);
    saveSnapshot(
        image,
        QStringLiteral("prefs-link-%1.png").arg(QString::fromLatin1(c.name).replace(' ', '-')));
    const TextLook look = textIn(image);
    RecordProperty("contrast", QString::number(look.contrast(), 'f', 2).toStdString());
    EXPECT_GE(look.contrast(), kTextContrast)
        << look.text.name().toStdString() << " on " << look.background.name().toStdString();
    if (c.pointed && !c.left) {
        EXPECT_GE(channelDistance(look.text, resting.text), 40)
            << "pointed at " << look.text.name().toStdString() << ", at rest "
            << resting.text.name().toStdString();
    }
}

// clang-format off
const LinkCase kLinkCases[] = {
    {"dark at rest",            "dark",  false, false, false},
    {"light at rest",           "light", false, false, false},
    {"dark pointed at",         "dark",  true,  false, false},
    {"light pointed at",        "light", true,  false, false},
    {"dark pointer gone",       "dark",  true,  true,  false},
    {"light pointer gone",      "light", true,  true,  false},
    {"dark focused",            "dark",  false, false, true},
    {"light focused",           "light", false, false, true},
    {"dark focused pointed at", "dark",  true,  false, true},
    {"light focused pointed at","light", true,  false, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Prefs, LinkStates, ::testing::ValuesIn(kLinkCases), caseName<LinkCase>);

// The boxes that only show the font's name and size look like the shade they sit on, not like
// boxes to type in, and the Tab key passes them by; the mouse can still select their text.
class ShowOnlyBoxes : public Prefs, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShowOnlyBoxes, LookReadOnlyAndAreNoTabStops)
{
    const QByteArray shade = GetParam();
    startWith("skinTheme=" + shade + "\r\nlastSelectedTab=fonts\r\n");
    planetPrefs& window = opened();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QList<QLineEdit*> boxes{window.fontsPanel.txtPrefsFont,
                                  window.fontsPanel.txtPrefsFontSize};
    for (QLineEdit* box : boxes) {
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(textIn(drawnAt(window, box), 3).background, shadeOf(shade))
            << box->objectName().toStdString();
        EXPECT_EQ(box->focusPolicy(), Qt::ClickFocus) << box->objectName().toStdString();
    }
    saveSnapshot(drawnAt(window, window.fontsPanel.txtPrefsFont->parentWidget(), 4),
                 QStringLiteral("prefs-show-only-box-%1.png").arg(QString::fromLatin1(shade)));
    // Round the panel by the Tab key: the font button is reached, the boxes never.
    window.fontsPanel.btnPrefsFont->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached;
    for (int step = 0; step < 12; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    EXPECT_TRUE(reached.contains(window.fontsPanel.btnPrefsFont));
    for (QLineEdit* box : boxes) EXPECT_FALSE(reached.contains(box));
}

INSTANTIATE_TEST_SUITE_P(Prefs, ShowOnlyBoxes, ::testing::Values("dark", "light"));

} // namespace
