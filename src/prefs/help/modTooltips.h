#pragma once
// Help balloons: one balloon window for the whole program, built for a control when the pointer
// moves over it and rebuilt only when the control, text or title changes.

#include <QString>

class HelpBalloon;
class QWidget;

// The one balloon window alive, none when null. Whoever removes it deletes it and clears this.
extern HelpBalloon* tooltipHwnd;

// Builds the balloon for parent unless the one alive already serves the same parent, text and
// title. Colours are the system's 0x00BBGGRR values, -1 keeping the tooltip colours; icon 1 is
// the information icon; wrapWidth 0 keeps the text's own lines; times in milliseconds.
void CreateToolTip(QWidget* parent, const QString& text, qint32 icon, const QString& title,
                   qint32 textColour, qint32 backgroundColour, bool centred, bool balloon,
                   qint32 wrapWidth, qint32 initialDelay, qint32 visibleTime);

// Cuts the text's over-long lines at blanks so none is longer than width characters; a width
// below 40 becomes 40 (in the caller's variable too) and 0 leaves the text alone.
void FormatTooltipText(QString& text, qint32& width);
