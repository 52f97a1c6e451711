/*
 * Shows one help balloon for one control as its own frameless top-level window. The constructor
 * splits the text into lines and wires two single-shot timers: the delay calls showNow and the
 * visible time calls popDown. It also filters every application event to suppress tooltips and
 * close on presses. showNow picks the spot and screen, asks placeBalloon for a placement, and
 * stores it in mPlacement, which outline and paintEvent then read. bodySize and paintEvent measure
 * with the same constants and fonts, so a change to one must be matched in the other.
 */
#include "prefs/help/helpBalloon.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

// Margins and gaps inside the body, in pixels, used both for measuring and for painting.
constexpr int kSideMargin = 8;
constexpr int kTopMargin = 6;
constexpr int kBottomMargin = 8;
constexpr int kIconGap = 6;
constexpr int kTitleGap = 5;
constexpr int kCornerRadius = 7;

QFont titleFont()
{
    // Bold version of the tooltip font, which the constructor also sets as the body text font.
    QFont bold = QToolTip::font();
    bold.setBold(true);
    return bold;
}

int iconSize()
{
    // Icon size from the application's style, used both for measuring and for painting.
    return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
}

QIcon iconFor(int number)
{
    // Maps Look::icon to the style's message-box icons; any other number gives a null icon, which
    // paints nothing.
    switch (number) {
    case 1: return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case 2: return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case 3: return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    default: return {};
    }
}

} // namespace

// A tooltip-type window with no frame that lets input through and takes no focus, so the control
// beneath keeps receiving the pointer.
HelpBalloon::HelpBalloon(QWidget* tool, Look look, int initialDelay, int visibleTime)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus),
      mTool(tool), mLook(std::move(look)), mPointer(QCursor::pos())
{
    setObjectName(QStringLiteral("helpBalloon"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QToolTip::font());
    // Split on CR-LF, the separator FormatTooltipText joins with; text with bare line feeds stays
    // one line.
    mLines = mLook.text.split(QStringLiteral("\r\n"));
    // A plain rectangle gets a stem height of 0, so neither sizeHint nor placement leaves room for
    // a stem.
    if (!mLook.balloon) mStem.height = 0;

    mDelay.setSingleShot(true);
    // Negative times become 0, so the timer fires on the next pass of the event loop.
    mDelay.setInterval(std::max(0, initialDelay));
    connect(&mDelay, &QTimer::timeout, this, &HelpBalloon::showNow);
    mVisible.setSingleShot(true);
    mVisible.setInterval(std::max(0, visibleTime));
    connect(&mVisible, &QTimer::timeout, this, &HelpBalloon::popDown);
    // The control's destruction acts as the pointer leaving; mTool, a QPointer, then reads null,
    // so showNow does nothing.
    if (mTool) connect(mTool, &QObject::destroyed, this, &HelpBalloon::pointerLeft);
    // Tooltip requests and presses go wherever the pointer is, over any window.
    qApp->installEventFilter(this);
}

void HelpBalloon::pointerMoved(const QPoint& global)
{
    // Stored even while up, so the next opening uses the latest position.
    mPointer = global;
    // The balloon opens where the pointer comes to rest, so each move starts the wait again.
    if (isVisible() || mSpent) return;
    mDelay.start();
}

void HelpBalloon::pointerLeft()
{
    // Leaving clears mSpent, so the next entry can open the balloon again.
    mSpent = false;
    mDelay.stop();
    mVisible.stop();
    hide();
}

void HelpBalloon::keepClearOf(const QList<QWidget*>& controls)
{
    mKeepClear.clear();
    // Held as QPointers, so a control deleted later is skipped in keptClear rather than read.
    for (QWidget* control : controls) mKeepClear << control;
}

QList<QRect> HelpBalloon::keptClear() const
{
    QList<QRect> areas;
    for (const QPointer<QWidget>& control : mKeepClear)
        if (control && control->isVisible())
            areas << QRect(control->mapToGlobal(QPoint()), control->size());
    return areas;
}

bool HelpBalloon::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // The toolkit asks for a tooltip where the pointer rests; while this balloon is up or
        // about to come up there, the answer is none.
        return isVisible() || mDelay.isActive();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // A press, double-click or wheel anywhere closes the balloon, marking it spent if it was
        // up; the event still goes on to its target.
        if (isVisible() || mDelay.isActive()) popDown();
        return false;
    default: return false;
    }
}

void HelpBalloon::showNow()
{
    mDelay.stop();
    if (!mTool || !mTool->isVisible()) return;
    if (QToolTip::isVisible()) {
        // A tooltip left from a control the pointer has just crossed fades on its own time; the
        // balloon waits for it rather than open over it.
        QToolTip::hideText();
        mDelay.start();
        return;
    }
    const QPoint spot =
        mLook.centred ? mTool->mapToGlobal(QPoint(mTool->width() / 2, mTool->height())) : mPointer;
    QScreen* screen = QGuiApplication::screenAt(spot);
    // Falls back to the control's screen when the spot lies on no screen.
    if (!screen) screen = mTool->screen();
    mPlacement = placeBalloon(bodySize(), spot, screen->availableGeometry(), mStem, keptClear());
    setScreen(screen);
    // The geometry is set before the mask because outline reads width, height and mPlacement.
    setGeometry(mPlacement.window);
    // Without a compositor the corners outside the outline would show as a black square.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    show();
    raise();
    // When the visible time runs out, popDown marks the balloon spent, so it stays down until the
    // pointer leaves.
    mVisible.start();
}

