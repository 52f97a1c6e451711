// How the window's details look at the smallest and the largest font it offers, in both shades:
// the version reads as one number, the About buttons have room around their captions, the
// selected tab's frame stands clear of its caption, and a slider's scale labels stand under the
// values they name. Each panel is kept as a picture (ZAVOZI_SNAPSHOTS) to be looked at.

#include "prefsFixture.h"

#include "prefs/controls/sliderScale.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStyleOptionSlider>

#include <cmath>

namespace {

struct LooksCase {
    const char* name;
    int points;
    const char* shade;
};

std::ostream& operator<<(std::ostream& out, const LooksCase& c)
{
    return out << c.name;
}

class Looks : public Prefs, public ::testing::WithParamInterface<LooksCase> {
protected:
    planetPrefs& inFont(const LooksCase& c, const char* tab)
    {
        startWith(QByteArray("prefsFont=DejaVu Sans\r\nprefsFontSize=") +
                  QByteArray::number(c.points) + "\r\nskinTheme=" + c.shade +
                  "\r\nlastSelectedTab=" + tab + "\r\n");
        planetPrefs& window = opened();
        window.show();
        settle();
        return window;
    }
    // The line height of the window's text, the measure of the room a caption needs.
    static int em(const QWidget* control) { return control->fontMetrics().height(); }
    void keep(planetPrefs& window, const LooksCase& c, const char* tab)
    {
        saveSnapshot(window.grab().toImage(),
                     QStringLiteral("prefs-looks-%1-%2.png")
                         .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), '-'),
                              QString::fromLatin1(tab)));
    }
};

// The runs of columns that hold ink, in a strip of a picture whose background is its corner's.
QList<std::pair<int, int>> inkRuns(const QImage& strip)
{
    const QRgb ground = strip.pixel(0, 0);
    QList<std::pair<int, int>> runs;
    for (int x = 0; x < strip.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < strip.height() && !ink; ++y)
            ink = qAbs(qGray(strip.pixel(x, y)) - qGray(ground)) > 60;
        if (!ink) continue;
        if (!runs.isEmpty() && runs.last().second == x - 1) runs.last().second = x;
        else runs.append({x, x});
    }
    return runs;
}

TEST_P(Looks, TheVersionReadsAsOneNumber)
{
    const LooksCase& c = GetParam();
    planetPrefs& window = inFont(c, "about");
    keep(window, c, "about");
    const AboutPanel& about = window.aboutPanel;
    const QRect row = about.lblMajorVersion->geometry().united(about.lblRevisionNum->geometry());
    const QImage strip = about.lblMajorVersion->parentWidget()->grab(row).toImage();
    saveSnapshot(strip, QStringLiteral("prefs-looks-version-%1.png")
                            .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), '-')));
    const QList<std::pair<int, int>> runs = inkRuns(strip);
    // "1", ".", "0", ".", "0": five marks, with no blank between any two of them.
    ASSERT_EQ(runs.size(), 5);
    const int blank = about.lblMajorVersion->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    for (int i = 1; i < runs.size(); ++i) {
        const int gap = runs[i].first - runs[i - 1].second - 1;
        EXPECT_LT(gap, blank) << "between mark " << i - 1 << " and " << i;
    }
}

TEST_P(Looks, TheAboutButtonsHaveRoomAroundTheirCaptions)
{
    const LooksCase& c = GetParam();
    planetPrefs& window = inFont(c, "about");
    const AboutPanel& about = window.aboutPanel;
    for (QPushButton* button :
         {about.btnDonate, about.btnUpdate, about.btnFacebook, about.btnAboutDebugInfo}) {
        const QString caption = shownText(button->text());
        const int text = button->fontMetrics().horizontalAdvance(caption);
        EXPECT_GE(button->width() - text, em(button)) << caption.toStdString();
        EXPECT_GE(button->height() - em(button), em(button) / 3) << caption.toStdString();
    }
    // Side by side, and none over another.
    EXPECT_LT(about.btnDonate->geometry().right(), about.btnUpdate->geometry().left());
    EXPECT_LT(about.btnUpdate->geometry().right(), about.btnFacebook->geometry().left());
    EXPECT_LT(about.btnFacebook->geometry().right(), about.btnAboutDebugInfo->geometry().left());
}

