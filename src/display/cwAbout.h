#pragma once
// The About overlay: the About picture with the version line, fading in when opened and out
// when clicked.

#include "graphics/intervalTimer.h"
#include "graphics/widgetSurface.h"

#include <memory>

class cwAbout : public WidgetObject, public WidgetEvents {
public:
    cwAbout();

    WidgetSurface& widget() override { return *W; }
    WidgetList& widgets() { return W->widgets(); }

    double opacity() const { return mOpacity; }
    void setOpacity(double opacity);
    bool show() const { return mShow; }
    void setShow(bool show);

    void W_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x,
                     float y) override;
    void W_Paint(PaintContext& cc, float xAbs, float yAbs, float dxAligned,
                 float dyAligned) override;
    void tmrFadeIn_Timer();
    void tmrFadeOut_Timer();

    IntervalTimer& fadeInTimer() { return *tmrFadeIn; }
    IntervalTimer& fadeOutTimer() { return *tmrFadeOut; }

    // Fits the form's window to the About picture, the whole of what is drawn; nothing changes
    // while the picture is not in the image list.
    void fitWindow();

    // "version 1.0.0" after the blanks that push it to the right.
    static QString versionLine();

private:
    void Draw(PaintContext& cc, float dxAligned, float dyAligned, double opacity);

    double mOpacity = 0.0;
    bool mShow = false;
    qint16 mPictureLeft = 0;
    qint16 mPictureTop = 0;
    std::unique_ptr<WidgetSurface> W;
    std::unique_ptr<IntervalTimer> tmrFadeIn;
    std::unique_ptr<IntervalTimer> tmrFadeOut;
};

// Opens the About overlay centred on the screen.
void aboutClickEvent();
