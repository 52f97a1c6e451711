#pragma once
// A panel's inner frame inside a scroll area of its own. On a screen too small for the panel the
// controls scroll inside it, and the control the keyboard moves to is scrolled into view; where
// the panel fits, the area shows nothing of its own (no frame, no bar, no ground) and the inner
// frame fills it, so the panel looks as it would without it.

#include <QScrollArea>

class PanelScroller : public QScrollArea {
    Q_OBJECT
public:
    // Takes the inner frame; made on the panel.
    PanelScroller(QWidget* inner, QWidget* panel);

    // The width the scroll bar takes from the inner frame while the controls scroll (pixels).
    int barWidth() const;
    // Back at the top, as placing the inner frame anew puts it there.
    void toTop();

private:
    void keepInView(QWidget* focused);
};
