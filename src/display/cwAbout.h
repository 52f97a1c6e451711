#pragma once
// The About overlay: the About picture with the version line, fading in when opened and out
// when clicked.

#include "graphics/cTimer.h"
#include "graphics/cWidgetBase.h"

#include <memory>

class cwAbout : public WidgetObject, public WidgetEvents {
public:
    cwAbout();

    cWidgetBase& Widget() override { return *W; }
    cWidgetList& Widgets() { return W->Widgets(); }

    double opacity() const { return mOpacity; }
    void setOpacity(double opacity);
    bool show() const { return mShow; }
    void setShow(bool show);

    void W_MouseDown(int button, int shift, float x, float y) override;
    void W_Paint(cCairoContext& cc, float xAbs, float yAbs, float dxAligned,
                 float dyAligned) override;
    void tmrFadeIn_Timer();
    void tmrFadeOut_Timer();

    cTimer& fadeInTimer() { return *tmrFadeIn; }
    cTimer& fadeOutTimer() { return *tmrFadeOut; }

    // "version 1.0.0" after the blanks that push it to the right.
    static QString versionLine();

private:
    void Draw(cCairoContext& cc, float dxAligned, float dyAligned, double opacity);

    double mOpacity = 0.0;
    bool mShow = false;
    qint16 mPictureLeft = 0;
    qint16 mPictureTop = 0;
    std::unique_ptr<cWidgetBase> W;
    std::unique_ptr<cTimer> tmrFadeIn;
    std::unique_ptr<cTimer> tmrFadeOut;
};

// Opens the About overlay centred on the screen.
void aboutClickEvent();
