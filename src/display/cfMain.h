#pragma once
// The main widget window object: owns the widget window and the hidden About window, and
// handles the widget window's dragging, double-click and keys.

#include "graphics/cWidgetForm.h"
#include "graphics/graphicsEvents.h"

#include <QString>

#include <memory>

class cfMain : public FormEvents, public std::enable_shared_from_this<cfMain> {
public:
    std::unique_ptr<cWidgetForm> aboutForm;
    std::unique_ptr<cWidgetForm> planetForm;
    void InitAndShowAsFreeForm(qint32 left, qint32 top, const QString& caption);

    void planetForm_DblClick();
    void planetForm_MouseMove(int button, int shift, float x, float y);
    void planetForm_MouseUp(int button, int shift, float x, float y);
    void planetForm_KeyDown(int keyCode, int shift);

    // Size of the widget window and of the image widget in it.
    static constexpr int kFormSize = 1200;
    static constexpr int kWidgetSize = 1000;

private:
    void DblClick() override { planetForm_DblClick(); }
    void MouseMove(int button, int shift, float x, float y) override
    {
        planetForm_MouseMove(button, shift, x, y);
    }
    void MouseUp(int button, int shift, float x, float y) override
    {
        planetForm_MouseUp(button, shift, x, y);
    }
    void KeyDown(int keyCode, int shift) override { planetForm_KeyDown(keyCode, shift); }

    float mLastX = 0.0f;
    float mLastY = 0.0f;
};

// The key handling of the widget window: Shift remembered for the next double-click, F5 reloads.
void getkeypress(qint16 keyCode, qint16 shift);
