#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "prefs/helpBalloon.h"
#include "prefs/labelTips.h"
#include "prefs/modTooltips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// The help balloon of each panel, inner frame and of two single controls. The panels do not all
// follow the same setting.
struct BalloonRow {
    const char* control;
    const char* handler; // names the routine in an error report
    const QString* setting;
    const char* title;
    const char* text;
};

const char* const kGeneralText = "The General Panel contains the most important user-configurable "
                                 "items required for the program to operate correctly.";
const char* const kConfigText =
    "The configuration panel is the location for optional configuration items. These items change "
    "how planet operates, configure them to suit your needs and your mode of operation.";
const char* const kFontsText =
    "This tab allows you to set a font for this preferences window only, as the main program has "
    "no text of its own to show. My recommended font is Centurion Light SF at 8pt, which once "
    "installed is found in the Fonts folder of your system. Please choose a small font, 8pt or "
    "thereabouts, so that every text fits its box.";
const char* const kSoundsText =
    "The sound panel allows you to configure the sounds that occur within the program. Some of "
    "the animations have sounds of their own and these are controlled here too.";
const char* const kPositionText =
    "This tab allows you to determine the X and Y positioning of your widget in landscape and "
    "portrait screen modes. Best left well alone unless you use Windows on a tablet.";
const char* const kDevelopmentText = "This tab contains elements that will assist in debugging and "
                                     "developing this program further. ";
const char* const kWindowTitle = "Help on the Quirk Mode Options: Opacity and Window Level";
const char* const kWindowText =
    "Opacity and window level are unusual options for a Windows program. They are here because "
    "this widget reproduces an earlier widget of the same name that had them, and they remain as "
    "an experiment.";
const char* const kAboutText =
    "The About tab tells you all about this program and its creation using C++ and Qt.";
const char* const kResizingText =
    "This allows you to resize the whole prefs window by dragging the bottom right corner of the "
    "window. It provides an alternative method of supporting high DPI screens.";
const char* const kCurrentSizeText =
    "This is a read-only text box. It displays the current font as set when dynamic form resizing "
    "is enabled. Drag the right hand corner of the window downward and the form will auto-resize. "
    "This text box will display the resized font currently in operation for informational "
    "purposes only.";

// clang-format off
const BalloonRow kBalloons[] = {
    {"fraGeneral", "fraGeneral_MouseMove", &gblEnableBalloonTooltips,
     "Help on Essential Configuration", kGeneralText},
    {"fraGeneralInner", "fraGeneralInner_MouseMove", &gblEnableBalloonTooltips,
     "Help on Essential Configuration", kGeneralText},
    {"fraConfig", "fraConfig_MouseMove", &gblEnableTooltips, "Help on Configuration", kConfigText},
    {"fraConfigInner", "fraConfigInner_MouseMove", &gblEnableTooltips, "Help on Configuration",
     kConfigText},
    {"fraFonts", "fraFonts_MouseMove", &gblEnableBalloonTooltips, "Help on Setting the Fonts",
     kFontsText},
    {"fraFontsInner", "fraFontsInner_MouseMove", &gblEnableBalloonTooltips,
     "Help on Setting the Fonts", kFontsText},
    {"fraSounds", "fraSounds_MouseMove", &gblEnableTooltips, "Help on Configuring Sounds",
     kSoundsText},
    {"fraSoundsInner", "fraSoundsInner_MouseMove", &gblEnableTooltips, "Help on Configuring Sounds",
     kSoundsText},
    {"fraPosition", "fraPosition_MouseMove", &gblEnableTooltips, "Help on Tablet Positioning",
     kPositionText},
    {"fraPositionInner", "fraPositionInner_MouseMove", &gblEnableBalloonTooltips,
     "Help on Tablet Positioning", kPositionText},
    {"fraDevelopment", "fraDevelopment_MouseMove", &gblEnableBalloonTooltips,
     "Help on the Development Tab", kDevelopmentText},
    {"fraDevelopmentInner", "fraDevelopmentInner_MouseMove", &gblEnableBalloonTooltips,
     "Help on the Development Tab", kDevelopmentText},
    {"fraWindow", "fraWindow_MouseMove", &gblEnableTooltips, kWindowTitle, kWindowText},
    {"fraWindowInner", "fraWindowInner_MouseMove", &gblEnableTooltips, kWindowTitle, kWindowText},
    {"fraAbout", "fraAbout_MouseMove", &gblEnableTooltips, "Help on the About Tab", kAboutText},
    {"chkEnableResizing", "chkEnableResizing_MouseMove", &gblEnableTooltips, "Help on Resizing",
     kResizingText},
    {"txtPrefsFontCurrentSize", "txtPrefsFontCurrentSize_MouseMove", &gblEnableBalloonTooltips,
     "Help on Setting the Font size Dynamically", kCurrentSizeText},
};
// clang-format on