TEST_P(Looks, TheSelectedTabsFrameStandsClearOfItsCaption)
{
    const LooksCase& c = GetParam();
    planetPrefs& window = inFont(c, "development");
    for (const PrefsTab& tab : window.tabs) {
        const QFontMetrics metrics = tab.caption->fontMetrics();
        const int text = metrics.horizontalAdvance(tab.caption->text());
        const QRect caption = tab.caption->geometry();
        const QRect frame = tab.button->rect();
        const int clearance = em(tab.caption) / 4;
        EXPECT_GE((frame.width() - text) / 2, clearance) << tab.key.toStdString();
        // Below the caption the frame keeps the design's room (two or three pixels) at any font.
        EXPECT_GE(frame.bottom() - caption.bottom(), 2) << tab.key.toStdString();
        EXPECT_GE(caption.height(), metrics.height()) << tab.key.toStdString();
    }
}

// The number a scale label starts with ("220" of "220 (%)").
QString leadingNumber(const QLabel* mark)
{
    QString number = mark->text();
    const qsizetype end = number.indexOf(QRegularExpression(QStringLiteral("[^0-9]")));
    if (end >= 0) number.truncate(end);
    return number;
}

TEST_P(Looks, TheSlidersScaleLabelsStandUnderTheirValues)
{
    const LooksCase& c = GetParam();
    planetPrefs& window = inFont(c, "config");
    for (const PrefsTab& tab : window.tabs) {
        if (tab.key != QLatin1String("config") && tab.key != QLatin1String("window")) continue;
        window.chooseTab(tab, Qt::OtherFocusReason);
        settle();
        keep(window, c, qPrintable(tab.key));
        auto* slider = tab.panel->findChild<QSlider*>();
        ASSERT_NE(slider, nullptr);
        auto* scale = slider->parentWidget()->findChild<SliderScale*>();
        ASSERT_NE(scale, nullptr) << tab.key.toStdString();
        const QList<QLabel*> marks = scale->findChildren<QLabel*>();
        ASSERT_GE(marks.size(), 2) << tab.key.toStdString();
        int before = -1;
        for (QLabel* mark : marks) {
            const std::string what = tab.key.toStdString() + " " + mark->text().toStdString();
            // Where the handle's middle stands at the mark's value, in the scale's coordinates.
            QStyleOptionSlider option;
            option.initFrom(slider);
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.orientation = Qt::Horizontal;
            option.tickPosition = slider->tickPosition();
            option.sliderPosition = option.sliderValue = leadingNumber(mark).toInt();
            const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                                 QStyle::SC_SliderHandle, slider);
            const int middle = slider->mapTo(&window, handle.center()).x() -
                               scale->mapTo(&window, QPoint(0, 0)).x();
            const double numberMiddle =
                mark->x() + mark->fontMetrics().horizontalAdvance(leadingNumber(mark)) / 2.0;
            // A label at either end of the scale may be held inside it, off its value a little.
            const bool held = mark->x() == 0 || mark->geometry().right() >= scale->width() - 1;
            EXPECT_LE(std::abs(numberMiddle - middle), held ? mark->width() : 3.0) << what;
            // Left to right, apart, and inside the scale.
            EXPECT_GT(mark->x(), before) << what;
            before = mark->geometry().right();
            EXPECT_LE(mark->geometry().right(), scale->width()) << what;
        }
    }
}

// clang-format off
const LooksCase kLooksCases[] = {
    {"8 pt dark",   8,  "dark"},
    {"8 pt light",  8,  "light"},
    {"12 pt dark",  12, "dark"},
    {"12 pt light", 12, "light"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Prefs, Looks, ::testing::ValuesIn(kLooksCases), caseName<LooksCase>);

} // namespace
