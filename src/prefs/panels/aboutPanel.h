#pragma once
// The About panel's controls: the version, the about text and the four buttons. Placed control
// by control on the panel itself, which has no inner frame; their handlers are the window's
// (aboutPanel.cpp).

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

struct AboutPanel {
    QLabel* lblMajorVersion = nullptr;
    QLabel* lblDotDot = nullptr;
    QLabel* lblMinorVersion = nullptr;
    QLabel* lblRevisionNum = nullptr;
    QPlainTextEdit* txtAboutText = nullptr;
    QFrame* fraScrollbarCover = nullptr;
    QPushButton* btnDonate = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnFacebook = nullptr;
    QPushButton* btnAboutDebugInfo = nullptr;

    // How much shorter than designed the about text box is (twips), on a screen too small for
    // the panel; the text scrolls in it, and the buttons below stand higher by as much.
    double textShortenedBy = 0;

    void build(QWidget* panel);
    // The rows moved apart and widened where their text needs it, on the panel they were built on.
    void fitToText(const QWidget* panel);
    // The about text box shorter than designed by so many twips, and the buttons moved up; it
    // keeps a few lines at least. Returns how much shorter it is.
    double shortenText(double less);

private:
    // The version's four pieces in a row after the captions' column, read as one number.
    void placeVersion(double captions);
};
