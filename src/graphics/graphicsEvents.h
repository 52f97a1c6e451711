#pragma once
// The event interfaces through which forms and widgets report to the classes that own them.
// Buttons: 1 left, 2 right, 4 middle. Shift masks: 1 Shift, 2 Ctrl, 4 Alt. Key codes are the
// system's virtual-key codes (16 Shift, 116 F5).

class cCairoContext;

class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void DblClick() {}
    virtual void MouseMove(int button, int shift, float x, float y) { (void)button, (void)shift, (void)x, (void)y; }
    virtual void MouseUp(int button, int shift, float x, float y) { (void)button, (void)shift, (void)x, (void)y; }
    virtual void KeyDown(int keyCode, int shift) { (void)keyCode, (void)shift; }
};

// MouseKeys of a wheel event: the system's key-state flags.
namespace MouseKeys {
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int Shift = 4;
constexpr int Control = 8;
constexpr int MiddleButton = 16;
} // namespace MouseKeys

class WidgetEvents {
public:
    virtual ~WidgetEvents() = default;
    virtual void W_MouseDown(int button, int shift, float x, float y) { (void)button, (void)shift, (void)x, (void)y; }
    // lineOffset: signed wheel lines, negative when the wheel turns away from the user.
    virtual void W_MouseWheel(int mouseKeys, int rotation, int lineOffset, float xAbs, float yAbs)
    {
        (void)mouseKeys, (void)rotation, (void)lineOffset, (void)xAbs, (void)yAbs;
    }
    // dxAligned, dyAligned: the widget's size.
    virtual void W_Paint(cCairoContext& cc, float xAbs, float yAbs, float dxAligned, float dyAligned)
    {
        (void)cc, (void)xAbs, (void)yAbs, (void)dxAligned, (void)dyAligned;
    }
};
