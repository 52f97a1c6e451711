#include "prefs/rules/oneLineText.h"

#include "core/errorReport.h"
#include "platform/platform.h"

#include <QPointer>
#include <QTimer>

bool fitsOneLine(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(u'\0')) return false;
    return true;
}

void refuseMultiLineText(const QString& text)
{
    QString shown = text;
    shown.replace(QChar(u'\0'), QLatin1Char(' '));
    platform().inform(QStringLiteral("This text cannot be stored: a setting holds a single line, "
                                     "and the text has a line break.\n\n%1\n\nThe box keeps its "
                                     "value.")
                          .arg(shown),
                      kProgramTitle, MessageIcon::Warning);
}

QValidator::State OneLineValidator::validate(QString& input, int& /*position*/) const
{
    if (fitsOneLine(input)) return Acceptable;
    // Told after the edit has been turned away: a modal box inside the text box's own edit would
    // run the event loop in the middle of it.
    if (!mTelling) {
        mTelling = true;
        const QPointer<const OneLineValidator> self(this);
        QTimer::singleShot(0, [self, input] {
            if (self) self->mTelling = false;
            refuseMultiLineText(input);
        });
    }
    return Invalid;
}
