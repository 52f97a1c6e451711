#pragma once
// A link among the window's texts: a stop of the Tab key, opened by Enter or Space as well as by
// the double-click its text asks for, with the focus ring the window's controls have, and a link
// to a screen reader, which can open it too.

#include <QLabel>

class PrefsLink : public QLabel {
    Q_OBJECT
public:
    PrefsLink(const QString& text, QWidget* parent);

    // Opens the link, as the keys, the double-click and a screen reader do.
    void open();

signals:
    void opened();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
