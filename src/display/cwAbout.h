#pragma once
// The About overlay: the About picture with the version line, fading in when opened and out
// when clicked or when Escape, Enter or Space is pressed; a screen reader reads it as the About
// text.

#include "graphics/graphicsEvents.h"
#include "graphics/intervalTimer.h"
#include "graphics/widgetSurface.h"

#include <memory>

class cwAbout : public WidgetObject, public WidgetEvents, public FormEvents {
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
    // The keys of its window: Escape, Enter and Space close it, as a click does.
    void KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers) override;
    // Fades out, and the keyboard goes back to the window that had it.
    void close();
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
    // What the About picture says, with the version, as a screen reader reads it.
    static QString spokenText();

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
