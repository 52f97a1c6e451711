#pragma once
// A help balloon over one control: a small frameless window with an icon and a bold title over a
// few lines of text, drawn in the system's tooltip colours with rounded corners and a stem that
// points at the pointer. It opens once the pointer has rested over its control for the initial
// delay and closes when the pointer leaves, the control hides, anything is pressed, or the visible
// time runs out. While the pointer is elsewhere it runs no timer and paints nothing.
//
// It is the only help on the screen while it is up or on its way: no ordinary tooltip opens
// meanwhile, and it waits for one that is still showing to go before it opens itself.

#include "prefs/help/balloonPlacement.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class HelpBalloon : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString title;
        QString text;            // already wrapped; lines end with CR-LF
        int icon = 0;            // 0 none, 1 information, 2 warning, 3 error
        bool titleLine = false;  // a title line is drawn, even an empty one beside its icon
        QColor textColour;       // invalid: the system's tooltip text colour
        QColor backgroundColour; // invalid: the system's tooltip background
        bool centred = false;    // points at the middle of the control's lower edge
        bool balloon = true;     // rounded, with a stem; otherwise a plain rectangle
    };

    HelpBalloon(QWidget* tool, Look look, int initialDelay, int visibleTime);

    QWidget* tool() const { return mTool; }
    const Look& look() const { return mLook; }

    // The owner passes on what happens to the control.
    void pointerMoved(const QPoint& global);
    void pointerLeft();
    // The pointer moved off what the balloon describes without leaving its control: a balloon
    // on its way stays away, one already up stays up.
    void stopWaiting() { mDelay.stop(); }
    // Controls the balloon never covers while it is up, wherever they are on the screen then.
    void keepClearOf(const QList<QWidget*>& controls);

    // Fired by the timers; public so a test can fire them at once.
    void showNow();
    void popDown();

    const QTimer& delayTimer() const { return mDelay; }
    const QTimer& visibleTimer() const { return mVisible; }
    const BalloonPlacement& placement() const { return mPlacement; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize bodySize() const;
    QList<QRect> keptClear() const;
    QPainterPath outline() const;
    QColor textColour() const;
    QColor backgroundColour() const;

    QPointer<QWidget> mTool;
    QList<QPointer<QWidget>> mKeepClear;
    Look mLook;
    QStringList mLines;
    QTimer mDelay;
    QTimer mVisible;
    QPoint mPointer;
    // Once the visible time has run out the balloon stays down until the pointer leaves.
    bool mSpent = false;
    StemShape mStem;
    BalloonPlacement mPlacement;
};
