#pragma once
// A form on X11 (directly or through XWayland): a Qt window of its own, shaped to the painted
// pixels through the X shape extension.

#include "graphics/surface/desktopSurface.h"

#include <QPointer>
#include <QSize>
#include <QString>

class FormContent;
class FormWindow;

class X11Surface final : public DesktopSurface {
public:
    X11Surface(FormContent& content, const QString& caption, QSize size);
    // Lets the window go; it is destroyed from the loop.
    ~X11Surface() override;

    QPoint place() const override;
    void setPlace(QPoint place) override;
    void setGeometry(QRect geometry) override;
    void whenPlaced(std::function<void()> placed) override;
    void show() override;
    void hide() override;
    bool isVisible() const override;
    void requestRepaint() override;
    void setStacking(Stacking stacking) override;
    void setTaskbar(bool shown) override;
    WindowState windowState() const override;
    void setWindowState(WindowState state) override;
    QRegion inputRegion() const override;
    QWidget* window() const override;

private:
    QPointer<FormWindow> mWindow;
};