void HelpBalloon::popDown()
{
    mDelay.stop();
    mVisible.stop();
    // Only a balloon that was up becomes spent; popDown during the delay just cancels it.
    if (isVisible()) mSpent = true;
    hide();
}

QSize HelpBalloon::bodySize() const
{
    const QFontMetrics text(font());
    int width = 0;
    // Height is the margins, plus the title row (the taller of title font and icon) and its gap,
    // plus each line's spacing: 14 plus two 16 px lines gives 46 without a title.
    int height = kTopMargin + kBottomMargin;
    if (mLook.titleLine) {
        const QFontMetrics title(titleFont());
        int line = title.horizontalAdvance(mLook.title);
        if (mLook.icon != 0) line += iconSize() + kIconGap;
        width = line;
        height += std::max(title.height(), mLook.icon != 0 ? iconSize() : 0) + kTitleGap;
    }
    for (const QString& line : mLines) width = std::max(width, text.horizontalAdvance(line));
    height += int(mLines.size()) * text.lineSpacing();
    // Room for the stem between the rounded corners.
    width = std::max(width + 2 * kSideMargin, 2 * (mStem.inset + mStem.halfBase));
    return {width, height};
}

QSize HelpBalloon::sizeHint() const
{
    const QSize body = bodySize();
    // Only the shape's own stem height is added; the window itself takes placement's geometry,
    // whose stem may be longer.
    return {body.width(), body.height() + mStem.height};
}

QPainterPath HelpBalloon::outline() const
{
    // The body height uses the placed stem length, which can exceed mStem.height.
    const int bodyHeight = height() - mPlacement.stemHeight;
    const int bodyTop = mPlacement.stemBelow ? 0 : mPlacement.stemHeight;
    QPainterPath path;
    // Half-pixel offsets put the 1 px pen on pixel centres so the border is crisp.
    const QRectF body(0.5, bodyTop + 0.5, width() - 1.0, bodyHeight - 1.0);
    if (!mLook.balloon) {
        path.addRect(body);
        return path;
    }
    path.addRoundedRect(body, kCornerRadius, kCornerRadius);
    // One upright side and one slanting side, leaning away from the nearer corner.
    const double tipX = mPlacement.stemTipX + 0.5;
    const double base = 2.0 * mStem.halfBase;
    // With a tip left of the middle the slant runs right: width 100 and tip 30.5 give a far corner
    // at 46.5.
    const double far = tipX < width() / 2.0 ? tipX + base : tipX - base;
    // The base sits one pixel inside the body, so the union joins the triangle to the body without
    // a seam.
    const double edge = mPlacement.stemBelow ? body.bottom() - 1.0 : body.top() + 1.0;
    const double tipY = mPlacement.stemBelow ? height() - 0.5 : 0.5;
    QPainterPath stem;
    stem.moveTo(tipX, edge);
    stem.lineTo(tipX, tipY);
    stem.lineTo(far, edge);
    stem.closeSubpath();
    // Uniting and simplifying yields one outline, so the border is not drawn across the stem's
    // base.
    return path.united(stem).simplified();
}

QColor HelpBalloon::textColour() const
{
    return mLook.textColour.isValid() ? mLook.textColour
                                      : QToolTip::palette().color(QPalette::ToolTipText);
}

QColor HelpBalloon::backgroundColour() const
{
    return mLook.backgroundColour.isValid() ? mLook.backgroundColour
                                            : QToolTip::palette().color(QPalette::ToolTipBase);
}

void HelpBalloon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = textColour();
    // The border is the text colour at alpha 150 of 255.
    border.setAlpha(150);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(backgroundColour());
    painter.drawPath(outline());

    painter.setPen(textColour());
    // Text starts below the stem when the stem is on top.
    int y = (mPlacement.stemBelow ? 0 : mPlacement.stemHeight) + kTopMargin;
    if (mLook.titleLine) {
        const QFont bold = titleFont();
        const QFontMetrics title(bold);
        // Same row height as bodySize, so the painted title fits the measured body.
        const int lineHeight = std::max(title.height(), mLook.icon != 0 ? iconSize() : 0);
        int x = kSideMargin;
        if (mLook.icon != 0) {
            const int size = iconSize();
            iconFor(mLook.icon).paint(&painter, QRect(x, y + (lineHeight - size) / 2, size, size));
            x += size + kIconGap;
        }
        painter.setFont(bold);
        // The title is clipped to a single line between the icon and the right margin.
        painter.drawText(QRect(x, y, width() - x - kSideMargin, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, mLook.title);
        y += lineHeight + kTitleGap;
    }
    painter.setFont(font());
    const QFontMetrics text(font());
    for (const QString& line : mLines) {
        // The baseline is y plus the ascent; each line advances by the line spacing that bodySize
        // counted.
        painter.drawText(QPoint(kSideMargin, y + text.ascent()), line);
        y += text.lineSpacing();
    }
}
