#include "prefs/help/modTooltips.h"

#include "core/errorReport.h"
#include "prefs/help/helpBalloon.h"
#include "prefs/rules/storedColour.h"

#include <QStringList>

#include <utility>

HelpBalloon* tooltipHwnd = nullptr;

namespace {

constexpr ErrorUnit kUnit{"modTooltips"};

const QWidget* lastParent = nullptr;
QString lastText;
QString lastTitle;

const QString kLineBreak = QStringLiteral("\r\n");

QColor systemColour(qint32 value)
{
    if (value == -1) return {};
    return colourOf(value);
}

} // namespace

void CreateToolTip(QWidget* parent, const QString& text, qint32 icon, const QString& title,
                   qint32 textColour, qint32 backgroundColour, bool centred, bool balloon,
                   qint32 wrapWidth, qint32 initialDelay, qint32 visibleTime)
{
    attempt(kUnit.site("CreateToolTip"), [&] {
        // Called on every move of the pointer: the balloon alive serves as long as it can. One
        // whose control has gone serves nothing, even if a new control took the old one's place.
        if (text == lastText && tooltipHwnd && tooltipHwnd->tool() && parent == lastParent &&
            title == lastTitle)
            return;
        lastParent = parent;
        lastText = text;
        lastTitle = title;

        // Cleared first: the balloon hides as it goes, and whoever watches that hiding must not
        // find it half destroyed.
        delete std::exchange(tooltipHwnd, nullptr);

        HelpBalloon::Look look;
        look.text = text;
        qint32 width = wrapWidth;
        FormatTooltipText(look.text, width);
        look.title = title;
        look.icon = icon;
        look.titleLine = !title.isEmpty() || icon != 0;
        look.textColour = systemColour(textColour);
        look.backgroundColour = systemColour(backgroundColour);
        look.centred = centred;
        look.balloon = balloon;
        tooltipHwnd = new HelpBalloon(parent, look, initialDelay, visibleTime);
    });
}

void FormatTooltipText(QString& text, qint32& width)
{
    attempt(kUnit.site("FormatTooltipText"), [&] {
        if (width == 0) return;
        if (width < 40) width = 40;
        if (text.size() <= width) return;

        QStringList lines = text.split(kLineBreak);
        for (QString& line : lines) {
            QStringList cut;
            QString rest = line;
            while (rest.size() > width) {
                // The last blank at or before the character after the width ends the line; a
                // line without one is cut hard at the width.
                const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), width);
                if (blank >= 0) {
                    cut << rest.left(blank);
                    rest = rest.mid(blank + 1);
                } else {
                    cut << rest.left(width);
                    rest = rest.mid(width);
                }
            }
            cut << rest;
            line = cut.join(kLineBreak);
        }
        text = lines.join(kLineBreak);
    });
}