constexpr qint32 kInformationIcon = 1;
constexpr qint32 kSystemColour = -1;
constexpr qint32 kWrapWidth = 50;
constexpr qint32 kInitialDelay = 600;
constexpr qint32 kVisibleTime = 7500;

const char* const kRowProperty = "helpBalloonRow";

// Watches the controls that carry a balloon and passes on to the balloon what the pointer does
// over them. The frames get every event as before; see the move below for the single controls.
class BalloonHosts : public QObject {
public:
    explicit BalloonHosts(planetPrefs* window) : QObject(window)
    {
        for (const BalloonRow& row : kBalloons) {
            auto* control = window->findChild<QWidget*>(QString::fromLatin1(row.control));
            if (!control) continue;
            control->setProperty(kRowProperty, QVariant::fromValue(quintptr(&row)));
            // Single controls do not follow the pointer on their own.
            control->setMouseTracking(true);
            control->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* control = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            pointerMoved(control, move);
            // A single control follows the pointer for its balloon alone: the move goes no
            // further than it did before the control was tracking.
            if (move->buttons() == Qt::NoButton && !qobject_cast<QGroupBox*>(control) &&
                !qobject_cast<QFrame*>(control))
                return true;
            break;
        }
        case QEvent::Leave:
        case QEvent::Hide:
            if (tooltipHwnd && tooltipHwnd->tool() == control) tooltipHwnd->pointerLeft();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            if (tooltipHwnd && tooltipHwnd->tool() == control) tooltipHwnd->popDown();
            break;
        default: break;
        }
        return false;
    }

private:
    static const BalloonRow* rowOf(const QWidget* control)
    {
        return reinterpret_cast<const BalloonRow*>(
            control->property(kRowProperty).value<quintptr>());
    }

    static void pointerMoved(QWidget* control, QMouseEvent* move)
    {
        const BalloonRow* row = rowOf(control);
        if (!row) return;
        attempt(kPrefsUnit.site(row->handler), [&] {
            // A move over an inner frame passes on to its panel as well; only the innermost
            // control with a balloon answers it. A move over one of the panel's controls (a
            // check box, a list, a text box) reaches the panel too, but the pointer is over that
            // control, with a tooltip of its own: the panel's balloon goes. Labels are drawn on
            // the panel and count as the panel.
            const QPoint at = move->position().toPoint();
            for (QWidget* under = control->childAt(at); under && under != control;
                 under = under->parentWidget()) {
                if (rowOf(under)) return;
                if (!qobject_cast<QLabel*>(under)) {
                    if (tooltipHwnd && tooltipHwnd->tool() == control) tooltipHwnd->pointerLeft();
                    return;
                }
            }

            if (*row->setting != QLatin1String("1")) return;
            CreateToolTip(control, QString::fromUtf8(row->text), kInformationIcon,
                          QString::fromUtf8(row->title), kSystemColour, kSystemColour, false, true,
                          kWrapWidth, kInitialDelay, kVisibleTime);
            if (tooltipHwnd && tooltipHwnd->tool() == control)
                tooltipHwnd->pointerMoved(move->globalPosition().toPoint());
        });
    }
};

} // namespace

void planetPrefs::installTooltips()
{
    new BalloonHosts(this);
    (new LabelTips(this))->watchLabelsOf(this);
}

void planetPrefs::DestroyToolTip()
{
    delete tooltipHwnd;
    tooltipHwnd = nullptr;
}
