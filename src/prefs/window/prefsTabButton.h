#pragma once
// A tab of the preferences window's tab bar: a borderless frame holding a picture and its caption,
// which the keyboard reaches and a screen reader reads as a page tab named by its caption.

#include <QFrame>

class QLabel;

class PrefsTabButton : public QFrame {
    Q_OBJECT
public:
    explicit PrefsTabButton(QWidget* parent);

    // The caption that names the tab, and the panel it shows.
    void setCaption(QLabel* caption) { mCaption = caption; }
    QLabel* caption() const { return mCaption; }
    void setPanel(QWidget* panel) { mPanel = panel; }
    QWidget* panel() const { return mPanel; }
    // The tab whose panel is shown. It is the tab bar's one stop on the Tab key (the window sees
    // to that); the arrow keys reach the others.
    bool isSelected() const;
    // Tells a screen reader which tab is selected now.
    void tellSelectionChanged();

    enum class Move { Previous, Next, First, Last };

signals:
    // Space or Enter on the tab.
    void chosen();
    // An arrow, Home or End: the focus goes along the bar.
    void moveRequested(PrefsTabButton::Move move);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* mCaption = nullptr;
    QWidget* mPanel = nullptr;
};
