/*
 * Checks FormatTooltipText, which wraps tooltip text in place with CRLF breaks and can change the
 * width it is given, and CreateToolTip, which keeps one HelpBalloon in tooltipHwnd and reuses it
 * while parent, text and title match. The Wrapping cases pass a text and a width, then compare the
 * width left behind and the length of each line. The ToolTips fixture calls CreateToolTip with
 * fixed trailing arguments and deletes the balloon after every test, so each test begins with
 * none.
 */
#include "prefs/help/modTooltips.h"

#include "prefs/help/helpBalloon.h"
#include "testSupport.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace {

// Wraps to four lines at width 50 (48, 50, 47 and 17 characters), which is why a balloon built
// from it holds three CRLFs.
const QString kResizeHelp = QStringLiteral(
    "This allows you to resize the whole prefs window by dragging the bottom right corner of the "
    "window. It provides an alternative method of supporting high DPI screens.");

QList<qsizetype> lineLengths(const QString& text)
{
    QList<qsizetype> lengths;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) lengths << line.size();
    return lengths;
}

struct WrapCase {
    const char* name;
    QString text;
    qint32 width;
    qint32 widthAfter;
    QList<qsizetype> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, CutsLongLinesAtTheLastBlankWithinTheWidth)
{
    const WrapCase& c = GetParam();
    QString text = c.text;
    qint32 width = c.width;
    // The width is passed by reference: the narrow case gives 30 and gets 40 back, while 0 comes
    // back as 0.
    FormatTooltipText(text, width);
    EXPECT_EQ(width, c.widthAfter);
    EXPECT_EQ(lineLengths(text), c.lines) << text.toStdString();
    // Nothing is lost but the blanks the lines were cut at.
    QString joined = text;
    joined.remove(QStringLiteral("\r\n"));
    QString original = c.text;
    original.remove(QStringLiteral("\r\n"));
    // Each cut may drop one blank, so the shortfall is at most one per break. The bound also
    // counts the text's own breaks: in the mixed case both texts come to 70 characters without
    // CRLFs, under a bound of 3.
    EXPECT_LE(original.size() - joined.size(), c.lines.size() - 1);
}

// With no blank at all, 125 characters are cut hard into 50, 50 and 25. With width 0, 500
// characters stay one line. A blank just past the width still serves: 50 b's then " next" become
// 50 and 4.
INSTANTIATE_TEST_SUITE_P(
    Tooltips, Wrapping,
    ::testing::Values(
        // The second line ends with "window." because the blank after it is the 51st character.
        WrapCase{"the resize help at fifty", kResizeHelp, 50, 50, {48, 50, 47, 17}},
        WrapCase{"a narrow width wraps at forty", QString(60, QLatin1Char('a')), 30, 40, {40, 20}},
        WrapCase{"width zero keeps one long line", QString(500, QLatin1Char('x')), 0, 0, {500}},
        WrapCase{"no blank is cut hard", QString(125, QLatin1Char('z')), 50, 50, {50, 50, 25}},
        WrapCase{"exactly the width is left alone", QString(50, QLatin1Char('y')), 50, 50, {50}},
        WrapCase{"own breaks kept, only long lines cut",
                 QStringLiteral("Short line.\r\n") + QString(45, QLatin1Char('w')) +
                     QStringLiteral(" tail end\r\nLast."),
                 40,
                 40,
                 {11, 40, 14, 5}},
        WrapCase{"a blank just past the width",
                 QString(50, QLatin1Char('b')) + QStringLiteral(" next"),
                 50,
                 50,
                 {50, 4}}),
    caseName<WrapCase>);

// TearDown deletes the balloon and clears tooltipHwnd, so the next test's first CreateToolTip has
// nothing to reuse.
class ToolTips : public ZavoziTest {
protected:
    void TearDown() override
    {
        delete tooltipHwnd;
        tooltipHwnd = nullptr;
        ZavoziTest::TearDown();
    }

    static void create(QWidget* parent, const QString& text, const QString& title, qint32 icon = 1)
    {
        CreateToolTip(parent, text, icon, title, -1, -1, false, true, 50, 600, 7500);
    }

    // Counts top-level HelpBalloon widgets, so a replaced balloon that was still alive would show
    // as a second one.
    static int balloonWindows()
    {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<HelpBalloon*>(top)) ++count;
        return count;
    }
};

TEST_F(ToolTips, TheSameParentTextAndTitleKeepTheOneWindowAndAnyChangeBuildsANewOne)
{
    QWidget first, second;
    create(&first, kResizeHelp, QStringLiteral("Help on Resizing"));
    HelpBalloon* built = tooltipHwnd;
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->look().text.count(QStringLiteral("\r\n")), 3);
    create(&first, kResizeHelp, QStringLiteral("Help on Resizing"));
    // Same parent, text and title: the existing balloon is kept, not rebuilt.
    EXPECT_EQ(tooltipHwnd, built);

    create(&second, kResizeHelp, QStringLiteral("Help on Resizing"));
    EXPECT_EQ(tooltipHwnd->tool(), &second);
    create(&second, kResizeHelp, QStringLiteral("Another title"));
    EXPECT_EQ(tooltipHwnd->look().title, QStringLiteral("Another title"));
    create(&second, QStringLiteral("Other text"), QStringLiteral("Another title"));
    EXPECT_EQ(tooltipHwnd->look().text, QStringLiteral("Other text"));
    EXPECT_EQ(balloonWindows(), 1);
}

TEST_F(ToolTips, AnIconAloneStillGetsItsTitleLine)
{
    QWidget tool;
    // An icon with no title still gets a title line, as does a title with no icon; only neither
    // drops it.
    create(&tool, QStringLiteral("Text"), QString(), 1);
    EXPECT_TRUE(tooltipHwnd->look().titleLine);
    create(&tool, QStringLiteral("Text"), QStringLiteral("x"), 0);
    EXPECT_TRUE(tooltipHwnd->look().titleLine);
    create(&tool, QStringLiteral("Text"), QString(), 0);
    EXPECT_FALSE(tooltipHwnd->look().titleLine);
}

TEST_F(ToolTips, ABalloonWhoseControlHasGoneIsNotReusedForANewControl)
{
    auto* old = new QWidget;
    create(old, QStringLiteral("Text"), QStringLiteral("Title"));
    HelpBalloon* orphan = tooltipHwnd;
    delete old;
    EXPECT_EQ(orphan->tool(), nullptr);
    // A new control may well be built where the old one was.
    QWidget fresh;
    // Text and title match the orphan's, so only the control can tell the two apart.
    create(&fresh, QStringLiteral("Text"), QStringLiteral("Title"));
    ASSERT_NE(tooltipHwnd, nullptr);
    EXPECT_EQ(tooltipHwnd->tool(), &fresh);
}

TEST_F(ToolTips, ColoursComeAsTheSystemWritesThemAndMinusOneKeepsTheTooltipColours)
{
    QWidget tool;
    // 0x0000FF is read with red in the low byte, as a Windows COLORREF is, so the text comes out
    // pure red; -1 for the background leaves that colour unset.
    CreateToolTip(&tool, QStringLiteral("Text"), 1, QStringLiteral("Title"), 0x0000FF, -1, false,
                  true, 50, 600, 7500);
    EXPECT_EQ(tooltipHwnd->look().textColour, QColor(255, 0, 0));
    EXPECT_FALSE(tooltipHwnd->look().backgroundColour.isValid());
}

} // namespace
