// Resizing the preferences window by its corner: the window keeps its shape, its height drives
// its size, and every control is scaled from the layout recorded when resizing was switched on.
// Switching it off builds the window afresh in its fixed layout.

#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsWindowState.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/twips.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTextEdit>

namespace {

// The window's controls are its widgets with a name of their own. What Qt builds inside a
// control (viewports, scroll bars, a list's pop-up) has no name or one of Qt's, and the holders
// that line controls up in a panel have none.
QList<QWidget*> controlsOf(const QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || child->isWindow()) continue;
        controls << child;
    }
    return controls;
}

// A size Qt cannot take (a pixel-sized font reads as -1; a window shrunk to nothing asks for 0)
// is skipped, and the control keeps the size it has.
void scaleFont(QWidget* control, double points)
{
    if (!(points > 0)) return;
    QFont font = control->font();
    if (font.pointSizeF() == points) return;
    font.setPointSizeF(points);
    control->setFont(font);
}

// After scaling: a text the scaled room cannot hold is made smaller until it fits.
void fitScaledText(planetPrefs& window)
{
    // The window keeps the design's shape while the fonts follow its height, so a text can come
    // out wider than the room its control was scaled to, or a note longer than its grid has
    // room for. Such a text steps down to the largest size at which it fits; the rest keep the
    // size of the height.
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses; ++pass) {
        refreshGrids(&window);
        for (QWidget* holder : window.findChildren<QWidget*>())
            if (holder->layout()) holder->layout()->activate();
        bool stepped = false;
        for (const RecordedControl& entry : window.prefsControlPositions) {
            QWidget* control = entry.control;
            if (!control || textShortfall(control).isNull()) continue;
            scaleFont(control, control->font().pointSizeF() * 0.94);
            stepped = true;
        }
        if (!stepped) return;
    }
}

} // namespace

void planetPrefs::chkEnableResizing_Click()
{
    attempt(kPrefsUnit.site("chkEnableResizing_Click"), [this] {
        if (chkEnableResizing->isChecked()) {
            prefsDynamicSizing = true;
            fontsPanel.txtPrefsFontCurrentSize->show();
            fontsPanel.lblCurrentFontsTab->show();
            chkEnableResizing->setText(QStringLiteral("Disable Corner Resizing"));
            setframeHeights();
            // The height is free from now on; the width follows it from the first drag.
            setMinimumHeight(0);
            setMaximumHeight(QWIDGETSIZE_MAX);
            return;
        }
        prefsDynamicSizing = false;
        fontsPanel.txtPrefsFontCurrentSize->hide();
        fontsPanel.lblCurrentFontsTab->hide();
        // The fixed layout is the one a fresh load builds. This window is deleted once its
        // handler is done; the new one opens on the stored tab, at the place this one had.
        unloadPreferences();
        planetPrefs& window = gblPrefsForm.get();
        window.show();
        window.readPrefsPosition();
        window.chkEnableResizing->setText(QStringLiteral("Enable Corner Resizing"));
        window.setframeHeights();
    });
}

void planetPrefs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void planetPrefs::Form_Resize()
{
    if (isMinimized()) return;
    if (prefsDynamicSizing) {
        attempt(kPrefsUnit.site("Form_Resize"), [this] { mFrame.holdCornerShape(); });
        ResizeControls();
        loadHigherResImages();
        return;
    }
    if (isMaximized()) return;
    attempt(kPrefsUnit.site("Form_Resize"), [this] { mFrame.followWidth(); });
}

void planetPrefs::SaveSizes()
{
    attempt(kPrefsUnit.site("SaveSizes"), [this] {
        prefsControlPositions.clear();
        for (QWidget* control : controlsOf(this)) {
            if (controlKindOf(control) == ControlKind::Other) continue;
            RecordedControl entry{control, {}};
            ControlPosition& at = entry.position;
            if (placedInTwips(control)) {
                at.Left = float(twipsOf(control, "twipsLeft"));
                at.Top = float(twipsOf(control, "twipsTop"));
                at.Width = float(twipsOf(control, "twipsWidth"));
                at.Height = float(twipsOf(control, "twipsHeight"));
            } else {
                at.Left = float(pixelsToTwipsX(control->x()));
                at.Top = float(pixelsToTwipsY(control->y()));
                at.Width = float(pixelsToTwipsX(control->width()));
                at.Height = float(pixelsToTwipsY(control->height()));
            }
            const qreal points = control->font().pointSizeF();
            if (points > 0) at.FontSize = float(points);
            prefsControlPositions.push_back(entry);
        }
        prefsSavedScaleWidth = float(pixelsToTwipsX(width()));
        prefsSavedScaleHeight = float(pixelsToTwipsY(height()));
    });
}

void planetPrefs::ResizeControls()
{
    attempt(kPrefsUnit.site("ResizeControls"), [this] {
        // Nothing recorded yet: there is no layout to scale from.
        if (!(prefsSavedScaleWidth > 0) || !(prefsSavedScaleHeight > 0)) return;
        const double x = pixelsToTwipsX(width()) / prefsSavedScaleWidth;
        const double y = pixelsToTwipsY(height()) / prefsSavedScaleHeight;
        for (const RecordedControl& entry : prefsControlPositions) {
            QWidget* control = entry.control;
            if (!control) continue;
            const ControlPosition& e = entry.position;
            const ControlKind kind = controlKindOf(control);
            switch (kind) {
            case ControlKind::Picture:
                static_cast<PictureBox*>(control)->setScaledContents(true);
                // Images stay square.
                if (placedInTwips(control))
                    placeTwips(control, x * e.Left, y * e.Top, x * e.Width, x * e.Width);
                break;
            case ControlKind::CommandButton:
            case ControlKind::ComboBox:
            case ControlKind::Slider:
            case ControlKind::PlainFrame:
            case ControlKind::TextBearing:
                scaleFont(control, y * e.FontSize);
                if (placedInTwips(control)) {
                    // A combo box is as high as its font makes it.
                    const double height = kind == ControlKind::ComboBox
                                              ? pixelsToTwipsY(control->sizeHint().height())
                                              : y * e.Height;
                    placeTwips(control, x * e.Left, y * e.Top, x * e.Width, height);
                }
                break;
            case ControlKind::Other: continue;
            }
            control->update();
        }
        fitScaledText(*this);
        // The size the window's text has now, as the box's own font shows it.
        fontsPanel.txtPrefsFontCurrentSize->setText(
            singleText(float(fontsPanel.txtPrefsFontCurrentSize->font().pointSizeF())).trimmed());
    });
}
