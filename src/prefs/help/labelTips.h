#pragma once
// Labels let the mouse through to their frame, so that the frame's handlers see the pointer over
// the text too; the toolkit then never asks a label for its tooltip. Their frame asks instead and
// shows the tooltip of the label under the pointer.

#include <QObject>

class QWidget;

class LabelTips : public QObject {
public:
    using QObject::QObject;
    // Watches the parents of every such label inside the window.
    void watchLabelsOf(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
